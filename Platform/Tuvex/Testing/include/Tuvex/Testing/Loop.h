#pragma once
// Driving the UI loop from tests: single rounds, and running the fake clock
// forward with every timer tick and queued call that falls due on the way.
#include <cstddef>
#include <cstdint>

#include "qelcore/testing/FakeClock.h"

namespace Tuvex::Testing {

class Loop {
public:
    // One round: due queued work, due timers (each at most once), repaints.
    // Returns how many items ran.
    static std::size_t PumpOnce();
    static std::size_t RunUntilIdle(int maxRounds = 1000);
    // Moves the clock to timeNanos in steps, stopping at each due time of a
    // timer or queued call on the way and running what is due then, in time
    // order (a 50 ms timer over 500 ms fires 10 times). Returns how many
    // items ran.
    static std::size_t AdvanceTo(qelcore::testing::FakeClock& clock, std::int64_t timeNanos);
    static std::size_t AdvanceBy(qelcore::testing::FakeClock& clock, std::int64_t milliseconds) {
        return AdvanceTo(clock, clock.NowNanos() + milliseconds * 1'000'000);
    }
    static std::size_t GetTimerCount();
    static void ResetQuit();
};

}  // namespace Tuvex::Testing
