#pragma once
// The commands of Add Media's file chooser and import strip: their buttons
// send them to the view that holds them.
#include "Tuvex/Command.h"

namespace ProjectBay {

inline constexpr Tuvex::CommandID kCommand_ChooserGo = Tuvex::MakeCommandID("BBgo");
inline constexpr Tuvex::CommandID kCommand_ChooserUp = Tuvex::MakeCommandID("BBup");
inline constexpr Tuvex::CommandID kCommand_ChooserImport = Tuvex::MakeCommandID("BBim");
inline constexpr Tuvex::CommandID kCommand_ChooserCancel = Tuvex::MakeCommandID("BBcn");
inline constexpr Tuvex::CommandID kCommand_CancelImport = Tuvex::MakeCommandID("BBci");

}  // namespace ProjectBay
