#include "Tuvex/Testing/Loop.h"

#include "LoopRounds.h"
#include "Tuvex/UILoop.h"

namespace Tuvex::Testing {

std::size_t Loop::PumpOnce() { return internal::PumpOnce(); }
std::size_t Loop::RunUntilIdle(int maxRounds) { return UILoop::RunUntilIdle(maxRounds); }
std::size_t Loop::GetTimerCount() { return internal::TimerCount(); }
void Loop::ResetQuit() { internal::ResetLoopQuit(); }

std::size_t Loop::AdvanceTo(qelcore::testing::FakeClock& clock, std::int64_t timeNanos) {
    std::size_t ran = internal::PumpOnce();
    // Bounded, in case a timer of period zero or a call that re-posts itself
    // keeps the same due time forever.
    for (int steps = 0; steps < 1'000'000; ++steps) {
        const auto next = internal::NextDueTime();
        if (!next || *next > timeNanos) break;
        if (*next > clock.NowNanos()) clock.AdvanceNanos(*next - clock.NowNanos());
        const std::size_t n = internal::PumpOnce();
        ran += n;
        if (n == 0 && *next <= clock.NowNanos()) break;
    }
    if (timeNanos > clock.NowNanos()) clock.AdvanceNanos(timeNanos - clock.NowNanos());
    return ran + internal::PumpOnce();
}

}  // namespace Tuvex::Testing
