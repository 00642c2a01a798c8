// What a step leaves free and what it holds, past the first step: the
// workspace selector asks whether to leave the edit at a step that frames a
// control, Cancel keeping the step; Undo's and Redo's keys change nothing
// while a step holds the views, as their buttons take no click then, and
// work again at the last step, where every view does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/StepWalker.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Types.h"

namespace {

using GEW::Testing::StepChoice;
using GEW::Testing::StepWalker;

// The adjustment layer walked to the step that frames Temperature & Tint,
// after the user's own edits (the layer dropped and stretched).
void WalkToTempTint(StepWalker& walker) {
    for (int moves = 0; moves < 40 && walker.Bench().State().step != 0 &&
                        walker.Bench().State().step != GE::Steps::AdjustmentLayer::kHighlightTempTint;
         ++moves)
        walker.Follow();
}

TEST(GuidedEditStepLocks, TheSelectorAsksAtAFramedStepAndCancelKeepsIt) {
    StepWalker walker(GE::kCmdGEAdjustmentLayer, {});
    ASSERT_TRUE(walker.IsReady()) << walker.Bench().Editor().GetError();
    WalkToTempTint(walker);
    ASSERT_EQ(walker.Bench().State().step, GE::Steps::AdjustmentLayer::kHighlightTempTint);
    ASSERT_TRUE(walker.FramedTakesInput()) << walker.Framed();
    for (const StepChoice choice :
         {StepChoice::kQuickThenCancel, StepChoice::kGuidedThenCancel, StepChoice::kExpertThenCancel}) {
        SCOPED_TRACE(GEW::Testing::ChoiceName(choice));
        const std::size_t asked = walker.QuestionsAsked();
        ASSERT_TRUE(walker.Try(choice));
        EXPECT_EQ(walker.QuestionsAsked(), asked + 1) << "no question asked";
        EXPECT_EQ(walker.Bench().State().step, GE::Steps::AdjustmentLayer::kHighlightTempTint);
        EXPECT_TRUE(walker.FramedTakesInput()) << "Cancel left the step without its control: " << walker.Framed();
    }
}

TEST(GuidedEditStepLocks, UndoKeysWaitDuringAStepAndWorkAtTheLast) {
    StepWalker walker(GE::kCmdGEAdjustmentLayer, {});
    ASSERT_TRUE(walker.IsReady()) << walker.Bench().Editor().GetError();
    WalkToTempTint(walker);
    // An edit of the user's own to undo.
    walker.Bench().SetPlayhead(1.0);
    ASSERT_TRUE(walker.Bench().SplitAtPlayhead());
    walker.Bench().Settle();
    const auto before = walker.Bench().State();
    ASSERT_GT(before.undo.undoCount, 0u) << "the walk made no edit to undo";
    walker.Bench().Editor().Key('Z', Tuvex::kKeyModControl);
    EXPECT_EQ(walker.Bench().State().undo.undoCount, before.undo.undoCount) << "Ctrl+Z changed the movie";
    EXPECT_EQ(walker.Bench().State().describe, before.describe);
    walker.Bench().Editor().Key('Y', Tuvex::kKeyModControl);
    EXPECT_EQ(walker.Bench().State().undo.undoCount, before.undo.undoCount) << "Ctrl+Y changed the movie";
    EXPECT_EQ(walker.Bench().State().step, before.step);

    ASSERT_TRUE(walker.Bench().ShowLastStep());
    const auto last = walker.Bench().State();
    walker.Bench().Editor().Key('Z', Tuvex::kKeyModControl);
    EXPECT_EQ(walker.Bench().State().undo.undoCount + 1, last.undo.undoCount) << "Ctrl+Z at the last step did nothing";
}

}  // namespace
