// Each workspace the title bar opens (Quick, Expert, Glimsa), shown by the
// whole editor over the demo project: a clip of the storyboard selected, the
// workspace opened, a switch to Expert and back, and a snapshot of the main
// window kept beside the test's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "EditorBench/EditorBench.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;

// Where the snapshots go: the test's temporary folder, and a copy for people
// to look at when CW_BENCH_SNAPSHOTS names a folder.
std::filesystem::path SnapshotFolder() {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "editor-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void KeepSnapshot(Bench& bench, const std::string& name) {
    const auto file = SnapshotFolder() / (name + ".png");
    EXPECT_TRUE(bench.WriteSnapshot(file.string())) << file;
    if (const char* copies = std::getenv("CW_BENCH_SNAPSHOTS")) {
        std::error_code ignored;
        std::filesystem::copy_file(file, std::filesystem::path(copies) / ("bench-" + name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}

// The box of the pixels that differ between two pictures of one size (empty
// when none do).
Tuvex::Rect ChangedArea(const Tuvex::PixelBuffer& a, const Tuvex::PixelBuffer& b) {
    int left = a.Width(), top = a.Height(), right = -1, bottom = -1;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Raw(x, y) != b.Raw(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::string Text(const Tuvex::Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

bool Contains(const Tuvex::Rect& outer, const Tuvex::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Whether two pictures of one size agree inside a rectangle.
bool SameIn(const Tuvex::PixelBuffer& a, const Tuvex::PixelBuffer& b, const Tuvex::Rect& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (a.Raw(x, y) != b.Raw(x, y)) return false;
    return true;
}

Tuvex::Rect InWindow(Bench& bench, const WSP::PlatformString& viewID) {
    Tuvex::Rect rect = bench.ScreenRect(viewID);
    bench.GetMainWindow().ScreenToClient(rect);
    return rect;
}

// Boots the bench and selects the demo's first clip on the storyboard of the
// quick workspace the demo opens in; the selection shows in the timeline
// header, whose clip actions come on, and in the storyboard's frame around
// the clip, and nowhere else.
void SelectFirstClip(Bench& bench) {
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_EQ(bench.GetWorkspaceID(), WSP::kBriskRoomID);
    const Tuvex::Rect storyboard = bench.ScreenRect(WSP::kStoryrailViewID);
    ASSERT_FALSE(storyboard.IsEmpty());
    // The header with the splitter bars its container paints above and below.
    Tuvex::Rect header = InWindow(bench, WSP::kFilterViewID);
    ASSERT_FALSE(header.IsEmpty());
    header = {header.x, header.y - 8, header.width, header.height + 16};
    const Tuvex::PixelBuffer before = bench.Snapshot();
    // The storyboard view takes no clicks yet; the selection its click will
    // make is made through the sequence.
    bench.Click(bench.ScreenPoint(WSP::kStoryrailViewID, {40, storyboard.height / 2}));
    ASSERT_TRUE(bench.SelectItem(1, 0));
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:0"});
    const Tuvex::Rect changed = ChangedArea(before, bench.Snapshot());
    EXPECT_FALSE(changed.IsEmpty()) << "the selection shows nowhere";
    const Tuvex::Rect board = InWindow(bench, WSP::kStoryrailViewID);
    const int top = std::min(header.y, board.y);
    const Tuvex::Rect both{std::min(header.x, board.x), top,
                           std::max(header.x + header.width, board.x + board.width) - std::min(header.x, board.x),
                           std::max(header.y + header.height, board.y + board.height) - top};
    EXPECT_TRUE(Contains(both, changed)) << Text(changed) << " outside " << Text(both);
}

TEST(WorkspaceShow, QuickShowsTheStoryboardAsBeforeAfterExpert) {
    Bench bench;
    SelectFirstClip(bench);
    if (HasFatalFailure()) return;
    const std::string described = bench.Describe();
    EXPECT_NE(described.find("Beach[0,4)"), std::string::npos) << described;
    const Tuvex::PixelBuffer selected = bench.Snapshot();

    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:0"});
    EXPECT_EQ(bench.Describe(), described);
    EXPECT_TRUE(SameIn(selected, bench.Snapshot(), InWindow(bench, WSP::kStoryrailViewID)));
    KeepSnapshot(bench, "quick");
}

TEST(WorkspaceShow, ExpertShowsItsOwnLayoutTheSameEachTime) {
    Bench bench;
    SelectFirstClip(bench);
    if (HasFatalFailure()) return;
    const Tuvex::PixelBuffer quick = bench.Snapshot();
    const Tuvex::Rect storyboard = InWindow(bench, WSP::kStoryrailViewID);

    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    // Expert has the timeline where quick has the storyboard, over the same
    // selection in the sequence.
    EXPECT_EQ(bench.FindView(WSP::kStoryrailViewID), nullptr);
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:0"});
    const Tuvex::PixelBuffer expert = bench.Snapshot();
    EXPECT_FALSE(SameIn(quick, expert, storyboard));
    KeepSnapshot(bench, "expert");

    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
    EXPECT_TRUE(SameIn(quick, bench.Snapshot(), storyboard));
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    EXPECT_TRUE(ChangedArea(expert, bench.Snapshot()).IsEmpty()) << Text(ChangedArea(expert, bench.Snapshot()));
}

TEST(WorkspaceShow, GlimsaTakesTheContentAreaAndGivesQuickBack) {
    Bench bench;
    SelectFirstClip(bench);
    if (HasFatalFailure()) return;
    const Tuvex::PixelBuffer quick = bench.Snapshot();
    const Tuvex::Rect storyboard = InWindow(bench, WSP::kStoryrailViewID);

    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kGlimsaRoomID));
    // Online content has no workspace object: the content area is its own
    // (empty while no online-content view is registered), without storyboard.
    EXPECT_EQ(bench.FindView(WSP::kStoryrailViewID), nullptr);
    EXPECT_FALSE(SameIn(quick, bench.Snapshot(), storyboard));
    KeepSnapshot(bench, "glimsa");

    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kBriskRoomID));
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:0"});
    EXPECT_TRUE(SameIn(quick, bench.Snapshot(), storyboard));
}

}  // namespace
