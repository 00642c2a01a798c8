/*
 * Runs the localizer on dictionary files written into temporary folders and checks the texts it
 * then returns. A load picks one file from the given folder, preferring the one for the current
 * language, and lays its entries over those of earlier loads; missing, unreadable and refused
 * files leave the earlier texts in place. The language string and the special folder overrides are
 * shared by the whole process, so the fixtures set the language before any load and the folder
 * test resets its overrides at the end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "Kasp/Language.h"
#include "BinaryFiles.h"
#include "Limits.h"
#include "Localizer.h"
#include "Plov/Plov.h"
#include "TestFiles.h"
#include "Win/ShellFolders.h"
#include "qelcore/utility/UTF.h"

namespace {

using BrakkaTest::EncodeFile;
using BrakkaTest::FileEncoding;
using BrakkaTest::TempFolder;
using BrakkaTest::WriteBytes;
using qelcore::utility::PlatformString;

PlatformString Wide(const std::filesystem::path& p) { return qelcore::utility::UTF8to16(p.string()); }

class LocalizerFiles : public testing::TestWithParam<FileEncoding> {
protected:
    // Must come before the load, because the language names the subfolder that is searched. One
    // test below leaves fr_FR behind, so the fixtures set it anew for each test.
    void SetUp() override { Kasp::SetLanguageString(u"en_US"); }
    TempFolder mFolder;
};

TEST_P(LocalizerFiles, LookupTable) {
    // /A/B is listed with and without $$$; both lines name the same key, so the later World wins.
    // The content is plain ASCII and fits all three encodings, and the curly quotes come from ^[
    // and ^] at lookup.
    WriteBytes(mFolder.Path() / "Dictionaries/en_US/zdictionary.dat",
               EncodeFile(u"\"$$$/A/B=Hello\"\r\n\"/A/B=World\"\r\n/Esc=Line^[1^]\r\n", GetParam()));
    FE::Localizer localizer;
    ASSERT_TRUE(localizer.LoadDictionary(Wide(mFolder.Path())));
    struct Case {
        const char* text;
        const char16_t* expected;
    };
    // A leading parenthesis before $$$ is dropped, on a hit as well as on a miss. On a miss a
    // closing one goes too if it ends the text, but in "($$$/X=Text) more" it does not, so "Text)
    // more" stays whole. Text without the $$$ prefix, or with the prefix but no equals sign, comes
    // back unchanged.
    const Case cases[] = {
        {"$$$/A/B=Text", u"World"},
        {"($$$/A/B=Text)", u"World"},
        {"($$$/A/B=Text", u"World"},
        {"$$$/X=Def", u"Def"},
        {"$$$/X=", u""},
        {"($$$/X=Text) more", u"Text) more"},
        {"$$$/Esc=x", u"Line\u201C1\u201D"},
        {"OK", u"OK"},
        {"$$$/A/B", u"$$$/A/B"},
        {"a=b", u"a=b"},
        {"x=yyy", u"x=yyy"},
        {"caf\xC3\xA9=1", u"caf\u00E9=1"},
        {"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(localizer.Localize(c.text), c.expected) << c.text;
    EXPECT_EQ(localizer.Localize(nullptr), u"");
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, LocalizerFiles,
                         testing::Values(FileEncoding::kUTF16LE, FileEncoding::kUTF16BE, FileEncoding::kLatin1));

class LocalizerFolders : public testing::Test {
protected:
    void SetUp() override { Kasp::SetLanguageString(u"en_US"); }
    TempFolder mApp;
    TempFolder mUser;
};

TEST_F(LocalizerFolders, NoFileGivesEnglishDefaults) {
    FE::Localizer localizer;
    EXPECT_FALSE(localizer.LoadDictionary(Wide(mApp.Path())));
    // A folder that does not exist gives the same plain false as an empty one.
    EXPECT_FALSE(localizer.LoadDictionary(Wide(mApp.Path() / "missing")));
    EXPECT_EQ(localizer.Localize("$$$/A/B=Text"), u"Text");
}

TEST_F(LocalizerFolders, PerLanguageFileWinsOverFolderFile) {
    WriteBytes(mApp.Path() / "Dictionaries/en_US/zdictionary.dat", EncodeFile(u"/K=Language", FileEncoding::kUTF16LE));
    WriteBytes(mApp.Path() / "zdictionary.dat", EncodeFile(u"/K=Folder\r\n/Only=Folder", FileEncoding::kUTF16LE));
    PlatformString path;
    // The folder is passed with its trailing slash here, while LoadDictionary is given it without
    // one.
    ASSERT_TRUE(FE::Localizer::FindDictionaryFile(Wide(mApp.Path()) + u"/", path));
    EXPECT_EQ(path, Wide(mApp.Path() / "Dictionaries/en_US/zdictionary.dat"));
    FE::Localizer localizer;
    ASSERT_TRUE(localizer.LoadDictionary(Wide(mApp.Path())));
    EXPECT_EQ(localizer.Localize("$$$/K=x"), u"Language");
    // One file is taken per folder, not a merge of both: /Only stands in the folder's own file,
    // which was passed over.
    EXPECT_EQ(localizer.Localize("$$$/Only=x"), u"x");

    Kasp::SetLanguageString(u"fr_FR");  // no French file: the folder's own file
    FE::Localizer other;
    ASSERT_TRUE(other.LoadDictionary(Wide(mApp.Path())));
    EXPECT_EQ(other.Localize("$$$/K=x"), u"Folder");
}

// Load order decides: the user's file comes second, so its /B replaces the first one, while /A,
// which it lacks, stays. The two files may differ in encoding.
TEST_F(LocalizerFolders, SecondFileAddsAndOverrides) {
    WriteBytes(mApp.Path() / "zdictionary.dat", EncodeFile(u"/A=App\r\n/B=App", FileEncoding::kUTF16LE));
    WriteBytes(mUser.Path() / "zdictionary.dat", EncodeFile(u"/B=User", FileEncoding::kLatin1));
    FE::Localizer localizer;
    ASSERT_TRUE(localizer.LoadDictionary(Wide(mApp.Path())));
    ASSERT_TRUE(localizer.LoadDictionary(Wide(mUser.Path())));
    EXPECT_EQ(localizer.Localize("$$$/A=x"), u"App");
    EXPECT_EQ(localizer.Localize("$$$/B=x"), u"User");
}

// A refused file is skipped with one line naming it; the texts of the files
// loaded before it stay, and with none before it the English defaults hold.
TEST_F(LocalizerFolders, RefusedFileIsSkippedAndTheOthersStay) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // In the first case /C=1 is a good line ahead of the bad one; the lookup of /C below shows
    // that nothing of a refused file is kept.
    const Case cases[] = {
        {"bad line", EncodeFile(u"/C=1\r\n$Bad=1\r\n", FileEncoding::kUTF16LE)},
        {"one byte without line end", std::string(2 * Brakka_private::kMaxLineUnits, 'z')},
        {"truncated binary", BrakkaTest::Header(2, 7, 0) + std::string(3, '\0')},
    };
    // The good file as text and as a binary file of version 2, whose paged
    // store the copies of the dictionary share.
    const std::string goodText = EncodeFile(u"/A/B=Loaded", FileEncoding::kUTF16LE);
    const std::string goods[] = {goodText,
                                 BrakkaTest::Written(BrakkaTest::FromStream(goodText), Brakka::WriteFormat::kBinary)};
    const std::filesystem::path bad = mUser.Path() / "Dictionaries/en_US/zdictionary.dat";
    for (const Case& c : cases) {
        WriteBytes(bad, c.bytes);
        for (const std::string& good : goods) {
            // With alone set, the refused file is the first one loaded, so lookups must still work
            // with nothing but the defaults.
            for (const bool alone : {false, true}) {
                WriteBytes(mApp.Path() / "zdictionary.dat", good);
                FE::Localizer localizer;
                if (!alone) {
                    ASSERT_TRUE(localizer.LoadDictionary(Wide(mApp.Path())));
                }
                testing::internal::CaptureStderr();
                // The result is true although the file was refused, so a caller cannot tell a
                // refused file from a loaded one by it; the line on stderr makes the difference.
                EXPECT_TRUE(localizer.LoadDictionary(Wide(mUser.Path()))) << c.name;
                EXPECT_EQ(testing::internal::GetCapturedStderr(),
                          "Cutwright: skipped the dictionary " + bad.string() + ": not a dictionary this editor can read\n")
                    << c.name;
                EXPECT_EQ(localizer.Localize("$$$/A/B=Text"), alone ? u"Text" : u"Loaded") << c.name;
                EXPECT_EQ(localizer.Localize("($$$/C=Other)"), u"Other") << c.name;
                EXPECT_EQ(localizer.Localize("OK"), u"OK") << c.name;
            }
        }
    }
}

TEST_F(LocalizerFolders, UnreadableFileIsNotLoaded) {
    std::filesystem::create_directories(mApp.Path() / "zdictionary.dat");  // a folder cannot be read
    FE::Localizer localizer;
    EXPECT_FALSE(localizer.LoadDictionary(Wide(mApp.Path())));
    EXPECT_EQ(localizer.Localize("$$$/A=Text"), u"Text");
}

// A named pipe in the place of the user's dictionary (planted in the user's
// data folder) is skipped at once with one line, and the dictionary keeps
// what the other folder gave: start-up used to wait in its open for ever.
TEST_F(LocalizerFolders, ANamedPipeInTheDictionarysPlaceIsSkippedWithoutWaiting) {
    WriteBytes(mApp.Path() / "zdictionary.dat", EncodeFile(u"/A/B=Loaded", FileEncoding::kUTF16LE));
    const std::filesystem::path pipe = mUser.Path() / "Dictionaries/en_US/zdictionary.dat";
    std::filesystem::create_directories(pipe.parent_path());
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    FE::Localizer localizer;
    ASSERT_TRUE(localizer.LoadDictionary(Wide(mApp.Path())));
    testing::internal::CaptureStderr();
    // The load runs on another thread so that the test can notice a blocked open after 30 seconds
    // instead of hanging with it.
    auto load = std::async(std::launch::async, [&] { return localizer.LoadDictionary(Wide(mUser.Path())); });
    if (load.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the load waits on the pipe";
        // A writer that comes and goes lets the waiting open return.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // get() comes before the captured output is read, because the load writes its line to stderr
    // and has to be finished by then.
    EXPECT_FALSE(load.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Skipped \"" + pipe.string() + "\": not a regular file (a named pipe, a device or a folder).\n");
    EXPECT_EQ(localizer.Localize("$$$/A/B=Text"), u"Loaded");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(LocalizerUserFolder, FolderShapes) {
    TempFolder common, user;
    // The name and version given here become the last parts of the folders expected below.
    Plov::Initialize(4, "Cutwright", "7.0");
    Win::SetSpecialFolderOverride(CSIDL_COMMON_APPDATA, Wide(common.Path()));
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, Wide(user.Path()));
    const PlatformString c = Wide(common.Path()), u = Wide(user.Path());
    EXPECT_EQ(FE::Localizer::GetUserDataFolder(true, true), c + u"/Quendor/Cutwright/7.0/");
    // The second argument adds the version under the common folder; the per-user path two lines
    // down carries the version even with false.
    EXPECT_EQ(FE::Localizer::GetUserDataFolder(true, false), c + u"/Quendor/Cutwright/");
    EXPECT_EQ(FE::Localizer::GetUserDataFolder(false, false), u + u"/Quendor/Cutwright/7.0/");
    Win::SetSpecialFolderFailure(CSIDL_COMMON_APPDATA, true);
    // When the common folder cannot be had, the user's folder takes its place.
    EXPECT_EQ(FE::Localizer::GetUserDataFolder(true, true), u + u"/Quendor/Cutwright/7.0/");
    Win::SetSpecialFolderFailure(CSIDL_APPDATA, true);
    // With both folders failing no base is left, so the path starts at its fixed part.
    EXPECT_EQ(FE::Localizer::GetUserDataFolder(true, false), u"/Quendor/Cutwright/");
    Win::ResetSpecialFolderOverrides();
}

}  // namespace
