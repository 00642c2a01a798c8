#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Quist/Quist.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;
namespace Steps = GE::Steps::AddTransition;

TEST(AddTransitionGuidedEdit, WalksFromQuickThroughADroppedTransition) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const std::string before = bench.State().describe;
    bench.RunTable({
        {.action = "picks the card",
         .act = [](GuidedEditBench& b) { b.PickCard(GE::kCmdGEAddTransition); },
         .step = Steps::kHighlightTransitionButton,
         .heading = "Creating Transitions between clips",
         .next = true,
         .back = false,
         .highlight = "ClipOptions: Transitions",
         .undoName = ""},
    });
    std::cout << GEW::Testing::Print(bench.State()) << "\n" << before << "\n";
}

}  // namespace
