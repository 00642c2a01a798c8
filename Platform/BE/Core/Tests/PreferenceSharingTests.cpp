// Preferences saved by several processes at once, and what killed saves left
// behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "SerializerTestSupport.h"
#include "Win/ShellFolders.h"
#include "qelcore/threads/MainThread.h"

extern char** environ;

namespace BE::testing {
namespace {

std::string HelperPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "be_preference_saver").string();
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Thousands of saves, each flushed to disk: a memory-backed folder when there
// is one, so the test measures the locking and not the disk.
std::string FastTempBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path().string();
}

class PreferenceSharing : public ::testing::Test {
protected:
    void SetUp() override {
        Win::SetSpecialFolderOverride(CSIDL_APPDATA, qelcore::utility::UTF8to16(mFolder.File("config")));
        Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, qelcore::utility::UTF8to16(mFolder.File("install")));
        ResetBackend();
    }
    void TearDown() override {
        ResetBackend();
        Win::ResetSpecialFolderOverrides();
        qelcore::threads::ClearMainThreadQueue();
    }
    std::string PreferencesFolder() const { return mFolder.File("config/Cutwright"); }
    std::string UserFile() const { return PreferencesFolder() + "/Preferences.xml"; }

    TempFolder mFolder{FastTempBase(), "be-prefs"};
};

TEST_F(PreferenceSharing, TwoProcessesSavingAtOnceKeepEachOthersKeys) {
    constexpr int kSaves = 1000;
    const pid_t a = Spawn({HelperPath(), mFolder.File("config"), "a", std::to_string(kSaves)});
    const pid_t b = Spawn({HelperPath(), mFolder.File("config"), "b", std::to_string(kSaves)});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(0, Wait(a));
    EXPECT_EQ(0, Wait(b));

    auto reader = MakeReader();
    ASSERT_EQ(kStatus_OK, reader->ReadFromFile(qelcore::utility::UTF8to16(UserFile())));
    auto root = reader->GetRootDataReader();
    // Each process's fifty keys with the value of its last save of them: a
    // save that lost the other process's work would leave an older value.
    int lost = 0;
    for (const char* prefix : {"a", "b"})
        for (int k = 0; k < 50; ++k)
            lost += root->ReadUInt32(std::string(prefix) + "." + std::to_string(k), 0) == std::uint32_t(kSaves - 50 + k) ? 0 : 1;
    EXPECT_EQ(0, lost);
    // Both changed it: the later save's value, which is one process's last.
    const std::string last = root->ReadUTF8("Shared.Last", "");
    EXPECT_TRUE(last == "a.999" || last == "b.999") << last;
}

TEST_F(PreferenceSharing, OpeningRemovesOnlyStaleTemporaryFilesOfTheStore) {
    std::filesystem::create_directories(PreferencesFolder());
    const auto old = std::chrono::system_clock::now() - std::chrono::hours(1);
    const auto future = std::chrono::system_clock::now() + std::chrono::hours(1);
    struct Entry {
        const char* name;
        bool folder;
        std::chrono::system_clock::time_point changed;
        bool removed;
    };
    const std::vector<Entry> table = {
        {".Preferences.xml.Ab3xZ9", false, old, true},
        {".Preferences.xml.000000", false, old, true},
        {".Preferences.xml.Ab3xZ9x", false, old, false},   // not the pattern
        {".Preferences.xml.Ab3-Z9", false, old, false},    // not the pattern
        {"Preferences.xml.Ab3xZ9", false, old, false},     // no leading dot
        {".Shortcuts.xml.Ab3xZ9", false, old, false},      // another file's
        {".Preferences.xml.Dir123", true, old, false},     // not a regular file
        {".Preferences.xml.New123", false, future, false}, // newer than the open
        {"Preferences.xml.lock", false, old, false},
    };
    for (const auto& e : table) {
        const std::string path = PreferencesFolder() + "/" + e.name;
        if (e.folder) std::filesystem::create_directory(path);
        else WriteText(path, "partial");
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(e.changed.time_since_epoch()).count();
        struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, 0));
    }
    IPropertiesRef properties(GetBackend());
    ASSERT_TRUE(properties);
    for (const auto& e : table)
        EXPECT_EQ(e.removed, !std::filesystem::exists(PreferencesFolder() + "/" + e.name)) << e.name;
}

TEST_F(PreferenceSharing, LayoutSavesCanRemoveTheirStaleTemporaryFiles) {
    const std::string target = mFolder.File("Layout.xml");
    WriteText(target, "kept");
    WriteText(mFolder.File(".Layout.xml.q1W2e3"), "partial");
    WriteText(mFolder.File(".Layout.xml.Zz9Yy8"), "partial");
    ::symlink(target.c_str(), mFolder.File("link.xml").c_str());
    // Through a link: the temporary files sit beside the link's target.
    EXPECT_EQ(2u, RemoveStaleSaveFiles(qelcore::utility::UTF8to16(mFolder.File("link.xml")),
                                       std::chrono::system_clock::now() + std::chrono::seconds(5)));
    EXPECT_EQ("kept", ReadText(target));
    EXPECT_EQ(0u, RemoveStaleSaveFiles(qelcore::utility::UTF8to16(mFolder.File("missing/x.xml")),
                                       std::chrono::system_clock::now()));
}

}  // namespace
}  // namespace BE::testing
