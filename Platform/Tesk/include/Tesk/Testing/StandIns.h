#pragma once
// Test support: puts every piece of editing-layer and handler-support
// stand-in state back as a fresh process has it, and a GoogleTest-free
// fixture object that does so on construction and destruction.
namespace Tesk::Testing {

// No active project or sequence, an empty clipboard, no players, the
// handler system stopped (loaded libraries stay), no test entries in the
// handler table, a fresh common zoom limiter and asynchronous caller, no
// Trimwise edges, new media players ready, an empty main-thread queue;
// every settable manager, dialog, launcher and table at its default, no
// singleton absent, no preset trees, no audio input sources, an empty call
// log.
void ResetStandIns();

class StandInScope {
public:
    StandInScope() { ResetStandIns(); }
    ~StandInScope() { ResetStandIns(); }
    StandInScope(const StandInScope&) = delete;
    StandInScope& operator=(const StandInScope&) = delete;
};

}  // namespace Tesk::Testing
