// The colour-pop look on the guided-edit bench: the clip step, the effect
// dropped from the Effects panel, the tuner, Back, and the drop reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ClipSelectionTable.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/Launchers.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace PopSteps = GE::Steps::ColorPop;
using PopSelection = std::vector<std::string>;

// These wrappers have the shape of a table row's act, so a row can name one instead of holding a
// lambda. They press the real button, so a button that is off leaves the step as it is; the row
// "Next while it is off" relies on that.
void PopNext(GuidedEditBench& b) { b.ClickNext(); }
void PopBack(GuidedEditBench& b) { b.ClickBack(); }
// The Effects step keeps its Back button off without a child: the back move
// as the overlay makes it.
void PopBackMove(GuidedEditBench& b) { b.Post(GE::GEMoveToPrevStepMessage()); }

// Counts log entries equal to the whole string, arguments included. Nothing here resets the log,
// so a caller reads the count before the act and compares the difference afterwards.
long PopCalls(const std::string& call) {
    const auto& log = GEW::Testing::ViewLog();
    return std::count(log.begin(), log.end(), call);
}

// B starts at 2.0 and is item V1:1, the numbers the rows below expect. Starting in Expert lets a
// picked card go straight to the clip step.
GuidedEditBench::Options PopExpert() { return {.sequence = "V1: A[0,2) B[2,4)", .expert = true}; }

// Walks the edit from card to end. The drop and the saturation change are the rows with userEdits
// = 1, and they are the two undo entries the last check counts; any entry made by the edit itself
// would raise that number.
TEST(ColorPopGuidedEdit, PopsTheColourOfOneClip) {
    GuidedEditBench bench(PopExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Has to exist before the messages it counts, and stays alive over all the tables so that
    // counts can be compared between them.
    qelcore::testing::MessageCatcher workspace(WSP::kStation_Workspace);
    bench.RunTable({
        {.action = "picks the card: the Expert workspace passes the introduction",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEColorPop); },
         .step = PopSteps::kSelectClip,
         .heading = "Select a Clip",
         .next = false,
         .back = true,
         .highlight = "Timeline: clips",
         .range = std::make_pair(PopSteps::kIntroduction, PopSteps::kDone)},
        {.action = "selects B with the playhead at 0",
         .act = [](GuidedEditBench& b) { b.SelectClips({"B"}); },
         .step = PopSteps::kHighlightEffectsButton,
         .heading = "Open Effects",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Effects",
         .selection = PopSelection{"V1:1"},
         .playhead = 2.0},
        {.action = "opens Effects",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Effects"); },
         .step = PopSteps::kOpenEffectsPanel,
         .heading = "Apply Crimson Mono Effect",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: effects list"},
        {.action = "Next while it is off", .act = PopNext, .step = PopSteps::kOpenEffectsPanel},
        {.action = "drops Crimson Mono on B",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "effects list"); },
         .step = PopSteps::kHighlightHSLTuner,
         .heading = "Make your Color Pop.",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: HSL tuner",
         .undoName = "Apply Effect",
         .userEdits = 1},
        {.action = "opens the tuner",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "HSL tuner"); },
         .step = PopSteps::kTweakHSLTuner,
         .heading = "Make your Color Pop.",
         .highlight = "ClipOptions: saturation"},
        {.action = "lowers the saturation",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "saturation"); },
         .step = PopSteps::kTweakHSLTuner,
         .userEdits = 1},
    });
    // The steps so far may have closed the clip options already, so the checks below compare with
    // this count instead of a fixed number. The rows are split into several tables to allow
    // reading it between two steps.
    const auto closes = workspace.Count<Tesk::CloseClipOptionsHandlerMessage>();
    bench.RunTable({{.action = "Next",
                     .act = PopNext,
                     .step = PopSteps::kDone,
                     .heading = "You're Done!",
                     .next = true,
                     .back = true,
                     .arrowShown = false}});
    EXPECT_EQ(workspace.Count<Tesk::CloseClipOptionsHandlerMessage>(), closes + 1);
    // Taken at the last step, to show below that ending the edit leaves the sequence as the user
    // made it.
    const auto describe = bench.State().describe;
    bench.RunTable({{.action = "Next ends the guided edit", .act = PopNext, .step = 0u, .overlay = false}});
    // Counted from the same base: one close on reaching the last step and one more on ending the
    // edit.
    EXPECT_EQ(workspace.Count<Tesk::CloseClipOptionsHandlerMessage>(), closes + 2);
    EXPECT_EQ(bench.State().describe, describe);
    EXPECT_EQ(bench.State().undo.undoCount, 2u);
}

