#include "LayoutSerial.h"

#include <atomic>

namespace BE::Model {

namespace {
// Atomic: a reader on another thread sees a stale count, never a torn one.
std::atomic<std::uint64_t> gLayoutSerial{1};
}  // namespace

std::uint64_t LayoutSerial() noexcept { return gLayoutSerial.load(std::memory_order_relaxed); }

void NoteLayoutChange() noexcept { gLayoutSerial.fetch_add(1, std::memory_order_relaxed); }

}  // namespace BE::Model
