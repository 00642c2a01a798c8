// The effects-mask guided edit on the guided-edit bench: the mask put on the
// clip, the rectangle step whose arrow goes away when it is shown again, the
// effect dropped from the Effects panel, the other starts and the reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Coachline/GEEffectMask.h"
#include "Dravo/HelpCenter.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace MaskSteps = GE::Steps::EffectMask;

// The whole description expected once the mask is applied: the mask lies on V2 over the same 0 to
// 4 as the clip, and &1 on both puts them in one group. It is compared as a whole, so the closing
// line break counts too.
constexpr const char* kMaskedLine = "V1: A[0,4)&1\nV2: Effects Mask[0,4)&1\n";

void MaskNext(GuidedEditBench& b) { b.ClickNext(); }
void MaskBack(GuidedEditBench& b) { b.ClickBack(); }

// An exact match on the logged call, arguments included. The count covers whatever the log already
// holds, so the tests below work with differences.
long MaskCalls(const std::string& call) {
    const auto& log = GEW::Testing::ViewLog();
    return std::count(log.begin(), log.end(), call);
}

TEST(EffectMaskGuidedEdit, PutsAnEffectOnOneAreaOfTheClip) {
    // Expert is not asked for, so the bench starts in Quick and picking the card has to open
    // Expert by itself.
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)"});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const auto start = bench.State();
    bench.RunTable({
        {.action = "picks the card in Quick: Expert opens and the introduction passes itself",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEEffectMask); },
         .step = MaskSteps::kEffectMask,
         .heading = "Add Effects Mask",
         .next = false,
         .back = false,
         .highlight = "Timeline: clips",
         .range = std::make_pair(MaskSteps::kIntroduction, MaskSteps::kDone)},
    });
    EXPECT_EQ(bench.State().workspace, WSP::kMasterRoomID);
    EXPECT_EQ(bench.State().picture, "effectmask.png");
    // The workspace was switched and the introduction passed, yet the sequence reads as it did
    // before the card was picked.
    EXPECT_EQ(bench.State().describe, start.describe);
    // The rectangle step is entered twice. The first time, after the mask is applied, its arrow
    // shows; after Back and Next it does not. Next is on at the mask step the second time because
    // the mask is still on the clip: Back undoes nothing, as the undo count of 2 at the end
    // confirms.
    bench.RunTable({
        {.action = "applies the effects mask from the clip's menu",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kTimelineViewID, "Effects Mask > Apply"); },
         .step = MaskSteps::kAdjustMask,
         .heading = "Adjust Mask Rectangle",
         .next = true,
         .back = true,
         .highlight = "Monitor: mask rectangle",
         .undoName = "Apply Effects Mask",
         .userEdits = 1,
         .arrowShown = true},
        {.action = "Back", .act = MaskBack, .step = MaskSteps::kEffectMask, .next = true, .back = false},
        {.action = "Next shows the rectangle step again, without the arrow",
         .act = MaskNext,
         .step = MaskSteps::kAdjustMask,
         .next = true,
         .back = true,
         .arrowShown = false},
        {.action = "Next",
         .act = MaskNext,
         .step = MaskSteps::kHighlightEffectsButton,
         .heading = "Open Effects",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: Effects"},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Effects"); },
         .step = MaskSteps::kOpenEffectsPanel,
         .heading = "Select and Apply Effect",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: Extract"},
        {.action = "drops Extract on the clip (reported with 1)",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Extract"); },
         .step = MaskSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true,
         .undoName = "Apply Effect",
         .userEdits = 1},
    });
    EXPECT_EQ(bench.State().picture, "E_Done.png");
    // The same text as after the mask alone, since the dropped effect does not appear in the
    // description. The row's undo name and the undo count are what show that the effect was
    // applied.
    EXPECT_EQ(bench.State().describe, kMaskedLine);
    // Created just before the last Next, so the single completion counted below belongs to ending
    // the edit and not to an earlier step.
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    bench.RunTable({{.action = "Next ends the guided edit", .act = MaskNext, .step = 0u, .overlay = false}});
    EXPECT_EQ(manager.Count<GE::GEWorkflowCompleteMessage>(), 1);
    EXPECT_EQ(bench.State().describe, kMaskedLine);
    // One entry for the mask and one for the effect; the guided edit adds none.
    EXPECT_EQ(bench.State().undo.undoCount, 2u);
}

