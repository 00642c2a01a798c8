/*
 * Opens the lock file and tries flock on it until that succeeds, fails for good or runs out of
 * time; the destructor then undoes whatever the constructor reached.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "qelcore/filesupport/OwnFile.h"

namespace BE::detail {

FileLock::FileLock(const std::string& lockPath, int timeoutMilliseconds) {
    mFd = qelcore::filesupport::OwnFile::Open(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW, 0600).Release();
    if (mFd < 0) return;
    // Polled rather than blocking: a process that hangs while holding the
    // lock must not hang every other one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        if (::flock(mFd, LOCK_EX | LOCK_NB) == 0) {
            mHeld = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        // Checked after a try, so a timeout of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(pause);
        // The waits run 100, 200, 400, 800, 1600 and then 2000 microseconds: a short hold is
        // noticed quickly, a long one costs few wakeups.
        pause = std::min(pause * 2, std::chrono::microseconds(2'000));
    }
}

FileLock::~FileLock() {
    if (mFd < 0) return;
    if (mHeld) ::flock(mFd, LOCK_UN);
    ::close(mFd);
}

}  // namespace BE::detail
