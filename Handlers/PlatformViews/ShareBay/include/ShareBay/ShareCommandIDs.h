#pragma once
// The Share page's own commands: its buttons send them to the page.
#include "Tuvex/Command.h"

namespace ShareBay {

inline constexpr Tuvex::CommandID kCmdShareSave = Tuvex::MakeCommandID("ShSv");
inline constexpr Tuvex::CommandID kCmdShareCancel = Tuvex::MakeCommandID("ShCn");
// Destination n of the host's list is kCmdShareDestination + n.
inline constexpr Tuvex::CommandID kCmdShareDestination = Tuvex::MakeCommandID("ShD\0");
inline constexpr std::size_t kMaxShareDestinations = 64;

}  // namespace ShareBay
