// What the bench offers besides showing workspaces: the undo history,
// guided edits moved by Next and Back, views by id and input reaching them,
// and one bench at a time.
#include <gtest/gtest.h>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "SharedPanes/CommonActionBar.h"
#include "StageKeeper/StageKeeper.h"
#include "Tuvex/Command.h"
#include "Tuvex/StandardCommandIDs.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/ViewBase.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using EditorBench::Bench;

// Uses the whole text of Describe as the measure: undo must give back the text from before the
// edit, and redo the text from after it, character for character.
TEST(EditorBench, TheUndoHistoryFollowsEditsUndoAndRedo) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const std::string demo = bench.Describe();
    EXPECT_EQ(bench.GetUndoHistory().undoCount, 0u);

    // Indices count from zero, so with five clips 4 is the last and 5 the first to be refused. The
    // refused call must leave Dunes selected, because the removal below acts on the current
    // selection.
    ASSERT_TRUE(bench.SelectItem(1, 1));  // Dunes
    EXPECT_FALSE(bench.SelectItem(1, 5)) << "the demo has five clips";
    const auto sequence = Dravo::GetActiveSequence();
    const BE::Ref<BE::ISequenceEditor> editor{sequence};
    ASSERT_TRUE(editor);
    ASSERT_TRUE(Dravo::ExecuteAction(
        BE::Ref<BE::IExecutor>{sequence},
        editor->CreateRemoveItemsAction(sequence->GetCurrentSelection(), true, BE::kMediaType_Any, true), 0, u"Delete"));
    // Kept for the redo check at the end. Only the text before the first newline is searched for
    // the name, since it may still stand further down.
    const std::string edited = bench.Describe();
    // The picture goes; its sound, not selected, stays on 'Audio 1'.
    EXPECT_EQ(edited.substr(0, edited.find('\n')).find("Dunes"), std::string::npos) << edited;
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Delete");

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(bench.Describe(), demo);
    const auto undone = bench.GetUndoHistory();
    // The one step has moved across under the same name: undo goes from 1 to 0 and redo from 0 to
    // 1.
    EXPECT_EQ(undone.undoCount, 0u);
    EXPECT_EQ(undone.redoCount, 1u);
    EXPECT_EQ(undone.redoName, "Delete");

    ASSERT_TRUE(Dravo::Redo());
    EXPECT_EQ(bench.Describe(), edited);
}

// The quick workspace's Undo and Redo buttons post 'undo' and 'redo' up the
// command chain: the editor itself must answer them.
TEST(EditorBench, TheUndoAndRedoButtonsStepThroughTheProjectsHistory) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
    ASSERT_TRUE(workspace);
    // The cast gives null for any other kind of action bar, so it is checked before the buttons
    // are used.
    auto* bar = dynamic_cast<WCV::CommonActionBar*>(workspace->GetActionBar().get());
    ASSERT_NE(bar, nullptr);
    // ClientToScreen changes the point in place, because Click takes screen coordinates. A client
    // area at 0, 0 of 40 by 20 gives 20, 10 before the conversion.
    const auto middle = [](Tuvex::ViewBase& view) {
        const Tuvex::Rect r = view.ClientRect();
        Tuvex::Point p(r.x + r.width / 2, r.y + r.height / 2);
        view.ClientToScreen(p);
        return p;
    };
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled()) << "the demo opens with no history";
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());

    const std::string demo = bench.Describe();
    ASSERT_TRUE(bench.SelectItem(1, 1));
    const auto sequence = Dravo::GetActiveSequence();
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(sequence, sequence->GetCurrentSelection(), true));
    // The removal was called directly and not through the bench's input, so the bench is settled
    // before the button states are read.
    bench.Settle();
    const std::string edited = bench.Describe();
    // Without a real difference here, the comparisons after undo and redo would pass even if the
    // buttons did nothing.
    ASSERT_NE(edited, demo);
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());

    bench.Click(middle(bar->GetUndoButton()));
    EXPECT_EQ(bench.Describe(), demo);
    EXPECT_EQ(bench.GetUndoHistory().redoCount, 1u);
    EXPECT_FALSE(bar->GetUndoButton().IsEnabled());
    EXPECT_TRUE(bar->GetRedoButton().IsEnabled());

    bench.Click(middle(bar->GetRedoButton()));
    EXPECT_EQ(bench.Describe(), edited);
    EXPECT_TRUE(bar->GetUndoButton().IsEnabled());
    EXPECT_FALSE(bar->GetRedoButton().IsEnabled());

    // The Edit menu's commands reach the same place.
    EXPECT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    // The redo click left the edited state, so only an undo that arrived can bring the demo's text
    // back.
    EXPECT_EQ(bench.Describe(), demo);
}

