#pragma once
// The UI loop: posted messages and main-thread calls (one queue with the
// deferred commands, so they run in the order they were posted), view timers
// on the process clock, and repaints of invalid windows. A timer that is late
// fires once and is due again a period after it fired; it does not catch up.
#include <cstddef>

namespace Tuvex {

class ViewBase;

class UILoop {
public:
    // Runs until Quit, waiting for work in between; returns the quit code.
    static int Run();
    // Runs what is due until nothing is left (timers not yet due do not count).
    static std::size_t RunUntilIdle(int maxRounds = 1000);
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();

    static void SetTimer(ViewBase* view, int timerID, int periodMilliseconds);
    static void RemoveTimer(ViewBase* view, int timerID);
    static void RemoveTimers(ViewBase* view);
};

}  // namespace Tuvex
