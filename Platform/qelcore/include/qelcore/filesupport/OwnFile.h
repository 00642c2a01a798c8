#pragma once
// The files the editor reads and writes by fixed names in the user's folders
// (preferences, layouts, the registry, lock files, logs) are opened only
// through OwnFile: only a regular file is used, and the open never blocks. A
// named pipe in the place of one would hang the editor in the open (a pipe
// with no writer, or no reader) and a device would be read or written as if
// it were the file; such a thing is skipped, said in one line on standard
// error (once per file in a run, however often it is met), and left where
// it is.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace qelcore::filesupport {

class OwnFile {
public:
    enum class Result { kOpened, kMissing, kNotRegular, kFailed };
    enum class Read { kRead, kMissing, kNotRegular, kTooLarge, kFailed };

    // Opens path with the given open(2) flags (access mode, O_CREAT, O_TRUNC,
    // O_APPEND, O_NOFOLLOW as the caller needs); close-on-exec, no
    // controlling terminal, and without blocking: the descriptor blocks
    // again as usual once the file is known to be a regular file.
    static OwnFile Open(const std::string& path, int flags, mode_t mode = 0600);
    // Whether what is at path (through a symbolic link) may be replaced by a
    // new regular file: nothing is there, or a regular file is. Anything
    // else is skipped as Open skips it.
    static bool MayReplace(const std::string& path);
    // The whole of a regular file of at most maxBytes, opened as Open opens
    // it. The size is checked before anything is read, so a file past the
    // bound is refused at the cost of a stat (a file growing while it is
    // read is held to the bound too). text is set only when read.
    static Read ReadAll(const std::string& path, std::size_t maxBytes, std::string& text);
    // The one line that says what was skipped, said the first time that
    // file (that path and inode) is skipped in this process.
    static void SaySkipped(const std::string& path);

    OwnFile() = default;
    ~OwnFile();
    OwnFile(OwnFile&& other) noexcept;
    OwnFile& operator=(OwnFile&& other) noexcept;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    Result Outcome() const { return mResult; }
    bool IsOpen() const { return mFd >= 0; }
    int Fd() const { return mFd; }
    // The rest of the open file, as ReadAll reads it.
    Read ReadRest(std::size_t maxBytes, std::string& text) const;
    // The descriptor, now the caller's to close.
    int Release();
    // False when closing reported an error (a write that did not reach the file).
    bool Close();

private:
    OwnFile(int fd, Result result) : mFd(fd), mResult(result) {}

    int mFd = -1;
    Result mResult = Result::kFailed;
};

}  // namespace qelcore::filesupport
