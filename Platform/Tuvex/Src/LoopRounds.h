#pragma once
// The UI loop's rounds, for the nested loops of drags and modal windows and
// for the test-side clock stepping: one round, the next due time of a timer
// or queued call, the timers set, and forgetting a quit.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Tuvex::internal {

// One round: the window system's input, queued calls, due timers (each at
// most once), repaints, then what the screen shows. How many items ran.
std::size_t PumpOnce();
std::optional<std::int64_t> NextDueTime();
std::size_t TimerCount();
void ResetLoopQuit();

}  // namespace Tuvex::internal
