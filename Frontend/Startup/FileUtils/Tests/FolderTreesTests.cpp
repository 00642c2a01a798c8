/*
 * Checks listing, sizing and counting of folder trees on real files, including large files, links
 * and folders that cannot be read. The sizing and counting functions add to a number the caller
 * passes in, so tests either start from a nonzero value or reset it between calls. Expected totals
 * are chosen so that a file wrongly included or left out changes the sum.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "FileUtils/FolderTrees.h"
#include "TestMain/BoundByPermissions.h"
#include "TestMain/TempFolder.h"

namespace {

using TestMain::TempFolder;

using Names = std::vector<std::string>;

TEST(FolderTrees, ListFolderEntries) {
    TempFolder t("list");
    t.Folder("empty");
    EXPECT_EQ(FU::ListFolderEntries(t / "empty/"), (Names{".", ".."}));
    t.Write("clips/clip1.mp4", "");
    t.Write("clips/clip2.mp4", "");
    t.Write("clips/other.txt", "");
    // The text after the last separator is a name prefix: "clip" matches both clips but not
    // other.txt. With nothing after the separator each entry matches, which gives three files plus
    // "." and "..", five in all.
    Names clips = FU::ListFolderEntries(t / "clips/clip");
    // Sorted because the listing comes in no fixed order.
    std::sort(clips.begin(), clips.end());
    EXPECT_EQ(clips, (Names{"clip1.mp4", "clip2.mp4"}));
    EXPECT_EQ(FU::ListFolderEntries(t / "clips/").size(), 5u);
    EXPECT_TRUE(FU::ListFolderEntries(t / "missing/").empty());
    EXPECT_TRUE(FU::ListFolderEntries(t / "clips/zzz").empty());
}

TEST(FolderTrees, SizesAndCounts) {
    TempFolder t("size");
    t.Sparse("big/movie.mp4", 5368709120ull);  // 5 GiB: more than 32 bits
    t.Write("big/a/b/c.txt", "12345");
    t.Folder("big/empty");
    t.Write("other.txt", "123");
    std::uint64_t total = 7;  // added to, not reset
    FU::FolderTreeSize(t / "big", total);
    EXPECT_EQ(total, 7 + 5368709120ull + 5);
    total = 0;
    FU::FolderTreeSize((t / "big") + "\\a", total);  // "\" separates as well
    EXPECT_EQ(total, 5u);
    total = 0;
    FU::FolderTreeSize(t / "missing", total);
    EXPECT_EQ(total, 0u);

    int count = 1;
    EXPECT_TRUE(FU::CountFilesInTree(t.Path().string(), count));
    // movie.mp4, c.txt and other.txt are counted and folders are not; the 1 was there before.
    EXPECT_EQ(count, 1 + 3);
    count = 0;
    // A missing tree counts as an empty one, not as a failure.
    EXPECT_TRUE(FU::CountFilesInTree(t / "missing", count));
    EXPECT_EQ(count, 0);
}

TEST(FolderTrees, NamedSubfoldersAreSummedOnce) {
    TempFolder t("named");
    t.Write("cache/a.bin", std::string(10, 'x'));
    t.Write("cache/cache/b.bin", std::string(5, 'x'));  // inside a match: counted with it, once
    t.Write("p/q/cache/c.bin", std::string(3, 'x'));
    t.Write("p/notcache/d.bin", std::string(100, 'x'));
    t.Write("Cache/e.bin", std::string(50, 'x'));  // names compare exactly
    t.Write("cache.bin", std::string(70, 'x'));    // files are never matches
    std::uint64_t total = 0;
    FU::SizeOfNamedSubfolders("cache", t.Path().string(), total);
    // 10 + 5 for the outer cache with the one inside it, and 3 for p/q/cache. Counting the inner
    // folder again as a match of its own would give 23.
    EXPECT_EQ(total, 18u);
}

TEST(FolderTrees, LinksAreNotFollowed) {
    TempFolder t("links");
    t.Write("tree/sub/a.bin", std::string(4, 'x'));
    t.Write("outside/cache/big.bin", std::string(1000, 'x'));
    t.Link("tree/sub/loop", t.Path().string() + "/tree");  // a loop
    t.Link("tree/cache", t.Path().string() + "/outside/cache");
    t.Link("tree/file-link", t.Path().string() + "/tree/sub/a.bin");
    std::uint64_t total = 0;
    FU::FolderTreeSize(t / "tree", total);
    EXPECT_EQ(total, 4u);  // a link reports no size of its own
    total = 0;
    FU::SizeOfNamedSubfolders("cache", t / "tree", total);
    // The link has the wanted name but is no real folder, so the 1000 bytes behind it stay out.
    EXPECT_EQ(total, 0u);
    int count = 0;
    EXPECT_TRUE(FU::CountFilesInTree(t / "tree", count));
    // A link to a file counts as a file although it adds no size, while the two links to folders
    // are not counted.
    EXPECT_EQ(count, 2);  // a.bin and the link to it
}

// Read from a child on which permissions bind, so the unreadable folder is
// unreadable to the super-user too.
TEST(FolderTrees, UnreadableFoldersAreSkipped) {
    TempFolder t("unreadable");
    t.Write("tree/a.bin", "12");
    t.Write("tree/locked/b.bin", "1234");
    ::chmod((t / "tree/locked").c_str(), 0);
    const TestMain::BoundRun run = TestMain::RunBoundByPermissions([&] {
        std::uint64_t total = 0;
        FU::FolderTreeSize(t / "tree", total);
        int count = 0;
        const bool counted = FU::CountFilesInTree(t / "tree", count);
        // The result travels as one string, since variables changed in a child process do not
        // change in the parent.
        return std::to_string(total) + " bytes, " + std::to_string(count) + " files" + (counted ? "" : ", failed");
    });
    if (!run.refused.empty()) GTEST_SKIP() << "file permissions cannot be made to bind here: " << run.refused;
    // Just the 2 bytes of a.bin are seen. The locked folder is left out without turning the count
    // into a failure.
    EXPECT_EQ("2 bytes, 1 files", run.answer);
}

}  // namespace