TEST(EffectMaskGuidedEdit, StepNamesAndHelp) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEEffectMask));
    bench.ClickControl(WSP::kTimelineViewID, "Effects Mask > Apply");
    ASSERT_EQ(bench.State().step, MaskSteps::kAdjustMask);
    const auto manager = GE::CoachMarksManager::Instance();
    EXPECT_EQ(qelcore::utility::UTF16to8(manager->GetWorkflowStepName()), "EffectMaskGEStep_AdjustMask");
    // Empties the list of opened pages first, because the check below expects exactly one page and
    // an earlier one would break it.
    Dravo::Testing::ResetHelpCenter();
    bench.Post(GE::GEMoreInfoMessage());
    EXPECT_EQ(Dravo::Testing::GetOpenedHelpPages(),
              std::vector<qelcore::utility::PlatformString>{Dravo::kHelpVantrelleMirovel130_AddingEffectsMaskPageID});
}

// Each start has its own block, so its bench is gone before the next one is built.
TEST(EffectMaskGuidedEdit, OtherStarts) {
    {
        SCOPED_TRACE("audio mode on: the switch-view step, whose Next needs the timeline");
        // Audio mode makes the edit stop at the switch-view step although Expert is already open,
        // and leaving out the timeline view takes away what that step's Next needs.
        GuidedEditBench bench(GuidedEditBench::Options{
            .sequence = "V1: A[0,4)", .expert = true, .expertAudioMode = true, .missingViews = {WSP::kTimelineViewID}});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        bench.RunTable({
            {.action = "picks the card",
             .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEEffectMask); },
             .step = MaskSteps::kWelcome,
             .heading = "Switch to Classic view",
             .next = true,
             .back = false},
            {.action = "Next without a timeline", .act = MaskNext, .step = MaskSteps::kWelcome},
        });
        // Next is shown as on, so the unchanged step alone would not tell why nothing moved. The
        // count shows that no step was reported as done since before the card was picked.
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 0);
    }
    {
        SCOPED_TRACE("an empty timeline: the add-media child first");
        // The sequence does hold an audio clip: for this edit a timeline without a video clip
        // counts as empty.
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = "A1: a[0,4)", .expert = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.PickCard(GE::kCmdGEEffectMask));
        // This step belongs to the add-media edit, which runs as a child before the mask edit's
        // own clip step.
        EXPECT_EQ(bench.State().step, GE::Steps::AddMedia::kHighlightAddMediaButton);
        bench.ClickTitleBarButton(WSP::kCmdAddMedia);
        bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
        bench.ClickControl(WSP::kAddMediaViewID, "Import");
        // Putting the clip on a video track ends the child, and the parent goes on at its mask
        // step. Back is on there, unlike after a direct start, where the same step has it off.
        bench.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
        const auto state = bench.State();
        EXPECT_EQ(state.step, MaskSteps::kEffectMask) << GEW::Testing::Print(state);
        EXPECT_TRUE(state.back);
    }
    {
        SCOPED_TRACE("no workspace: the introduction asks for Expert");
        GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)"});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.Editor().SwitchWorkspace(WSP::kGlimsaRoomID));
        // Started through the editor and not through the card, so the bench has to be settled by
        // hand before its state is read.
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEEffectMask));
        bench.Settle();
        const auto state = bench.State();
        // From Quick the introduction passes itself; from this workspace it stays and waits for
        // Next.
        EXPECT_EQ(state.step, MaskSteps::kIntroduction);
        EXPECT_EQ(state.heading, "Switch to Expert mode");
        EXPECT_TRUE(state.next);
        EXPECT_FALSE(state.back);
    }
}

TEST(EffectMaskGuidedEdit, DropReportsMoveOnlyTheEffectStep) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEEffectMask));
    // Posts both kinds of report at the current step and checks after each post, so a failure
    // names the value that moved the edit. The caller has to bring the edit to the given step
    // first.
    const auto reportsChangeNothing = [&](std::uint32_t step) {
        for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
            bench.Post(GE::GEDragNDropDoneMessage(value));
            EXPECT_EQ(bench.State().step, step) << value;
        }
        for (const std::uint32_t state : {0u, 13219u, 0x516D547Au, 0xFFFFFFFFu}) {
            bench.Post(GE::GEUpdateInfoPanelMessage(state));
            EXPECT_EQ(bench.State().step, step) << state;
        }
    };
    reportsChangeNothing(MaskSteps::kEffectMask);
    bench.ClickControl(WSP::kTimelineViewID, "Effects Mask > Apply");
    reportsChangeNothing(MaskSteps::kAdjustMask);
    // Here Next is a real move: the mask is on the clip, so the rectangle step passes to the
    // Effects button step.
    bench.ClickNext();
    reportsChangeNothing(MaskSteps::kHighlightEffectsButton);
    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    ASSERT_EQ(bench.State().step, MaskSteps::kOpenEffectsPanel);
    // Read before the report of 0, which keeps the step but has the clip options told their state
    // exactly once more.
    const long told = MaskCalls("ClipOptions.SetCoachMarksState(1555)");
    bench.Post(GE::GEDragNDropDoneMessage(0));
    EXPECT_EQ(bench.State().step, MaskSteps::kOpenEffectsPanel);
    EXPECT_EQ(MaskCalls("ClipOptions.SetCoachMarksState(1555)"), told + 1);
    // Unlike 0, each of these values finishes the effect step. Back then returns from the last
    // step to the effect step, so every value starts from the same place.
    for (const std::uint32_t value : {1u, 2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, MaskSteps::kDone) << value;
        // Further reports at the last step must neither end the edit nor move it back.
        reportsChangeNothing(MaskSteps::kDone);
        bench.ClickBack();
        ASSERT_EQ(bench.State().step, MaskSteps::kOpenEffectsPanel);
    }
}

