#pragma once
// Uncounted answers for hot read paths.
//
// A counted getter (InterfaceRef) costs two atomic operations per answer,
// which dominates a check that walks thousands of items. The lent forms skip
// the count when the answering object keeps what it hands out.
//
// The rule: a lent answer is valid only while the caller holds (a counted
// reference to) the object it asked, directly or through the chain of lent
// answers that led to it, and makes no edit in between. Never store one in a
// member, return it from a function that dropped its source, or keep it
// across a call that may edit the model; take ToRef() to keep the object.
#include <utility>

#include "qelcore/classref/Unknown.h"

namespace qelcore::classref {

// The interface pointer QueryInterface answers, without a count (it never
// adds one): valid under the rule above. Null when the object says no.
template <class T, class U>
T* QueryInterfaceLent(U* p) noexcept {
    if (!p) return nullptr;
    void* out = nullptr;
    if (p->QueryInterface(T::GetIID(), &out) != kResult_OK) return nullptr;
    return static_cast<T*>(out);
}

// An answer of a lending getter: borrowed from its owner, or counted when the
// implementation makes its answer on demand (then this keeps it alive).
// Move-only, so it is not passed around like a reference to keep.
template <class T>
class LentRef {
public:
    LentRef() noexcept = default;
    LentRef(std::nullptr_t) noexcept {}
    // A counted answer: held here for the lent answer's life.
    LentRef(InterfaceRef<T> held) noexcept : mPtr(held.get()), mHeld(std::move(held)) {}
    LentRef(LentRef&&) noexcept = default;
    LentRef& operator=(LentRef&&) noexcept = default;
    LentRef(const LentRef&) = delete;
    LentRef& operator=(const LentRef&) = delete;

    // An object its owner keeps for as long as the caller may use it.
    static LentRef Borrow(T* p) noexcept {
        LentRef r;
        r.mPtr = p;
        return r;
    }

    T* get() const noexcept { return mPtr; }
    T* operator->() const {
        if (!mPtr) throw NullInterfaceException();
        return mPtr;
    }
    explicit operator bool() const noexcept { return mPtr != nullptr; }
    // A counted reference to keep beyond the rule's scope.
    InterfaceRef<T> ToRef() const { return InterfaceRef<T>(mPtr); }

private:
    T* mPtr = nullptr;
    InterfaceRef<T> mHeld;
};

}  // namespace qelcore::classref
