#pragma once
// Command ids the settings views' own buttons send (audio and image alike).
#include "Tuvex/Command.h"

namespace SharingCenter {

inline constexpr Tuvex::CommandID kCmdAdvancedSettings = 1003;
inline constexpr Tuvex::CommandID kCmdDeletePreset = 1004;

}  // namespace SharingCenter
