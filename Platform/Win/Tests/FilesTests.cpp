/*
 * Runs the Win32 file calls and a few C runtime ones against real files and checks both results
 * and error codes. The fixture gives each test a fresh folder, turns relative names into UTF-16
 * paths and wraps a whole find from first entry to close. Error codes are read straight after the
 * failing call, before another call can change them. For copies, Record logs progress into a
 * Reports object and gives a chosen answer at a chosen report.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Win/CRuntime.h"
#include "Win/Errors.h"
#include "Win/Files.h"
#include "Win/ShellFileOperation.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running side by side do not meet. It
// is cleared on entry too, in case an earlier process with the same id left one behind.
class FilesTest : public testing::Test {
protected:
    FilesTest() : mRoot(fs::temp_directory_path() / ("win-files-" + std::to_string(::getpid()))) {
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
    }
    ~FilesTest() override {
        // This switch outlives the fixture, so it is reset here even when MoveRules stops early;
        // otherwise later moves would still be forced to copy.
        Win::SetForceCopyOnMove(false);
        fs::remove_all(mRoot);
    }
    // An empty name gives the root with a trailing separator.
    std::u16string W(const std::string& relative) const {
        return qelcore::utility::UTF8to16((mRoot / relative).string());
    }
    // Makes the parent folders first. The stream is a temporary, so it is closed and the content
    // written out by the end of the statement.
    void Write(const std::string& relative, const std::string& content) const {
        fs::create_directories((mRoot / relative).parent_path());
        std::ofstream(mRoot / relative, std::ios::binary) << content;
    }
    // Returns names in the order the find gives them, or an empty list when it cannot start. The
    // first entry comes from FindFirstFileW itself, hence the do loop.
    std::vector<std::string> Find(const std::string& pattern) const {
        std::vector<std::string> names;
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW(W(pattern).c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) return names;
        do names.push_back(qelcore::utility::UTF16to8(data.cFileName));
        while (FindNextFileW(h, &data));
        // The loop ends on any failure, so the code tells a finished listing from one that broke
        // off. It is read before FindClose could change it.
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(h));
        return names;
    }
    fs::path mRoot;
};

TEST_F(FilesTest, FindListsDotsFirstAndMatchesWildcards) {
    Write("d/clip1.mp4", "1");
    Write("d/clip22.mp4", "22");
    Write("d/other.txt", "");
    Write("d/sub/x", "");
    auto all = Find("d/*");
    // Stops the test here if the list is too short for the two index reads and the sort from the
    // third entry.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");
    // Only the dots have a fixed place; the other names may come in any order, so they are sorted
    // before the comparison.
    std::sort(all.begin() + 2, all.end());
    EXPECT_EQ(all, (std::vector<std::string>{".", "..", "clip1.mp4", "clip22.mp4", "other.txt", "sub"}));
    // A backslash separates folders too, and "?" takes exactly one character, which leaves out
    // "clip22.mp4".
    EXPECT_EQ(Find("d\\clip?.mp4"), std::vector<std::string>{"clip1.mp4"});
    EXPECT_EQ(Find("d/*.txt"), std::vector<std::string>{"other.txt"});
    // "*.*" also matches names without a dot: two dot entries, three files and "sub" make 6.
    EXPECT_EQ(Find("d/*.*").size(), 6u);
    EXPECT_EQ(Find("d/sub"), std::vector<std::string>{"sub"});  // no wildcard: the entry itself
}

TEST_F(FilesTest, FindErrors) {
    Write("file.txt", "x");
    fs::create_directories(mRoot / "empty");
    struct Case {
        std::string pattern;
        DWORD error;
    };
    // The codes tell three failures apart: the folder exists but nothing matches, the folder
    // itself is missing, or a file stands where a folder is needed.
    const Case cases[] = {
        {"empty/nothing*", ERROR_FILE_NOT_FOUND},
        {"missing.txt", ERROR_FILE_NOT_FOUND},
        {"missing/*", ERROR_PATH_NOT_FOUND},
        {"missing/deeper/x.txt", ERROR_PATH_NOT_FOUND},
        {"file.txt/*", ERROR_DIRECTORY},
    };
    WIN32_FIND_DATAW data;
    for (const auto& c : cases) {
        EXPECT_EQ(FindFirstFileW(W(c.pattern).c_str(), &data), INVALID_HANDLE_VALUE) << c.pattern;
        EXPECT_EQ(GetLastError(), c.error) << c.pattern;
    }
    EXPECT_EQ(FindFirstFileW(u"C:\\Windows\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileW(u"\\\\server\\share\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindClose(reinterpret_cast<HANDLE>(0x7)));
    // Root passes permission checks, so the refusal can only be seen as another user. The mode is
    // put back afterwards so that the destructor can clear the folder.
    if (::geteuid() != 0) {
        fs::create_directories(mRoot / "locked");
        ::chmod((mRoot / "locked").c_str(), 0);
        EXPECT_EQ(FindFirstFileW(W("locked/*").c_str(), &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        ::chmod((mRoot / "locked").c_str(), 0700);
    }
}

TEST_F(FilesTest, FindReportsAttributesAndLargeSizes) {
    Write("d/big.bin", "");
    // Needs more than 32 bits: 0x123456789 splits into a high part of 1 and a low part of
    // 0x23456789. Resizing sets the length without writing that much data.
    fs::resize_file(mRoot / "d/big.bin", 0x123456789ull);
    fs::create_directories(mRoot / "d/sub");
    fs::create_symlink(mRoot / "d/sub", mRoot / "d/folder-link");
    fs::create_symlink(mRoot / "d/big.bin", mRoot / "d/file-link");
    WIN32_FIND_DATAA data;
    // Returns a copy of the shared structure, so an earlier result such as folderLink survives the
    // next find.
    auto one = [&](const std::string& name) {
        HANDLE h = FindFirstFileA((mRoot / "d" / name).c_str(), &data);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << name;
        FindClose(h);
        return data;
    };
    auto big = one("big.bin");
    EXPECT_EQ(big.nFileSizeHigh, 1u);
    EXPECT_EQ(big.nFileSizeLow, 0x23456789u);
    EXPECT_FALSE(big.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(one("sub").dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    auto folderLink = one("folder-link");
    // A link to a folder carries both flags, a link to a file only the reparse one.
    EXPECT_EQ(folderLink.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(folderLink.dwReserved0, IO_REPARSE_TAG_SYMLINK);
    auto fileLink = one("file-link");
    EXPECT_EQ(fileLink.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              FILE_ATTRIBUTE_REPARSE_POINT);
    // The size is the link's own, reported as 0, and not the low part of the target's size.
    EXPECT_EQ(fileLink.nFileSizeLow, 0u);
}

// A new thread starts with error 0, and what it sets does not reach the thread that started it.
TEST_F(FilesTest, LastErrorIsPerThread) {
    SetLastError(ERROR_FILE_EXISTS);
    std::thread([] {
        EXPECT_EQ(GetLastError(), 0u);
        SetLastError(ERROR_REQUEST_ABORTED);
    }).join();
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
}

TEST_F(FilesTest, FoldersAndFiles) {
    EXPECT_TRUE(CreateDirectoryW(W("a").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryW(W("a").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(W("x/y").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    Write("a/f.txt", "x");
    EXPECT_FALSE(RemoveDirectoryW(W("a").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    // Deleting a folder as a file is refused with access denied, not reported as missing.
    EXPECT_FALSE(DeleteFileW(W("a").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(DeleteFileW(W("a/f.txt").c_str()));
    EXPECT_FALSE(DeleteFileW(W("a/f.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryW(W("a").c_str()));
    EXPECT_EQ(_waccess(W("a").c_str(), 0), -1);
    EXPECT_EQ(_waccess(W("").c_str(), 0), 0);  // the test folder itself
    // Mode 1 is not among the modes _waccess takes, so it gives EINVAL although the folder exists.
    EXPECT_EQ(_waccess(W("").c_str(), 1), -1);
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(FilesTest, ExclusiveTemporaryCreate) {
    const auto path = W("probe.tmp");
    constexpr int kFlags = _O_CREAT | _O_EXCL | _O_TEMPORARY | _O_SHORT_LIVED | _O_RDONLY;
    const int fd = _wsopen(path.c_str(), kFlags, _SH_DENYNO, _S_IREAD | _S_IWRITE);
    ASSERT_GE(fd, 0);
    // The first descriptor is still open, so the file exists and _O_EXCL must refuse a second
    // create.
    EXPECT_EQ(_wsopen(path.c_str(), kFlags, _SH_DENYNO, _S_IREAD | _S_IWRITE), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(_close(fd), 0);
    EXPECT_FALSE(fs::exists(mRoot / "probe.tmp"));  // gone with its descriptor
    EXPECT_EQ(_wsopen(W("missing/probe.tmp").c_str(), kFlags, _SH_DENYNO, 0x180), -1);
    EXPECT_EQ(errno, ENOENT);
    // The file went with its descriptor, so the name is free again; the failure can only come from
    // the share mode 0x99.
    EXPECT_EQ(_wsopen(path.c_str(), kFlags, 0x99, 0x180), -1);
    EXPECT_EQ(errno, EINVAL);
}

// Script and log for Record. cancelAt is a report's index from 0; its default is never reached, so
// each report is answered with "continue".
struct Reports {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
    std::vector<DWORD> reasons;
    std::size_t cancelAt = SIZE_MAX;
    DWORD answer = PROGRESS_CANCEL;
};
DWORD Record(LARGE_INTEGER total, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD reason, HANDLE,
             HANDLE, LPVOID data) {
    auto* r = static_cast<Reports*>(data);
    r->seen.emplace_back(static_cast<std::uint64_t>(done.QuadPart), static_cast<std::uint64_t>(total.QuadPart));
    r->reasons.push_back(reason);
    // The report was added just above, so size() - 1 is its own index: with cancelAt = 1 the
    // second report gets the answer.
    return r->seen.size() - 1 == r->cancelAt ? r->answer : PROGRESS_CONTINUE;
}

TEST_F(FilesTest, CopyFileExReportsAndCancels) {
    // Two full chunks and a short one: 2 * 1048576 + 10 = 2097162. That gives four reports, the
    // first at 0 bytes as the stream switch and then one after each chunk.
    Write("src.bin", std::string(1048576 * 2 + 10, 'z'));
    Reports all;
    ASSERT_TRUE(CopyFileExW(W("src.bin").c_str(), W("dst.bin").c_str(), &Record, &all, nullptr, 0));
    EXPECT_EQ(all.seen, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                            {0, 2097162}, {1048576, 2097162}, {2097152, 2097162}, {2097162, 2097162}}));
    EXPECT_EQ(all.reasons, (std::vector<DWORD>{CALLBACK_STREAM_SWITCH, CALLBACK_CHUNK_FINISHED,
                                               CALLBACK_CHUNK_FINISHED, CALLBACK_CHUNK_FINISHED}));
    EXPECT_EQ(fs::file_size(mRoot / "dst.bin"), 2097162u);

    // Cancelled (or stopped) halfway: the old destination stays as it was, no partial file anywhere.
    Write("old.bin", "old");
    for (DWORD answer : {PROGRESS_CANCEL, PROGRESS_STOP}) {
        Reports cancel;
        // Report 1 comes after the first 1048576 bytes, so the copy is stopped with data already
        // moved.
        cancel.cancelAt = 1;
        cancel.answer = answer;
        EXPECT_FALSE(CopyFileExW(W("src.bin").c_str(), W("old.bin").c_str(), &Record, &cancel, nullptr, 0));
        EXPECT_EQ(GetLastError(), ERROR_REQUEST_ABORTED);
    }
    // The flag is set before the call and there is no callback, so it must be enough on its own to
    // abort.
    BOOL cancelFlag = TRUE;
    EXPECT_FALSE(CopyFileExW(W("src.bin").c_str(), W("old.bin").c_str(), nullptr, nullptr, &cancelFlag, 0));
    EXPECT_EQ(GetLastError(), ERROR_REQUEST_ABORTED);
    std::ifstream old(mRoot / "old.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");

    // Quiet: no further reports, the copy goes on.
    Reports quiet;
    // Quiet is answered at the first report, so that one stays the only one logged.
    quiet.cancelAt = 0;
    quiet.answer = PROGRESS_QUIET;
    EXPECT_TRUE(CopyFileExW(W("src.bin").c_str(), W("quiet.bin").c_str(), &Record, &quiet, nullptr, 0));
    EXPECT_EQ(quiet.seen.size(), 1u);

    // The last argument forbids overwriting, so the existing "old.bin" makes the call fail.
    EXPECT_FALSE(CopyFileW(W("src.bin").c_str(), W("old.bin").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_FALSE(CopyFileW(W("missing.bin").c_str(), W("x.bin").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CopyFileW(W("src.bin").c_str(), W("nofolder/x.bin").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // Lists the whole folder and not just known names, so a partial file left by an aborted copy
    // shows up whatever it is called.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(mRoot)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dst.bin", "old.bin", "quiet.bin", "src.bin"}));
}

TEST_F(FilesTest, MoveRules) {
    Write("f.txt", "f");
    Write("taken.txt", "t");
    Write("dir/inner.txt", "i");
    EXPECT_FALSE(MoveFileWithProgressW(W("f.txt").c_str(), W("taken.txt").c_str(), nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // A folder cannot move into itself, and allowing a copy must not turn this into copying a tree
    // into its own inside.
    EXPECT_FALSE(MoveFileWithProgressW(W("dir").c_str(), W("dir/inside").c_str(), nullptr, nullptr,
                                       MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // From here moves act as if source and target lay on different devices, so the copying path
    // can be tested within one folder. Without MOVEFILE_COPY_ALLOWED such a move must fail.
    Win::SetForceCopyOnMove(true);
    EXPECT_FALSE(MoveFileWithProgressW(W("f.txt").c_str(), W("g.txt").c_str(), nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(MoveFileWithProgressW(W("f.txt").c_str(), W("taken.txt").c_str(), nullptr, nullptr,
                                      MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(fs::exists(mRoot / "f.txt"));
    // Seen from "dir" this relative target leads to "dir/dir/inner.txt", which does not exist. The
    // move must therefore carry the link over with its text unchanged and not follow it.
    fs::create_symlink("dir/inner.txt", mRoot / "dir/link");
    EXPECT_TRUE(MoveFileWithProgressW(W("dir").c_str(), W("moved").c_str(), nullptr, nullptr, MOVEFILE_COPY_ALLOWED));
    EXPECT_TRUE(fs::is_symlink(mRoot / "moved/link"));
    EXPECT_EQ(fs::read_symlink(mRoot / "moved/link"), "dir/inner.txt");
    EXPECT_FALSE(fs::exists(mRoot / "dir"));
}

TEST_F(FilesTest, ShellDeleteWithoutUndoRemovesForGood) {
    Write("gone/a.txt", "a");
    // pFrom is a list of names ended by an empty one. The added null closes the name and the
    // string's own terminator closes the list.
    const std::u16string from = W("gone") + u'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // FOF_ALLOWUNDO is left out, which asks for removal for good and not for the trash.
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    EXPECT_EQ(SHFileOperationW(&op), 0);
    EXPECT_FALSE(fs::exists(mRoot / "gone"));
    // The same request again finds nothing to delete and must not report success.
    EXPECT_NE(SHFileOperationW(&op), 0);
    op.wFunc = FO_COPY;
    EXPECT_EQ(SHFileOperationW(&op), static_cast<int>(ERROR_INVALID_PARAMETER));
}

}  // namespace
