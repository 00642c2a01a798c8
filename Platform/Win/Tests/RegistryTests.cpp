/*
 * Tests the wide registry calls and the text file that keeps the persistent part of the current
 * user's hive. Each test works in a private folder, writes through the small helpers or puts a
 * prepared file in place, and then reads values back. Win::ResetRegistry stands in for a restart:
 * what is found after it must have come from the file. The later tests cover damaged lines, files
 * too large or too deep, named pipes in place of files, and the matching depth limit when a key is
 * created.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Win/Registry.h"

namespace {

// Gives each test an empty registry folder named after the process id, and points the registry
// elsewhere before deleting it.
class RegistryTest : public testing::Test {
protected:
    RegistryTest()
        : mDir(std::filesystem::temp_directory_path() / ("win-registry-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(mDir);
        Win::SetRegistryFolder(mDir.u16string());
    }
    ~RegistryTest() override {
        Win::SetRegistryFolder(u"");
        std::filesystem::remove_all(mDir);
    }

    // Also serves the tests that expect a refusal: the status is compared with expected, and the
    // handle is returned either way. The caller closes a key that was opened.
    static HKEY Create(const char16_t* path, DWORD options = REG_OPTION_NON_VOLATILE, LSTATUS expected = ERROR_SUCCESS) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  expected);
        return key;
    }
    static void SetString(HKEY key, const char16_t* name, const std::u16string& text) {
        // The size is in bytes and includes the terminator, so "kept" is stored as 10 bytes.
        ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))),
                  ERROR_SUCCESS);
    }
    // Opens the key afresh on each call, so a missing key and a missing value both come back as
    // ERROR_FILE_NOT_FOUND. The text is left alone unless the read succeeds.
    static LSTATUS GetString(const char16_t* path, const char16_t* name, std::u16string& text) {
        HKEY key = nullptr;
        LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
        if (status != ERROR_SUCCESS) return status;
        char16_t buffer[128] = {};
        DWORD size = sizeof buffer, type = 0;
        status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        // Drops the terminator that SetString stores: 10 bytes are 5 units, of which 4 are text. A
        // value stored without a terminator would lose its last character here.
        if (status == ERROR_SUCCESS) text.assign(buffer, size / sizeof(char16_t) - 1);
        return status;
    }

    std::filesystem::path mDir;
};

TEST_F(RegistryTest, PersistentValuesSurviveARestartAndVolatileOnesDoNot) {
    HKEY kept = Create(u"Software\\Quendor\\Orvic");
    SetString(kept, u"Telvar5LangPref", u"de_DE;en_US");
    const DWORD number = 0x12345678;
    ASSERT_EQ(RegSetValueExW(kept, u"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(kept);
    HKEY gone = Create(u"Software\\Volatile", REG_OPTION_VOLATILE);
    SetString(gone, u"v", u"memory only");
    RegCloseKey(gone);

    // Without this the reads below could be answered from memory and would prove nothing about the
    // file.
    Win::ResetRegistry();
    std::u16string text;
    EXPECT_EQ(GetString(u"SOFTWARE\\quendor\\ORVIC", u"telvar5langpref", text), ERROR_SUCCESS);  // names fold case
    EXPECT_EQ(text, u"de_DE;en_US");
    EXPECT_EQ(GetString(u"Software\\Volatile", u"v", text), ERROR_FILE_NOT_FOUND);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Quendor\\Orvic", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = 4, type = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Count", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, number);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ErrorsFollowTheWindowsRules) {
    HKEY key = Create(u"Software\\Rules", REG_OPTION_VOLATILE);
    // A persistent key cannot live under a volatile parent, which will not be there after a
    // restart.
    Create(u"Software\\Rules\\Child", REG_OPTION_NON_VOLATILE, ERROR_CHILD_MUST_BE_VOLATILE);
    SetString(key, u"name", u"a longer text");

    DWORD size = 2;
    char16_t small[1];
    EXPECT_EQ(RegQueryValueExW(key, u"name", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    // 13 characters and the terminator, two bytes each; the size needed replaces the 2 passed in.
    EXPECT_EQ(size, 28u);
    EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A REG_DWORD must be exactly 4 bytes long.
    EXPECT_EQ(RegSetValueExW(key, u"d", 0, REG_DWORD, reinterpret_cast<const BYTE*>("ab"), 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteValueW(key, u"name"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, u"name"), ERROR_FILE_NOT_FOUND);

    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Rules", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    // The access asked for at opening sticks to the handle: this key can be written through the
    // first handle but not through this one.
    EXPECT_EQ(RegSetValueExW(readOnly, u"x", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"x"), 4), ERROR_ACCESS_DENIED);
    RegCloseKey(readOnly);
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Nothing", 0, KEY_READ, &readOnly), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software"), ERROR_ACCESS_DENIED);  // has sub-keys
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedStoreLosesOnlyTheDamagedLines) {
    HKEY key = Create(u"Software\\Good");
    SetString(key, u"a", u"kept");
    RegCloseKey(key);
    {
        std::ofstream out(mDir / "registry-HKCU.txt", std::ios::app);
        // Two values whose data is not hex, a value line with too few fields, and a line with no
        // fields at all. Appending them after the good entry shows that they do not cost the lines
        // before them.
        out << "value\tSoftware\\Bad\tb\t1\tzz-not-hex\n"
            << "value\tonly\tthree\n"
            << "garbage line without tabs\n"
            << "value\tSoftware\\Bad\tc\t1\t%ZZ\n";
    }
    Win::ResetRegistry();
    std::u16string text;
    EXPECT_EQ(GetString(u"Software\\Good", u"a", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"kept");
    EXPECT_EQ(GetString(u"Software\\Bad", u"b", text), ERROR_FILE_NOT_FOUND);
}

// Builds a path of one-letter keys without a leading separator: a depth of 3 gives k\k\k.
std::string DeepPath(std::size_t depth) {
    std::string path;
    path.reserve(depth * 2);
    for (std::size_t i = 0; i < depth; ++i) path += i ? "\\k" : "k";
    return path;
}

// Store files past the bounds are kept aside whole and the hive starts empty;
// files within them load. The deep one used to overflow the stack on every
// start.
TEST_F(RegistryTest, AStoreFilePastTheBoundsIsKeptAsideAndTheRegistryStartsEmpty) {
    struct Case {
        const char* name;
        std::string text;
        bool bad;
    };
    const std::string good = "# registry v1\nkey\tSoftware\\Good\nvalue\tSoftware\\Good\ta\t1\t6b0065007000740000000000\n";
    // The depth limit lies exactly between 512 and 513 levels and holds for value lines as well as
    // key lines. The 9 MB cases exceed the size limit instead, with and without line breaks.
    const std::vector<Case> cases = {
        {"ordinary", good, false},
        {"512 levels", good + "key\t" + DeepPath(512) + "\n", false},
        {"513 levels", good + "key\t" + DeepPath(513) + "\n", true},
        {"300,000 levels", good + "key\t" + DeepPath(300'000) + "\n", true},
        {"deep value path", good + "value\t" + DeepPath(2000) + "\tv\t4\t00000000\n", true},
        {"9 MB", good + std::string(9u * 1024u * 1024u, '#') + "\n", true},
        {"9 MB without line breaks", std::string(9u * 1024u * 1024u, 'x'), true},
    };
    for (const auto& c : cases) {
        // The registry points elsewhere while the files are swapped and returns only once the new
        // file is in place, so each case is judged by its own text.
        Win::SetRegistryFolder(u"");
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the registry looks at it.
        std::ofstream(mDir / "registry-HKCU.txt", std::ios::binary) << c.text;
        Win::SetRegistryFolder(mDir.u16string());
        std::u16string text;
        // The good key comes first in all texts but the last, so its absence shows that the whole
        // file was refused and not just the line past the limit. For the last text only the .bad
        // file tells.
        EXPECT_EQ(c.bad ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS, GetString(u"Software\\Good", u"a", text)) << c.name;
        EXPECT_EQ(c.bad, std::filesystem::exists(mDir / "registry-HKCU.txt.bad")) << c.name;
        if (c.bad) {
            EXPECT_EQ(c.text.size(), std::filesystem::file_size(mDir / "registry-HKCU.txt.bad")) << c.name;
            // The empty registry works and saves a fresh file.
            HKEY key = Create(u"Software\\New");
            SetString(key, u"n", u"fresh");
            RegCloseKey(key);
            // Forces the next read to come from the newly saved file.
            Win::ResetRegistry();
            EXPECT_EQ(ERROR_SUCCESS, GetString(u"Software\\New", u"n", text)) << c.name;
        }
    }
}

// A named pipe in the place of the store file or of its save's side file is
// skipped without waiting and stays where it is; the registry goes on in
// memory. The side file's pipe used to hang the first save.
TEST_F(RegistryTest, ANamedPipeInPlaceOfAStoreFileIsSkippedWithoutWaiting) {
    for (const char* name : {"registry-HKCU.txt", "registry-HKCU.txt.tmp"}) {
        Win::SetRegistryFolder(u"");
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
        // Opening a pipe normally blocks until the other end is opened too, and nothing here opens
        // it, so a plain open would hang the test.
        ASSERT_EQ(0, ::mkfifo((mDir / name).c_str(), 0600));
        Win::SetRegistryFolder(mDir.u16string());
        HKEY key = Create(u"Software\\Piped");
        SetString(key, u"p", u"kept");
        RegCloseKey(key);
        std::u16string text;
        // There is no reset before this read, because the value is expected to live in memory
        // only.
        EXPECT_EQ(ERROR_SUCCESS, GetString(u"Software\\Piped", u"p", text)) << name;
        EXPECT_TRUE(std::filesystem::is_fifo(mDir / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(mDir / "registry-HKCU.txt.bad")) << name;
    }
}

TEST_F(RegistryTest, KeysDeeperThanTheStoreHoldsAreRefused) {
    const std::string deep = DeepPath(513);
    const std::u16string wide(deep.begin(), deep.end());
    // Creation refuses the same depth as the loader; a deeper key, once saved, would get the whole
    // file set aside at the next start.
    Create(wide.c_str(), REG_OPTION_NON_VOLATILE, ERROR_INVALID_PARAMETER);
    const std::string ok = DeepPath(512);
    HKEY key = Create(std::u16string(ok.begin(), ok.end()).c_str());
    EXPECT_NE(nullptr, key);
    RegCloseKey(key);
}

}  // namespace
