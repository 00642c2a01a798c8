/*
 * Copies and moves real folder trees in a temporary folder and checks what ends up on disk, which
 * progress reports arrive and what a cancel leaves behind. The fixture lays out the source tree,
 * and a recorder hands the operation a callback, stores each report and can answer with a cancel
 * at a chosen one. Tests then compare folder listings, file contents and stored reports with the
 * expected values. The switch that forces a move to copy is shared state outside the fixture, so
 * it has to be off again before the next test starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "FileUtils/CopyMove.h"
#include "FileUtils/PathNames.h"
#include "FileUtils/Utf.h"
#include "TestMain/TempFolder.h"
#include "Win/Errors.h"
#include "Win/Process.h"

namespace {

using TestMain::TempFolder;

using Listing = std::set<std::string>;

struct Report {
    std::uint64_t done, total;
    std::string path;
};

// Records every report; answers 0 (cancel) at the report numbered cancelAt.
class Recorder {
public:
    // With the default of -1 nothing is cancelled: the index compared with it is taken after a
    // push, so it starts at 0.
    explicit Recorder(int cancelAt = -1) : mCancelAt(cancelAt) {}
    // The callback holds a pointer to this recorder, which must live as long as the operation. In
    // Recorder().Copy() the temporary lasts until the end of the full expression, so it covers the
    // call it is passed to.
    FU::CopyProgressCallback Copy() {
        return [this](std::uint64_t done, std::uint64_t total, std::u16string path) {
            reports.push_back({done, total, FU::WideToUtf8(path)});
            // The size after the push minus one is the zero-based number of this report. With
            // cancelAt 2, the third report gets 0 and the others get 1.
            return static_cast<int>(reports.size()) - 1 == mCancelAt ? 0 : 1;
        };
    }
    FU::MoveProgressCallback Move() {
        return [this](std::uint64_t done, std::uint64_t total, std::uint64_t stream) {
            // The third number of a move report has to equal the bytes done, so it is checked here
            // and not stored.
            EXPECT_EQ(stream, done);
            reports.push_back({done, total, {}});
            return static_cast<int>(reports.size()) - 1 == mCancelAt ? 0 : 1;
        };
    }
    std::vector<Report> reports;

private:
    int mCancelAt;
};

// Calls a progress routine the way the system would, to see whether a
// callback is still in its slot.
DWORD Poke(decltype(&FU::CopyProgressRoutine) routine) {
    LARGE_INTEGER n{};
    n.QuadPart = 1;
    char16_t path[] = u"x";
    // The path goes in as the last argument, the user data pointer of a system progress routine.
    // All four sizes are 1.
    return routine(n, n, n, n, 1, CALLBACK_CHUNK_FINISHED, nullptr, nullptr, path);
}

class CopyMoveTest : public testing::Test {
protected:
    CopyMoveTest() : t("copy") {}
    ~CopyMoveTest() override {
        // Runs even when a test stopped early at a failed ASSERT, so a forced copy cannot leak
        // into the next test.
        Win::SetForceCopyOnMove(false);
        // No callback outlives its operation.
        EXPECT_EQ(Poke(&FU::CopyProgressRoutine), PROGRESS_CONTINUE);
        EXPECT_EQ(Poke(&FU::MoveProgressRoutine), PROGRESS_CONTINUE);
    }
    // src/ holds three files in two folders and an empty folder.
    void MakeSource() {
        t.Write("src/a.bin", std::string(2621440, 'a'));  // 2.5 MiB: three chunks
        t.Write("src/sub/b.txt", "bee");
        t.Write("src/sub/deeper/c.txt", "sea");
        t.Folder("src/empty/inner");
    }
    // The folder "empty" and its "inner" are left out, since a copy makes just the folders that
    // hold files somewhere below them.
    const Listing kCopied{"a.bin", "sub/", "sub/b.txt", "sub/deeper/", "sub/deeper/c.txt"};
    TempFolder t;
};

TEST_F(CopyMoveTest, CopiesFilesWithProgress) {
    MakeSource();
    Recorder recorder;
    // Neither dst nor dst/nested exists yet, so the copy has to create both levels.
    EXPECT_TRUE(FU::CopyFolderWithProgress(t / "src", t / "dst/nested", recorder.Copy()));
    EXPECT_EQ(TempFolder::Listing(t / "dst/nested"), kCopied);  // empty folders are not made
    EXPECT_EQ(TempFolder::Read(t / "dst/nested/a.bin"), std::string(2621440, 'a'));

    std::map<std::string, std::vector<Report>> byFile;
    // Grouped by path because the order in which files are visited is not fixed; within one file
    // the reports keep their order.
    for (const auto& r : recorder.reports) byFile[r.path].push_back(r);
    ASSERT_EQ(byFile.size(), 3u);
    // The round trip through UTF-16 gives the expected path the same conversion as the recorded
    // one. Reports carry backslashes, hence the replacement below.
    const std::string aPath = FU::WideToUtf8(FU::Utf8ToWide(t.Path().string() + "/src/a.bin"));
    std::string backslashed = aPath;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    // A path that was not reported would get a new, empty entry here, and the size check below
    // would catch it. The count of three files must therefore be checked before this lookup.
    const auto& a = byFile[backslashed];
    ASSERT_EQ(a.size(), 4u);  // before the first byte, then after each chunk of at most 1 MiB
    // 2621440 bytes are two full chunks of 1048576 and a rest of 524288, so the last step is
    // shorter than the others.
    const std::uint64_t expected[] = {0, 1048576, 2097152, 2621440};
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].done, expected[i]);
        EXPECT_EQ(a[i].total, 2621440u);
    }
}

TEST_F(CopyMoveTest, CopyCases) {
    // A missing source: success, nothing made.
    EXPECT_TRUE(FU::CopyFolderWithProgress(t / "missing", t / "dst", Recorder().Copy()));
    EXPECT_FALSE(std::filesystem::exists(t / "dst"));

    // An existing destination folder is used and its files replaced; others stay.
    MakeSource();
    t.Write("dst/a.bin", "old");
    t.Write("dst/keep.txt", "keep");
    EXPECT_TRUE(FU::CopyFolderWithProgress(t / "src", t / "dst", Recorder().Copy()));
    EXPECT_EQ(TempFolder::Read(t / "dst/a.bin").size(), 2621440u);
    EXPECT_EQ(TempFolder::Read(t / "dst/keep.txt"), "keep");

    // Into itself or its own subfolder: refused, nothing copied.
    const Listing before = TempFolder::Listing(t / "src");
    // A copy into its own subfolder would keep finding the files it had just made, so it must be
    // refused before anything is written. The listing taken above proves that not even a folder
    // was created.
    EXPECT_FALSE(FU::CopyFolderWithProgress(t / "src", t / "src/sub/copy", Recorder().Copy()));
    EXPECT_FALSE(FU::CopyFolderWithProgress(t / "src", t / "src", Recorder().Copy()));
    EXPECT_EQ(TempFolder::Listing(t / "src"), before);

    // A single file: never over an existing one.
    EXPECT_FALSE(FU::CopyFileNoOverwrite(t / "src/sub/b.txt", t / "dst/keep.txt"));
    // Read directly after the call, because a later system call may replace the last error.
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(TempFolder::Read(t / "dst/keep.txt"), "keep");
    EXPECT_TRUE(FU::CopyFileNoOverwrite(t / "src/sub/b.txt", t / "dst/new.txt"));
    EXPECT_EQ(TempFolder::Read(t / "dst/new.txt"), "bee");
}

// The destination files exist beforehand with other contents, so the test can tell a replaced file
// from an untouched one.
TEST_F(CopyMoveTest, CancelStopsAtThatFileAndKeepsTheOnesBefore) {
    t.Write("src/one.txt", "1");
    t.Write("src/two.txt", "2");
    t.Write("src/three.txt", "3");
    t.Write("dst/two.txt", "old two");
    t.Write("dst/one.txt", "old one");
    t.Write("dst/three.txt", "old three");
    // Each small file reports twice (before and after its one chunk): report
    // 2 is the first of the second file.
    Recorder recorder(2);
    EXPECT_FALSE(FU::CopyFolderWithProgress(t / "src", t / "dst", recorder.Copy()));
    ASSERT_EQ(recorder.reports.size(), 3u);
    // The visiting order is not fixed, so the names of the finished and the cancelled file are
    // taken from the reports.
    const std::string first = std::filesystem::path(FU::ToForwardSlashes(recorder.reports[0].path)).filename();
    const std::string cancelled = std::filesystem::path(FU::ToForwardSlashes(recorder.reports[2].path)).filename();
    ASSERT_NE(first, cancelled);
    EXPECT_EQ(TempFolder::Read(t / ("dst/" + first)), TempFolder::Read(t / ("src/" + first)));
    // The old content is "old " and the name without its four-character extension: for "two.txt"
    // that is "old two".
    EXPECT_EQ(TempFolder::Read(t / ("dst/" + cancelled)), "old " + cancelled.substr(0, cancelled.size() - 4));
    EXPECT_EQ(TempFolder::Listing(t / "dst"), (Listing{"one.txt", "two.txt", "three.txt"}));  // no partial file
}

// 5368709120 needs more than 32 bits; cut to 32 it would read 1073741824. Cancelling at report 0
// checks the size without copying 5 GiB.
TEST_F(CopyMoveTest, FirstReportOfAHugeFileCarriesItsSize) {
    t.Sparse("src/huge.mp4", 5368709120ull);
    Recorder recorder(0);
    EXPECT_FALSE(FU::CopyFolderWithProgress(t / "src", t / "dst", recorder.Copy()));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].total, 5368709120ull);
    EXPECT_EQ(recorder.reports[0].done, 0u);
    EXPECT_TRUE(TempFolder::Listing(t / "dst").empty());
}

TEST_F(CopyMoveTest, LinksInTheSourceAreNotFollowed) {
    t.Write("src/a.txt", "a");
    // The link points back at the folder that holds it, so following it would never end. It is not
    // copied as a link either.
    t.Link("src/loop", t / "src");
    EXPECT_TRUE(FU::CopyFolderWithProgress(t / "src", t / "dst", Recorder().Copy()));
    EXPECT_EQ(TempFolder::Listing(t / "dst"), Listing{"a.txt"});
}

TEST_F(CopyMoveTest, MoveCases) {
    struct Case {
        const char* name;
        bool forceCopy;
        int cancelAt;
        bool moved;
    };
    const Case cases[] = {
        {"rename", false, -1, true},
        {"across file systems", true, -1, true},
        {"across file systems, cancelled halfway", true, 2, false},
    };
    for (const auto& c : cases) {
        MakeSource();
        // Taken before the move, since a successful move leaves no source to compare with.
        const Listing source = TempFolder::Listing(t / "src");
        Win::SetForceCopyOnMove(c.forceCopy);
        // The cancelled case compares the whole debug output, so messages from earlier cases must
        // be gone.
        Win::ClearDebugOutput();
        Recorder recorder(c.cancelAt);
        EXPECT_EQ(FU::MovePathWithProgress(t / "src", t / "moved", recorder.Move()), c.moved) << c.name;
        Win::SetForceCopyOnMove(false);
        if (c.moved) {
            EXPECT_FALSE(std::filesystem::exists(t / "src")) << c.name;
            EXPECT_EQ(TempFolder::Listing(t / "moved"), source) << c.name;  // empty folders go along
            EXPECT_EQ(TempFolder::Read(t / "moved/a.bin").size(), 2621440u) << c.name;
            // Checks both directions: a rename must give no report, and a move done by copying
            // must give at least one.
            EXPECT_EQ(recorder.reports.empty(), !c.forceCopy) << c.name;  // a rename reports nothing
            // The next case needs a free destination, or its move would meet an existing folder.
            std::filesystem::remove_all(t / "moved");
        } else {
            EXPECT_EQ(TempFolder::Listing(t / "src"), source) << c.name;  // the source is whole
            EXPECT_EQ(TempFolder::Read(t / "src/a.bin").size(), 2621440u) << c.name;
            EXPECT_FALSE(std::filesystem::exists(t / "moved")) << c.name;
            EXPECT_EQ(Win::GetDebugOutput(), std::vector<std::string>{"MoveFileWithProgress failed with 1235.\n"});
            std::filesystem::remove_all(t / "src");
        }
    }
}

TEST_F(CopyMoveTest, MoveOfAFile) {
    t.Write("clip.mp4", "clip");
    t.Write("taken.mp4", "taken");
    // An existing file is not replaced. The refused move must also leave clip.mp4 in place, as the
    // next move uses it.
    EXPECT_FALSE(FU::MovePathWithProgress(t / "clip.mp4", t / "taken.mp4", {}));
    EXPECT_EQ(TempFolder::Read(t / "taken.mp4"), "taken");
    // Not switched off here; the fixture's destructor does that.
    Win::SetForceCopyOnMove(true);
    EXPECT_TRUE(FU::MovePathWithProgress(t / "clip.mp4", t / "moved.mp4", {}));  // no callback
    EXPECT_EQ(TempFolder::Read(t / "moved.mp4"), "clip");
    EXPECT_FALSE(std::filesystem::exists(t / "clip.mp4"));
    EXPECT_FALSE(FU::MovePathWithProgress(t / "missing.mp4", t / "x.mp4", {}));
}

}  // namespace
