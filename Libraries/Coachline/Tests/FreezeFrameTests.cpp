// The freeze-frame guided edit on the guided-edit bench: the plan end to end
// in Expert and in Quick with the split, the skips of the split step, the
// real title tool panels at the background steps, the drop reports, the
// title test of the last step, cancel and a snapshot of the background step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/Launchers.h"
#include "Tuvex/ActiveView.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace FreezeSteps = GE::Steps::MTFreezeFrame;

// One clip, A, on V1 from 0 to 8 s. The tests put the playhead at 3 s, which falls inside the
// clip, so the split has material on both sides: 0 to 3 and 3 to 8.
constexpr const char* kFreezeLine = "V1: A[0,8)";
// Two texts for the same last step. This one is expected while the motion title is selected; the
// longer one below is expected when a plain clip is selected instead, and Back is then off. The
// Quick test switches between the two by changing the storyboard selection.
constexpr const char* kFreezeDone = "Click the Play button to see the results.";
constexpr const char* kFreezeDoneOther =
    "Click the Play button to see the results.\n\n\n\nSelect the title to go back and edit.";

// The common start for these tests. The Quick cases use it too: they begin in Expert and change
// the workspace once the edit is running.
GuidedEditBench::Options FreezeExpert() { return {.sequence = kFreezeLine, .expert = true}; }

// Named so that table rows can pass the click directly as their act instead of repeating a lambda.
void FreezeNext(GuidedEditBench& b) { b.ClickNext(); }
void FreezeBack(GuidedEditBench& b) { b.ClickBack(); }

// The edit brought to a step by the user's own work from wherever it is.
void FreezeTo(GuidedEditBench& b, std::uint32_t step) {
    // Step 0 means that no edit is running, so the card is picked first; otherwise the walk goes
    // on from the current step. The ASSERT leaves just this helper, not the calling test, which is
    // why callers check the step again afterwards.
    if (b.State().step == 0) { ASSERT_TRUE(b.PickCard(GE::kCmdGEMTFreezeFrame)); }
    // Twelve turns are enough for the whole plan and keep a step that refuses to move from looping
    // forever. When the turns run out the helper returns without a failure of its own.
    for (int turn = 0; turn < 12; ++turn) {
        const auto at = b.State().step;
        // Besides the wanted step, a step outside the plan's range ends the walk: 0 once the edit
        // has ended, or a step of a child edit, for which the switch below has no moves.
        if (at == step || at < FreezeSteps::kIntroduction || at > FreezeSteps::kDone) return;
        switch (at) {
            case FreezeSteps::kHighlightCTI:
                // The playhead has to stand inside the clip before Next, since a later split or
                // title drop happens where it stands. In Expert this Next goes straight to the
                // title button; in Quick it goes to the split step.
                b.MovePlayhead(3.0);
                b.SetPlayhead(3.0);
                b.ClickNext();
                break;
            // Reached when the split step is not passed over, as in Quick. The split itself moves
            // the edit on; on a first visit Next is off here.
            case FreezeSteps::kHighlightSplitIcon: b.ClickControl(WSP::kTimelineViewID, "scissors"); break;
            case FreezeSteps::kHighlightTitleButton: b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); break;
            // Here the drop is what moves the edit, because Next is off while the title panel
            // waits for a template. This is also the one change to the sequence that the walk
            // makes in Expert, so later tests count one undo entry.
            case FreezeSteps::kOpenTitlePanel: b.DropMotionTitle(); break;
            // Next is off at this step as well, so the walk goes on through a click on the
            // highlighted background area.
            case FreezeSteps::kDragDropTitle:
                b.ClickControl(WSP::kRichTitleMainViewID, "background area");
                break;
            // Picking the background takes the arrow away but leaves the step where it is, so Next
            // must follow.
            case FreezeSteps::kSelectFreezeFrame:
                b.PickBackground("Freeze Frame");
                b.ClickNext();
                break;
            // The title is selected before Next so that the last step opens with the text for a
            // selected title. Selecting alone does not move the step.
            case FreezeSteps::kCustomizeText:
                b.SelectMotionTitle();
                b.ClickNext();
                break;
            default: b.ClickNext(); break;
        }
    }
}

