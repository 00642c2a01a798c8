// Every vocabulary of command ids and guided-edit steps names each value once,
// so no two commands (or steps) can be mistaken for one another.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "SharedPanes/SharedPanesCommandIDs.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/CommandIDs.h"

namespace {

// The values are 64-bit so that signed command ids and unsigned step ids fit in the same kind of
// list.
struct Vocabulary {
    // Printed when a check fails, and also compared as text below to pick the vocabularies that
    // must not meet. Renaming one in a single place would silently drop it from that check.
    const char* name;
    std::vector<std::int64_t> values;
};

// The values that occur more than once.
std::vector<std::int64_t> Repeated(std::vector<std::int64_t> values) {
    // Sorting puts equal values side by side, so comparing neighbours is enough; the parameter is
    // a copy, so the caller's order survives. {5, 3, 5, 5} becomes {3, 5, 5, 5} and gives {5},
    // since the test on back() keeps a third copy from being reported again. An empty list never
    // enters the loop.
    std::sort(values.begin(), values.end());
    std::vector<std::int64_t> repeated;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] == values[i - 1] && (repeated.empty() || repeated.back() != values[i]))
            repeated.push_back(values[i]);
    return repeated;
}

// Flattens the spans into single ids, so that two overlapping spans show up as repeated values and
// need no check of their own.
std::vector<std::int64_t> AllSteps() {
    // Every named step lies in the span of its edit, so walking the spans
    // covers the names; the spans themselves must not overlap.
    std::vector<std::int64_t> steps;
    // Both ends belong to a span: one from 10 to 13 adds four steps. A span that starts on the id
    // where another ends therefore repeats that id.
    for (const auto& span : GE::Steps::kAllSpans)
        for (auto step = span.first; step <= span.last; ++step) steps.push_back(step);
    return steps;
}

// Gathers the lists that the first two tests compare. The Tuvex and WSP ids are written out by
// hand, so a new constant is checked once it is added here; the guided commands and steps come
// from their tables and follow those by themselves.
std::vector<Vocabulary> Vocabularies() {
    using namespace WSP;
    std::vector<Vocabulary> all;
    all.push_back({"Tuvex", {Tuvex::kCmdUndo,    Tuvex::kCmdRedo,         Tuvex::kCmdCut,         Tuvex::kCmdCopy,
                             Tuvex::kCmdPaste,   Tuvex::kCmdClear,        Tuvex::kCmdSelectAll,   Tuvex::kCmdNew,
                             Tuvex::kCmdOpen,    Tuvex::kCmdSave,         Tuvex::kCmdSaveAs,      Tuvex::kCmdClose,
                             Tuvex::kCmdQuit,    Tuvex::kCmdHelp,         Tuvex::kCmdPlay,        Tuvex::kCmdZoomIn,
                             Tuvex::kCmdZoomOut, Tuvex::kCmdStepBack,     Tuvex::kCmdStepForward, Tuvex::kCmdGoToStart,
                             Tuvex::kCmdGoToEnd, Tuvex::kCmdPreviousEdit, Tuvex::kCmdNextEdit,    Tuvex::kCmdSplit}});
    // Listing a constant twice here fails the test just as two constants with one value would.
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
    // Kept in a variable first because the playback settings are appended to it in loops before it
    // joins the others.
    Vocabulary shared{"WCV",
                      {WCV::kCmdTransportStepBack, WCV::kCmdTransportStepForward, WCV::kCmdFullScreen, WCV::kCmdMute,
                       WCV::kCmdFastForward, WCV::kCmdRewind, WCV::kCmdFilterViewHelp, WCV::kCmdFilterViewHelpButton,
                       WCV::kCmdFilterViewMarkers, WCV::kCmdAddDiscMarker}};
    // The range includes its last id, so each value in it is taken, whether or not a constant
    // names it.
    for (auto id = WCV::kCmdPlaybackSettingsFirst; id <= WCV::kCmdPlaybackSettingsLast; ++id)
        shared.values.push_back(id);
    // These extras are appended after the range, so an extra that also falls inside the range is
    // reported as a repeat.
    for (auto id : WCV::kCmdPlaybackSettingsExtra) shared.values.push_back(id);
    all.push_back(shared);
    Vocabulary guided{"GE commands", {}};
    // Read from the workflow table, so two guided edits sharing one command id are caught without
    // a list to maintain here.
    for (const auto& entry : GE::GetGEWorkflowTable()) guided.values.push_back(entry.commandID);
    all.push_back(guided);
    all.push_back({"GE steps", AllSteps()});
    return all;
}

