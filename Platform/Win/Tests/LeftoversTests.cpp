// What a run lists as its temporary files is recorded on disk, and a later
// start removes what a run that ended without its cleanup left: only that
// run's own files and folders, only when the run is gone.
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LeftoverRecord.h"
#include "TestMain/TempFolder.h"
#include "Win/Leftovers.h"

namespace {

namespace fs = std::filesystem;
using Win::detail::RunOwner;

// The records' folder is the test's own for the whole test.
class LeftoversTest : public testing::Test {
protected:
    // Points XDG_STATE_HOME into the test's own folder before a record is read or written. The old
    // value is copied, as setenv may invalidate the pointer from getenv, and a variable that was
    // not set is unset again at the end.
    LeftoversTest() {
        if (const char* old = std::getenv("XDG_STATE_HOME")) mOldState = old;
        ::setenv("XDG_STATE_HOME", (mFolder.Path() / "state").c_str(), 1);
        fs::create_directories(Files());
    }
    ~LeftoversTest() override {
        if (mOldState) ::setenv("XDG_STATE_HOME", mOldState->c_str(), 1);
        else ::unsetenv("XDG_STATE_HOME");
    }
    fs::path Records() const { return mFolder.Path() / "state" / "Cutwright" / "Leftovers"; }
    fs::path Files() const { return mFolder.Path() / "files"; }
    // With the error code a missing records folder gives an empty list and does not throw, so
    // tests can call this before a record exists.
    std::vector<fs::path> RecordFiles() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(Records(), ec)) out.push_back(entry.path());
        return out;
    }
    // A record as a run writes it, with the given owner and lines after the header.
    fs::path WriteRecord(const std::string& name, const RunOwner& owner, const std::string& lines) const {
        fs::create_directories(Records());
        const fs::path path = Records() / name;
        std::ofstream(path, std::ios::binary) << Win::detail::RecordHeader(owner) << lines;
        return path;
    }
    // Builds the line for a path as it stands now. lstat takes the device and inode of a link
    // itself and not of its target, so the path must exist when this is called.
    static std::string Listed(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return Win::detail::ListedLine({path.string(), static_cast<std::uint64_t>(st.st_dev),
                                        static_cast<std::uint64_t>(st.st_ino)});
    }
    // The owner record of this very process. Tests change one field of it to get an owner that is
    // no longer running.
    static RunOwner Self() {
        const auto owner = Win::detail::CurrentRunOwner();
        EXPECT_TRUE(owner.has_value());
        return owner.value_or(RunOwner{});
    }

    TestMain::TempFolder mFolder{"leftovers"};
    std::optional<std::string> mOldState;
};