// The same Back leads to different places. In Expert it passes the introduction and stops at the
// switch-view step; once Quick is open it stops at the introduction. The rows share one bench, so
// each starts where the row before it ended.
TEST(ColorPopGuidedEdit, BackPassesTheIntroductionAndQuickShowsIt) {
    GuidedEditBench bench(PopExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEColorPop));
    bench.SelectClips({"B"});
    // 3.0 lies inside B, which covers 2 to 4. Selecting B from 0 puts the playhead at 2.0, so a
    // playhead still at 3.0 after the back move shows that returning to the clip step does not
    // place it again.
    bench.MovePlayhead(3.0);
    bench.RunTable({
        {.action = "a back move with B selected",
         .act = PopBackMove,
         .step = PopSteps::kSelectClip,
         .next = true,
         .selection = PopSelection{"V1:1"},
         .playhead = 3.0},
        {.action = "Back over the introduction",
         .act = PopBack,
         .step = PopSteps::kWelcome,
         .heading = "Switch to Classic view",
         .next = true,
         .back = false},
        {.action = "Next switches the view and passes the introduction",
         .act = PopNext,
         .step = PopSteps::kHighlightEffectsButton},
        {.action = "Back, then the user opens Quick",
         .act =
             [](GuidedEditBench& b) {
                 // The edit stands at the Effects button step, where the Back button is off, so
                 // the move is posted. It has to come before the workspace change, so that Quick
                 // opens while the clip step is shown.
                 PopBackMove(b);
                 WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
                 // The workspace was opened past the bench, so the bench is settled by hand before
                 // the row's step is checked.
                 b.Settle();
             },
         .step = PopSteps::kSelectClip},
        {.action = "Back to the introduction in Quick",
         .act = PopBack,
         .step = PopSteps::kIntroduction,
         .heading = "Switch to Expert mode",
         .next = true,
         .back = false},
        // B is still selected: the clip step takes it at once.
        {.action = "Next opens Expert", .act = PopNext, .step = PopSteps::kHighlightEffectsButton},
    });
    // The last row checks just the step; this shows that its Next really left Quick for the Expert
    // workspace.
    EXPECT_EQ(bench.State().workspace, WSP::kMasterRoomID);
}

TEST(ColorPopGuidedEdit, DropReportsMoveOnlyTheEffectStep) {
    GuidedEditBench bench(PopExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEColorPop));
    // Reports at the clip step change nothing.
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        // No clip is selected yet, so whatever value is reported, the edit has to go on waiting
        // for a selection.
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, PopSteps::kSelectClip) << value;
    }
    bench.SelectClips({"A"});
    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    ASSERT_EQ(bench.State().step, PopSteps::kOpenEffectsPanel);
    // A report of 0 keeps the step but has the clip options told their state once more, hence
    // exactly one call above this count.
    const long told = PopCalls("ClipOptions.SetCoachMarksState(1604)");
    bench.Post(GE::GEDragNDropDoneMessage(0));
    EXPECT_EQ(bench.State().step, PopSteps::kOpenEffectsPanel);
    EXPECT_EQ(PopCalls("ClipOptions.SetCoachMarksState(1604)"), told + 1);
    // Each value is posted twice. The first report moves from the effect step to the tuner step;
    // the second arrives at the tuner step and must not move the edit again, so a repeated report
    // cannot skip a step.
    for (const std::uint32_t value : {2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, PopSteps::kHighlightHSLTuner) << value;
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, PopSteps::kHighlightHSLTuner) << value;
        // Back is on at the tuner step, so the button itself can be used. It brings the edit to
        // the effect step, where the next value has to start.
        bench.ClickBack();
        ASSERT_EQ(bench.State().step, PopSteps::kOpenEffectsPanel);
    }
    // Back from the effect step turns Back off before the Effects step shows.
    bench.RunTable({{.action = "Back from the effect step",
                     .act = PopBack,
                     .step = PopSteps::kHighlightEffectsButton,
                     .back = false}});
}

