#pragma once
// The UI loop: posted messages and main-thread calls (one queue with the
// deferred commands, so they run in the order they were posted), view timers
// on the process clock, and repaints of invalid windows.
#include <cstddef>

namespace Tuvex {

class ViewBase;

class UILoop {
public:
    // One round: due queued work, due timers (each timer at most once), then
    // repaints. Returns how many items ran.
    static std::size_t PumpOnce();
    // Pumps until nothing due is left (timers not yet due do not count).
    static std::size_t RunUntilIdle(int maxRounds = 1000);
    // Runs until Quit, waiting for work in between; returns the quit code.
    static int Run();
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static void ResetQuit();

    static void SetTimer(ViewBase* view, int timerID, int periodMilliseconds);
    static void RemoveTimer(ViewBase* view, int timerID);
    static void RemoveTimers(ViewBase* view);
    static std::size_t GetTimerCount();
};

}  // namespace Tuvex
