// The bounce-back guided edit on the guided-edit bench: the clip step and its
// selection test, the user's timeline work, the jumps over the dialog steps,
// the hand-over to Export & Share, the media test and the listener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "ClipSelectionTable.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/GEBounceBack.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace BounceSteps = GE::Steps::BounceBack;
using BounceSelection = std::vector<std::string>;

constexpr const char* kBounceLine = "V1: A[0,4) B[4,8)^1\nA1: a[0,4) b[4,8)^1";

void BounceNext(GuidedEditBench& b) { b.ClickNext(); }
void BounceBack(GuidedEditBench& b) { b.ClickBack(); }

// The clip of 'Video 1' at the time, selected as a click on it does.
void BounceSelectAt(GuidedEditBench& b, double seconds) {
    const auto sequence = Dravo::GetActiveSequence();
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    chosen->Add(b.Project().Track(BE::kMediaType_Video, 0)->GetTrackItem(BE::kTrackItemType_Clip,
                                                                        BE::Testing::Seconds(seconds)));
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    b.Settle();
}

// The edit brought to a step by the user's own work from the start in Expert.
void BounceTo(GuidedEditBench& b, std::uint32_t step) {
    ASSERT_TRUE(b.PickCard(GE::kCmdGEBounceBack));
    const auto at = [&](std::uint32_t s) { return b.State().step == s || b.State().step == step; };
    if (at(BounceSteps::kIntroduction)) b.ClickNext();
    if (b.State().step == step) return;
    b.SelectClips({"B"});
    if (at(BounceSteps::kDeleteAudio)) b.DeleteAudio("b");
    if (b.State().step == step) return;
    b.ClickNext();
    if (b.State().step == step) return;
    b.ClickNext();
    if (b.State().step == step) return;
    b.ClickNext();
    if (b.State().step == step) return;
    b.ClickControl(WSP::kTimelineViewID, "Time Stretch");
    if (b.State().step == step) return;
    b.SelectClips({"B"});
    b.TimeStretchSelection(2.0, false);
    if (b.State().step == step) return;
    b.CopySelection();
    if (b.State().step == step) return;
    b.MovePlayhead(6.0);
    b.PasteAtPlayhead();
    if (b.State().step == step) return;
    b.ClickControl(WSP::kTimelineViewID, "Time Stretch");
    if (b.State().step == step) return;
    BounceSelectAt(b, 7.0);
    b.TimeStretchSelection(2.0, true);
    if (b.State().step == step) return;
    b.ClickNext();
    if (b.State().step == step) return;
    b.ClickControl(WSP::kShareViewID, "Animated GIF");
    if (b.State().step == step) return;
    b.ClickControl(WSP::kShareViewID, "Save");
}

