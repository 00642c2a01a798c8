// The storyboard's commands in the whole editor, as a user gives them: a
// click on a clip selects it (and puts the storyboard on duty), the Edit
// menu's Delete removes it and closes the gap, Undo brings it back and Select
// All selects every clip; each step changes the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EditorBench/EditorBench.h"
#include "SharedPanes/CommonActionBar.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/Workspace.h"
#include "Tuvex/Scale.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using EditorBench::Bench;


int UnitsToPixels(float n) { return int(n * float(Tuvex::GetViewScaleFactor())); }

bool SamePixels(const Tuvex::PixelBuffer& a, const Tuvex::PixelBuffer& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    return std::equal(a.Data(), a.Data() + std::size_t(a.Width()) * std::size_t(a.Height()), b.Data());
}

TEST(StoryboardCommands, ClickDeleteUndoAndSelectAllAsTheUserGivesThem) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const Tuvex::Rect board = bench.ScreenRect(WSP::kStoryrailViewID);
    ASSERT_FALSE(board.IsEmpty());
    const std::string demo = bench.Describe();
    // The first clip's cell: right of the current-time margin, in the video row.
    const int videoTop = UnitsToPixels(14) + UnitsToPixels(1) + UnitsToPixels(38);
    const Tuvex::Point firstClip{board.x + UnitsToPixels(4) + UnitsToPixels(14) + UnitsToPixels(30), board.y + videoTop + UnitsToPixels(30)};
    const Tuvex::PixelBuffer before = bench.Snapshot();

    bench.Click(firstClip);
    const auto selected = bench.GetSelection();
    // The clip, with its sound linked under it.
    ASSERT_EQ(selected.size(), 2u) << demo;
    const Tuvex::PixelBuffer clicked = bench.Snapshot();
    EXPECT_FALSE(SamePixels(clicked, before)) << "a selected clip is drawn selected";

    EXPECT_TRUE(bench.Command(Tuvex::kCmdClear));
    const std::string deleted = bench.Describe();
    EXPECT_NE(deleted, demo);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Delete and Close Gap");
    EXPECT_FALSE(SamePixels(bench.Snapshot(), clicked));

    // The action bar's Undo button.
    auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
    ASSERT_TRUE(workspace);
    auto* bar = dynamic_cast<WCV::CommonActionBar*>(workspace->GetActionBar().get());
    ASSERT_NE(bar, nullptr);
    const Tuvex::Rect undo = bar->GetUndoButton().ClientRect();
    Tuvex::Point undoPoint(undo.x + undo.width / 2, undo.y + undo.height / 2);
    bar->GetUndoButton().ClientToScreen(undoPoint);
    bench.Click(undoPoint);
    EXPECT_EQ(bench.Describe(), demo);

    EXPECT_TRUE(bench.Command(Tuvex::kCmdSelectAll));
    EXPECT_EQ(bench.GetSelection().size(), 11u) << "the demo's five clips, their sound and its music";
    const Tuvex::PixelBuffer all = bench.Snapshot();
    EXPECT_FALSE(SamePixels(all, clicked));
}

}  // namespace
