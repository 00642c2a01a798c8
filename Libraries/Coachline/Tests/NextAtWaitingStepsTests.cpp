// Next at the steps a guided edit leaves to a view: Next is on, the edit moves
// nothing itself and only tells a view to leave the step. The steps are found
// by walking every edit and pressing Next wherever it is on. Each view told
// to leave such a step answers by its own table of guided steps, here in the
// bench's stand-in window of the table's controls that reports a used control
// as the view does: the step moves on at once, or keeps its control lit and
// moves on once the user uses it (a step whose control is an item moves on by the
// report of the view the item is dropped on). A step left only to views
// without its control (the timeline) waits on the view that has the control,
// which was not told to leave it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "GuidedEditBench/ScriptedView.h"
#include "GuidedEditBench/TableStandIns.h"
#include "Tesk/AudioInput.h"

namespace {

using GEW::Testing::GuidedEditBench;

// The views told to leave the step on its Next, by the calls logged since.
std::vector<std::string> ToldToLeave(std::size_t since, std::uint32_t step) {
    const auto& log = GEW::Testing::ViewLog();
    const std::string call = ".ProcessCoachMarksState(" + std::to_string(step) + ", next)";
    std::vector<std::string> views;
    for (std::size_t i = since; i < log.size(); ++i)
        if (const auto at = log[i].find(call); at != std::string::npos && at + call.size() == log[i].size())
            views.push_back(log[i].substr(0, at));
    return views;
}

TEST(GuidedEditNext, AtAStepLeftToAViewMovesOnOrWaitsLitForWhatTheUserIsAsked) {
    // Where Next left the step to a view, and which steps moved on only later.
    std::set<std::uint32_t> leftToAView;
    for (const auto& entry : GE::GetGEWorkflowTable()) {
        SCOPED_TRACE(entry.className);
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        // A microphone, so that the narration edit reaches its recording.
        Tesk::Testing::SetAudioInputSourceNames({u"USB Microphone"});
        const GEW::Testing::TableStandIns tables(bench);
        const auto& standIns = tables.All();
        ASSERT_TRUE(bench.PickCard(entry.commandID));
        std::set<std::uint32_t> pressed;
        std::uint32_t previous = 0;
        for (int moves = 0, stuck = 0; moves < 60 && stuck < 3; ++moves) {
            const auto state = bench.State();
            if (state.step == 0) break;
            stuck = state.step == previous ? stuck + 1 : 0;
            previous = state.step;
            if (!state.next || !pressed.insert(state.step).second) {
                bench.Send(GE::GEStepDoneMessage());
                continue;
            }
            const std::size_t since = GEW::Testing::ViewLog().size();
            bench.ClickNext();
            const std::vector<std::string> told = ToldToLeave(since, state.step);
            if (!told.empty()) leftToAView.insert(state.step);
            if (bench.State().step != state.step || told.empty()) {
                // Moved on, or a Next the edit refused (the step is not done):
                // the walk goes on either way.
                if (bench.State().step == state.step) bench.Send(GE::GEStepDoneMessage());
                continue;
            }
            SCOPED_TRACE("Next at step " + std::to_string(state.step));
            // Still there: the view told to leave, by its table, waits with
            // its control lit for the user's own use of it.
            GEW::Testing::TableStandIn* answering = nullptr;
            const GE::GuidedMark* row = nullptr;
            for (const auto& standIn : standIns)
                for (const auto& view : told)
                    if (standIn->name == view && !row && (row = standIn->marks.Find(state.step))) answering = standIn.get();
            if (!row) {
                // Left to views without a control of the step (the timeline):
                // the control is another view's, which takes the step up by
                // itself and was not told to leave it (the transition
                // adjustment's Done), so it still ends the step.
                bool elsewhere = false;
                for (const auto& standIn : standIns) elsewhere = elsewhere || standIn->marks.Find(state.step);
                EXPECT_TRUE(elsewhere) << "left to " << testing::PrintToString(told)
                                       << ": no view has a control that ends the step";
                bench.Send(GE::GEStepDoneMessage());
                continue;
            }
            if (row->next == GE::GuidedNext::kClick && ClipOptionsBay::AdjustsTransition(state.step)) {
                // Next clicked the transition's Done, which is the Transition
                // Adjustment panel's own: the bench scripts no such panel
                // (`ClipOptions.TheDoneStepAfterBackAndASecondDropPointsAtDone`
                // shows the real one).
                bench.Send(GE::GEStepDoneMessage());
                continue;
            }
            EXPECT_EQ(row->next, GE::GuidedNext::kWait) << "Next should have clicked " << row->control;
            EXPECT_EQ(answering->marks.GetLit(), row->control) << "the control the step points at went out";
            if (row->reaction == GE::GuidedReaction::kPointUntilUsed) {
                answering->UseLit();
                bench.Settle();
                EXPECT_NE(bench.State().step, state.step) << "using " << row->control << " did not move the step on";
            }
            // An item's step moves on by the report of the view it lands on.
            if (bench.State().step == state.step) bench.Send(GE::GEStepDoneMessage());
        }
        if (bench.State().step != 0) bench.Close(true);
    }
    // The walk found the steps that leave Next to a view, among them those a
    // user was stranded at.
    namespace S = GE::Steps;
    for (const std::uint32_t step :
         {S::AdjustmentLayer::kHighlightAdjustmentButton, S::AdjustmentLayer::kHighlightTempTint,
          S::AdjustmentLayer::kOpenAdjustmentPanel, S::ActionCam::kHighlightToolsButton,
          S::ActionCam::kHighlightFMButton, S::ActionCam::kOpenAdjustmentPanel, S::MTFreezeFrame::kHighlightTitleButton,
          S::AdjustColorContrast::kHighlightAdjust, S::AnimateGraphics::kHighlightGraphicsButton,
          S::SloMo::kCreateTZButton, S::AddNarration::kStartRecording, S::AddNarration::kReviewRecording})
        EXPECT_TRUE(leftToAView.contains(step)) << "step " << step << " was not found leaving Next to a view";
}

}  // namespace