// Next at the Effects button only tells the clip options to leave the step;
// at the effect step the button is off until a drop, and a move from
// elsewhere passes once the information window accepts it (the step shown).
TEST(EffectMaskGuidedEdit, NextAtTheEffectsStepsWaitsForTheViewOrAnAcceptedMove) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEEffectMask));
    bench.ClickControl(WSP::kTimelineViewID, "Effects Mask > Apply");
    bench.ClickNext();
    ASSERT_EQ(bench.State().step, MaskSteps::kHighlightEffectsButton);
    // Read before the click: the step stays the same either way, so the one added call is the sign
    // that Next reached the clip options.
    const long leftButton = MaskCalls("ClipOptions.ProcessCoachMarksState(1554, next)");
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, MaskSteps::kHighlightEffectsButton);
    EXPECT_EQ(MaskCalls("ClipOptions.ProcessCoachMarksState(1554, next)"), leftButton + 1);

    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    ASSERT_EQ(bench.State().step, MaskSteps::kOpenEffectsPanel);
    // The button is off at this step, so the click below must leave this count as it is.
    const long leftPanel = MaskCalls("ClipOptions.ProcessCoachMarksState(1555, next)");
    bench.ClickNext();
    EXPECT_EQ(bench.State().step, MaskSteps::kOpenEffectsPanel);
    EXPECT_EQ(MaskCalls("ClipOptions.ProcessCoachMarksState(1555, next)"), leftPanel);
    // Posting the message goes round the button that is off, so the move is accepted where the
    // click was not.
    bench.Post(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(bench.State().step, MaskSteps::kDone);
    // The check asks for more calls than before, not for a fixed number, so the view may be told
    // more than once during the move.
    EXPECT_GT(MaskCalls("ClipOptions.ProcessCoachMarksState(1555, next)"), leftPanel);
}

TEST(EffectMaskGuidedEdit, CancelKeepsOnlyTheUsersEdits) {
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)"});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Taken in Quick before the card is picked, so the two checks that follow also cover the
    // switch to Expert: it changes neither the sequence nor the undo count.
    const auto start = bench.State();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEEffectMask));
    EXPECT_EQ(bench.State().describe, start.describe);
    EXPECT_EQ(bench.State().undo.undoCount, start.undo.undoCount);
    bench.ClickControl(WSP::kTimelineViewID, "Effects Mask > Apply");
    ASSERT_EQ(bench.State().step, MaskSteps::kAdjustMask);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    // Cancelling keeps the mask, because applying it was the user's own edit; the single undo
    // entry below is that same edit.
    EXPECT_EQ(after.describe, kMaskedLine);
    EXPECT_EQ(after.undo.undoCount, 1u);
    EXPECT_EQ(after.undo.undoName, "Apply Effects Mask");
}

TEST(EffectMaskGuidedEdit, SnapshotOfTheMaskStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = "V1: A[0,4)", .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEEffectMask));
    bench.ClickControl(WSP::kTimelineViewID, "Effects Mask > Apply");
    ASSERT_EQ(bench.State().step, MaskSteps::kAdjustMask);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1553.png").string()));
    // Shows that the information window was really drawn, which a written file alone does not.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    Tuvex::Rect rect;
    // The rectangle is filled in by this call, so the test stops here if the monitor does not have
    // the control; the pixel check below would otherwise read a meaningless place.
    ASSERT_TRUE(bench.View(WSP::kMonitorViewID)->ControlScreenRect("mask rectangle", rect));
    // Looks 4 pixels in from the rectangle's top left corner, so a highlight drawn elsewhere on
    // the screen does not pass.
    EXPECT_EQ(bench.Editor().PixelAt({rect.x + 4, rect.y + 4}), GEW::Testing::kScriptedHighlight);
}

}  // namespace
