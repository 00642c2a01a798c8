#pragma once
// The monitor's own commands: its buttons send them to the monitor.
#include "Tuvex/Command.h"

namespace MonitorBay {

inline constexpr Tuvex::CommandID kCommand_PlayPause = Tuvex::MakeCommandID("WBpp");
inline constexpr Tuvex::CommandID kCommand_StepBack = Tuvex::MakeCommandID("WBsb");
inline constexpr Tuvex::CommandID kCommand_StepForward = Tuvex::MakeCommandID("WBsf");

}  // namespace MonitorBay
