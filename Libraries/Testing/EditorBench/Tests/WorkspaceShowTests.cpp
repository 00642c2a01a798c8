// Each workspace the title bar opens, shown by the whole editor over the demo
// project: a clip of the storyboard selected, a switch to Expert and back,
// and a snapshot of the main window kept beside the test's files.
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

bool Contains(const Tuvex::Rect& outer, const Tuvex::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

struct WorkspaceCase {
    const WSP::PlatformString* workspaceID;
    const char* name;
};

class WorkspaceShow : public ::testing::TestWithParam<WorkspaceCase> {};

TEST_P(WorkspaceShow, SelectedClipSurvivesASwitchToExpertAndBack) {
    const WorkspaceCase& c = GetParam();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // The demo opens in the quick workspace.
    EXPECT_EQ(bench.GetWorkspaceID(), WSP::kBriskRoomID);
    ASSERT_TRUE(bench.SwitchWorkspace(*c.workspaceID)) << c.name;
    const std::string described = bench.Describe();
    EXPECT_NE(described.find("Beach[0,4)"), std::string::npos) << described;

    // The storyboard shows the demo's first clip selected: the only pixels
    // the selection changes are the storyboard's.
    const Tuvex::Rect storyboard = bench.ScreenRect(WSP::kStoryrailViewID);
    ASSERT_FALSE(storyboard.IsEmpty()) << c.name;
    Tuvex::Rect storyboardInWindow = storyboard;
    bench.GetMainWindow().ScreenToClient(storyboardInWindow);
    const Tuvex::PixelBuffer before = bench.Snapshot();
    bench.Click(bench.ScreenPoint(WSP::kStoryrailViewID, {40, storyboard.height / 2}));
    ASSERT_TRUE(bench.SelectItem(1, 0));
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:0"});
    const Tuvex::Rect changed = ChangedArea(before, bench.Snapshot());
    EXPECT_FALSE(changed.IsEmpty()) << c.name << ": the selection shows nowhere";
    EXPECT_TRUE(Contains(storyboardInWindow, changed)) << c.name;

    // Expert and back: the same workspace, the same selection and pixels.
    const Tuvex::PixelBuffer selected = bench.Snapshot();
    const WSP::PlatformString other = *c.workspaceID == WSP::kMasterRoomID ? WSP::kBriskRoomID : WSP::kMasterRoomID;
    ASSERT_TRUE(bench.SwitchWorkspace(other));
    KeepSnapshot(bench, std::string(c.name) + "-switched");
    ASSERT_TRUE(bench.SwitchWorkspace(*c.workspaceID));
    EXPECT_EQ(bench.GetSelection(), std::vector<std::string>{"V1:0"});
    EXPECT_EQ(bench.Describe(), described);
    EXPECT_TRUE(ChangedArea(selected, bench.Snapshot()).IsEmpty()) << c.name;
    KeepSnapshot(bench, c.name);
}

INSTANTIATE_TEST_SUITE_P(EditorBench, WorkspaceShow,
                         ::testing::Values(WorkspaceCase{&WSP::kBriskRoomID, "quick"},
                                           WorkspaceCase{&WSP::kMasterRoomID, "expert"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