TEST_F(LeftoversTest, ALaterStartRemovesOnlyWhatEndedRunsMadeAndStillStands) {
    RunOwner reused = Self();  // this process id, held by another process than the recorded one
    // The start time tells two processes with the same id apart, so shifting it by one makes the
    // recorded run count as ended.
    reused.startTime += 1;
    RunOwner otherBoot = Self();
    // Swaps the first eight characters for ones sure to differ from the real boot value, while its
    // length stays the same.
    otherBoot.boot.replace(0, 8, otherBoot.boot.starts_with("00000000") ? "11111111" : "00000000");
    const auto file = [&](const std::string& name, const std::string& content = "half a movie") {
        std::ofstream(Files() / name) << content;
        return Files() / name;
    };
    struct Case {
        const char* what;
        RunOwner owner;
        fs::path path;
        std::string lines;  // empty: the path listed
        bool removed;
    };
    // Replaced while the old file still stands, so the new one cannot take its inode.
    const fs::path replaced = file(".replaced.mp4.Ab12Cd");
    const std::string replacedLine = Listed(replaced);
    // The path keeps its name but now holds another inode than the line recorded, so the new file
    // must not be taken for the old one.
    fs::rename(file("replacement", "the user's own file of the same name"), replaced);
    const fs::path target = file(".target.mp4.Zz99Yy");
    // The record will hold the link's own inode, so device and inode match; being a link is what
    // must keep it from removal.
    fs::create_symlink(target, Files() / ".link.mp4.Ab12Cd");
    const fs::path footage = Files() / "cutwright-demo-Q1w2E3";
    fs::create_directories(footage / "inner");
    std::ofstream(footage / "inner" / "footage.mp4") << "frames";
    // Removing the footage folder must delete this link without touching the file it points to.
    fs::create_symlink(target, footage / "to-the-user's-file");
    const fs::path usersFolder = Files() / "holiday-Q1w2E3";
    fs::create_directories(usersFolder);
    const fs::path dropped = file(".dropped.mp4.Ab12Cd");
    const fs::path torn = file(".torn.mp4.Ab12Cd");
    // Cutting the last character leaves the line unfinished, as when a run ends in the middle of a
    // write. Such a line must not lead to a removal.
    std::string tornLine = Listed(torn);
    tornLine.pop_back();

    const std::vector<Case> cases = {
        {"its process id now another process's", reused, file(".My Movie.mp4.aB3dE9"), "", true},
        {"made on another boot", otherBoot, file(".other boot.mp4.aB3dE9"), "", true},
        {"its owner still running", Self(), file(".running.mp4.aB3dE9"), "", false},
        {"replaced since by another file", reused, replaced, replacedLine, false},
        {"a link now", reused, Files() / ".link.mp4.Ab12Cd", "", false},
        {"not a temporary name", reused, file("My Movie.mp4"), "", false},
        {"the demo's footage folder", reused, footage, "", true},
        {"a folder of the user's", reused, usersFolder, "", false},
        {"taken off the list", reused, dropped, Listed(dropped) + Win::detail::DroppedLine(dropped.string()), false},
        {"a line cut short", reused, torn, tornLine, false},
    };
    // Each case gets its own record, numbered by its place in the table, so one verdict cannot
    // affect another. Case 2, the running owner, becomes "run-case2".
    for (std::size_t i = 0; i < cases.size(); ++i)
        WriteRecord("run-case" + std::to_string(i), cases[i].owner,
                    cases[i].lines.empty() ? Listed(cases[i].path) : cases[i].lines);

    // The three are the reused process id, the other boot and the footage folder, which counts
    // once whatever it holds.
    EXPECT_EQ(Win::RemoveLeftoversOfEndedRuns(), 3u);
    for (const Case& c : cases) {
        std::error_code ec;
        // symlink_status does not follow links, so a link counts as standing by itself, whether or
        // not its target is there.
        EXPECT_EQ(!fs::exists(fs::symlink_status(c.path, ec)), c.removed) << c.what;
    }
    EXPECT_TRUE(fs::exists(target)) << "the link was followed";
    EXPECT_EQ(TestMain::TempFolder::Read(Files() / ".replaced.mp4.Ab12Cd"), "the user's own file of the same name");
    // The records of ended runs go with what they left; the running one stays.
    ASSERT_EQ(RecordFiles().size(), 1u);
    EXPECT_EQ(RecordFiles().front().filename(), "run-case2");
}

TEST_F(LeftoversTest, ARecordThatDoesNotReadOrIsLockedIsLeftAlone) {
    RunOwner gone = Self();
    gone.startTime += 1;
    const fs::path partial = Files() / ".movie.mp4.Ab12Cd";
    std::ofstream(partial) << "half";
    // Its owner (elsewhere, sharing the folder) holds the lock.
    const fs::path locked = WriteRecord("run-locked", gone, Listed(partial));
    // A flock lock belongs to the open descriptor and not to the process, so it also holds against
    // a second open of the record from this same process.
    const int fd = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    fs::create_directories(Records());
    // The owner line does not parse. The listed line below it is good, but without a known owner
    // nothing may be removed on its word.
    std::ofstream(Records() / "run-garbled") << "Cutwright leftovers 1\nowner x 1 2\n" << Listed(partial);
    std::ofstream(Records() / "run-empty");
    EXPECT_EQ(Win::RemoveLeftoversOfEndedRuns(), 0u);
    EXPECT_TRUE(fs::exists(partial));
    // The locked, the garbled and the empty record all stay; one that cannot be read is not
    // cleared away either.
    EXPECT_EQ(RecordFiles().size(), 3u);
    ::close(fd);
    // With the descriptor closed the lock is gone, and the same record now counts as that of an
    // ended run.
    EXPECT_EQ(Win::RemoveLeftoversOfEndedRuns(), 1u);
    EXPECT_FALSE(fs::exists(partial));
}

