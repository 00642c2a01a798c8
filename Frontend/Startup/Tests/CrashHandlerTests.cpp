/*
 * Checks that a crash handler registration appears both as a registry value and as a runtime
 * exception module, and that both go when the object does. The handler path is derived from the
 * executable's folder, so each test builds its TestFolder first and a RegistryFolder over it
 * before it registers anything.
 */
#include <gtest/gtest.h>

#include "CrashHandlerRegistration.h"
#include "RegistryFixture.h"
#include "Win/Wer.h"

namespace {

TEST(CrashHandlerRegistration, ValueAndRegistrationLiveExactlyAsLongAsTheObject) {
    TestFolder folder("crash");
    RegistryFolder registry(folder);
    Startup::CrashContextRecord record;
    const std::u16string path = qelcore::utility::UTF8to16(folder / "qelcrashhandler.dll");
    EXPECT_EQ(Startup::GetCrashHandlerPath(), path);
    {
        Startup::CrashHandlerRegistration registration(&record);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Startup::kCrashHandlerRegistryKey, 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        // Type starts at 0 and data at 7, so the later checks for REG_DWORD and 0 can pass only if
        // the query filled them in.
        DWORD type = 0, data = 7, size = sizeof data;
        EXPECT_EQ(RegQueryValueExW(key, path.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(data, 0u);
        const auto modules = Win::GetRuntimeExceptionModules();
        ASSERT_EQ(modules.size(), 1u);
        EXPECT_EQ(modules[0].path, path);
        EXPECT_EQ(modules[0].context, &record);  // the handler reads the live record, not a copy
    }
    EXPECT_FALSE(RegistryFolder::HasCrashValue(path));
    EXPECT_TRUE(Win::GetRuntimeExceptionModules().empty());

}

TEST(CrashHandlerRegistration, EmptyPathRegistersNothing) {
    TestFolder folder("crash-empty");
    RegistryFolder registry(folder);
    // A module name without a separator yields no folder, hence an empty handler path, and the
    // registration must then leave both places untouched.
    Win::SetModuleFileNameOverride(u"Cutwright");  // no folder part
    EXPECT_EQ(Startup::GetCrashHandlerPath(), u"");
    Startup::CrashContextRecord record;
    {
        Startup::CrashHandlerRegistration registration(&record);
        EXPECT_TRUE(Win::GetRuntimeExceptionModules().empty());
        EXPECT_FALSE(RegistryFolder::HasCrashValue(u""));
    }
}

}  // namespace
