#pragma once
// Weak references for the framework's back-pointers (a window's owner, a
// view's active parent, the application's main window, queued commands).
// An object that can be pointed at derives from WeakReferenceable; a
// WeakRef<T> to it answers null from the moment the object starts to die.
// UI thread only, like the objects themselves.
#include <memory>

namespace Tuvex {

class WeakReferenceable {
public:
    WeakReferenceable() = default;
    // A copy is another object: it gets its own token.
    WeakReferenceable(const WeakReferenceable&) {}
    WeakReferenceable& operator=(const WeakReferenceable&) { return *this; }

    // The token every weak reference to this object shares; false once the
    // object is gone.
    std::shared_ptr<const bool> GetAliveToken() const {
        if (mExpired) return std::make_shared<const bool>(false);
        if (!mAlive) mAlive = std::make_shared<bool>(true);
        return mAlive;
    }

protected:
    ~WeakReferenceable() { ExpireWeakReferences(); }
    // Makes every weak reference null now (a derived destructor calls it
    // first, so nothing reaches a half-destroyed object).
    void ExpireWeakReferences() {
        if (mAlive) *mAlive = false;
        mAlive.reset();
        mExpired = true;
    }

private:
    mutable std::shared_ptr<bool> mAlive;
    bool mExpired = false;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { Reset(object); }  // NOLINT: a back-pointer reads as one
    WeakRef& operator=(T* object) {
        Reset(object);
        return *this;
    }

    void Reset(T* object = nullptr) {
        mObject = object;
        mAlive = object ? static_cast<const WeakReferenceable*>(object)->GetAliveToken() : nullptr;
    }
    T* Get() const { return (mAlive && *mAlive) ? mObject : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

private:
    T* mObject = nullptr;
    std::shared_ptr<const bool> mAlive;
};

}  // namespace Tuvex
