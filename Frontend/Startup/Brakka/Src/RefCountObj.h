#pragma once
#include <atomic>
#include <cstdint>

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
