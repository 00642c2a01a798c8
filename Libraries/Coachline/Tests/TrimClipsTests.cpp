/*
 * Drives the trim guided edit on a scripted bench and checks the step, panel, highlight and undo
 * stack after the user's acts. One clip on 'Video 1' is trimmed at both ends, split twice and
 * relieved of its middle section. Table rows pair an act with the state expected after it, while
 * ToSplitStep repeats the first half for tests that begin at the split step. Other tests cover the
 * ways off that path: passing over the delete step, an emptied timeline, another workspace, a
 * missing timeline view and cancelling.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Quist/Quist.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace TrimSteps = GE::Steps::TrimClips;

// Six seconds leave room for the whole edit: the trims take it to [1,5), and the cuts at 2 and 4
// then both fall inside the clip.
constexpr const char* kOneLongClip = "V1: A[0,6)";

// PickCard's result is dropped here, so a table row notices a failed pick through its expected
// step.
void PickTrimCard(GuidedEditBench& b) { b.PickCard(GE::kCmdGETrimClips); }
void TrimNext(GuidedEditBench& b) { b.ClickNext(); }
void TrimBack(GuidedEditBench& b) { b.ClickBack(); }

// Compares with the total in the recording, not with what the last act added, so a test checks the
// count before and after the act it is interested in.
std::size_t UsageRecords(std::int32_t action) {
    std::size_t count = 0;
    for (auto recorded : Quist::Testing::GetRecordedActions()) count += recorded == action ? 1 : 0;
    return count;
}

// As far as the split step over one long clip, trimmed at both ends.
void ToSplitStep(GuidedEditBench& bench) {
    // The ASSERT_ macros return from the function they stand in, so this helper has to return
    // void, and a failure here ends the helper but not the calling test.
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETrimClips));
    bench.ClickNext();
    // A trim does not move the edit on by itself, so each one is followed by Next.
    bench.ClickControl(WSP::kTimelineViewID, "clip start");
    bench.ClickNext();
    bench.ClickControl(WSP::kTimelineViewID, "clip end");
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, TrimSteps::kHighlightSplitIcon);
}

// Trims wait for Next, but the second split and the delete move the step on by themselves. The
// five rows with userEdits are the five undo entries counted at the end.
TEST(TrimClipsGuidedEdit, TrimsBothEndsAndCutsAMiddleSectionOut) {
    GuidedEditBench bench({.sequence = kOneLongClip});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.RunTable({
        {.action = "picks the card",
         .act = PickTrimCard,
         .step = TrimSteps::kIntroduction,
         .heading = "Trimming Unwanted Frames",
         .next = true,
         .back = false,
         .range = std::make_pair(TrimSteps::kIntroduction, TrimSteps::kDone)},
        {.action = "Next",
         .act = TrimNext,
         .step = TrimSteps::kTrimFromBeginning,
         .heading = "Trim from the Beginning",
         .next = true,
         .back = true,
         .highlight = "Timeline: clip start"},
        {.action = "drags the clip's start a second later",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "clip start"); },
         .step = TrimSteps::kTrimFromBeginning,
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "Next",
         .act = TrimNext,
         .step = TrimSteps::kTrimFromEnd,
         .heading = "Trim from the End",
         .highlight = "Timeline: clip end"},
        {.action = "drags the clip's end a second earlier, Next",
         .act =
             [](GuidedEditBench& b) {
                 // The trim leaves the step where it is, and the Next in the same act brings the
                 // split step. The undo name is still "Trim", as moving between steps adds no
                 // entry.
                 b.ClickControl(WSP::kTimelineViewID, "clip end");
                 b.ClickNext();
             },
         .step = TrimSteps::kHighlightSplitIcon,
         .heading = "Trim from the Middle",
         .next = true,
         .back = true,
         .highlight = "Timeline: scissors",
         .undoName = "Trim",
         .userEdits = 1},
        {.action = "splits at 2 s",
         .act =
             [](GuidedEditBench& b) {
                 // The playhead goes first because the scissors cut where it stands. One cut turns
                 // [1,5) into [1,2) and [2,5), which is not yet a middle section, so the step
                 // stays.
                 b.SetPlayhead(2.0);
                 b.ClickControl(WSP::kTimelineViewID, "scissors");
             },
         .step = TrimSteps::kHighlightSplitIcon,
         .undoName = "Split Clip",
         .userEdits = 1},
        {.action = "splits at 4 s: the timeline reports the section",
         .act =
             [](GuidedEditBench& b) {
                 // The second cut makes [1,2), [2,4) and [4,5). Now there is a section between two
                 // cuts, and the delete step comes without Next.
                 b.SetPlayhead(4.0);
                 b.ClickControl(WSP::kTimelineViewID, "scissors");
             },
         .step = TrimSteps::kTrimFromMiddle,
         .heading = "Trim from the Middle",
         .next = true,
         .back = true,
         .highlight = "Timeline: section",
         .undoName = "Split Clip",
         .userEdits = 1},
        {.action = "deletes the section",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Delete"); },
         .step = TrimSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true,
         .undoName = "Delete and Close Gap",
         .userEdits = 1},
        {.action = "Next ends the guided edit",
         .act = TrimNext,
         .step = 0u,
         .undoName = "Delete and Close Gap",
         .overlay = false},
    });
    // Deleting [2,4) closes its gap of two seconds, so the last piece moves from [4,5) to [2,3).
    EXPECT_EQ(bench.State().describe, "V1: A[1,2) A[2,3)\n");
    // Two trims, two splits and one delete; the steps themselves must leave nothing on the undo
    // stack.
    EXPECT_EQ(bench.State().undo.undoCount, 5u);
}

// Next passes over the delete step and Back passes back over it.
TEST(TrimClipsGuidedEdit, TheDeleteStepIsReachedOnlyBySplitting) {
    GuidedEditBench bench({.sequence = kOneLongClip});
    ASSERT_TRUE(bench.IsReady());
    // No split has been made at this point, so there is no section to delete and Next goes
    // straight to the last step.
    ToSplitStep(bench);
    bench.RunTable({
        {.action = "Next at the split step",
         .act = TrimNext,
         .step = TrimSteps::kDone,
         .heading = "You're Done!"},
        {.action = "Back",
         .act = TrimBack,
         .step = TrimSteps::kHighlightSplitIcon,
         .heading = "Trim from the Middle",
         .highlight = "Timeline: scissors"},
    });
    // The step number looks the same whether or not the delete step was visited on the way back;
    // the view's log shows that it was.
    EXPECT_TRUE(GEW::Testing::ViewLogHas("Timeline.ProcessCoachMarksState(1355, back)"));
}

// Next on an emptied timeline runs the add-media edit as a child. Once a clip is in, the trim edit
// resumes at its introduction, not at the step it left, and this time the introduction offers
// Back.
TEST(TrimClipsGuidedEdit, AnEmptiedTimelineStartsTheEditOver) {
    GuidedEditBench bench({.sequence = kOneLongClip});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETrimClips));
    bench.ClickNext();
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, TrimSteps::kTrimFromEnd);
    ASSERT_TRUE(bench.RemoveAllClips());
    // The card pick made this one record. The second, checked at the end, comes from starting
    // over.
    ASSERT_EQ(UsageRecords(GE::UsageActions::kTrimClips), 1u);
    bench.RunTable({
        {.action = "Next with nothing left",
         .act = TrimNext,
         .step = GE::Steps::AddMedia::kHighlightAddMediaButton,
         .back = false,
         .range = std::make_pair(3000, 3008)},
        {.action = "brings a clip in through the child",
         .act =
             [](GuidedEditBench& b) {
                 b.ClickTitleBarButton(WSP::kCmdAddMedia);
                 b.ClickControl(WSP::kAddMediaViewID, "Files and folders");
                 b.ClickControl(WSP::kAddMediaViewID, "Import");
                 b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
             },
         .step = TrimSteps::kIntroduction,
         .heading = "Trimming Unwanted Frames",
         .back = true,
         .undoName = "Insert",
         .userEdits = 1},
    });
    EXPECT_EQ(UsageRecords(GE::UsageActions::kTrimClips), 2u);
}

TEST(TrimClipsGuidedEdit, OutsideExpertTheStepsShowAndTellNoView) {
    GuidedEditBench bench({.sequence = kOneLongClip});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
    ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGETrimClips));
    bench.Settle();
    // Cleared after settling, so that whatever the start itself logged does not count against the
    // steps.
    GEW::Testing::ViewLog().clear();
    // The delete step is missing from the list because no split is made, and Next passes over it.
    for (std::uint32_t step :
         {TrimSteps::kTrimFromBeginning, TrimSteps::kTrimFromEnd, TrimSteps::kHighlightSplitIcon, TrimSteps::kDone}) {
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, step);
    }
    EXPECT_TRUE(GEW::Testing::ViewLog().empty());
}

TEST(TrimClipsGuidedEdit, SwitchViewStepStaysWithoutATimeline) {
    // Expert is already open but has no timeline view, so the edit stops at its welcome step
    // instead of passing on to the introduction.
    GuidedEditBench bench({.expert = true, .expertAudioMode = true, .missingViews = {WSP::kTimelineViewID}});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGETrimClips));
    ASSERT_EQ(bench.State().step, TrimSteps::kWelcome);
    EXPECT_FALSE(bench.State().back);
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, TrimSteps::kWelcome);
}

TEST(TrimClipsGuidedEdit, CancelAtTheDeleteStepKeepsTheUsersEdits) {
    GuidedEditBench bench({.sequence = kOneLongClip});
    ASSERT_TRUE(bench.IsReady());
    ToSplitStep(bench);
    // After the trims the clip is [1,5), so both cuts land inside it and the second brings the
    // delete step.
    for (double at : {2.0, 4.0}) {
        bench.SetPlayhead(at);
        bench.ClickControl(WSP::kTimelineViewID, "scissors");
    }
    // Holds two trims and two splits with the section still in place, which is what must survive
    // the close.
    const auto before = bench.State();
    ASSERT_EQ(before.step, TrimSteps::kTrimFromMiddle);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
    EXPECT_EQ(after.undo.undoName, before.undo.undoName);
}

TEST(TrimClipsGuidedEdit, SnapshotOfTheSplitStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // getenv gives null for an unset variable, and the picture then goes to the test's temporary
    // folder.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.sequence = kOneLongClip});
    ASSERT_TRUE(bench.IsReady());
    ToSplitStep(bench);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1354.png").string()));
    // The scissors lit, the clip's edges not, the information window over the desktop.
    EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kTimelineViewID, "scissors")),
              GEW::Testing::kScriptedHighlight);
    // This control was the highlight one step earlier, so its plain colour shows that the old
    // highlight was taken away.
    EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kTimelineViewID, "clip end")),
              GEW::Testing::kScriptedControl);
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace
