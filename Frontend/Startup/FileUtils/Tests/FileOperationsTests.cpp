/*
 * Checks the small file operations against real files: creating parent folders, testing for
 * existence, removing, moving to the trash, reading and setting write times and finding a free
 * file name. Each test works in its own temporary folder and often ends by listing it, so
 * leftovers show up as well as missing entries. Many steps build on earlier ones, so their order
 * within a test matters. The trash tests also redirect an environment variable of the process and
 * put it back afterwards.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "FileUtils/FileOperations.h"
#include "FileUtils/LastWriteTime.h"
#include "FileUtils/UniqueFileName.h"
#include "TestMain/TempFolder.h"

namespace {

using TestMain::TempFolder;

using Listing = std::set<std::string>;

TEST(FileOperations, CreateParentFolders) {
    TempFolder t("parents");
    t.Write("file.txt", "x");
    EXPECT_TRUE(FU::CreateParentFolders(t / "a/b/"));
    // What follows the last separator is taken as a file name and not created, so this makes c/
    // and c/d/ but no clip.mp4. A path ending in a separator has all its parts created.
    EXPECT_TRUE(FU::CreateParentFolders(t / "c/d/clip.mp4"));
    EXPECT_TRUE(FU::CreateParentFolders(t / "a/b/"));  // already there
    EXPECT_TRUE(FU::CreateParentFolders(t.Path().string() + "\\e\\f\\"));
    // Without a separator there is no parent to create, which counts as failure.
    EXPECT_FALSE(FU::CreateParentFolders("clip.mp4"));
    // file.txt is a file, so no folder can be made below it.
    EXPECT_FALSE(FU::CreateParentFolders(t / "file.txt/g/h"));
    EXPECT_FALSE(FU::CreateParentFolders("//server/share/dir/f"));
    EXPECT_EQ(TempFolder::Listing(t.Path()),
              (Listing{"a/", "a/b/", "c/", "c/d/", "e/", "e/f/", "file.txt"}));
}

TEST(FileOperations, ExistenceTests) {
    TempFolder t("exists");
    t.Folder("empty");
    t.Write("file.txt", "x");
    t.Link("link", "empty");
    t.Link("dangling", "nowhere");
    struct Case {
        std::string path;
        bool folder, path_;
    };
    // The dangling link shows the difference between the two tests: the entry itself is there, so
    // the path exists, but it leads to no folder.
    const Case cases[] = {
        {t / "empty", true, true},           {t / "empty/", true, true},
        {t / "file.txt", false, true},       {t / "missing", false, false},
        {t / "file.txt/x", false, false},    {t / "missing/x", false, false},
        {t / "link", true, true},            {t / "dangling", false, true},
        {"C:/Videos", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FU::FolderExists(c.path), c.folder) << c.path;
        EXPECT_EQ(FU::PathExists(c.path), c.path_) << c.path;
    }
    // Root can read a folder whatever its mode, so the locked case would show nothing there.
    if (!TempFolder::RunsAsRoot()) {
        t.Folder("locked");
        ::chmod((t / "locked").c_str(), 0);
        EXPECT_TRUE(FU::FolderExists(t / "locked"));  // there, though it cannot be read
    }
}

TEST(FileOperations, RemoveFileAndEmptyFolder) {
    TempFolder t("remove");
    t.Write("full/file.txt", "x");
    t.Folder("empty");
    // The refused calls must change nothing, because the removals that follow need the file and
    // its folder to be there still.
    EXPECT_FALSE(FU::RemoveFile(t / "full"));
    EXPECT_FALSE(FU::RemoveEmptyFolder(t / "full"));
    EXPECT_FALSE(FU::RemoveEmptyFolder(t / "full/file.txt"));
    EXPECT_TRUE(FU::RemoveFile(t / "full/file.txt"));
    EXPECT_FALSE(FU::RemoveFile(t / "full/file.txt"));
    EXPECT_TRUE(FU::RemoveEmptyFolder(t / "full"));
    EXPECT_TRUE(FU::RemoveEmptyFolder(t / "empty"));
    EXPECT_TRUE(TempFolder::Listing(t.Path()).empty());
}

TEST(FileOperations, DoubleNulPath) {
    // The bytes C3 A9 become the single unit U+00E9. The first NUL ends the path and the second
    // ends the list of paths, so an empty path still gives two.
    EXPECT_EQ(FU::MakeDoubleNulPath("a\xC3\xA9"), (std::vector<char16_t>{u'a', u'\u00E9', 0, 0}));
    EXPECT_EQ(FU::MakeDoubleNulPath(""), (std::vector<char16_t>{0, 0}));
}

// Points XDG_DATA_HOME into the temporary folder, so the real trash of the user running the tests
// stays untouched.
class TrashTest : public testing::Test {
protected:
    TrashTest() : mFolder("trash") {
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (old) mOldDataHome = old;
        ::setenv("XDG_DATA_HOME", (mFolder / "data").c_str(), 1);
    }
    ~TrashTest() override {
        if (mOldDataHome.empty()) ::unsetenv("XDG_DATA_HOME");
        else ::setenv("XDG_DATA_HOME", mOldDataHome.c_str(), 1);
    }
    std::string Trash(const std::string& relative) const { return mFolder / ("data/Trash/" + relative); }

    // Destroyed after the destructor's body has run, so the variable no longer points here when
    // the folder goes.
    TempFolder mFolder;
    std::string mOldDataHome;
};

TEST_F(TrashTest, MovesIntoTheUsersTrashWithItsInfo) {
    mFolder.Write("videos/my clip.mp4", "first");
    EXPECT_TRUE(FU::MoveToRecycleBin(mFolder / "videos/my clip.mp4"));
    EXPECT_FALSE(FU::PathExists(mFolder / "videos/my clip.mp4"));
    EXPECT_EQ(TempFolder::Read(Trash("files/my clip.mp4")), "first");
    const std::string info = TempFolder::Read(Trash("info/my clip.mp4.trashinfo"));
    // The expected text takes the temporary path as it is, so just the space in the file name is
    // escaped; slashes stay.
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + mFolder.Path().string() + "/videos/my%20clip.mp4\n"))
        << info;
    EXPECT_NE(info.find("\nDeletionDate="), std::string::npos);

    // The same name again gets a number; a folder goes with its contents.
    mFolder.Write("videos/my clip.mp4", "second");
    EXPECT_TRUE(FU::MoveToRecycleBin(mFolder / "videos/my clip.mp4"));
    EXPECT_EQ(TempFolder::Read(Trash("files/my clip-1.mp4")), "second");
    EXPECT_TRUE(FU::PathExists(Trash("info/my clip-1.mp4.trashinfo")));
    // The trailing slash must not count as part of the name: the entry in the trash is "videos".
    EXPECT_TRUE(FU::MoveToRecycleBin(mFolder / "videos/"));
    EXPECT_FALSE(FU::PathExists(mFolder / "videos"));
    EXPECT_TRUE(FU::FolderExists(Trash("files/videos")));

    EXPECT_FALSE(FU::MoveToRecycleBin(mFolder / "missing.mp4"));
}

TEST(LastWriteTime, RoundTripsAndMissingPaths) {
    TempFolder t("time");
    t.Write("clip.mp4", "x");
    FU::SetLastWriteTime(t / "clip.mp4", 1234567890);
    std::int64_t time = 0;
    EXPECT_TRUE(FU::GetLastWriteTime(t / "clip.mp4", time));
    EXPECT_EQ(time, 1234567890);
    // A marker value that shows a failed query leaves its output alone.
    time = 7;
    EXPECT_FALSE(FU::GetLastWriteTime(t / "missing", time));
    EXPECT_EQ(time, 7);
    // A missing file is passed over silently and must not be created by the attempt.
    EXPECT_NO_THROW(FU::SetLastWriteTime(t / "missing", 1));
    EXPECT_FALSE(FU::PathExists(t / "missing"));
}

TEST(UniqueFileName, NumbersBeforeTheExtension) {
    TempFolder t("unique");
    const std::string clip = t / "clip.mp4";
    EXPECT_EQ(FU::MakeUniqueFileName(clip, 0, false), clip);
    EXPECT_FALSE(FU::PathExists(clip));  // the probe leaves nothing behind
    t.Write("clip.mp4", "");
    EXPECT_EQ(FU::MakeUniqueFileName(clip, 0, false), t / "clip-1.mp4");
    t.Write("clip-1.mp4", "");
    EXPECT_EQ(FU::MakeUniqueFileName(clip, 0, false), t / "clip-2.mp4");
    // With true a number is added even for the start value 0, so the result is clip-0 and not the
    // plain name.
    EXPECT_EQ(FU::MakeUniqueFileName(clip, 0, true), t / "clip-0.mp4");
    EXPECT_EQ(FU::MakeUniqueFileName(clip, 9999, false), t / "clip-9999.mp4");
    // 9999 is the highest number tried; from 10000 on the result is an empty string, as it is for
    // a missing folder.
    EXPECT_EQ(FU::MakeUniqueFileName(clip, 10000, false), "");
    EXPECT_EQ(FU::MakeUniqueFileName(t / "missing/clip.mp4", 0, false), "");

    // A dot in a folder name is not an extension.
    t.Write("my.dir/clip", "");
    EXPECT_EQ(FU::MakeUniqueFileName(t / "my.dir/clip", 0, false), t / "my.dir/clip-1");
    // None of the names handed out above was created, so just the files written by the test are
    // listed.
    EXPECT_EQ(TempFolder::Listing(t.Path()), (Listing{"clip.mp4", "clip-1.mp4", "my.dir/", "my.dir/clip"}));
}

}  // namespace
