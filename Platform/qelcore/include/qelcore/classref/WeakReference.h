#pragma once
// Weak references to counted objects. An object that can be referred to
// weakly keeps its reference count in a shared broker instead of in itself;
// the broker outlives the object for as long as weak references share it, and
// knows when the object is gone.
#include <atomic>
#include <cstdint>
#include <memory>

#include "qelcore/classref/Unknown.h"

namespace qelcore::classref {

class ReferenceBroker {
public:
    // The count of an object that is gone (or going): no reference can be
    // added any more.
    static constexpr std::int32_t kDeadCount = -10000;

    ReferenceBroker() = default;
    ReferenceBroker(const ReferenceBroker&) = delete;
    ReferenceBroker& operator=(const ReferenceBroker&) = delete;

    // Ties the broker to its new object and gives the creator its first
    // reference (the count becomes 1); adopt it, do not add another.
    void SetObject(Unknown* object);
    // The object while it lives, else null. Not a reference: see Lock.
    Unknown* GetObject() const { return mObject.load(std::memory_order_acquire); }

    // Adds one unless the object is gone or was never given out (count <= 0);
    // returns the new count, or the unchanged count when refused.
    std::int32_t AddRef();
    // Takes one away. At the last reference the count becomes kDeadCount and
    // the broker forgets the object; true then, and the caller deletes it.
    bool Release(std::int32_t& left);
    std::int32_t GetCount() const { return mCount.load(std::memory_order_acquire); }

    // A counted reference to the object, or empty when it is gone.
    InterfaceRef<Unknown> Lock();

private:
    std::atomic<std::int32_t> mCount{0};
    std::atomic<Unknown*> mObject{nullptr};
};

class IWeakReferenceCapable : public Unknown {
public:
    static const InterfaceID& GetIID();
    virtual std::shared_ptr<ReferenceBroker> GetReferenceBroker() = 0;
};

// The interface id answered for IWeakReferenceCapable.
extern const InterfaceID kIWeakReferenceCapableIID;

// A weak reference: sees the object while someone holds it counted.
template <class T = Unknown>
class WeakInterfaceRef {
public:
    WeakInterfaceRef() = default;
    explicit WeakInterfaceRef(std::shared_ptr<ReferenceBroker> broker) : mBroker(std::move(broker)) {}

    InterfaceRef<T> Lock() const {
        if (!mBroker) return {};
        InterfaceRef<Unknown> strong = mBroker->Lock();
        return InterfaceRef<T>(strong);
    }
    bool IsAlive() const { return mBroker && mBroker->GetObject() != nullptr; }

private:
    std::shared_ptr<ReferenceBroker> mBroker;
};

}  // namespace qelcore::classref

namespace qelcore::Impl {

// The platform's allocator for small shared records (brokers and the like).
template <class T, class... Args>
std::shared_ptr<T> MakeSmallBlockShared(Args&&... args) {
    return std::allocate_shared<T>(std::allocator<T>(), std::forward<Args>(args)...);
}

}  // namespace qelcore::Impl
