#pragma once
// The window layer's intrusive reference counting: nodes and captures are
// held by RefPtr; the object deletes itself when the last reference goes.
#include <atomic>
#include <utility>

namespace qelui {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void AddRef() const { mCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const {
        if (mCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int RefCount() const { return mCount.load(); }

protected:
    virtual ~RefCounted() = default;

private:
    mutable std::atomic<int> mCount{0};
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : mPtr(p) {  // NOLINT: adopting a raw pointer is the point
        if (mPtr) mPtr->AddRef();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.mPtr) {}
    RefPtr(RefPtr&& o) noexcept : mPtr(std::exchange(o.mPtr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.Get()) {}  // NOLINT
    ~RefPtr() {
        if (mPtr) mPtr->Release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(mPtr, o.mPtr);
        return *this;
    }

    T* Get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.mPtr == b.mPtr; }

private:
    T* mPtr = nullptr;
};

template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace qelui
