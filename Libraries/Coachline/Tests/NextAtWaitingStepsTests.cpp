// Next at the steps a guided edit leaves to a view: Next is on, the edit moves
// nothing itself and only tells a view to leave the step. The steps are found
// by walking every edit and pressing Next wherever it is on. Each view told
// to leave such a step answers by its own table of guided steps, here in a
// stand-in window of the table's controls that reports a used control as the
// view does: the step moves on at once, or keeps its control lit and moves on
// once the user uses it (a step whose control is an item moves on by the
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
#include "CoachMarks/GuidedMarks.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "GuidedEditBench/ScriptedView.h"
#include "MomentTrimBay/MomentTrimControls.h"
#include "NarrationBay/NarrationControls.h"
#include "ShareBay/ShareControls.h"
#include "Tesk/AudioInput.h"
#include "TimeRemapBay/TimeRemapControls.h"
#include "TitlerBay/TitlerControls.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Types.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
using GEW::Testing::ScriptedView;
using qelcore::utility::PlatformString;

// The views with a table of guided steps, each with its table.
struct ViewTable {
    const PlatformString* viewID;
    std::span<const GE::GuidedMark> (*marks)();
};
const ViewTable kViewTables[] = {
    {&WSP::kClipOptionsViewID, ClipOptionsBay::ClipOptionsGuidedMarks},
    {&WSP::kAudioNarrationViewID, NarrationBay::NarrationGuidedMarks},
    {&WSP::kMTViewID, MomentTrimBay::MomentTrimGuidedMarks},
    {&WSP::kTRViewID, TimeRemapBay::TimeRemapGuidedMarks},
    {&WSP::kShareViewID, ShareBay::ShareGuidedMarks},
    {&WSP::kRichTitleMainViewID, TitlerBay::TitlerGuidedMarks},
};

struct StandIn;

// A control of the stand-in: a click on it is the user's use of it.
class StandInControl : public Tuvex::SubView {
public:
    explicit StandInControl(StandIn& owner) : mOwner(owner) {}

protected:
    bool LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override { return true; }
    bool LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override;

private:
    StandIn& mOwner;
};

// A view that reacts to the guided steps by its table alone, told what the
// scripted view of its id is told.
struct StandIn {
    std::string name;
    GE::GuidedMarks marks;
    Tuvex::SubView root;
    std::vector<std::unique_ptr<StandInControl>> controls;
    ScriptedView* followed = nullptr;
    ScriptedView::GuidedCallHooks kept;

    StandIn(std::string viewName, std::span<const GE::GuidedMark> table, Tuvex::ViewBase& parent)
        : name(std::move(viewName)), marks(table) {
        constexpr int kRow = 24;
        root.Create(&parent, {0, 0, 160, kRow * static_cast<int>(table.size())});
        root.Show(true);
        std::set<std::string> named;
        for (const GE::GuidedMark& mark : table) {
            if (!named.insert(mark.control).second) continue;
            auto& control = *controls.emplace_back(std::make_unique<StandInControl>(*this));
            control.Create(&root, {0, kRow * static_cast<int>(controls.size() - 1), 160, kRow});
            control.SetName(mark.control);
            control.Show(true);
        }
    }

    void Follow(ScriptedView& view) {
        followed = &view;
        kept = view.GetGuidedCallHooks();
        const auto old = kept;
        auto hooks = old;
        hooks.set = [this, old](std::uint32_t step) {
            if (old.set) old.set(step);
            marks.Begin(root, static_cast<GE::Steps::StepID>(step));
        };
        hooks.leave = [this, old](std::uint32_t step, GE::GEWorkflowMove move) {
            if (old.leave) old.leave(step, move);
            marks.Leave(root, move);
        };
        hooks.end = [this, old] {
            if (old.end) old.end();
            marks.End(root);
        };
        view.SetGuidedCallHooks(std::move(hooks));
    }
    void Unfollow() {
        if (followed) followed->SetGuidedCallHooks(kept);
        followed = nullptr;
    }

    // A click on a control: its use, reported by the table. An item's step
    // ends by another view's report (the Narration entry starts its tool,
    // whose panel the manager opens), which the bench's script of the view
    // makes.
    void Clicked(const std::string& control) {
        const GE::GuidedMark* mark = marks.Current();
        if (mark && mark->reaction == GE::GuidedReaction::kPoint && followed) followed->RunControl(control);
        marks.Use(control);
    }

    // The user uses the lit control, as a click on it.
    void UseLit() {
        Tuvex::ViewBase* control = GE::FindNamedControl(root, marks.GetLit());
        if (!control) return;
        control->HandleMouseDown(Tuvex::MouseButton::kLeft, {1, 1}, Tuvex::kKeyModNone, 1);
        control->HandleMouseUp(Tuvex::MouseButton::kLeft, {1, 1}, Tuvex::kKeyModNone);
    }
};

bool StandInControl::LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    mOwner.Clicked(GetName());
    return true;
}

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
        std::vector<std::unique_ptr<StandIn>> standIns;
        for (const auto& table : kViewTables) {
            ScriptedView* view = bench.View(*table.viewID);
            if (!view) continue;
            auto& standIn = *standIns.emplace_back(std::make_unique<StandIn>(
                qelcore::utility::UTF16to8(*table.viewID), table.marks(), bench.Editor().GetMainWindow()));
            standIn.Follow(*view);
        }
        // The stand-ins go before the bench: their views forget them first.
        struct Forget {
            std::vector<std::unique_ptr<StandIn>>& standIns;
            ~Forget() {
                for (const auto& standIn : standIns) standIn->Unfollow();
            }
        } forget{standIns};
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
            StandIn* answering = nullptr;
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