// The whole plan in Expert, where the split step never shows and the dropped title is the single
// undoable edit. The table is run in parts so that panels, arrow and picture can be checked
// between rows.
TEST(FreezeFrameGuidedEdit, FreezesAFrameBehindAMotionTitleInExpert) {
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Read before the card is picked, as the baseline for the sequence description and the undo
    // count compared at the end.
    const auto start = bench.State();
    // Set up before the first row so that its count covers messages sent at any step of the plan,
    // not just at the last one.
    qelcore::testing::MessageCatcher closes(WSP::kStation_Workspace);
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEMTFreezeFrame); },
         .step = FreezeSteps::kIntroduction,
         .heading = "Create a freeze frame with a motion title",
         .next = true,
         .back = false,
         .range = std::make_pair(FreezeSteps::kIntroduction, FreezeSteps::kDone)},
        {.action = "Next",
         .act = FreezeNext,
         .step = FreezeSteps::kHighlightCTI,
         .heading = "Choose the starting point",
         .next = true,
         .back = true},
        {.action = "playhead to 3 s, Next: the split step is passed over",
         .act =
             [](GuidedEditBench& b) {
                 // The same move in Quick lands on the split step. In Expert nothing is cut, so
                 // the rows up to the drop leave the undo count as it was.
                 b.MovePlayhead(3.0);
                 b.ClickNext();
             },
         .step = FreezeSteps::kHighlightTitleButton,
         .heading = "Add a motion title",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Titles & Text",
         .playhead = 3.0},
        {.action = "opens Titles & Text",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); },
         .step = FreezeSteps::kOpenTitlePanel,
         .heading = "Add a motion title",
         .next = false,
         .back = true,
         .description = "Choose a template and drag and drop it at the Playhead position on your timeline."},
        {.action = "drops a template at the playhead (reported 1)",
         .act = [](GuidedEditBench& b) { b.DropMotionTitle(); },
         .step = FreezeSteps::kDragDropTitle,
         .heading = "Change the background",
         .next = false,
         .back = false,
         .highlight = "RichTitleMainView: background area",
         .userEdits = 1},
        {.action = "clicks the highlighted area",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kRichTitleMainViewID, "background area"); },
         .step = FreezeSteps::kSelectFreezeFrame,
         .heading = "Change the background",
         .next = false,
         .back = true,
         .description = "Click the drop-down menu and select \"Freeze Frame\" from the list.",
         .arrowShown = true},
    });
    // Both tool panels are hosted by the title editor.
    EXPECT_EQ(bench.TitlerPanelViews().size(), 2u);
    // Read before "Freeze Frame" is picked, because the arrow belongs to the unpicked state: the
    // next row expects it to be gone while the step stays the same.
    const auto atBackground = bench.State();
    EXPECT_EQ(atBackground.arrowDirection, static_cast<int>(GE::kArrowRight));
    EXPECT_EQ(atBackground.picture, "E_Freeze.png");
    bench.RunTable({
        {.action = "picks \"Freeze Frame\"",
         .act = [](GuidedEditBench& b) { EXPECT_TRUE(b.PickBackground("Freeze Frame")); },
         .step = FreezeSteps::kSelectFreezeFrame,
         .next = true,
         .arrowShown = false},
        {.action = "Next",
         .act = FreezeNext,
         .step = FreezeSteps::kCustomizeText,
         .heading = "Customize the text",
         .next = true,
         .back = true},
        {.action = "types the text and selects the title",
         .act = [](GuidedEditBench& b) { b.SelectMotionTitle(); },
         .step = FreezeSteps::kCustomizeText},
        {.action = "Next",
         .act = FreezeNext,
         .step = FreezeSteps::kDone,
         .heading = "You're done",
         .next = true,
         .back = true,
         .description = kFreezeDone},
    });
    // Exactly one close request for the clip options over the whole walk. The count is taken at
    // the last step, before the Next that ends the edit.
    EXPECT_EQ(closes.Count<Tesk::CloseClipOptionsHandlerMessage>(), 1u);
    EXPECT_EQ(bench.State().picture, "E_Done.png");
    // The state at the last step, with the title in place. It must differ from the start, and
    // ending the edit must leave it unchanged.
    const auto made = bench.State();
    EXPECT_NE(made.describe, start.describe);
    bench.RunTable({{.action = "Next ends the edit", .act = FreezeNext, .step = 0u, .overlay = false}});
    EXPECT_EQ(bench.State().describe, made.describe);
    // One more entry than at the start: the dropped title. Choosing the background, selecting the
    // title and ending the edit add none of their own.
    EXPECT_EQ(bench.State().undo.undoCount, start.undo.undoCount + 1);
}

