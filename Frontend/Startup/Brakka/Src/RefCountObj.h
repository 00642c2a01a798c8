#pragma once
#include <atomic>
#include <cstdint>
#include <utility>

namespace Brakka_private {

// Intrusive reference count. Any thread may localise, so shared values are
// retained and released concurrently: the count is atomic.
class RefCountObj {
public:
    RefCountObj() = default;
    RefCountObj(const RefCountObj&) = delete;
    RefCountObj& operator=(const RefCountObj&) = delete;
    virtual ~RefCountObj() = default;

    void Retain() const { mCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const {
        if (mCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    std::int32_t RefCount() const { return mCount.load(std::memory_order_acquire); }

private:
    mutable std::atomic<std::int32_t> mCount{0};
};

}  // namespace Brakka_private

namespace Brakka_private {

// One counted reference to a RefCountObj-derived object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : mObject(object) {
        if (mObject) mObject->Retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr& operator=(const RefPtr& other) {
        RefPtr copy(other);
        std::swap(mObject, copy.mObject);
        return *this;
    }
    ~RefPtr() {
        if (mObject) mObject->Release();
    }
    T* get() const { return mObject; }
    T& operator*() const { return *mObject; }
    T* operator->() const { return mObject; }

private:
    T* mObject = nullptr;
};

}  // namespace Brakka_private
