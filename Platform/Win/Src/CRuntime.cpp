/*
 * Carries wide-path C runtime file calls over to POSIX ones. A path that NativePath cannot convert
 * fails with ENOENT. Descriptors opened with _O_TEMPORARY are kept with their path in a table that
 * _wsopen fills and _close empties, so such a file has to be closed with _close to be removed.
 */
#include "Win/CRuntime.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "NativePath.h"

namespace {

struct TemporaryFiles {
    std::mutex mutex;
    std::map<int, std::string> byDescriptor;
};
TemporaryFiles& GetTemporaryFiles() {
    static TemporaryFiles files;
    return files;
}

constexpr int kKnownOpenFlags = _O_WRONLY | _O_RDWR | _O_APPEND | _O_RANDOM | _O_SEQUENTIAL | _O_TEMPORARY |
                                _O_NOINHERIT | _O_CREAT | _O_TRUNC | _O_EXCL | _O_SHORT_LIVED | _O_TEXT | _O_BINARY;

}  // namespace

int _waccess(LPCWSTR path, int mode) {
    // Only bits 2 (write) and 4 (read) may be set: 6 asks for both, while 1 fails with EINVAL.
    // Mode 0 tests for existence.
    if (mode & ~6) {
        errno = EINVAL;
        return -1;
    }
    const auto native = Win::detail::NativePath(path);
    if (!native) {
        errno = ENOENT;
        return -1;
    }
    const int access = (mode & 2 ? W_OK : 0) | (mode & 4 ? R_OK : 0);
    return ::access(native->c_str(), access ? access : F_OK) == 0 ? 0 : -1;
}

int _wsopen(LPCWSTR path, int openFlags, int shareFlags, int permission) {
    if ((openFlags & ~kKnownOpenFlags) || (openFlags & 3) == 3 ||
        (shareFlags != _SH_DENYRW && shareFlags != _SH_DENYWR && shareFlags != _SH_DENYRD && shareFlags != _SH_DENYNO)) {
        errno = EINVAL;
        return -1;
    }
    const auto native = Win::detail::NativePath(path);
    if (!native) {
        errno = ENOENT;
        return -1;
    }
    int flags = O_CLOEXEC;
    flags |= (openFlags & _O_RDWR) ? O_RDWR : (openFlags & _O_WRONLY) ? O_WRONLY : O_RDONLY;
    if (openFlags & _O_APPEND) flags |= O_APPEND;
    if (openFlags & _O_CREAT) flags |= O_CREAT;
    if (openFlags & _O_TRUNC) flags |= O_TRUNC;
    if (openFlags & _O_EXCL) flags |= O_EXCL;
    // Counts only when the open creates the file; the process umask still applies.
    const mode_t mode = (permission & _S_IWRITE) ? 0666 : 0444;
    const int fd = ::open(native->c_str(), flags, mode);
    if (fd >= 0 && (openFlags & _O_TEMPORARY)) {
        TemporaryFiles& t = GetTemporaryFiles();
        std::lock_guard lock(t.mutex);
        t.byDescriptor[fd] = *native;
    }
    return fd;
}

int _close(int fd) {
    std::string temporary;
    {
        TemporaryFiles& t = GetTemporaryFiles();
        std::lock_guard lock(t.mutex);
        // The entry goes before the descriptor is closed. Once closed, the number may be given to
        // another open, whose own entry must not be taken by mistake.
        if (auto it = t.byDescriptor.find(fd); it != t.byDescriptor.end()) {
            temporary = std::move(it->second);
            t.byDescriptor.erase(it);
        }
    }
    const int result = ::close(fd);
    // Kept because unlink may overwrite the errno that belongs to close.
    const int error = errno;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    errno = error;
    return result;
}