// Writes a picture for people to look at and checks by geometry what the picture should show: the
// arrow beside the selector, and the panel painted.
TEST(FreezeFrameGuidedEdit, SnapshotOfTheBackgroundStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // With the variable unset the picture goes to the test's temporary folder, so the test runs
    // without any setup.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    FreezeTo(bench, FreezeSteps::kSelectFreezeFrame);
    const auto state = bench.State();
    // FreezeTo can return early without stopping this test, so the step is asserted before
    // anything is measured.
    ASSERT_EQ(state.step, FreezeSteps::kSelectFreezeFrame);
    ASSERT_TRUE(state.arrowShown);
    EXPECT_EQ(state.arrowDirection, static_cast<int>(GE::kArrowRight));
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1757.png").string()));
    // The arrow points right at the selector: its tip at the selector's left edge.
    auto* selector = bench.BackgroundSelector();
    ASSERT_NE(selector, nullptr);
    // The client rectangle is converted in place to screen coordinates. Without that it could not
    // be compared with the arrow window's bounds or used for the pixel lookup below.
    Tuvex::Rect rect = selector->ClientRect();
    selector->ClientToScreen(rect);
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()->GetBounds();
    // The arrow's right edge may reach at most two pixels past the selector's left edge. With the
    // selector at x = 400, an arrow ending at 402 passes and one ending at 403 fails.
    EXPECT_LE(arrow.x + arrow.width, rect.x + 2);
    // Together with the next check this keeps the selector's vertical middle within the arrow's
    // height. For a selector at y = 100 and 20 high, the arrow must span y = 110.
    EXPECT_GE(rect.y + rect.height / 2, arrow.y);
    EXPECT_LE(rect.y + rect.height / 2, arrow.y + arrow.height);
    // The panel paints over the title editor's ground.
    EXPECT_NE(bench.Editor().PixelAt({rect.x + rect.width / 2, rect.y + rect.height / 2}), GEW::Testing::kScriptedGround);
}

// The same plan with Quick opened part of the way through. It covers what Expert does not show:
// the split step, going back to it, and a last step whose text and Back button follow the
// storyboard selection.
TEST(FreezeFrameGuidedEdit, SplitsInQuickAndFollowsTheStoryboardSelection) {
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const auto start = bench.State();
    // The workspace is changed at the playhead step because the Next from there decides whether
    // the split step shows. A change made after that Next would come too late to reach it going
    // forward.
    FreezeTo(bench, FreezeSteps::kHighlightCTI);
    ASSERT_EQ(bench.State().step, FreezeSteps::kHighlightCTI);
    // No user command gives another workspace during the edit: the manager opens Quick.
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    bench.Settle();
    ASSERT_EQ(bench.State().workspace, WSP::kBriskRoomID);
    // The split step comes up twice with different buttons. Before the split Next is off, as the
    // user has to cut first; after Back the cut is already there, so Next is on and leads to the
    // title button again without a second split.
    bench.RunTable({
        {.action = "playhead to 3 s, Next: the split step shows",
         .act =
             [](GuidedEditBench& b) {
                 b.MovePlayhead(3.0);
                 b.SetPlayhead(3.0);
                 b.ClickNext();
             },
         .step = FreezeSteps::kHighlightSplitIcon,
         .heading = "Split the video",
         .next = false,
         .back = true},
        {.action = "splits at the playhead, reported",
         .act = [](GuidedEditBench& b) { EXPECT_TRUE(b.SplitAtPlayhead()); b.Settle(); },
         .step = FreezeSteps::kHighlightTitleButton,
         .userEdits = 1},
        {.action = "Back shows the split step again",
         .act = FreezeBack,
         .step = FreezeSteps::kHighlightSplitIcon,
         .next = true,
         .back = true},
        {.action = "Next", .act = FreezeNext, .step = FreezeSteps::kHighlightTitleButton},
        {.action = "opens Titles & Text",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); },
         .step = FreezeSteps::kOpenTitlePanel},
        {.action = "drops a template on the storyboard's video row",
         .act = [](GuidedEditBench& b) { b.DropMotionTitle(); },
         .step = FreezeSteps::kDragDropTitle,
         .userEdits = 1},
        {.action = "clicks the highlighted area",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kRichTitleMainViewID, "background area"); },
         .step = FreezeSteps::kSelectFreezeFrame},
        {.action = "picks \"Freeze Frame\", Next",
         .act =
             [](GuidedEditBench& b) {
                 // Both actions share a row because picking the background does not move the step;
                 // the row checks the step reached by the Next.
                 EXPECT_TRUE(b.PickBackground("Freeze Frame"));
                 b.ClickNext();
             },
         .step = FreezeSteps::kCustomizeText},
        {.action = "selects the title on the storyboard, Next",
         .act =
             [](GuidedEditBench& b) {
                 b.SelectMotionTitleOnStoryboard();
                 b.ClickNext();
             },
         .step = FreezeSteps::kDone,
         .back = true,
         .description = kFreezeDone},
        {.action = "selects a plain clip on the storyboard",
         .act = [](GuidedEditBench& b) { b.SelectMotionTitleOnStoryboard({"A"}, false); },
         .step = FreezeSteps::kDone,
         .heading = "You're done",
         .back = false,
         .description = kFreezeDoneOther},
        {.action = "selects the title again",
         .act = [](GuidedEditBench& b) { b.SelectMotionTitleOnStoryboard(); },
         .step = FreezeSteps::kDone,
         .back = true,
         .description = kFreezeDone},
    });
    // Two entries here against one in Expert: the split and the dropped title. Back, the
    // background choice and the selection changes add nothing.
    const auto made = bench.State();
    EXPECT_EQ(made.undo.undoCount, start.undo.undoCount + 2);
    bench.RunTable({{.action = "Next ends the edit", .act = FreezeNext, .step = 0u}});
    EXPECT_EQ(bench.State().describe, made.describe);
}

