#pragma once
// Shared plumbing for the system's singletons. Instance() builds the object on
// first use under the process-wide singleton mutex and hands out a counted
// reference; DeleteInstance() drops the cached reference, so the object dies
// when the last outside reference goes, and a later Instance() builds anew.
//
//   class Manager : public UnknownImpl<IManager> { ... };
//   using ManagerSingleton = Singleton<Manager>;
//   InterfaceRef<Manager> m = ManagerSingleton::Instance();
#include <functional>

#include "qelcore/classref/Unknown.h"
#include "qelcore/threads/RecursiveMutex.h"

namespace qelcore::utility {

template <class T>
class Singleton {
public:
    using Ref = classref::InterfaceRef<T>;
    using Factory = std::function<T*()>;

    static Ref Instance() {
        threads::RecursiveMutexLock lock(threads::GetSingletonMutex());
        Ref& cached = Cached();
        if (!cached) cached = Ref(GetFactory() ? GetFactory()() : new T());
        return cached;
    }
    // The instance if one exists; never builds.
    static Ref Peek() {
        threads::RecursiveMutexLock lock(threads::GetSingletonMutex());
        return Cached();
    }
    static void DeleteInstance() {
        Ref dropped;
        {
            threads::RecursiveMutexLock lock(threads::GetSingletonMutex());
            dropped = std::move(Cached());
        }
        // Released outside the lock; the object may still live on in callers.
    }
    // For classes without a public default constructor, or tests.
    static void SetFactory(Factory f) {
        threads::RecursiveMutexLock lock(threads::GetSingletonMutex());
        GetFactory() = std::move(f);
    }

private:
    static Ref& Cached() { static Ref ref; return ref; }
    static Factory& GetFactory() { static Factory f; return f; }
};

}  // namespace qelcore::utility