TEST(BounceBackGuidedEdit, MakesABounceBackClipAndExportsIt) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = kBounceLine});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const auto start = bench.State();
    bench.RunTable({
        {.action = "picks the card in Quick: Expert opens at the introduction",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEBounceBack); },
         .step = BounceSteps::kIntroduction,
         .heading = "Create Bounce Back Effect",
         .next = true,
         .back = false,
         .range = std::make_pair(1851, 1866)},
        {.action = "Next",
         .act = BounceNext,
         .step = BounceSteps::kSelectClip,
         .heading = "Choose a clip",
         .next = false,
         .back = true,
         .highlight = "Timeline: clips"},
        {.action = "playhead at 1 s, selects B: the playhead moves into B",
         .act =
             [](GuidedEditBench& b) {
                 b.MovePlayhead(1.0);
                 b.SelectClips({"B"});
             },
         .step = BounceSteps::kDeleteAudio,
         .heading = "Remove audio from the clip",
         .next = false,
         .back = true,
         .selection = BounceSelection{"V1:1"},
         .playhead = 4.0},
        {.action = "deletes B's audio",
         .act = [](GuidedEditBench& b) { b.DeleteAudio("b"); },
         .step = BounceSteps::kTrimLeft,
         .heading = "Choose the starting point",
         .next = true,
         .back = true,
         .undoName = "Delete",
         .userEdits = 1},
        {.action = "trims B's left edge, Next",
         .act =
             [](GuidedEditBench& b) {
                 b.TrimClipEdges("B", 1.0, 0.0);
                 b.ClickNext();
             },
         .step = BounceSteps::kTrimRight,
         .heading = "Choose the ending point",
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "trims B's right edge, Next",
         .act =
             [](GuidedEditBench& b) {
                 b.TrimClipEdges("B", 0.0, -1.0);
                 b.ClickNext();
             },
         .step = BounceSteps::kFitToScreen,
         .heading = "Fit to Timeline",
         .next = true,
         .back = true,
         .undoName = "Trim",
         .userEdits = 1,
         .arrowShown = true},
        {.action = "Next",
         .act = BounceNext,
         .step = BounceSteps::kTimeStretchFirst,
         .next = false,
         .back = true,
         .highlight = "Timeline: clips"},
        {.action = "opens Time Stretch",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Time Stretch"); },
         .step = BounceSteps::kChangeSpeed,
         .heading = "Change the speed of the clip",
         .next = true},
        {.action = "speed 200, OK",
         .act =
             [](GuidedEditBench& b) {
                 b.SelectClips({"B"});
                 b.TimeStretchSelection(2.0, false);
             },
         .step = BounceSteps::kCopyClip,
         .heading = "Copy the clip",
         .next = false,
         .undoName = "Time Stretch",
         .userEdits = 1},
        {.action = "copies B", .act = [](GuidedEditBench& b) { b.CopySelection(); }, .step = BounceSteps::kPasteClip},
        {.action = "pastes at B's end",
         .act =
             [](GuidedEditBench& b) {
                 b.MovePlayhead(b.Project().Item("B")->GetEnd().GetSeconds());
                 b.PasteAtPlayhead();
             },
         .step = BounceSteps::kTimeStretchSecond,
         .heading = "Open \"Time Stretch\"",
         .next = false,
         .undoName = "Paste",
         .userEdits = 1},
        {.action = "opens Time Stretch on the copy",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Time Stretch"); },
         .step = BounceSteps::kReverseSpeed,
         .heading = "Reverse the second clip"},
        {.action = "reverses the copy",
         .act =
             [](GuidedEditBench& b) {
                 BounceSelectAt(b, b.Project().Item("B")->GetEnd().GetSeconds() + 0.5);
                 b.TimeStretchSelection(2.0, true);
             },
         .step = BounceSteps::kExportToAnimated,
         .heading = "Preview & export",
         .next = true,
         .back = true,
         .undoName = "Time Stretch",
         .userEdits = 1,
         .arrowShown = true},
    });
    const auto exportStep = bench.State();
    EXPECT_EQ(exportStep.arrowDirection, static_cast<int>(GE::kArrowUp));
    EXPECT_EQ(exportStep.picture, "E_Publish.png");
    const auto made = exportStep.describe;
    EXPECT_NE(made, start.describe);
    bench.RunTable({
        {.action = "Next opens the share panel",
         .act = BounceNext,
         .step = BounceSteps::kOpenPublishPanel,
         .next = false,
         .back = true,
         .highlight = "Share: Animated GIF"},
        {.action = "picks the animated GIF",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Animated GIF"); },
         .step = BounceSteps::kStartExport,
         .heading = "Export as GIF",
         .next = false,
         .highlight = "Share: Save"},
        {.action = "Next does nothing here", .act = BounceNext, .step = BounceSteps::kStartExport},
        {.action = "Save",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kShareViewID, "Save"); },
         .step = BounceSteps::kDone,
         .heading = "You're done",
         .next = true,
         .back = true},
        {.action = "Next ends the guided edit", .act = BounceNext, .step = 0u, .overlay = false},
    });
    EXPECT_EQ(bench.State().describe, made);
    EXPECT_EQ(bench.State().undo.undoCount, 6u);
}

}  // namespace
