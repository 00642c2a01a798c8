// Named folders, folder listings and deleting files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Kasp/Directory.h"
#include "Kasp/DirectoryRegistry.h"
#include "Kasp/File.h"
#include "Kasp/PathUtils.h"
#include "Win/ShellFolders.h"
#include "qelcore/utility/UTF.h"

namespace Kasp {
namespace {

using qelcore::utility::PlatformString;
using qelcore::utility::UTF16to8;
using qelcore::utility::UTF8to16;

// Gives each test its own temporary folder and undoes the shared folder settings afterwards.
class Folders : public ::testing::Test {
protected:
    Folders() {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which then
        // holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "kasp-tests-XXXXXX").string();
        mRoot = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folders() override {
        // Overrides and registered names outlive the fixture object, so without these resets a
        // later test would see paths into a folder that is gone.
        Win::ResetSpecialFolderOverrides();
        DirectoryRegistry::ResetDirectories();
        // The error_code form keeps a failed removal from throwing out of a destructor, which
        // would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(mRoot, ec);
    }
    // Makes the parent folders first, since ofstream doesn't. The temporary stream closes at the
    // end of its statement, so the file is complete when the next call looks at it.
    void Touch(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(mRoot + "/" + relative).parent_path());
        std::ofstream(mRoot + "/" + relative) << "x";
    }
    // Joins the text as given; a trailing slash in an expected folder path has to come from the
    // caller.
    PlatformString Wide(const std::string& relative) const { return UTF8to16(mRoot + "/" + relative); }

    std::string mRoot;
};

// Lookups must follow the overrides set here, end in a slash, and give empty text for an unknown
// name.
TEST_F(Folders, NamedFoldersFollowTheSpecialFoldersAndCanBeRemapped) {
    Win::SetSpecialFolderOverride(CSIDL_PROGRAM_FILES_COMMON, Wide("install"));
    Win::SetSpecialFolderOverride(CSIDL_APPDATA, Wide("config"));
    Win::SetSpecialFolderOverride(CSIDL_PERSONAL, Wide("docs"));
    EXPECT_EQ(Wide("install/"), DirectoryRegistry::FindDirectory("application"));
    EXPECT_EQ(Wide("install/Layouts/"), DirectoryRegistry::FindDirectory("layouts"));
    EXPECT_EQ(Wide("install/Presets/"), DirectoryRegistry::FindDirectory("presets"));
    EXPECT_EQ(Wide("install/Plug-ins/"), DirectoryRegistry::FindDirectory("plugins.nonlocalized"));
    EXPECT_EQ(Wide("config/Cutwright/Layouts/"), DirectoryRegistry::FindDirectory("user.layouts"));
    EXPECT_EQ(Wide("docs/Cutwright/"), DirectoryRegistry::FindDirectory("vantrelledocuments"));
    EXPECT_EQ(u"", DirectoryRegistry::FindDirectory("no.such.folder"));
    EXPECT_FALSE(PathUtils::ExistsOnDisk(DirectoryRegistry::FindDirectory("layouts")));  // not created here

    DirectoryRegistry::RegisterDirectory("user.layouts", Wide("elsewhere"));
    EXPECT_EQ(Wide("elsewhere/"), DirectoryRegistry::FindDirectory("user.layouts"));
    // Removing the registration brings back the built-in location instead of making the name
    // unknown.
    DirectoryRegistry::UnregisterDirectory("user.layouts");
    EXPECT_EQ(Wide("config/Cutwright/Layouts/"), DirectoryRegistry::FindDirectory("user.layouts"));

    // When the special folder can't be found, the names below it give empty text and not a partial
    // path.
    Win::SetSpecialFolderFailure(CSIDL_APPDATA, true);
    EXPECT_EQ(u"", DirectoryRegistry::FindDirectory("user.layouts"));
}

TEST_F(Folders, ListingsFilterSortAndStop) {
    for (const char* name : {"b.kys", "A.KYS", "c.txt", "d.kys.bak", "sub/e.kys", "sub/deeper/f.kys"}) Touch(name);
    const auto dir = Directory::ConstructDirectory(UTF8to16(mRoot));
    EXPECT_EQ(UTF8to16(mRoot + "/"), dir->GetPath());

    std::vector<PlatformString> files;
    // The extension filter ignores case and must match the end of the name, so "A.KYS" is in and
    // "d.kys.bak" is out.
    dir->GetContainedFilePaths(files, u".kys", false);
    EXPECT_EQ((std::vector<PlatformString>{Wide("A.KYS"), Wide("b.kys")}), files);

    files.clear();
    dir->GetContainedFilePaths(files, u"*.kys", true);
    // Sorting goes by the full path: "sub/deeper/f.kys" comes before "sub/e.kys".
    EXPECT_EQ((std::vector<PlatformString>{Wide("A.KYS"), Wide("b.kys"), Wide("sub/deeper/f.kys"), Wide("sub/e.kys")}),
              files);

    files.clear();
    // Three names fit the pattern, "d.kys.bak" among them, so a single result shows that the limit
    // works.
    dir->GetContainedFilePaths(files, u"?.k*", false, 1);
    EXPECT_EQ(1u, files.size());

    files.clear();
    int calls = 0;
    // The callback asks to stop on its third call. Four files would match, so two results show
    // that the listing ended early and kept what it had.
    dir->GetContainedFilePaths(files, u"", false, Directory::kNoLimit, [&] { return ++calls > 2; });
    EXPECT_EQ(2u, files.size());

    files.clear();
    std::vector<PlatformString> folders;
    dir->GetContainedFileAndDirectoryPaths(files, folders, false);
    EXPECT_EQ(4u, files.size());
    // Without recursion "sub/deeper/" is not listed.
    EXPECT_EQ((std::vector<PlatformString>{Wide("sub/")}), folders);

    files.clear();
    // A missing folder adds nothing to the list.
    Directory(Wide("missing")).GetContainedFilePaths(files, u"", true);
    EXPECT_TRUE(files.empty());
}

TEST_F(Folders, CreateAndDeleteFoldersAndFiles) {
    Directory nested(Wide("x/y/z"));
    EXPECT_FALSE(nested.ExistsOnDisk());
    EXPECT_TRUE(nested.CreateOnDisk());
    // Creating a folder that exists counts as success.
    EXPECT_TRUE(Directory::CreateOnDisk(Wide("x/y/z")));
    Touch("x/y/z/file.txt");
    EXPECT_LT(Directory::Delete(Wide("x/y/z")), 0);  // not empty
    EXPECT_LT(File::Delete(Wide("x/y/z")), 0);       // a folder is no file
    EXPECT_EQ(File::kResult_OK, File::Delete(Wide("x/y/z/file.txt")));
    // A second delete has its own result, so callers can tell a missing file from other failures.
    EXPECT_EQ(File::kResult_NotFound, File::Delete(Wide("x/y/z/file.txt")));
    EXPECT_EQ(0, nested.Delete());
    EXPECT_FALSE(nested.ExistsOnDisk());

    // A plain file stands where a parent folder is needed, so creation has to fail.
    Touch("blocker");
    EXPECT_FALSE(Directory(Wide("blocker/sub")).CreateOnDisk());
}

}  // namespace
}  // namespace Kasp