TEST(ColorPopGuidedEdit, ClipStepDecidesEverySelection) {
    using GEW::Testing::SelectionPayload;
    GuidedEditBench bench(GuidedEditBench::Options{.sequence = GEW::Testing::kClipSelectionSequence, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    // Adds the title and the Trimwise result, which shifts the item numbers: T at 4 to 5 goes
    // between B and R, so V1 reads A, B, T, R, H and H becomes V1:4. The expected selections below
    // count with T in place.
    GEW::Testing::MakeClipSelectionKinds(bench.Project());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEColorPop));
    // The edit must already stand at the clip step, since the runner asserts it before each case.
    // Accepted are one plain clip and a clip with the mask grouped to it. Other selections of the
    // active sequence are cleared, while an empty payload or another sequence leaves the active
    // selection alone. S and W are not tried here.
    GEW::Testing::RunClipSelectionCases(
        bench, PopSteps::kSelectClip, PopSteps::kHighlightEffectsButton,
        {
            {"an empty payload", {"A", "B"}, SelectionPayload::kEmpty, false, {"V1:0", "V1:1"}},
            {"another sequence", {"A"}, SelectionPayload::kOther, false, {"V1:0"}, true},
            {"the active one with nothing", {}, SelectionPayload::kActive, false, {}},
            {"one plain clip", {"A"}, SelectionPayload::kActive, true, {"V1:0"}},
            {"two clips", {"A", "B"}, SelectionPayload::kActive, false, {}},
            {"audio", {"a"}, SelectionPayload::kActive, false, {}},
            {"a title", {"T"}, SelectionPayload::kActive, false, {}},
            {"a rich title", {"R"}, SelectionPayload::kActive, false, {}},
            {"a clip with its effects mask", {"H", "M"}, SelectionPayload::kActive, true, {"V1:4", "V2:0"}},
            {"a clip and a mask not grouped", {"P", "Q"}, SelectionPayload::kActive, false, {}},
        });
}

TEST(ColorPopGuidedEdit, CancelAfterTheEffectKeepsTheUsersEdit) {
    GuidedEditBench bench(PopExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEColorPop));
    bench.SelectClips({"B"});
    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    bench.ClickControl(WSP::kClipOptionsViewID, "effects list");
    // Taken after the drop, so the comparison below covers what cancelling does and not what the
    // user did.
    const auto before = bench.State();
    ASSERT_EQ(before.step, PopSteps::kHighlightHSLTuner);
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    // The one entry is the user's drop: cancelling neither undoes it nor adds an entry of its own.
    EXPECT_EQ(after.undo.undoCount, 1u);
    EXPECT_EQ(after.selection, PopSelection{"V1:1"});
}

TEST(ColorPopGuidedEdit, SnapshotOfTheEffectStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    // Without the environment variable the picture goes to the test framework's temporary folder,
    // so the test needs no setup.
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(PopExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEColorPop));
    bench.SelectClips({"B"});
    bench.ClickControl(WSP::kClipOptionsViewID, "Effects");
    ASSERT_EQ(bench.State().step, PopSteps::kOpenEffectsPanel);
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1604.png").string()));
    // A file can be written without the window being drawn. A pixel that differs from the scripted
    // ground shows that something covers it in the middle of the information window.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace
