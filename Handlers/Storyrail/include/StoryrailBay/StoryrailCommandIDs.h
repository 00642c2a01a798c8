#pragma once
// The storyboard's own command ids. It also answers platform commands (copy,
// cut, delete, select all: Tuvex/StandardCommandIDs.h) and ids the workspace
// bars send it (delete and close the gap, rotate right, Trimwise mode, clip
// speed, motion tracking, render: Workspace/CommandIDs.h).
#include <array>

#include "Tuvex/Command.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"

namespace StoryrailBay {

using Tuvex::CommandID;
using Tuvex::MakeCommandID;

inline constexpr CommandID kCmdZoomToSequence = MakeCommandID("ZmSq");
// Told down the command chain after a look or an effect preset was applied by a drop.
inline constexpr CommandID kCmdEffectPresetApplied = MakeCommandID("ApPa");

// The context menus' commands, registered by name for the menu files.
inline constexpr CommandID kCmdFadeIn = 35211;
inline constexpr CommandID kCmdFadeOut = 35212;
inline constexpr CommandID kCmdFadeInOut = 35213;
inline constexpr CommandID kCmdApplyAutoFix = 35214;
inline constexpr CommandID kCmdRotateLeft = 35215;
inline constexpr CommandID kCmdRotateRightFromMenu = 35216;
inline constexpr CommandID kCmdPasteAtMenuPoint = 35217;
inline constexpr CommandID kCmdDeleteAudio = 35218;

// The rest of the storyboard's command table.
inline constexpr CommandID kCmdPasteAtEnd = 57637;
inline constexpr CommandID kCmdEffectsMask = 11347;
inline constexpr CommandID kCmdBreakApartTrimwise = 11349;
inline constexpr CommandID kCmdTrimwiseOptions = 11662;
inline constexpr CommandID kCmdRandomPanAndZoom = 13394;
inline constexpr CommandID kCmdRandomPanAndZoom2 = 13395;
inline constexpr CommandID kCmdRandomPanAndZoom3 = 13401;
inline constexpr CommandID kCmdShowTitleDropCell = 13399;
inline constexpr CommandID kCmdHideTitleDropCell = 13400;
inline constexpr CommandID kCmdDefaultTransition = MakeCommandID("DTFX");
inline constexpr CommandID kCmdDeselectAll = MakeCommandID("DslA");
inline constexpr CommandID kCmdEditOriginal = MakeCommandID("EdOr");
inline constexpr CommandID kCmdGoToSequenceStart = MakeCommandID("GoSS");
inline constexpr CommandID kCmdGoToSequenceEnd = MakeCommandID("GoSE");
inline constexpr CommandID kCmdTrimwiseSTrS = MakeCommandID("STrS");
inline constexpr CommandID kCmdTrimwiseSTss = MakeCommandID("STss");
inline constexpr CommandID kCmdTrimwiseOneClip = MakeCommandID("USTr");
inline constexpr CommandID kCmdTrimwiseModeStatus = MakeCommandID("MnTr");
inline constexpr CommandID kCmdDeleteProjectPreviews = MakeCommandID("DPrv");
inline constexpr CommandID kCmdDeleteAllPreviews = MakeCommandID("DAPr");
inline constexpr CommandID kCmdPasteAttributes = MakeCommandID("PstA");
inline constexpr CommandID kCmdRemoveAudioEffects = MakeCommandID("Daae");
inline constexpr CommandID kCmdRemoveVideoEffects = MakeCommandID("Dave");
inline constexpr CommandID kCmdRemoveAllEffects = MakeCommandID("Daec");
inline constexpr CommandID kCmdRemoveDiscMarkers = MakeCommandID("CDMA");
inline constexpr CommandID kCmdCancel = MakeCommandID("Cncl");

// Posted by the rows: a title view closing is announced to the row's commander.
inline constexpr CommandID kCmdTitleViewClosed = 10491;
// The title row's button that opens read-only captions in the expert workspace.
inline constexpr CommandID kCmdEditCaptionsInExpert = 13397;
// The audio row's import button; sent down the command chain, nobody here answers it.
inline constexpr CommandID kCmdImportAudioFiles = MakeCommandID("ImAF");

// The ids the storyboard view answers a status query for; any other id gets
// no answer from it.
inline constexpr std::array<CommandID, 46> kStatusCommandIDs = {
    Tuvex::kCmdCut, Tuvex::kCmdCopy, kCmdPasteAtEnd, Tuvex::kCmdClear, WSP::kCmdDeleteAndCloseGap,
    kCmdFadeIn, kCmdFadeOut, kCmdFadeInOut, kCmdApplyAutoFix, kCmdBreakApartTrimwise, kCmdDefaultTransition,
    kCmdRotateLeft, kCmdPasteAtMenuPoint, WSP::kCmdRotateRight, kCmdRotateRightFromMenu, kCmdEffectsMask,
    Tuvex::kCmdSelectAll, kCmdDeselectAll, kCmdEditOriginal, kCmdGoToSequenceStart, kCmdGoToSequenceEnd,
    kCmdTrimwiseSTss, kCmdTrimwiseModeStatus, kCmdTrimwiseOneClip, kCmdTrimwiseSTrS, WSP::kCmdTrimwiseMode,
    kCmdTrimwiseOptions, WSP::kCmdRender, kCmdDeleteProjectPreviews, kCmdDeleteAllPreviews, Tuvex::kCmdSplit,
    Tuvex::kCmdZoomIn, Tuvex::kCmdZoomOut, kCmdPasteAttributes, kCmdRemoveAudioEffects, kCmdRemoveVideoEffects,
    kCmdRemoveAllEffects, kCmdRemoveDiscMarkers, WSP::kCmdMotionTracking, kCmdRandomPanAndZoom,
    kCmdRandomPanAndZoom3, kCmdRandomPanAndZoom2, WSP::kCmdClipSpeed, kCmdShowTitleDropCell,
    kCmdHideTitleDropCell, kCmdDeleteAudio};

// The ids the storyboard view runs itself before handing them on; any other
// id goes straight along the command chain.
inline constexpr std::array<CommandID, 44> kViewCommandIDs = {
    Tuvex::kCmdSplit, Tuvex::kCmdCut, Tuvex::kCmdCopy, kCmdPasteAtEnd, Tuvex::kCmdClear,
    WSP::kCmdDeleteAndCloseGap, kCmdFadeIn, kCmdFadeOut, kCmdFadeInOut, kCmdBreakApartTrimwise, kCmdApplyAutoFix,
    kCmdDefaultTransition, kCmdRotateLeft, kCmdPasteAtMenuPoint, kCmdDeleteAudio, kCmdRotateRightFromMenu,
    WSP::kCmdRotateRight, kCmdEffectsMask, Tuvex::kCmdSelectAll, kCmdDeselectAll, kCmdEditOriginal, kCmdCancel,
    kCmdGoToSequenceStart, kCmdGoToSequenceEnd, WSP::kCmdRender, kCmdTrimwiseSTss, kCmdTrimwiseOneClip,
    kCmdTrimwiseSTrS, WSP::kCmdTrimwiseMode, kCmdTrimwiseOptions, kCmdDeleteProjectPreviews, kCmdDeleteAllPreviews,
    kCmdPasteAttributes, kCmdRemoveAudioEffects, kCmdRemoveVideoEffects, kCmdRemoveAllEffects,
    kCmdRemoveDiscMarkers, WSP::kCmdMotionTracking, WSP::kCmdClipSpeed, kCmdRandomPanAndZoom,
    kCmdRandomPanAndZoom3, kCmdRandomPanAndZoom2, kCmdShowTitleDropCell, kCmdHideTitleDropCell};

constexpr bool IsStatusCommandID(CommandID id) {
    for (const CommandID listed : kStatusCommandIDs)
        if (listed == id) return true;
    return false;
}
constexpr bool IsViewCommandID(CommandID id) {
    for (const CommandID listed : kViewCommandIDs)
        if (listed == id) return true;
    return false;
}

}  // namespace StoryrailBay
