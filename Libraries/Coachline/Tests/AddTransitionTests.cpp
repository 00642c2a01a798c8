#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Quist/Quist.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace TransitionSteps = GE::Steps::AddTransition;

constexpr const char* kApplyTransition = "Apply Transition";

void PickTransitionsCard(GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddTransition); }

// The walk later guided edits copy: from the Quick workspace over two clips,
// every step reached the way the user reaches it.
TEST(AddTransitionGuidedEdit, WalksFromQuickThroughADroppedTransition) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const std::string before = bench.State().describe;
    std::string afterDrop;
    bench.RunTable({
        {.action = "picks the card",
         .act = PickTransitionsCard,
         .step = TransitionSteps::kHighlightTransitionButton,
         .heading = "Creating Transitions between clips",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Transitions",
         .undoName = ""},
        {.action = "clicks Transitions",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kClipOptionsViewID, "Transitions"); },
         .step = TransitionSteps::kOpenTransitionPanel,
         .heading = "Working with the Transitions Panel",
         .next = false,
         .back = true,
         .highlight = "ClipOptions: transition list",
         .undoName = ""},
        {.action = "Next before anything was dropped",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TransitionSteps::kOpenTransitionPanel},
        {.action = "drops a transition between A and B",
         .act = [&afterDrop](GuidedEditBench& b) {
             b.ClickControl(WSP::kClipOptionsViewID, "transition list");
             afterDrop = b.State().describe;
         },
         .step = TransitionSteps::kDragDropTransition,
         .heading = "Tweaking the transition",
         .next = true,
         .back = true,
         .highlight = "Timeline: transition",
         .undoName = kApplyTransition,
         .userEdits = 1},
        {.action = "Back",
         .act = [](GuidedEditBench& b) { b.ClickBack(); },
         .step = TransitionSteps::kOpenTransitionPanel,
         .heading = "Working with the Transitions Panel",
         .next = true,
         .back = true,
         .highlight = "ClipOptions: transition list",
         .undoName = kApplyTransition},
        {.action = "Next, now that the user has been further",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = TransitionSteps::kDragDropTransition,
         .highlight = "Timeline: transition"},
        {.action = "Next at the tweak step, then Done in the adjustment panel",
         .act =
             [](GuidedEditBench& b) {
                 b.ClickNext();
                 b.ClickControl(WSP::kTimelineViewID, "Done");
             },
         .step = TransitionSteps::kDone,
         .heading = "You're Done!",
         .next = true,
         .back = true,
         .highlight = "",
         .undoName = kApplyTransition},
        {.action = "Next ends the guided edit",
         .act = [](GuidedEditBench& b) { b.ClickNext(); },
         .step = 0u,
         .undoName = kApplyTransition,
         .overlay = false},
    });
    EXPECT_NE(afterDrop, before);
    EXPECT_EQ(bench.State().describe, afterDrop);
    EXPECT_EQ(afterDrop, "V1: A[0,2) B[2,4) {A|B 1 0.5}\n");
}

}  // namespace
