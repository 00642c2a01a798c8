#pragma once
// Command ids the shared views (transport bar, timeline header) own. Ids the
// bars share with the manager and the storyboard are in Workspace/CommandIDs.h.
#include "Tuvex/Command.h"

namespace WCV {

using Tuvex::CommandID;
using Tuvex::MakeCommandID;

// The transport bar.
inline constexpr CommandID kCmdTransportStepBack = MakeCommandID("StpB");
inline constexpr CommandID kCmdTransportStepForward = MakeCommandID("StpF");
inline constexpr CommandID kCmdFullScreen = MakeCommandID("FsCm");
inline constexpr CommandID kCmdMute = MakeCommandID("Mute");
inline constexpr CommandID kCmdFastForward = 101;
inline constexpr CommandID kCmdRewind = 102;
// The playback-settings menu's items: applied further up the chain, the bar
// only records their use.
inline constexpr CommandID kCmdPlaybackSettingsFirst = 6150;
inline constexpr CommandID kCmdPlaybackSettingsLast = 6159;
inline constexpr CommandID kCmdPlaybackSettingsExtra[] = {6171, 6173, 6175, 6176};

// The timeline header (filter view). The help button is created with its
// record id and sends the code.
inline constexpr CommandID kCmdFilterViewHelp = MakeCommandID("SHlp");
inline constexpr CommandID kCmdFilterViewHelpButton = 501;
// The markers button and its add-disc-marker item.
inline constexpr CommandID kCmdFilterViewMarkers = 3001;
inline constexpr CommandID kCmdAddDiscMarker = 3003;

}  // namespace WCV
