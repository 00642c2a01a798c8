#pragma once
// An advisory lock on a lock file (flock), held for the object's lifetime.
// Processes that save the same file take the lock around read-merge-write so
// that no save is lost; the lock file itself stays (removing it would let two
// processes lock two different files of one name).
#include <string>

namespace BE::detail {

class FileLock {
public:
    // Waits up to timeoutMilliseconds for the lock; IsHeld() tells whether
    // it was taken. The lock file is created when missing.
    FileLock(const std::string& lockPath, int timeoutMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return mHeld; }

private:
    int mFd = -1;
    bool mHeld = false;
};

}  // namespace BE::detail