// Covers where the edit begins and when the split step shows. Each block builds a bench of its
// own, so a workspace, a missing view or a child edit from one case does not reach the next.
TEST(FreezeFrameGuidedEdit, FirstStepAndTheSplitSkips) {
    {
        SCOPED_TRACE("Expert in audio mode: the switch-view step, Next only with a timeline");
        // In audio mode the edit starts one step earlier, at the switch-view step, and its range
        // starts there too rather than at the introduction.
        GuidedEditBench bench({.sequence = kFreezeLine, .expert = true, .expertAudioMode = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        bench.RunTable({
            {.action = "picks the card",
             .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEMTFreezeFrame); },
             .step = FreezeSteps::kWelcome,
             .heading = "Switch to classic view",
             .next = true,
             .back = false,
             .range = std::make_pair(FreezeSteps::kWelcome, FreezeSteps::kDone)},
            {.action = "Next", .act = FreezeNext, .step = FreezeSteps::kIntroduction},
        });
    }
    {
        SCOPED_TRACE("no timeline view: Next at the switch-view step does nothing");
        // The same start with the timeline view taken out. Next then has no timeline to switch to,
        // and the edit must stay at the switch-view step rather than go on.
        GuidedEditBench bench(
            {.sequence = kFreezeLine, .expert = true, .expertAudioMode = true, .missingViews = {WSP::kTimelineViewID}});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEMTFreezeFrame));
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, FreezeSteps::kWelcome);
    }
    {
        SCOPED_TRACE("no workspace");
        // Started through the editor and not by picking the card, after a switch to a room that is
        // neither Expert nor Quick. The checks show that the edit begins at the introduction all
        // the same and does not open the Expert room.
        GuidedEditBench bench({.sequence = kFreezeLine});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEMTFreezeFrame));
        bench.Settle();
        auto state = bench.State();
        EXPECT_EQ(state.step, FreezeSteps::kIntroduction);
        EXPECT_EQ(std::make_pair(state.rangeFirst, state.rangeLast),
                  (std::pair<int, int>(FreezeSteps::kIntroduction, FreezeSteps::kDone)));
        EXPECT_NE(state.workspace, WSP::kMasterRoomID);
        // The step-done report goes from the introduction to the playhead step, and the Next goes
        // on to the split step. Passing over the split therefore belongs to Expert and does not
        // happen when there is no workspace.
        bench.Post(GE::GEStepDoneMessage());
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, FreezeSteps::kHighlightSplitIcon);
        // At the text step Next has nothing to leave: the step stays.
        for (int i = 0; i < 5; ++i) bench.Post(GE::GEStepDoneMessage());
        // The five reports go from the split step over the title button, the open panel, the drop
        // and the background choice to the text step. No title was ever dropped, which is the
        // difference from FreezeTo, where the same Next reaches the last step.
        ASSERT_EQ(bench.State().step, FreezeSteps::kCustomizeText);
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, FreezeSteps::kCustomizeText);
    }
    {
        SCOPED_TRACE("an Expert sequence without video: the child first, then Back");
        // The sequence has audio but no video, so the edit cannot use it as it is. Picking the
        // card lands in the Add Media child instead of at the introduction.
        GuidedEditBench bench({.sequence = "A1: a[0,8)", .expert = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEMTFreezeFrame));
        ASSERT_EQ(bench.State().step, GE::Steps::AddMedia::kHighlightAddMediaButton);
        // These four actions carry the child through to its end; the drag onto Video 1 gives the
        // sequence its video and returns control to the freeze-frame edit.
        bench.ClickTitleBarButton(WSP::kCmdAddMedia);
        bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
        bench.ClickControl(WSP::kAddMediaViewID, "Import");
        bench.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
        const auto state = bench.State();
        EXPECT_EQ(state.step, FreezeSteps::kIntroduction);
        EXPECT_EQ(state.heading, "Create a freeze frame with a motion title");
        // Back is on at the introduction here, unlike a start with video already in place, where
        // the introduction is the first step shown.
        EXPECT_TRUE(state.back);
    }
}

