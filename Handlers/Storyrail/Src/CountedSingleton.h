#pragma once
// One object of a class, living in place in static storage while its count is
// not negative: the storyboard's process-wide handler objects. The count
// starts far below zero; the first Acquire builds the object and lifts the
// count by that offset, and the last Release destroys it and drops the count
// back, so the next Acquire builds a fresh one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

#include "qelcore/threads/RecursiveMutex.h"

namespace StoryrailBay::internal {

template <class T>
class CountedSingleton {
public:
    static constexpr std::int32_t kDead = -10000000;

    static CountedSingleton& Slot() {
        static CountedSingleton slot;
        return slot;
    }

    // The object, built by make(address) when there is none. The count stays
    // raised until EndAcquire, so the caller can take its reference first.
    template <class Make>
    T* Acquire(Make make) {
        if (++mCount < 0) {
            std::lock_guard lock(Mutex());
            if (mCount.load() < 0) {
                make(static_cast<void*>(mStorage));
                mCount.fetch_add(-kDead);
            }
        }
        return Object();
    }
    void EndAcquire() { --mCount; }

    std::uint32_t AddRef() { return std::uint32_t(++mCount); }
    std::uint32_t Release() {
        const std::int32_t count = --mCount;
        if (count == 0) {
            std::lock_guard lock(Mutex());
            std::int32_t zero = 0;
            if (mCount.compare_exchange_strong(zero, kDead)) Object()->~T();
        }
        return std::uint32_t(count);
    }

    // Made on first use; never freed, since a release may come during exit.
    qelcore::threads::RecursiveMutex& Mutex() {
        auto* mutex = mMutex.load();
        if (!mutex) {
            auto fresh = std::make_unique<qelcore::threads::RecursiveMutex>();
            qelcore::threads::RecursiveMutex* expected = nullptr;
            if (mMutex.compare_exchange_strong(expected, fresh.get()))
                mutex = fresh.release();
            else
                mutex = expected;
        }
        return *mutex;
    }

private:
    T* Object() { return std::launder(reinterpret_cast<T*>(mStorage)); }

    alignas(T) unsigned char mStorage[sizeof(T)];
    std::atomic<std::int32_t> mCount{kDead};
    std::atomic<qelcore::threads::RecursiveMutex*> mMutex{nullptr};
};

}  // namespace StoryrailBay::internal
