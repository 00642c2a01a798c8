#include "qelcore/filesupport/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace qelcore::filesupport {

OwnFile OwnFile::Open(const std::string& path, int flags, mode_t mode) {
    if (path.empty()) return {-1, Result::kMissing};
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
    OwnFile file(fd, Result::kOpened);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {-1, Result::kFailed};
    if (!S_ISREG(info.st_mode)) {
        SaySkipped(path);
        return {-1, Result::kNotRegular};
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return {-1, Result::kFailed};
    return file;
}

bool OwnFile::MayReplace(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    SaySkipped(path);
    return false;
}

void OwnFile::SaySkipped(const std::string& path) {
    std::fprintf(stderr, "Skipped \"%s\": not a regular file (a named pipe, a device or a folder).\n", path.c_str());
}

OwnFile::~OwnFile() { Close(); }

OwnFile::OwnFile(OwnFile&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mResult(other.mResult) {}

OwnFile& OwnFile::operator=(OwnFile&& other) noexcept {
    if (this != &other) {
        Close();
        mFd = std::exchange(other.mFd, -1);
        mResult = other.mResult;
    }
    return *this;
}

int OwnFile::Release() { return std::exchange(mFd, -1); }

bool OwnFile::Close() {
    if (mFd < 0) return true;
    return ::close(std::exchange(mFd, -1)) == 0;
}

}  // namespace qelcore::filesupport
