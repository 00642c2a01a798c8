#pragma once
// Reference-counted objects reached by interface id.
//
// Convention: QueryInterface never adds a reference; it hands back the raw
// interface pointer. Counting is the job of InterfaceRef, which adds one
// reference for what it holds. Objects start with a count of zero and die when
// the last InterfaceRef lets go.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "qelcore/utility/Guid.h"

namespace qelcore::classref {

using InterfaceID = utility::Guid;
using ClassID = utility::Guid;
using ResultCode = std::uint32_t;

inline constexpr ResultCode kResult_OK = 0;
inline constexpr ResultCode kResult_NoInterface = 0xA00A0001u;

// Root interface id; every object answers it with its GetUnknown pointer.
const utility::Guid& GetIUnknownIID();

class Unknown {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~Unknown() = default;

public:
    // 0 and the interface pointer for a supported id, else 0xA00A0001 and null.
    virtual ResultCode QueryInterface(const InterfaceID& iid, void** out) = 0;
    // The object's identity: two pointers name one object when these agree.
    virtual Unknown* GetUnknown() = 0;

    static const InterfaceID& GetIID() { return GetIUnknownIID(); }
};

// Thrown when an empty InterfaceRef is dereferenced.
class NullInterfaceException : public std::exception {
public:
    const char* what() const noexcept override { return "Null interface reference."; }
};

// Thrown when no class is registered for a class id.
class InterfaceNotFoundException : public std::runtime_error {
public:
    InterfaceNotFoundException() : std::runtime_error("The requested interface has not been registered.") {}
};

// Counted reference. Converting from a reference of an unrelated interface
// asks the object with QueryInterface; the result is empty when it says no.
template <class T = Unknown>
class InterfaceRef {
public:
    InterfaceRef() noexcept = default;
    InterfaceRef(std::nullptr_t) noexcept {}
    explicit InterfaceRef(T* p) noexcept : mPtr(p) { if (mPtr) mPtr->AddRef(); }
    InterfaceRef(const InterfaceRef& o) noexcept : InterfaceRef(o.mPtr) {}
    InterfaceRef(InterfaceRef&& o) noexcept : mPtr(std::exchange(o.mPtr, nullptr)) {}

    template <class U, class = std::enable_if_t<!std::is_same_v<T, U>>>
    InterfaceRef(const InterfaceRef<U>& o) : mPtr(Convert(o.get())) { if (mPtr) mPtr->AddRef(); }
    template <class U, class = std::enable_if_t<!std::is_same_v<T, U>>>
    InterfaceRef(InterfaceRef<U>&& o) : mPtr(Convert(o.get())) {
        // The reference moves: the object keeps one count across the hand-over.
        if (mPtr) mPtr->AddRef();
        o.Reset();
    }

    ~InterfaceRef() { Reset(); }

    InterfaceRef& operator=(InterfaceRef o) noexcept { std::swap(mPtr, o.mPtr); return *this; }

    // Takes over a reference the caller already counted.
    static InterfaceRef Adopt(T* p) noexcept { InterfaceRef r; r.mPtr = p; return r; }
    // Gives up the reference without releasing it.
    T* Detach() noexcept { return std::exchange(mPtr, nullptr); }

    void Reset() noexcept {
        if (T* p = std::exchange(mPtr, nullptr)) p->Release();
    }

    T* get() const noexcept { return mPtr; }
    T* operator->() const {
        if (!mPtr) throw NullInterfaceException();
        return mPtr;
    }
    T& operator*() const {
        if (!mPtr) throw NullInterfaceException();
        return *mPtr;
    }
    explicit operator bool() const noexcept { return mPtr != nullptr; }
    bool IsNull() const noexcept { return mPtr == nullptr; }

    // Identity comparison through GetUnknown.
    template <class U>
    bool IsSameObject(const InterfaceRef<U>& o) const {
        if (!mPtr || !o.get()) return mPtr == nullptr && o.get() == nullptr;
        return mPtr->GetUnknown() == o.get()->GetUnknown();
    }
    template <class U>
    friend bool operator==(const InterfaceRef& a, const InterfaceRef<U>& b) { return a.IsSameObject(b); }

private:
    template <class U>
    static T* Convert(U* p) {
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, Unknown>) {
            return p->GetUnknown();
        } else if constexpr (std::is_base_of_v<T, U>) {
            return static_cast<T*>(p);
        } else {
            void* out = nullptr;
            if (p->QueryInterface(T::GetIID(), &out) != kResult_OK) return nullptr;
            return static_cast<T*>(out);
        }
    }

    T* mPtr = nullptr;
};

// Asks any object for interface T; empty when it does not answer.
template <class T, class U>
InterfaceRef<T> QueryInterfaceRef(U* p) {
    if (!p) return {};
    void* out = nullptr;
    if (p->QueryInterface(T::GetIID(), &out) != kResult_OK || !out) return {};
    return InterfaceRef<T>(static_cast<T*>(out));
}

// Implements counting, identity and QueryInterface for a class that
// implements the interfaces listed (each derived from Unknown, or a partial
// implementation of one that names it as its `Interface`). A class can
// answer further ids by overriding QueryInterface and calling this one last.
template <class First, class... Rest>
class UnknownImpl : public First, public Rest... {
public:
    std::uint32_t AddRef() override { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() override {
        const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    ResultCode QueryInterface(const InterfaceID& iid, void** out) override {
        if (!out) return kResult_NoInterface;
        // The listed interfaces first: queries ask for them far more often
        // than for the root id, which none of them shares.
        *out = Find<First, Rest...>(iid);
        if (*out) return kResult_OK;
        if (iid == GetIUnknownIID()) {
            *out = GetUnknown();
            return kResult_OK;
        }
        return kResult_NoInterface;
    }
    Unknown* GetUnknown() override { return static_cast<Unknown*>(static_cast<First*>(this)); }

    std::uint32_t GetRefCount() const { return mRefCount.load(); }

protected:
    UnknownImpl() = default;
    ~UnknownImpl() override = default;
    UnknownImpl(const UnknownImpl&) : First(), Rest()... {}
    UnknownImpl& operator=(const UnknownImpl&) { return *this; }

private:
    // An entry may be a partial implementation of an interface that names it
    // as `Interface`; the pointer handed out is then the interface's own.
    template <class I, class = void>
    struct InterfaceOf {
        using type = I;
    };
    template <class I>
    struct InterfaceOf<I, std::void_t<typename I::Interface>> {
        using type = typename I::Interface;
    };

    template <class I, class... More>
    void* Find(const InterfaceID& iid) {
        if constexpr (!std::is_same_v<I, Unknown>) {
            using Answer = typename InterfaceOf<I>::type;
            if (iid == Answer::GetIID()) return static_cast<Answer*>(static_cast<I*>(this));
        }
        if constexpr (sizeof...(More) > 0) {
            return Find<More...>(iid);
        } else {
            return nullptr;
        }
    }

    std::atomic<std::uint32_t> mRefCount{0};
};

// Builds a counted object: new C(args...) held by its first reference.
template <class C, class... Args>
InterfaceRef<C> MakeRef(Args&&... args) {
    return InterfaceRef<C>(new C(std::forward<Args>(args)...));
}

}  // namespace qelcore::classref
