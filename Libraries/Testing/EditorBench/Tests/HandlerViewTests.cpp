// The platform's handler views as the editor shows them: Expert's timeline
// edits the demo sequence by click, Delete and undo, and Export & Share
// opens the Share page over the loaded export plug-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EditorBench/EditorBench.h"
#include "ShareBay/ShareView.h"
#include "SharedPanes/CommonActionBar.h"
#include "StageKeeper/StageKeeper.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Testing/Desktop.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using EditorBench::Bench;

void KeepHandlerSnapshot(Bench& bench, const std::string& name) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "editor-bench";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(bench.WriteSnapshot((folder / (name + ".png")).string()));
    if (const char* copies = std::getenv("CW_BENCH_SNAPSHOTS")) {
        std::error_code ignored;
        std::filesystem::copy_file(folder / (name + ".png"), std::filesystem::path(copies) / ("bench-" + name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}

TEST(HandlerViews, ExpertsTimelineDeletesTheClickedClipAndUndoBringsItBack) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    ASSERT_NE(timeline, nullptr);
    const std::string before = bench.Describe();
    ASSERT_NE(before.find("Dunes[4,7)"), std::string::npos) << before;

    const auto& layout = timeline->GetLayout();
    int dunes = -1;
    for (std::size_t i = 0; i < layout.Items().size(); ++i) {
        const auto child = TimelineBay::ChildClipOf(layout.Items()[i].item);
        if (child && child->GetName() == u"Dunes" && layout.Items()[i].kind == TimelineBay::ItemKind::kVideoClip)
            dunes = int(i);
    }
    ASSERT_GE(dunes, 0);
    const Tuvex::Rect box = layout.Items()[std::size_t(dunes)].rect;
    bench.Click(bench.ScreenPoint(WSP::kTimelineViewID, Tuvex::Point(box.x + box.width / 2, box.y + 8)));
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:1"});
    KeepHandlerSnapshot(bench, "expert-timeline");

    bench.Key(Tuvex::VK::kDelete);
    EXPECT_EQ(bench.Describe().find("Dunes"), std::string::npos) << bench.Describe();
    // The action bar's Undo button.
    auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
    ASSERT_TRUE(workspace);
    auto* bar = dynamic_cast<WCV::CommonActionBar*>(workspace->GetActionBar().get());
    ASSERT_NE(bar, nullptr);
    const Tuvex::Rect undo = bar->GetUndoButton().ClientRect();
    Tuvex::Point undoPoint(undo.x + undo.width / 2, undo.y + undo.height / 2);
    bar->GetUndoButton().ClientToScreen(undoPoint);
    bench.Click(undoPoint);
    EXPECT_EQ(bench.Describe(), before);
}

TEST(HandlerViews, ExportAndShareOpensTheSharePageWithThePluginsDestinations) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    EXPECT_TRUE(bench.Command(WSP::kCmdExportAndShare));
    bench.Settle();
    auto* share = dynamic_cast<ShareBay::ShareView*>(bench.FindView(WSP::kShareViewID));
    ASSERT_NE(share, nullptr);
    EXPECT_GE(share->GetDestinationCount(), 3u);
    EXPECT_GE(share->GetChosenDestination(), 0);
    EXPECT_TRUE(share->GetSaveButton().IsEnabled());
    EXPECT_TRUE(share->IsWindowVisible());
    // The page floats over the main window: the desktop's picture shows it.
    const auto folder = std::filesystem::path(::testing::TempDir()) / "editor-bench";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot((folder / "share.png").string()));
}

}  // namespace
