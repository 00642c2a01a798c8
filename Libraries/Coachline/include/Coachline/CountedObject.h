#pragma once
// The counting and identity every object of the guided-edit library gives the
// class factory: a count of its own (the object goes with its last
// reference) and a QueryInterface that answers only the object's own
// interface, with itself and no reference taken.
#include <atomic>
#include <cstdint>

#include "qelcore/classref/Unknown.h"

namespace GEW {

template <class Base, class Interface = Base>
class CountedObject : public Base {
public:
    std::uint32_t AddRef() override { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() override {
        const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override {
        if (!out) return qelcore::classref::kResult_NoInterface;
        if (iid == Interface::GetIID()) {
            *out = static_cast<Interface*>(this);
            return qelcore::classref::kResult_OK;
        }
        *out = nullptr;
        return qelcore::classref::kResult_NoInterface;
    }
    qelcore::classref::Unknown* GetUnknown() override { return static_cast<Interface*>(this); }

    std::uint32_t GetRefCount() const { return mRefCount.load(); }

protected:
    CountedObject() = default;
    ~CountedObject() override = default;

private:
    std::atomic<std::uint32_t> mRefCount{0};
};

}  // namespace GEW
