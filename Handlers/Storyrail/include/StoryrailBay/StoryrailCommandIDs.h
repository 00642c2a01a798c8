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

// One constant per row of StoryrailBay/StoryrailCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr CommandID name = value;
#include "StoryrailBay/StoryrailCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "StoryrailBay/StoryrailCommandIDs.def"
#undef CW_VOCABULARY_ID
};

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
