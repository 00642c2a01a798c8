#include "BE/ModelChanges.h"

#include <atomic>

#include "LayoutSerial.h"

namespace BE {

namespace {
// Atomic: a reader on another thread sees a stale count, never a torn one.
// Only the main thread changes the model, so the bump is a plain load and
// store rather than a locked add: it runs for every recorded write.
std::atomic<std::uint64_t> gModelChanges{1};
}  // namespace

// Moves count through the layout's own serial, which every move already
// bumps: a ripple of many clips pays nothing more for the model's count.
// The sum of two counts that only grow moves whenever either does.
std::uint64_t ModelChangeCount() noexcept {
    return gModelChanges.load(std::memory_order_relaxed) + Model::LayoutSerial();
}

void NoteModelChange() noexcept {
    gModelChanges.store(gModelChanges.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

}  // namespace BE
