#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandVocabulary.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "StoryrailBay/StoryrailCommandIDs.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"

namespace EditorBench::Testing {

std::vector<std::int64_t> Repeated(std::vector<std::int64_t> values) {
    std::sort(values.begin(), values.end());
    std::vector<std::int64_t> repeated;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] == values[i - 1] && (repeated.empty() || repeated.back() != values[i]))
            repeated.push_back(values[i]);
    return repeated;
}

namespace {

std::vector<std::int64_t> AllSteps() {
    // Every named step lies in the span of its edit, so walking the spans
    // covers the names; the spans themselves must not overlap.
    std::vector<std::int64_t> steps;
    for (const auto& span : GE::Steps::kAllSpans)
        for (auto step = span.first; step <= span.last; ++step) steps.push_back(step);
    return steps;
}

}  // namespace

std::vector<Vocabulary> Vocabularies() {
    using namespace WSP;
    std::vector<Vocabulary> all;
    all.push_back({"Tuvex", {Tuvex::kCmdUndo,    Tuvex::kCmdRedo,         Tuvex::kCmdCut,         Tuvex::kCmdCopy,
                             Tuvex::kCmdPaste,   Tuvex::kCmdClear,        Tuvex::kCmdSelectAll,   Tuvex::kCmdNew,
                             Tuvex::kCmdOpen,    Tuvex::kCmdSave,         Tuvex::kCmdSaveAs,      Tuvex::kCmdClose,
                             Tuvex::kCmdQuit,    Tuvex::kCmdHelp,         Tuvex::kCmdPlay,        Tuvex::kCmdZoomIn,
                             Tuvex::kCmdZoomOut, Tuvex::kCmdStepBack,     Tuvex::kCmdStepForward, Tuvex::kCmdGoToStart,
                             Tuvex::kCmdGoToEnd, Tuvex::kCmdPreviousEdit, Tuvex::kCmdNextEdit,    Tuvex::kCmdSplit}});
    all.push_back({"WSP",
                   {kCmdQuickWorkspace,
                    kCmdExpertWorkspace,
                    kCmdOnlineContent,
                    kCmdNoviceWorkspace,
                    kCmdQuickFromNovice,
                    kCmdGuidedEdits,
                    kCmdStartTalecut,
                    kCmdStartTilecast,
                    kCmdLeaveTilecast,
                    kCmdStartSnapfind,
                    kCmdNewStory,
                    kCmdRunningStories,
                    kCmdMovieMenuTemplates,
                    kCmdNarration,
                    kCmdAudioMeters,
                    kCmdMovieMenus,
                    kCmdReadyreel,
                    kCmdEmbeddedSortavel,
                    kCmdProjectAssets,
                    kCmdAddMedia,
                    kCmdExportAndShare,
                    kCmdCreate,
                    kCmdProperties,
                    kCmdAudioMixer,
                    kCmdSmartMix,
                    kCmdCapture,
                    kCmdEvents,
                    kCmdHistory,
                    kCmdInfo,
                    kCmdMovieMenusWindow,
                    kCmdSourceMonitor,
                    kCmdAutoDucking,
                    kCmdGlowmend,
                    kCmdMomentTrimming,
                    kCmdPanAndZoom,
                    kCmdTimeRemapping,
                    kCmdFixwise,
                    kCmdShowUpdates,
                    kCmdDiscMenuMode,
                    kCmdEditMotionTitle,
                    kCmdFinishMotionTitle,
                    kCmdDiscardMotionTitle,
                    kCmdTimelinePanel,
                    kCmdTimelineShowAudioMeters,
                    kCmdEmbeddedSortavelOpen,
                    kCmdMixerShowAudio,
                    kCmdMixerSmartMix,
                    kCmdSettings,
                    kCmdCloseToolMode,
                    kCmdToolModeHelp,
                    kCmdStoryAssets,
                    kCmdStoryDetailView,
                    kCmdStoryOverview,
                    kCmdStoryView,
                    kCmdCollageMediaBin,
                    kCmdCollageExportToTimeline,
                    kCmdNewCollage,
                    kCmdMotionTracking,
                    kCmdTrimwiseMode,
                    kCmdClipSpeed,
                    kCmdRotateRight,
                    kCmdDeleteAndCloseGap,
                    kCmdRender,
                    kCmdFreezeFrame,
                    kCmdAdjustPosition,
                    kCmdCategoryTransitions,
                    kCmdCategoryTitles,
                    kCmdCategoryEffects,
                    kCmdCategoryMusic,
                    kCmdCategoryGraphics,
                    kCmdCategoryTools,
                    kCmdVorn,
                    kCmdSortavel,
                    kCmdUndoButton,
                    kCmdRedoButton,
                    kCmdMoreButtons,
                    kCmdMixerButton,
                    kCmdBeatEdit,
                    kCmdRecorder,
                    kCmdExtraButton1,
                    kCmdExtraButton2,
                    kCmdExtraButton3,
                    kCmdExtraButton4,
                    kCmdExtraButton6,
                    kCmdExtraButtonLast,
                    kCmdAddChapter,
                    kCmdExitCreation,
                    kCmdStoryNext,
                    kCmdPreviewCreation,
                    kCmdStoryToTimeline,
                    kCmdStoryAddCaption,
                    kCmdStoryAddNarration,
                    kCmdExportMovie,
                    kCmdCloseStoryProject,
                    kCmdStoryPublishedToTimeline,
                    kCmdCollageExit,
                    kCmdCollageUndo,
                    kCmdCollageRedo,
                    kCmdCollageSave}});
    Vocabulary shared{"WCV",
                      {WCV::kCmdTransportStepBack, WCV::kCmdTransportStepForward, WCV::kCmdFullScreen, WCV::kCmdMute,
                       WCV::kCmdFastForward, WCV::kCmdRewind, WCV::kCmdFilterViewHelp, WCV::kCmdFilterViewHelpButton,
                       WCV::kCmdFilterViewMarkers, WCV::kCmdAddDiscMarker}};
    for (auto id = WCV::kCmdPlaybackSettingsFirst; id <= WCV::kCmdPlaybackSettingsLast; ++id)
        shared.values.push_back(id);
    for (auto id : WCV::kCmdPlaybackSettingsExtra) shared.values.push_back(id);
    all.push_back(shared);
    Vocabulary guided{"GE commands", {}};
    for (const auto& entry : GE::GetGEWorkflowTable()) guided.values.push_back(entry.commandID);
    all.push_back(guided);
    all.push_back({"StoryrailBay",
                   {StoryrailBay::kCmdZoomToSequence, StoryrailBay::kCmdFadeIn, StoryrailBay::kCmdFadeOut,
                    StoryrailBay::kCmdFadeInOut, StoryrailBay::kCmdApplyAutoFix, StoryrailBay::kCmdRotateLeft,
                    StoryrailBay::kCmdRotateRightFromMenu, StoryrailBay::kCmdPasteAtMenuPoint,
                    StoryrailBay::kCmdDeleteAudio, StoryrailBay::kCmdPasteAtEnd, StoryrailBay::kCmdEffectsMask,
                    StoryrailBay::kCmdBreakApartTrimwise, StoryrailBay::kCmdTrimwiseOptions,
                    StoryrailBay::kCmdRandomPanAndZoom, StoryrailBay::kCmdRandomPanAndZoom2,
                    StoryrailBay::kCmdRandomPanAndZoom3, StoryrailBay::kCmdShowTitleDropCell,
                    StoryrailBay::kCmdHideTitleDropCell, StoryrailBay::kCmdDefaultTransition,
                    StoryrailBay::kCmdDeselectAll, StoryrailBay::kCmdEditOriginal, StoryrailBay::kCmdGoToSequenceStart,
                    StoryrailBay::kCmdGoToSequenceEnd, StoryrailBay::kCmdTrimwiseSTrS, StoryrailBay::kCmdTrimwiseSTss,
                    StoryrailBay::kCmdTrimwiseOneClip, StoryrailBay::kCmdTrimwiseModeStatus,
                    StoryrailBay::kCmdDeleteProjectPreviews, StoryrailBay::kCmdDeleteAllPreviews,
                    StoryrailBay::kCmdPasteAttributes, StoryrailBay::kCmdRemoveAudioEffects,
                    StoryrailBay::kCmdRemoveVideoEffects, StoryrailBay::kCmdRemoveAllEffects,
                    StoryrailBay::kCmdRemoveDiscMarkers, StoryrailBay::kCmdCancel}});
    all.push_back({"GE steps", AllSteps(), false});
    return all;
}

}  // namespace EditorBench::Testing
