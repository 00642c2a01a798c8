// Clip options inside the whole editor: opened by the manager's message or
// by the guided step that points into it, its tiles dragged onto the
// timeline as a user drags them (one undo step each), and the steps of the
// guided edits it finishes.
#include <gtest/gtest.h>

#include <string>

#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/CoachlineModule.h"
#include "EditorBench/EditorBench.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;
namespace Tour = GE::Steps::GettingStarted;

Tuvex::ViewBase* FindNamed(Tuvex::ViewBase& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (Tuvex::ViewBase* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// A clip of 'Video 1' in the expert timeline by its place there, in screen
// coordinates (empty when it shows none).
Tuvex::Rect VideoClip(Bench& bench, int index) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return {};
    const auto& layout = timeline->GetLayout();
    for (const auto& box : layout.Items()) {
        const auto& row = layout.Rows()[box.row];
        if (box.kind != TimelineBay::ItemKind::kVideoClip || !row.video || row.index != 0 || index-- > 0) continue;
        Tuvex::Rect r = box.rect;
        timeline->ClientToScreen(r);
        return r;
    }
    return {};
}

// A tile dragged as the user drags it: pressed, moved off, and the drag it
// starts carried to the target and dropped there.
void DragTileTo(Bench& bench, Tuvex::ViewBase& tile, const Tuvex::Point& target) {
    Tuvex::Testing::DragScript script;
    script.MoveTo(target).Drop();
    Tuvex::Testing::DragScript::Push(std::move(script));
    const Tuvex::Point from = CentreOf(tile);
    bench.Drag(from, {from.x + 12, from.y}, 2);
}

TEST(ClipOptions, TheManagersMessageOpensItAndAnEffectDraggedOntoAClipIsOneUndoStep) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
    bench.Settle();
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "the clip-options view did not open";
    ASSERT_TRUE(view->IsVisible());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-open.png"));

    // Effects, then Gaussian Blur dragged onto the first clip.
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_Effects)));
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kEffects);
    Tuvex::ViewBase* blur = FindNamed(*view, "Gaussian Blur");
    ASSERT_NE(blur, nullptr);
    ASSERT_TRUE(blur->IsVisible());
    const Tuvex::Rect clip = VideoClip(bench, 0);
    ASSERT_FALSE(clip.IsEmpty());
    const std::string before = bench.Describe();
    const auto history = bench.GetUndoHistory();
    DragTileTo(bench, *blur, {clip.x + clip.width / 2, clip.y + clip.height / 2});
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Apply Effect");
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-effect.png"));

    // Applied Effects lists it for the selected clip.
    bench.Click(CentreOf(*FindNamed(*view, ClipOptionsBay::kControl_AppliedEffects)));
    EXPECT_NE(FindNamed(*view, "Gaussian Blur"), nullptr) << "Applied Effects does not list the new effect";

    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);
}

TEST(ClipOptions, ADisabledHandlerHidesTheView) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
    bench.Settle();
    ASSERT_NE(ClipOptions(bench), nullptr);
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::WSPEnableClipOptionsHandler(false));
    bench.Settle();
    EXPECT_EQ(ClipOptions(bench), nullptr) << "the view is still on the screen";
}

// Getting started's transition steps: the Transitions button where the
// step points, Cross Dissolve dragged onto the clip's end, the Transition
// Adjustment panel's Done. Each moves the edit on; the transition is one
// undo step.
TEST(ClipOptions, GettingStartedsTransitionStepsAreFinishedHere) {
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEGettingStarted));
    std::string steps;
    for (int i = 0; i < 12 && bench.GetCurrentStep() != Tour::kHighlightTransitionButton; ++i) {
        ClickNext(bench);
        steps += std::to_string(bench.GetCurrentStep()) + " ";
    }
    ASSERT_EQ(bench.GetCurrentStep(), Tour::kHighlightTransitionButton) << "steps: " << steps;
    bench.Settle();
    auto* view = ClipOptions(bench);
    ASSERT_NE(view, nullptr) << "the step did not open clip options";
    Tuvex::ViewBase* transitions = FindNamed(*view, ClipOptionsBay::kControl_Transitions);
    ASSERT_NE(transitions, nullptr);
    EXPECT_TRUE(transitions->IsPaintHighlight());
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-1157.png"));

    bench.Click(CentreOf(*transitions));
    bench.Settle();
    ASSERT_EQ(bench.GetCurrentStep(), Tour::kOpenTransitionPanel);
    Tuvex::ViewBase* dissolve = FindNamed(*view, "Cross Dissolve");
    ASSERT_NE(dissolve, nullptr);
    EXPECT_TRUE(dissolve->IsVisible());
    EXPECT_TRUE(dissolve->IsPaintHighlight());

    // The demo's first edit has a transition already: the second's.
    const Tuvex::Rect clip = VideoClip(bench, 1);
    ASSERT_FALSE(clip.IsEmpty());
    const std::string before = bench.Describe();
    const auto history = bench.GetUndoHistory();
    DragTileTo(bench, *dissolve, {clip.x + clip.width - 1, clip.y + clip.height / 2});
    bench.Settle();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_NE(bench.Describe(), before);
    ASSERT_EQ(bench.GetCurrentStep(), Tour::kDragDropTransition) << bench.Describe();
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTransitionAdjustment);
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-1159.png"));

    Tuvex::ViewBase* done = FindNamed(*view, ClipOptionsBay::kControl_TransitionDone);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->IsPaintHighlight());
    bench.Click(CentreOf(*done));
    bench.Settle();
    EXPECT_EQ(bench.GetCurrentStep(), Tour::kHighlightPublishPanel);
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kTransitions);

    bench.EndGuidedEdit();
    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);
}

}  // namespace
