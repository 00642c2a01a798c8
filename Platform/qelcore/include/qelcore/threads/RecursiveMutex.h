#pragma once
#include <mutex>

namespace qelcore::threads {

// A recursive mutex; the optional name of the platform's constructor is kept
// for diagnostics only.
class RecursiveMutex {
public:
    RecursiveMutex() = default;
    explicit RecursiveMutex(const char* /*name*/) {}
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void lock() { mMutex.lock(); }
    void unlock() { mMutex.unlock(); }
    bool try_lock() { return mMutex.try_lock(); }
    void Lock() { lock(); }
    void Unlock() { unlock(); }

private:
    std::recursive_mutex mMutex;
};

using RecursiveMutexLock = std::lock_guard<RecursiveMutex>;

// The process-wide recursive mutex that guards singleton creation.
RecursiveMutex& GetSingletonMutex();

}  // namespace qelcore::threads