TEST_F(LeftoversTest, TheRunRecordsWhatItListsAndNothingOnceItIsAllGone) {
    const fs::path partial = Files() / ".movie.mp4.Ab12Cd";
    const fs::path footage = Files() / "cutwright-demo-Ab12Cd";
    std::ofstream(partial) << "half";
    fs::create_directories(footage);
    {
        // The nesting sets the order: the inner object ends first and takes its path off the list,
        // then the outer one ends and the record goes with the last entry.
        Win::LeftoverFile folder(footage.string());
        {
            Win::LeftoverFile file(partial.string());
            // Both paths share one record file, listed in the order in which they were added.
            ASSERT_EQ(RecordFiles().size(), 1u);
            const auto record = Win::detail::ParseLeftoverRecord(TestMain::TempFolder::Read(RecordFiles().front()));
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->owner, Self());
            ASSERT_EQ(record->standing.size(), 2u);
            EXPECT_EQ(record->standing[0].path, footage.string());
            EXPECT_EQ(record->standing[1].path, partial.string());
            // This run is not over: a start beside it leaves its files.
            EXPECT_EQ(Win::RemoveLeftoversOfEndedRuns(), 0u);
        }
        // The record is read afresh, since the inner object's end must already show on disk while
        // the run goes on.
        const auto record = Win::detail::ParseLeftoverRecord(TestMain::TempFolder::Read(RecordFiles().front()));
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(record->standing.size(), 1u);
        EXPECT_EQ(record->standing[0].path, footage.string());
    }
    EXPECT_TRUE(RecordFiles().empty());
    // Ending a LeftoverFile only takes the path off the list; the file and the folder themselves
    // stay.
    EXPECT_TRUE(fs::exists(partial) && fs::exists(footage));
}

TEST(LeftoverRecord, PathsReadBackAsWrittenAndBrokenLinesCountForNothing) {
    const RunOwner owner{"0123456789abcdef0123456789abcdef0123", 4242, 99};
    // Holds a space, a percent sign, a line break, a control byte and a two-byte UTF-8 letter. The
    // record is read line by line, so the break must not split the path.
    const std::string odd = "/home/u/My Movie%\n\x01\xC3\xA9.mp4";
    // Only the odd path should stand. "/tmp/b" is listed and then dropped, the relative path and
    // the device "x" are refused, "junk" is skipped, and the last line has no line break and so
    // counts as cut short.
    const std::string text = Win::detail::RecordHeader(owner) + Win::detail::ListedLine({odd, 1, 2}) +
                             Win::detail::ListedLine({"/tmp/b", 3, 4}) + "+ 5 6 relative/path\n" +
                             "+ x 6 /tmp/c\n" + "- /tmp/b\n" + "junk\n" + "+ 7 8 /tmp/d";
    const auto record = Win::detail::ParseLeftoverRecord(text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->owner, owner);
    ASSERT_EQ(record->standing.size(), 1u);
    EXPECT_EQ(record->standing[0].path, odd);
    EXPECT_EQ(record->standing[0].device, 1u);
    EXPECT_EQ(record->standing[0].inode, 2u);
    // A header without an owner line, one with a boot value that is too short and one with a zero
    // in its second field are each refused as a whole.
    EXPECT_FALSE(Win::detail::ParseLeftoverRecord("Cutwright leftovers 1\n").has_value());
    EXPECT_FALSE(Win::detail::ParseLeftoverRecord(Win::detail::RecordHeader({"short", 1, 1})).has_value());
    EXPECT_FALSE(Win::detail::ParseLeftoverRecord(Win::detail::RecordHeader({owner.boot, 0, 1})).has_value());
}

}  // namespace