// Checks where one click on Back lands and which buttons show there. The sequence and the undo
// count must stay as they were: Back moves through the steps and does not undo the user's edits.
TEST(FreezeFrameGuidedEdit, BackMoves) {
    // A row gives the step where Back is clicked, the step it must land on, and the state of Next
    // and Back there. The last row shows that the drop step changes on a return: Next is on, since
    // the title is already dropped, while on the first visit it was off.
    const struct {
        const char* what;
        bool quick;
        std::uint32_t from;
        std::uint32_t lands;
        bool next;
        bool back;
    } cases[] = {
        {"Back at the title button in Expert", false, FreezeSteps::kHighlightTitleButton, FreezeSteps::kHighlightCTI,
         true, true},
        {"Back at the title button in Quick", true, FreezeSteps::kHighlightTitleButton,
         FreezeSteps::kHighlightSplitIcon, true, true},
        {"Back at the freeze-frame step", false, FreezeSteps::kSelectFreezeFrame, FreezeSteps::kDragDropTitle, true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GuidedEditBench bench(FreezeExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        // As in the Quick test, the switch is made at the playhead step. The second FreezeTo picks
        // up from there and clicks the scissors on its way to the title button.
        if (c.quick) {
            FreezeTo(bench, FreezeSteps::kHighlightCTI);
            WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
            bench.Settle();
        }
        FreezeTo(bench, c.from);
        ASSERT_EQ(bench.State().step, c.from);
        // The log is shared by the whole process and already holds the calls of the walk. It is
        // cleared here so that the checks below see what the click on Back caused.
        GEW::Testing::ViewLog().clear();
        const auto before = bench.State();
        bench.ClickBack();
        const auto after = bench.State();
        EXPECT_EQ(after.step, c.lands) << GEW::Testing::Print(after);
        EXPECT_EQ(after.next, c.next);
        EXPECT_EQ(after.back, c.back);
        EXPECT_EQ(after.describe, before.describe);
        EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
        // Clip options is told about the step being left in both workspaces. The timeline is told
        // in Expert but not in Quick, which the comparison with !c.quick states in one line.
        if (c.from == FreezeSteps::kHighlightTitleButton) {
            EXPECT_TRUE(GEW::Testing::ViewLogHas("ClipOptions.ProcessCoachMarksState(1754, back)"));
            EXPECT_EQ(GEW::Testing::ViewLogHas("Timeline.ProcessCoachMarksState(1754, back)"), !c.quick);
        }
    }
}

// Drop reports are posted as bare messages, with no real drop behind them, to show which step
// listens to them and which values count.
TEST(FreezeFrameGuidedEdit, DropReportsMoveOnlyTheDropStep) {
    {
        GuidedEditBench bench(FreezeExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        // The steps must stand in plan order, because one bench is walked forward through all of
        // them and FreezeTo does not go back.
        for (const std::uint32_t step : {FreezeSteps::kIntroduction, FreezeSteps::kHighlightCTI,
                                         FreezeSteps::kHighlightTitleButton, FreezeSteps::kOpenTitlePanel}) {
            SCOPED_TRACE(step);
            FreezeTo(bench, step);
            ASSERT_EQ(bench.State().step, step);
            // Zero is a drop that failed, so it moves nothing, not even at the step waiting for a
            // drop. The info panel messages that follow must be ignored whatever they carry, from
            // 0 to the largest 32-bit value.
            bench.Post(GE::GEDragNDropDoneMessage(0));
            for (const std::uint32_t state : {0u, 1u, 13219u, 0x516D547Au, 0xFFFFFFFFu})
                bench.Post(GE::GEUpdateInfoPanelMessage(state));
            EXPECT_EQ(bench.State().step, step);
            // Left out at the open panel, where a value other than zero would move the edit on.
            // That case is checked below.
            if (step != FreezeSteps::kOpenTitlePanel) {
                for (const std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) bench.Post(GE::GEDragNDropDoneMessage(value));
                EXPECT_EQ(bench.State().step, step);
            }
        }
    }
    // Each value gets a fresh bench, since the first accepted report already leaves the step. The
    // three values 1, 2 and the 32-bit maximum must act alike.
    for (const std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(value);
        GuidedEditBench bench(FreezeExpert());
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        FreezeTo(bench, FreezeSteps::kOpenTitlePanel);
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, FreezeSteps::kDragDropTitle);
        // The step moved on the message alone: nothing was dropped, so there is nothing to undo.
        EXPECT_EQ(bench.State().undo.undoCount, 0u);
    }
}

// The last step asks for the selected title, and here the sequence is gone when it does. The edit
// must still get there and must still be able to close.
TEST(FreezeFrameGuidedEdit, NoActiveSequenceAtTheLastStep) {
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    FreezeTo(bench, FreezeSteps::kCustomizeText);
    ASSERT_EQ(bench.State().step, FreezeSteps::kCustomizeText);
    // Created after the walk, so the counts start at zero just before the active sequence is taken
    // away.
    qelcore::testing::ContractRecorder contracts;
    Dravo::SetActiveSequence({});
    bench.ClickNext();
    // Next reports one contract and goes on to the last step regardless. The same count after
    // Close shows that cancelling adds no second report.
    EXPECT_EQ(contracts.Count(), 1u);
    EXPECT_EQ(bench.State().step, FreezeSteps::kDone);
    bench.Close(true);
    EXPECT_EQ(bench.State().step, 0u);
    EXPECT_EQ(contracts.Count(), 1u);
}

// Cancelling must undo the edit's own hold on the title panels without touching what the user made
// with them.
TEST(FreezeFrameGuidedEdit, CancelAtTheBackgroundStepKeepsOnlyTheUsersEdits) {
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    FreezeTo(bench, FreezeSteps::kSelectFreezeFrame);
    const auto before = bench.State();
    ASSERT_EQ(before.step, FreezeSteps::kSelectFreezeFrame);
    auto* selector = bench.BackgroundSelector();
    ASSERT_NE(selector, nullptr);
    // Registered while the edit runs, so the checks after Close prove a change and not a state
    // that was there from the start.
    EXPECT_TRUE(Tuvex::ActiveView::IsActiveViewRegistered(selector));
    bench.Close(true);
    EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(selector));
    // Has to come before CloseTitler. Cancelling takes the panel views out of the registry, while
    // closing the title editor is what empties this list and makes the selector null.
    for (auto* view : bench.TitlerPanelViews()) EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewRegistered(view));
    bench.CloseTitler();
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // The single entry is the template dropped on the way here. The cancel neither removes it nor
    // adds an entry of its own.
    EXPECT_EQ(after.undo.undoCount, 1u);
    EXPECT_EQ(after.undo.undoName, "Insert");
    EXPECT_EQ(bench.BackgroundSelector(), nullptr);
    EXPECT_TRUE(bench.TitlerPanelViews().empty());
}

}  // namespace