TEST(CommandVocabulary, EachVocabularyNamesEveryValueOnce) {
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // offending values beside the vocabulary's name.
    for (const auto& vocabulary : Vocabularies())
        EXPECT_EQ(Repeated(vocabulary.values), std::vector<std::int64_t>()) << vocabulary.name;
}

// Ids a workspace library and the platform would both answer must not meet.
TEST(CommandVocabulary, WorkspaceIdsAvoidThePlatformsAndTheSharedViews) {
    const auto all = Vocabularies();
    std::vector<std::int64_t> commands;
    // The guided-edit lists stay out of this merge. A guided edit's first step has the same value
    // as its command, as the next test checks, so merging those two lists would report repeats
    // that are intended. The names are wrapped in std::string because comparing two char pointers
    // would compare addresses.
    for (const auto& vocabulary : all)
        if (std::string(vocabulary.name) == "Tuvex" || std::string(vocabulary.name) == "WSP" ||
            std::string(vocabulary.name) == "WCV")
            commands.insert(commands.end(), vocabulary.values.begin(), vocabulary.values.end());
    // The three lists are joined before the check, so an id shared by two of them shows up even
    // though each list is free of repeats.
    EXPECT_EQ(Repeated(commands), std::vector<std::int64_t>());
}

// Checks a sample of edits, not the whole table: the span has to open on the command's own value
// and close on the Done step, because walking the spans relies on both ends.
TEST(GuidedEditSteps, EditsStartAtTheirCommandAndEndAtDone) {
    namespace S = GE::Steps;
    const struct {
        std::int32_t command;
        S::StepSpan span;
        S::StepID done;
    } kCases[] = {
        {GE::kCmdGEAddTransition, S::AddTransition::kSpan, S::AddTransition::kDone},
        {GE::kCmdGEGettingStarted, S::GettingStarted::kSpan, S::GettingStarted::kDone},
        {GE::kCmdGEMTFreezeFrame, S::MTFreezeFrame::kSpan, S::MTFreezeFrame::kDone},
        {GE::kCmdGEGlassPan, S::GlassPan::kSpan, S::GlassPan::kDone},
        {GE::kCmdGETimelapse, S::Timelapse::kSpan, S::Timelapse::kDone},
    };
    for (const auto& c : kCases) {
        // The command is a signed 32-bit number, so it is converted to the step type before the
        // two are compared.
        EXPECT_EQ(c.span.first, S::StepID(c.command));
        EXPECT_EQ(c.span.last, c.done);
    }
    // These two literals pin the numbering itself. The checks above would still pass if a command
    // and its span moved together, but these would not.
    EXPECT_EQ(S::MTFreezeFrame::kDone, 1759u);
    EXPECT_EQ(S::AddTitle::kOpenTitlePanel, 1253u);
}

TEST(GuidedEditSteps, IsStepOfKeepsToTheEditsOwnIds) {
    namespace S = GE::Steps;
    // The rows cover both ends of a span, which count as inside, steps of other edits, and 0,
    // which belongs to no edit here.
    const struct {
        S::StepSpan edit;
        S::StepID step;
        bool expected;
    } kCases[] = {
        {S::MTFreezeFrame::kSpan, S::MTFreezeFrame::kWelcome, true},
        {S::MTFreezeFrame::kSpan, S::MTFreezeFrame::kDone, true},
        {S::MTFreezeFrame::kSpan, S::SocialPostable::kWelcome, false},
        {S::MTFreezeFrame::kSpan, S::AdjustmentLayer::kDone, false},
        // The name after the glass-pan edit's Done is no step of it.
        {S::GlassPan::kSpan, S::GlassPan::kDragDropEffects, false},
        {S::AddMedia::kSpan, S::AddMedia::kHighlightAddMediaButton, true},
        {S::AddMedia::kSpan, 0, false},
    };
    // The failing step's number is printed, because the expected and actual values are just true
    // or false.
    for (const auto& c : kCases) EXPECT_EQ(S::IsStepOf(c.edit, c.step), c.expected) << c.step;
}

}  // namespace
