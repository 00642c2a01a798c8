/*
 * Tests the gradient-wipe guided edit on the bench, from picking its card to the Next that ends
 * it. Helpers bring two clips in through the add-media child, and the tests then drive the edit
 * with clicks, transition drops and posted step reports. Two tests also leave Expert, to check the
 * switch step and the playhead at the end; others check that stray drop reports and cancelling
 * change nothing. The full walk counts posted commands and has to empty their log first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/ChildContext.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/TransportView.h"
#include "StageKeeper/StageKeeper.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::FramedClip;
using GEW::Testing::GuidedEditBench;
namespace LumaSteps = GE::Steps::LumaKeyTransition;
namespace LumaMediaSteps = GE::Steps::AddMedia;

// Three clips of two seconds each, so D and E added behind them take [6,8) and [8,10): the cut
// between the new clips is at 8.0 and the middle of D at 7.0.
constexpr const char* kLumaThreeClips = "V1: A[0,2) B[2,4) C[4,6)";
constexpr const char* kLumaError = "Please select the Graphic Object or Drop a new one!";

void LumaNext(GuidedEditBench& b) { b.ClickNext(); }

// Looks the strip up afresh on each call and returns null when the factory or the view is absent
// or the view is of another type, so the walk checks for null before its first use.
WCV::FilterView* LumaFilter() {
    auto factory = WSP::ViewFactory::Instance();
    auto view = factory ? factory->GetView(WSP::kFilterViewID) : WSP::IWSPViewRef();
    return view ? dynamic_cast<WCV::FilterView*>(view->GetView()) : nullptr;
}

// Counts the Freeze Frame commands among all those posted so far, so the log must be cleared
// beforehand for a test to count its own.
std::size_t FreezeFramesPosted() {
    const auto posted = Tuvex::Testing::GetPostedCommands();
    return static_cast<std::size_t>(std::count_if(posted.begin(), posted.end(), [](const auto& record) {
        return record.id == static_cast<Tuvex::CommandID>(WSP::kCmdFreezeFrame);
    }));
}

// One two-second clip through the add-media child, at the end of 'Video 1'.
void LumaAddClip(GuidedEditBench& b, const char* name) {
    // The child comes back to this step after the first clip, so the helper can be called twice in
    // a row. A third call would fail here, the edit having gone on to the freeze frame.
    ASSERT_EQ(b.State().step, LumaMediaSteps::kHighlightAddMediaButton);
    b.ClickTitleBarButton(WSP::kCmdAddMedia);
    b.Post(GE::GEStepDoneMessage());
    ASSERT_EQ(b.State().step, LumaMediaSteps::kDragProjectAsset);
    ASSERT_TRUE(b.PlaceFramedClips({{.name = name}}));
}

// To the freeze-frame step with D [6,8) and E [8,10) added.
void LumaToFreezeFrame(GuidedEditBench& b) {
    ASSERT_TRUE(b.PickCard(GE::kCmdGELumaKeyTransition));
    b.ClickNext();
    LumaAddClip(b, "D");
    LumaAddClip(b, "E");
    ASSERT_EQ(b.State().step, LumaSteps::kFreezeFrame);
}

// The walk is cut into several tables so that the strip's highlight, the command log and the error
// text can be checked between rows; the tables all go on with the same bench.
TEST(LumaFadeGuidedEdit, WalksThroughAGradientWipeBetweenTwoNewClips) {
    GuidedEditBench bench({.sequence = kLumaThreeClips, .expert = true});
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    Tuvex::Testing::ClearPostedCommands();
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGELumaKeyTransition); },
         .step = LumaSteps::kPreIntro,
         .heading = "Add a Gradient Wipe transition effect",
         .next = true,
         .back = false},
        {.action = "Next: in Expert the switch step passes, the child runs",
         .act = LumaNext,
         .step = LumaMediaSteps::kHighlightAddMediaButton,
         .heading = "Get started",
         .playhead = 6.0},
        {.action = "adds one clip: the child asks for a second",
         .act = [](GuidedEditBench& b) { LumaAddClip(b, "D"); },
         .step = LumaMediaSteps::kHighlightAddMediaButton,
         .heading = "Add second video clip",
         .undoName = "Insert",
         .userEdits = 1,
         .playhead = 8.0},
        {.action = "adds the second: the playhead on the cut between them",
         .act = [](GuidedEditBench& b) { LumaAddClip(b, "E"); },
         .step = LumaSteps::kFreezeFrame,
         .heading = "Create Freeze Frame",
         .next = true,
         .back = true,
         .undoName = "Insert",
         .userEdits = 1,
         .playhead = 8.0},
    });
    EXPECT_EQ(bench.Context()->sStartVideoItemCount, 3);
    EXPECT_EQ(bench.Context()->sCurrentVideoItemCount, 5);
    ASSERT_NE(LumaFilter(), nullptr);
    EXPECT_TRUE(LumaFilter()->IsPaintHighlight());
    EXPECT_EQ(FreezeFramesPosted(), 0u);
    bench.RunTable({
        {.action = "Next: the strip asks for the Freeze Frame window",
         .act = LumaNext,
         .step = LumaSteps::kFreezeFrame},
    });
    // Next posts the command once and leaves the step as it is. The edit moves on with the step
    // report, which the next row posts in place of a real window.
    EXPECT_EQ(FreezeFramesPosted(), 1u);
    EXPECT_FALSE(LumaFilter()->IsPaintHighlight());
    bench.RunTable({
        {.action = "the Freeze Frame window opens",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEStepDoneMessage()); },
         .step = LumaSteps::kExportFreezeFrame,
         .heading = "Export Freeze Frame",
         .next = false,
         .back = false},
        {.action = "exports the frame in the window: the timeline reports it",
         .act =
             [](GuidedEditBench& b) {
                 b.View(WSP::kTimelineViewID)->RunControl("Export frame");
                 b.Settle();
             },
         .step = LumaSteps::kTransition,
         .heading = "Apply Transition",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Transitions"},
        {.action = "opens the transitions",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Transitions"); },
         .step = LumaSteps::kApplyTransition,
         .next = false,
         .back = true,
         .highlight = "ClipOptions: transition list"},
        {.action = "the transition asks to go on with nothing selected",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEMoveToNextStepMessage()); },
         .step = LumaSteps::kApplyTransition},
    });
    EXPECT_EQ(bench.State().error, kLumaError);
    bench.RunTable({
        {.action = "selects a clip and drops the transition on the cut",
         .act =
             [](GuidedEditBench& b) {
                 // C ends at 6.0 and does not touch the cut at 8.0: a selection is enough to go
                 // on, and it need not be a clip beside the transition.
                 b.SelectClips({"C"});
                 b.DropTransition(8.0);
             },
         .step = LumaSteps::kApplyTransition,
         .undoName = "Apply Transition",
         .userEdits = 1},
        {.action = "the transition asks to go on",
         .act = [](GuidedEditBench& b) { b.Post(GE::GEMoveToNextStepMessage()); },
         .step = LumaSteps::kDragDropTransition,
         .heading = "Gradient Wipe Transition",
         .next = true,
         .back = false},
    });
    EXPECT_EQ(bench.State().error, "");
    bench.RunTable({
        {.action = "a drop off the cut is refused: the step stays",
         .act =
             [](GuidedEditBench& b) {
                 // 1.0 lies inside A [0,2), where there is no cut.
                 b.DropTransition(1.0);
                 b.Settle();
             },
         .step = LumaSteps::kDragDropTransition},
        {.action = "sets the duration on the cut: the timeline moves on",
         .act =
             [](GuidedEditBench& b) {
                 // 6.0 is the cut between C [4,6) and D [6,8). Unlike at the step before, this
                 // drop moves the edit on without a further message.
                 b.DropTransition(6.0);
                 b.Settle();
             },
         .step = LumaSteps::kRender,
         .heading = "Render for smoother playback",
         .undoName = "Apply Transition",
         .userEdits = 1},
    });
    ASSERT_NE(LumaFilter()->GetTransportView(), nullptr);
    EXPECT_TRUE(LumaFilter()->GetTransportView()->IsPaintHighlight());
    bench.RunTable({
        {.action = "Next: the playhead in the middle of the first new clip",
         .act = LumaNext,
         .step = LumaSteps::kDone,
         .heading = "You're Done!",
         .back = true,
         .playhead = 7.0},
        {.action = "Next ends it", .act = LumaNext, .step = 0u, .overlay = false},
    });
}

// The card is picked in Expert; the workspace is then changed and the edit told to set up its
// state again, all before the first Next. The switch step now shows instead of passing itself, and
// the Next after it returns to Expert.
TEST(LumaFadeGuidedEdit, InQuickTheSwitchStepShowsAndOpensExpert) {
    GuidedEditBench bench({.sequence = "", .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGELumaKeyTransition));
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    bench.Post(GE::GEReInitStateMessage());
    bench.RunTable({
        {.action = "Next",
         .act = LumaNext,
         .step = LumaSteps::kIntroduction,
         .heading = "Switch to Expert Edit view",
         .next = true,
         .back = false},
        {.action = "Next opens Expert", .act = LumaNext, .step = LumaMediaSteps::kHighlightAddMediaButton},
    });
    EXPECT_EQ(bench.State().workspace, WSP::kMasterRoomID);
}

// The last step places the playhead only in Expert.
TEST(LumaFadeGuidedEdit, TheLastStepMovesThePlayheadOnlyInExpert) {
    for (const bool expert : {true, false}) {
        GuidedEditBench bench({.sequence = kLumaThreeClips, .expert = true});
        ASSERT_TRUE(bench.IsReady());
        LumaToFreezeFrame(bench);
        // Five reports lead over the export, the transitions button, the transition list and the
        // duration to the render step, with no transition applied.
        for (int i = 0; i < 5; ++i) bench.Post(GE::GEStepDoneMessage());
        ASSERT_EQ(bench.State().step, LumaSteps::kRender);
        if (!expert) {
            WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
            bench.Post(GE::GEReInitStateMessage());
        }
        // 0.5 is away from D's middle, so it shows whether the last step moved the playhead: to (6
        // + 8) / 2 = 7.0 in Expert, not at all outside it.
        bench.MovePlayhead(0.5);
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, LumaSteps::kDone);
        EXPECT_EQ(bench.PlayheadSeconds(), expert ? 7.0 : 0.5) << expert;
    }
}

// Sends drop reports inside the child and again at the freeze-frame step, with 1 for a finished
// drop among them; neither step may move on any of the values.
TEST(LumaFadeGuidedEdit, DropReportsChangeNothing) {
    GuidedEditBench bench({.sequence = kLumaThreeClips, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGELumaKeyTransition));
    bench.ClickNext();
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, LumaMediaSteps::kHighlightAddMediaButton) << value;
    }
    LumaAddClip(bench, "D");
    LumaAddClip(bench, "E");
    for (const std::uint32_t value : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        bench.Post(GE::GEDragNDropDoneMessage(value));
        EXPECT_EQ(bench.State().step, LumaSteps::kFreezeFrame) << value;
    }
}

// The two inserts belong to the user: closing neither undoes them nor adds an undo step of its
// own.
TEST(LumaFadeGuidedEdit, CancelAfterTheClipsKeepsThem) {
    GuidedEditBench bench({.sequence = kLumaThreeClips, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    LumaToFreezeFrame(bench);
    const auto before = bench.State();
    bench.Close(true);
    const auto after = bench.State();
    EXPECT_EQ(after.step, 0u);
    EXPECT_EQ(after.describe, before.describe);
    EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
}

TEST(LumaFadeGuidedEdit, SnapshotOfTheSecondClipRequest) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench({.sequence = kLumaThreeClips, .expert = true});
    ASSERT_TRUE(bench.IsReady());
    ASSERT_TRUE(bench.PickCard(GE::kCmdGELumaKeyTransition));
    bench.ClickNext();
    LumaAddClip(bench, "D");
    ASSERT_EQ(bench.State().heading, "Add second video clip");
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_3000_LumaFade.png").string()));
    // A picture could be written with no info window drawn, so the pixel at the window's middle
    // must also differ from the bench's ground colour.
    EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
}

}  // namespace