TEST(EditorBench, AGuidedEditStartsAtItsFirstStepAndFollowsNextAndBack) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // Step 0 stands for no guided edit running, both here and after EndGuidedEdit.
    EXPECT_EQ(bench.GetCurrentStep(), 0u);
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGETimeRemapping));
    EXPECT_EQ(bench.GetCurrentStep(), GE::Steps::SloMo::kIntroduction);
    bench.Next();
    bench.Next();
    // Two moves from the introduction pass over the clip selection step, which is why a single
    // Back lands on kSelectClip.
    EXPECT_EQ(bench.GetCurrentStep(), GE::Steps::SloMo::kHighlightToolsButton);
    bench.Back();
    EXPECT_EQ(bench.GetCurrentStep(), GE::Steps::SloMo::kSelectClip);
    // The information window has faded in over the main window, where the
    // desktop shows it.
    bench.Advance(1000);
    const auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsVisible());
    Tuvex::Rect shown = info->ClientRect();
    info->ClientToScreen(shown);
    const Tuvex::Point inside{shown.x + shown.width / 2, shown.y + shown.height / 2};
    // Asking the desktop for the window at the centre tells more than IsVisible, as another window
    // could lie on top. The cast brings both pointers to the same base type for the comparison.
    EXPECT_EQ(Tuvex::Testing::Desktop::Get().FindWindowAt(inside), static_cast<Tuvex::OSWindow*>(info.get()));
    bench.EndGuidedEdit();
    EXPECT_EQ(bench.GetCurrentStep(), 0u);
    EXPECT_FALSE(bench.StartGuidedEdit(4242)) << "no guided edit has that command id";
}

TEST(EditorBench, ASecondBenchWhileOneRunsBootsNothing) {
    Bench first;
    {
        // The inner scope destroys the refused bench before the first is checked again, so the
        // test also covers that its destructor leaves the running editor alone.
        Bench second;
        EXPECT_FALSE(second.IsReady());
        EXPECT_EQ(second.GetError(), "another editor bench is running");
        EXPECT_TRUE(second.Snapshot().IsEmpty());
    }
    EXPECT_TRUE(first.IsReady()) << first.GetError();
    EXPECT_EQ(first.GetWorkspaceID(), WSP::kBriskRoomID);
}

TEST(EditorBench, ViewsAreFoundByIdAndInputReachesThem) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // An unknown id is answered with a null view and an empty rectangle, so callers must check
    // before using either.
    EXPECT_EQ(bench.FindView(u"NoSuchView"), nullptr);
    EXPECT_TRUE(bench.ScreenRect(u"NoSuchView").IsEmpty());
    Tuvex::ViewBase* storyboard = bench.FindView(WSP::kStoryrailViewID);
    ASSERT_NE(storyboard, nullptr);
    const Tuvex::Point middle = bench.ScreenPoint(WSP::kStoryrailViewID);
    EXPECT_TRUE(bench.ScreenRect(WSP::kStoryrailViewID).Contains(middle));
    bench.Drag(middle, {middle.x + 30, middle.y});
    // The pointer is over the storyboard's window or one of its views.
    const Tuvex::ViewBase* hover = Tuvex::Testing::EventDriver::GetHoverView();
    ASSERT_NE(hover, nullptr);
    bool inStoryboard = false;
    // The hovered view may be a child at any depth, so the walk follows the parents up to the
    // root. Once the storyboard is met the flag stays true; if the storyboard itself is hovered,
    // that is the first pass.
    for (const Tuvex::ViewBase* v = hover; v; v = v->GetParent()) inStoryboard = inStoryboard || v == storyboard;
    EXPECT_TRUE(inStoryboard);
}

}  // namespace
