#pragma once
// Runs a piece of a test in a child process that sees a small file system
// of its own mounted over a folder: read-only, or with no room left, as a
// user's full or write-protected disk is. The child gets a mount namespace
// of its own, so nothing outside it sees the mount; where namespaces or
// mounts are not allowed, the run is refused with the reason (the caller
// skips). The child is forked, so it sees the test's objects as they were;
// what it finds comes back as text (BoundByPermissions.h's BoundRun).
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestMain/BoundByPermissions.h"

namespace TestMain {

enum class PrivateDisk { kReadOnly, kFull };

namespace detail {
// Mounts the disk over folder in a namespace of this process's own.
inline bool MountPrivateDisk(const std::string& folder, PrivateDisk disk, std::string& why) {
    if (::unshare(CLONE_NEWNS) != 0) {
        why = std::string("unshare: ") + std::strerror(errno);
        return false;
    }
    // Mounts made here stay here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("private mounts: ") + std::strerror(errno);
        return false;
    }
    const unsigned long flags = disk == PrivateDisk::kReadOnly ? MS_RDONLY : 0;
    if (::mount("cw-private-disk", folder.c_str(), "tmpfs", flags, "size=64k,mode=0777") != 0) {
        why = std::string("mount: ") + std::strerror(errno);
        return false;
    }
    if (disk == PrivateDisk::kFull) {
        // Filled to its last block.
        const int fd = ::open((folder + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) {
            why = std::string("filler: ") + std::strerror(errno);
            return false;
        }
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    return true;
}
}  // namespace detail

// The body's answer with the disk over folder (an existing folder), or why
// it could not run so.
inline BoundRun RunOnPrivateDisk(const std::string& folder, PrivateDisk disk,
                                 const std::function<std::string()>& body) {
    return RunInChild([&](std::string& why) { return detail::MountPrivateDisk(folder, disk, why); }, body);
}

}  // namespace TestMain
