#pragma once
// The reference count of the library's counted objects: signed 32 bits,
// atomic, starting at 0; the owner deletes itself when Drop reaches 0.
#include <atomic>
#include <cstdint>

namespace KitPanel::internal {

class RefCount {
public:
    std::int32_t Add() { return mCount.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::int32_t Drop() { return mCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<std::int32_t> mCount{0};
};

}  // namespace KitPanel::internal
