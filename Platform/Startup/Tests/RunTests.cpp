#include <dlfcn.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "Plov/Plov.h"
#include "Startup/Run.h"

namespace {

// The start-up library as the editor loads it, from beside this binary.
class StartupLibrary : public testing::Test {
protected:
    void SetUp() override {
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libStartup.so";
        mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mHandle, nullptr) << dlerror();
        mRun = reinterpret_cast<Startup::RunFunction>(dlsym(mHandle, Startup::kRunExportName));
        ASSERT_NE(mRun, nullptr);
        Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
    }
    void TearDown() override {
        if (mHandle) dlclose(mHandle);
    }
    int Run(std::u16string commandLine, std::uint32_t guard = Startup::kStartupGuardValue) {
        return mRun(&commandLine, 10, guard);
    }

    void* mHandle = nullptr;
    Startup::RunFunction mRun = nullptr;
};

TEST_F(StartupLibrary, OptionsAndCaller) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(u"--version"), Startup::kRunExitOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vantrelle Mirovel 11.0 (build 0)\n");

    EXPECT_EQ(Run(u"--headless"), Startup::kRunExitOk);
    EXPECT_EQ(Run(u""), Startup::kRunExitOk);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(u"--headless --frobnicate"), Startup::kRunExitUsage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--frobnicate"), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(u"--version", 0x1234), Startup::kRunExitWrongCaller);
    EXPECT_EQ(mRun(nullptr, 10, Startup::kStartupGuardValue), Startup::kRunExitWrongCaller);
    testing::internal::GetCapturedStderr();
}

}  // namespace
