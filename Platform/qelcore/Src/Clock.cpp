/*
 * Hands out the clock last given to SetClock, or a steady one while none is set.
 */
#include <atomic>
#include <chrono>

#include "qelcore/utility/Timer.h"

namespace qelcore::utility {

namespace {
class SteadyClock final : public Clock {
public:
    std::int64_t NowNanos() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
const SteadyClock kSteadyClock;
std::atomic<const Clock*> gClock{nullptr};
}  // namespace

const Clock& GetClock() {
    const Clock* c = gClock.load(std::memory_order_acquire);
    return c ? *c : kSteadyClock;
}

// Stores only the pointer, so the clock must outlive its use; null brings the steady clock back.
void SetClock(const Clock* clock) { gClock.store(clock, std::memory_order_release); }

}  // namespace qelcore::utility
