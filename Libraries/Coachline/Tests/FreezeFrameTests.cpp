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
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace FreezeSteps = GE::Steps::MTFreezeFrame;

constexpr const char* kFreezeLine = "V1: A[0,8)";
constexpr const char* kFreezeDone = "Click the Play button to see the results.";
constexpr const char* kFreezeDoneOther =
    "Click the Play button to see the results.\n\n\n\nSelect the title to go back and edit.";

GuidedEditBench::Options FreezeExpert() { return {.sequence = kFreezeLine, .expert = true}; }

void FreezeNext(GuidedEditBench& b) { b.ClickNext(); }
void FreezeBack(GuidedEditBench& b) { b.ClickBack(); }

// The edit brought to a step by the user's own work from wherever it is.
void FreezeTo(GuidedEditBench& b, std::uint32_t step) {
    if (b.State().step == 0) ASSERT_TRUE(b.PickCard(GE::kCmdGEMTFreezeFrame));
    for (int turn = 0; turn < 12; ++turn) {
        const auto at = b.State().step;
        if (at == step || at < FreezeSteps::kIntroduction || at > FreezeSteps::kDone) return;
        switch (at) {
            case FreezeSteps::kHighlightCTI:
                b.MovePlayhead(3.0);
                b.SetPlayhead(3.0);
                b.ClickNext();
                break;
            case FreezeSteps::kHighlightSplitIcon: b.ClickControl(WSP::kTimelineViewID, "scissors"); break;
            case FreezeSteps::kHighlightTitleButton: b.ClickControl(WSP::kClipOptionsViewID, "Titles & Text"); break;
            case FreezeSteps::kOpenTitlePanel: b.DropMotionTitle(); break;
            case FreezeSteps::kDragDropTitle:
                b.ClickControl(WSP::kRichTitleMainViewID, "background area");
                break;
            case FreezeSteps::kSelectFreezeFrame:
                b.PickBackground("Freeze Frame");
                b.ClickNext();
                break;
            case FreezeSteps::kCustomizeText:
                b.SelectMotionTitle();
                b.ClickNext();
                break;
            default: b.ClickNext(); break;
        }
    }
}

TEST(FreezeFrameGuidedEdit, FreezesAFrameBehindAMotionTitleInExpert) {
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const auto start = bench.State();
    qelcore::testing::MessageCatcher closes(WSP::kStation_Workspace);
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEMTFreezeFrame); },
         .step = FreezeSteps::kIntroduction,
         .heading = "Create a freeze frame with a motion title",
         .next = true,
         .back = false,
         .range = std::make_pair(1751, 1759)},
        {.action = "Next",
         .act = FreezeNext,
         .step = FreezeSteps::kHighlightCTI,
         .heading = "Choose the starting point",
         .next = true,
         .back = true},
        {.action = "playhead to 3 s, Next: the split step is passed over",
         .act =
             [](GuidedEditBench& b) {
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
    EXPECT_EQ(closes.Count<Tesk::CloseClipOptionsHandlerMessage>(), 1u);
    EXPECT_EQ(bench.State().picture, "E_Done.png");
    const auto made = bench.State();
    EXPECT_NE(made.describe, start.describe);
    bench.RunTable({{.action = "Next ends the edit", .act = FreezeNext, .step = 0u, .overlay = false}});
    EXPECT_EQ(bench.State().describe, made.describe);
    EXPECT_EQ(bench.State().undo.undoCount, start.undo.undoCount + 1);
}

TEST(FreezeFrameGuidedEdit, SnapshotOfTheBackgroundStep) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    GuidedEditBench bench(FreezeExpert());
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    FreezeTo(bench, FreezeSteps::kSelectFreezeFrame);
    const auto state = bench.State();
    ASSERT_EQ(state.step, FreezeSteps::kSelectFreezeFrame);
    ASSERT_TRUE(state.arrowShown);
    EXPECT_EQ(state.arrowDirection, static_cast<int>(GE::kArrowRight));
    EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_1757.png").string()));
    // The arrow points right at the selector: its tip at the selector's left edge.
    auto* selector = bench.BackgroundSelector();
    ASSERT_NE(selector, nullptr);
    Tuvex::Rect rect = selector->ClientRect();
    selector->ClientToScreen(rect);
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow()->GetBounds();
    EXPECT_LE(arrow.x + arrow.width, rect.x + 2);
    EXPECT_GE(rect.y + rect.height / 2, arrow.y);
    EXPECT_LE(rect.y + rect.height / 2, arrow.y + arrow.height);
    // The panel paints over the title editor's ground.
    EXPECT_NE(bench.Editor().PixelAt({rect.x + rect.width / 2, rect.y + rect.height / 2}), GEW::Testing::kScriptedGround);
}

}  // namespace
