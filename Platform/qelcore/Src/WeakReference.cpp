#include "qelcore/classref/WeakReference.h"

namespace qelcore::classref {

const InterfaceID kIWeakReferenceCapableIID{"{F30494F3-AFD0-4490-94B8-0ED6670526FF}"};

const InterfaceID& IWeakReferenceCapable::GetIID() { return kIWeakReferenceCapableIID; }

void ReferenceBroker::SetObject(Unknown* object) {
    mObject.store(object, std::memory_order_release);
    mCount.store(object ? 1 : kDeadCount, std::memory_order_release);
}

std::int32_t ReferenceBroker::AddRef() {
    std::int32_t count = mCount.load(std::memory_order_acquire);
    while (count > 0) {
        if (mCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return count + 1;
    }
    return count;
}

bool ReferenceBroker::Release(std::int32_t& left) {
    std::int32_t count = mCount.load(std::memory_order_acquire);
    while (count > 0) {
        // The last reference goes straight to the sentinel, so no AddRef can
        // see a passing zero and revive the object.
        const std::int32_t next = count == 1 ? kDeadCount : count - 1;
        if (mCount.compare_exchange_weak(count, next, std::memory_order_acq_rel)) {
            left = count - 1;
            if (next != kDeadCount) return false;
            mObject.store(nullptr, std::memory_order_release);
            return true;
        }
    }
    left = 0;
    return false;
}

InterfaceRef<Unknown> ReferenceBroker::Lock() {
    Unknown* object = GetObject();
    if (!object || AddRef() <= 0) return {};
    // The count is ours now; the object cannot go until we release it.
    return InterfaceRef<Unknown>::Adopt(object);
}

}  // namespace qelcore::classref
