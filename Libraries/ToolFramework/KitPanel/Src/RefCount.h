#pragma once
// The reference count of the library's counted objects: signed 32 bits,
// atomic, starting at 0; the owner deletes itself when it drops to 0.
#include <atomic>
#include <cstdint>

namespace KitPanel::internal {

using RefCount = std::atomic<std::int32_t>;

inline std::uint32_t AddReference(RefCount& count) { return static_cast<std::uint32_t>(count.fetch_add(1) + 1); }

// Deletes the owner when this was its last reference.
template <class Owner>
std::uint32_t ReleaseReference(Owner* owner, RefCount& count) {
    const std::int32_t left = count.fetch_sub(1) - 1;
    if (left == 0) delete owner;
    return static_cast<std::uint32_t>(left);
}

}  // namespace KitPanel::internal
