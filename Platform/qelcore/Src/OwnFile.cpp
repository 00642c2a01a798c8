/*
 * Opens files by path for callers that want only regular files. Open classifies the path as
 * opened, missing, not regular or failed, and the object then owns the descriptor until Close,
 * Release or destruction. ReadAll builds on Open and ReadRest to load a whole file under a size
 * limit, while MayReplace makes the same regular-file check before a save. Refused paths go
 * through SaySkipped, whose record of what was already said is shared by the whole process.
 */
#include "qelcore/filesupport/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

namespace qelcore::filesupport {

OwnFile OwnFile::Open(const std::string& path, int flags, mode_t mode) {
    if (path.empty()) return {-1, Result::kMissing};
    // O_NONBLOCK keeps the open of a named pipe from waiting for its other end; O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd < 0) {
        // A named pipe opened for writing without a reader (not waited for),
        // a folder opened for writing.
        if (errno == ENXIO || errno == EISDIR) {
            SaySkipped(path);
            return {-1, Result::kNotRegular};
        }
        return {-1, errno == ENOENT || errno == ENOTDIR ? Result::kMissing : Result::kFailed};
    }
    // From here the object owns the descriptor, so each early return below closes it.
    OwnFile file(fd, Result::kOpened);
    struct stat info {};
    // Asks the descriptor, not the path, so the answer holds for what was opened even if the path
    // now names something else.
    if (::fstat(fd, &info) != 0) return {-1, Result::kFailed};
    if (!S_ISREG(info.st_mode)) {
        SaySkipped(path);
        return {-1, Result::kNotRegular};
    }
    // Non-blocking mode served only the open; callers get a descriptor with ordinary blocking
    // behaviour.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return {-1, Result::kFailed};
    return file;
}

// True also when stat fails, as for a path with nothing there yet. Links are followed, so a link
// to a regular file passes.
bool OwnFile::MayReplace(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    SaySkipped(path);
    return false;
}

OwnFile::Read OwnFile::ReadAll(const std::string& path, std::size_t maxBytes, std::string& text) {
    const OwnFile file = Open(path, O_RDONLY);
    switch (file.Outcome()) {
        case Result::kOpened: return file.ReadRest(maxBytes, text);
        case Result::kMissing: return Read::kMissing;
        case Result::kNotRegular: return Read::kNotRegular;
        case Result::kFailed: break;
    }
    return Read::kFailed;
}

// Reads from the current offset; text changes only on kRead. The limit is checked twice because a
// file can grow after fstat: with maxBytes 10, a size of 8 passes, but 12 bytes actually read give
// kTooLarge. Exactly 10 is accepted.
OwnFile::Read OwnFile::ReadRest(std::size_t maxBytes, std::string& text) const {
    if (mFd < 0) return Read::kFailed;
    struct stat info {};
    if (::fstat(mFd, &info) != 0) return Read::kFailed;
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return Read::kTooLarge;
    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(mFd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Read::kFailed;
        }
        if (n == 0) break;
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) return Read::kTooLarge;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    text = std::move(data);
    return Read::kRead;
}

void OwnFile::SaySkipped(const std::string& path) {
    // A file is met by several readers in a run (a load, a check, a save):
    // the user hears of it once. Once per file: another thing put in its
    // place later is said again.
    struct stat info {};
    const bool known = ::stat(path.c_str(), &info) == 0;
    static std::mutex mutex;
    static std::set<std::tuple<std::string, dev_t, ino_t, mode_t, std::int64_t>> said;
    {
        std::lock_guard lock(mutex);
        // The inode's change time too: a number the system gave again to
        // a thing made later is another file.
        const std::int64_t changed = std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
        // When stat failed there is no identity to remember, so the message is printed each time.
        if (known && !said.emplace(path, info.st_dev, info.st_ino, info.st_mode & S_IFMT, changed).second) return;
    }
    std::fprintf(stderr, "Skipped \"%s\": not a regular file (a named pipe, a device or a folder).\n", path.c_str());
}

OwnFile::~OwnFile() { Close(); }

OwnFile::OwnFile(OwnFile&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mResult(other.mResult) {}

OwnFile& OwnFile::operator=(OwnFile&& other) noexcept {
    // Without this test a self-move would close the object's own descriptor.
    if (this != &other) {
        Close();
        mFd = std::exchange(other.mFd, -1);
        mResult = other.mResult;
    }
    return *this;
}

int OwnFile::Release() { return std::exchange(mFd, -1); }

// The member is cleared before the call, so a failed close is never tried again on a number the
// system may have reused. With nothing open it returns true.
bool OwnFile::Close() {
    if (mFd < 0) return true;
    return ::close(std::exchange(mFd, -1)) == 0;
}

}  // namespace qelcore::filesupport
