#pragma once
// One object of a class, living in place in static storage while its count is
// not negative: the process-wide managers and handlers that hand out counted
// references to themselves. The count starts far below zero; the first
// Acquire builds the object and lifts the count by that offset, the last
// Release destroys it and drops the count back, so the next Acquire builds a
// fresh one. Taking and dropping references never locks; only building and
// destroying do, under a mutex of the class's own.
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>

#include "qelcore/threads/RecursiveMutex.h"

namespace qelcore::classref {

template <class T>
class CountedSingleton {
public:
    static constexpr std::int32_t kNotBuilt = -10000000;

    // A reference of type Ref to the object, built by make(address) when there
    // is none. The count stays raised while the reference is taken, so a
    // release on another thread cannot destroy the object in between.
    template <class Ref, class Make>
    static Ref Acquire(Make make) {
        if (sCount.fetch_add(1) + 1 < 0) {
            qelcore::threads::RecursiveMutexLock lock(Mutex());
            if (sCount.load() < 0) {
                make(static_cast<void*>(sStorage));
                sCount.fetch_add(-kNotBuilt);
            }
        }
        Ref ref(Object());
        sCount.fetch_sub(1);
        return ref;
    }

    static std::uint32_t AddRef() { return std::uint32_t(sCount.fetch_add(1) + 1); }

    // Destroys the object when this was its last reference. A release while
    // no object lives (one reference too many given back) is undone and
    // answers 0: left in the count, it would keep the next object alive for
    // ever.
    static std::uint32_t Release() {
        const std::int32_t left = sCount.fetch_sub(1) - 1;
        if (left < 0) {
            sCount.fetch_add(1);
            return 0;
        }
        if (left == 0) {
            qelcore::threads::RecursiveMutexLock lock(Mutex());
            std::int32_t expected = 0;
            if (sCount.compare_exchange_strong(expected, kNotBuilt)) Object()->~T();
        }
        return std::uint32_t(left);
    }

    static bool IsBuilt() { return sCount.load() >= 0; }

    // Guards building and destroying. Made on first use and never freed: the
    // last release may come from a static destructor during exit, after a
    // function-local mutex would already be gone.
    static qelcore::threads::RecursiveMutex& Mutex() {
        auto* mutex = sMutex.load();
        if (!mutex) {
            auto fresh = std::make_unique<qelcore::threads::RecursiveMutex>();
            qelcore::threads::RecursiveMutex* expected = nullptr;
            if (sMutex.compare_exchange_strong(expected, fresh.get()))
                mutex = fresh.release();
            else
                mutex = expected;
        }
        return *mutex;
    }

private:
    static T* Object() { return std::launder(reinterpret_cast<T*>(sStorage)); }

    alignas(T) static inline unsigned char sStorage[sizeof(T)];
    static inline std::atomic<std::int32_t> sCount{kNotBuilt};
    static inline std::atomic<qelcore::threads::RecursiveMutex*> sMutex{nullptr};
};

}  // namespace qelcore::classref
