#pragma once
// A platform singleton of the stand-in: made on first request, and absent
// (an empty reference) while a test says so.
#include <mutex>

#include "qelcore/classref/Unknown.h"

namespace Dravo::Detail {

template <class Interface, class Impl>
class StandInSingleton {
public:
    qelcore::classref::InterfaceRef<Interface> Get() {
        std::lock_guard lock(mMutex);
        if (mAbsent) return {};
        if (!mInstance) mInstance = qelcore::classref::InterfaceRef<Interface>(qelcore::classref::MakeRef<Impl>().get());
        return mInstance;
    }
    // The instance if it was made (and is not absent).
    qelcore::classref::InterfaceRef<Interface> Peek() {
        std::lock_guard lock(mMutex);
        return mAbsent ? qelcore::classref::InterfaceRef<Interface>() : mInstance;
    }
    void Delete() {
        std::lock_guard lock(mMutex);
        mInstance = {};
    }
    void SetAbsent(bool absent) {
        std::lock_guard lock(mMutex);
        mAbsent = absent;
    }
    void Reset() {
        std::lock_guard lock(mMutex);
        mInstance = {};
        mAbsent = false;
    }

private:
    std::recursive_mutex mMutex;
    qelcore::classref::InterfaceRef<Interface> mInstance;
    bool mAbsent = false;
};

}  // namespace Dravo::Detail
