// The storyboard view as the quick workspace shows it over the demo project:
// the current-time strip, the title, video and audio rows with their guiding
// boxes, the current-time line over the rows and the scroll bar, at named
// points, with a snapshot kept for people to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EditorBench/EditorBench.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using EditorBench::Bench;

constexpr Tuvex::Color kRowBackground{219, 219, 219};
constexpr Tuvex::Color kStripBand{189, 189, 189};
constexpr Tuvex::Color kCurrentTimeLine{255, 0, 0};

int Scaled(float n) { return int(n * float(Tuvex::GetViewScaleFactor())); }

const Tuvex::ViewBase* FindByName(const Tuvex::ViewBase& view, const std::string& name) {
    if (view.GetName() == name) return &view;
    for (const Tuvex::ViewBase* child : view.GetChildren())
        if (const Tuvex::ViewBase* found = child ? FindByName(*child, name) : nullptr) return found;
    return nullptr;
}

std::string Name() {
    return "storyboard-" + std::to_string(int(std::lround(Tuvex::GetViewScaleFactor() * 100)));
}

TEST(StoryboardView, ShowsItsStripRowsLineAndScrollBar) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const Tuvex::Rect board = bench.ScreenRect(WSP::kStoryrailViewID);
    ASSERT_FALSE(board.IsEmpty());
    bench.Snapshot();
    // The rows as the storyboard stacks them (the scroll bar below them).
    const int strip = Scaled(14);
    const int titleTop = strip + Scaled(1);
    const int videoTop = titleTop + Scaled(38);
    const int rowStart = Scaled(4) + Scaled(14);  // the current time at 0
    auto at = [&](int x, int y) { return bench.PixelAt({board.x + x, board.y + y}); };
    // Right of the current-time thumb: the strip's background at its top, its
    // grey band across the middle.
    EXPECT_EQ(at(rowStart + Scaled(40), 1), kRowBackground);
    EXPECT_EQ(at(rowStart + Scaled(40), strip / 2), kStripBand);
    // The current-time line runs over the rows.
    EXPECT_EQ(at(rowStart, titleTop + Scaled(5)), kCurrentTimeLine);
    EXPECT_EQ(at(rowStart, videoTop + Scaled(10)), kCurrentTimeLine);
    // The audio row's guiding box starts 16 pixels in (at scale 1).
    const int audioMiddle = board.height - Tuvex::ScrollBar::GetDefaultSize() - (Scaled(1) + Scaled(38)) / 2;
    EXPECT_NE(at(Scaled(11) + Scaled(5) + Scaled(6), audioMiddle), kRowBackground);
    // The scroll bar along the bottom is not row background.
    EXPECT_NE(at(board.width / 2, board.height - 2), kRowBackground);

    const auto folder = std::filesystem::path(::testing::TempDir()) / "editor-bench";
    std::filesystem::create_directories(folder);
    const auto file = folder / (Name() + ".png");
    EXPECT_TRUE(bench.WriteSnapshot(file.string())) << file;
    if (const char* copies = std::getenv("CW_BENCH_SNAPSHOTS")) {
        std::error_code ignored;
        std::filesystem::copy_file(file, std::filesystem::path(copies) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}

// In the editor's own layout and window, at every scale: the video row is
// as high as a cell's picture and captions need (126 at scale 1; a lower row
// makes narrower cells with their captions cut), the monitor giving way when
// the window cannot hold both panes' minimums.
TEST(StoryboardView, TheVideoRowHasItsCellsHeightInTheDefaultLayout) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    Tuvex::ViewBase* board = bench.FindView(WSP::kStoryrailViewID);
    ASSERT_NE(board, nullptr);
    const Tuvex::ViewBase* row = FindByName(*board, "StoryrailVideoTrackView");
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->GetBounds().height, Scaled(126))
        << "storyboard " << bench.ScreenRect(WSP::kStoryrailViewID).height << " px high";
    EXPECT_GT(bench.ScreenRect(WSP::kMonitorViewID).height, 0);
}

}  // namespace
