/*
 * Gives each layout record its reference count and interface lookup through a base template that
 * takes the record class as its parameter. The count lives in the object, which deletes itself
 * when Release brings it to zero, so records belong on the heap.
 */
#pragma once
// Counting, identity and the interface query shared by the layout records:
// each answers exactly BE::ISerializeable and its own interface id.
#include <atomic>

#include "BE/Serialization/ISerializeable.h"

namespace WSP::detail {

template <class Derived>
class SerializeableRecord : public BE::ISerializeable {
public:
    std::uint32_t AddRef() override { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() override {
        // fetch_sub returns the value before the subtraction, so a count of 1 gives left 0. The
        // acquire-release order makes other threads' earlier writes visible before the delete.
        const std::uint32_t left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    qelcore::classref::ResultCode QueryInterface(const qelcore::classref::InterfaceID& iid, void** out) override {
        if (!out) return qelcore::classref::kResult_NoInterface;
        if (iid == BE::ISerializeable::GetIID()) {
            *out = static_cast<BE::ISerializeable*>(this);
            return qelcore::classref::kResult_OK;
        }
        if (iid == Derived::GetIID()) {
            *out = static_cast<Derived*>(this);
            return qelcore::classref::kResult_OK;
        }
        *out = nullptr;
        // An unknown id also clears the caller's pointer, while a null out returns earlier with
        // nothing written.
        return qelcore::classref::kResult_NoInterface;
    }
    qelcore::classref::Unknown* GetUnknown() override { return this; }
    std::uint32_t GetVersion() const override { return 1; }
    virtual qelcore::classref::InterfaceRef<> GetUnknownRef() { return qelcore::classref::InterfaceRef<>(this); }

protected:
    SerializeableRecord() = default;
    ~SerializeableRecord() override = default;

private:
    std::atomic<std::uint32_t> mRefCount{0};
};

}  // namespace WSP::detail
