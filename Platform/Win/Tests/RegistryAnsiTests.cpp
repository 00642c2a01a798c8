/*
 * Tests the narrow registry calls, which take and return UTF-8, against values stored through the
 * wide ones. The fixture points the registry at a folder of its own and creates one key with a
 * non-ASCII name; the test reopens that key by its UTF-8 name and reads back text and a number.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Win/RegistryAnsi.h"

namespace {

class RegistryAnsiTest : public testing::Test {
protected:
    // The process id keeps parallel runs apart, and the folder is emptied first in case an earlier
    // process with the same id left one behind.
    RegistryAnsiTest() : mDir(std::filesystem::temp_directory_path() / ("win-rega-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(mDir);
        Win::SetRegistryFolder(mDir.u16string());
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\T\u00E9st", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &mKey,
                        nullptr);
    }
    ~RegistryAnsiTest() override {
        // The key is closed and the registry pointed elsewhere before the folder is deleted.
        RegCloseKey(mKey);
        Win::SetRegistryFolder(u"");
        std::filesystem::remove_all(mDir);
    }
    void Set(const char16_t* name, DWORD type, const void* data, DWORD size) {
        RegSetValueExW(mKey, name, 0, type, static_cast<const BYTE*>(data), size);
    }
    std::filesystem::path mDir;
    HKEY mKey = nullptr;
};

TEST_F(RegistryAnsiTest, ReadsEveryTypeWithSizeQuery) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\T\xC3\xA9st", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The size is in bytes: two UTF-16 units and the terminator make 6.
    Set(u"text", REG_SZ, u"d\u00E9", 6);
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExA(key, "text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);  // "d", two bytes of UTF-8, NUL
    char buffer[8] = {};
    DWORD small = 2;
    EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &small),
              ERROR_MORE_DATA);
    // A failed read still reports the size needed, counted in UTF-8 bytes and not the 6 stored.
    EXPECT_EQ(small, 4u);
    ASSERT_EQ(RegQueryValueExA(key, "text", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "d\xC3\xA9");

    Set(u"unterminated", REG_SZ, u"ab", 4);
    ASSERT_EQ(RegQueryValueExA(key, "unterminated", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 2u);  // as stored: no NUL

    const DWORD number = 0x11223344;
    Set(u"number", REG_DWORD, &number, 4);
    DWORD read = 0;
    // The size is input as well as output, so it must again hold the buffer's capacity.
    size = 4;
    ASSERT_EQ(RegQueryValueExA(key, "number", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, number);

    EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

}  // namespace
