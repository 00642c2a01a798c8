// Each workspace the title bar opens (Quick, Expert, Glimsa), shown by the
// whole editor over the demo project: a clip of the storyboard selected, the
// workspace opened, a switch to Expert and back, and a snapshot of the main
// window kept beside the test's files; and, at each view scale, every control
// of Expert shown on the smallest screen the scale is allowed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CoachMarks/GuidedMarks.h"
#include "EditorBench/EditorBench.h"
#include "MonitorBay/MonitorControls.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/TransportView.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "StartupEditor/MainWindowSize.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/ThemeCapsulePopupMenu.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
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

// The start-up holds the view scale to what the screen has room for: on the
// smallest such screen (the smallest main window at that scale) the main
// window fills it and Expert shows every control, as at its first size at
// scale 1: the title bar's buttons side by side, the timeline header's Markers
// and Render, every track down to 'Audio 3', and the monitor's picture, with
// Clip Options open over no more of it than at scale 1 (under a third).
TEST(WorkspaceShow, ExpertShowsEveryControlOnTheSmallestScreenItsScaleIsAllowedOn) {
    const float scale = Tuvex::GetViewScaleFactor();
    const Tuvex::Extent savedScreen = Tuvex::Desktop::Get().GetScreenSize();
    const Tuvex::Extent screen = Startup::MainWindowSizeAt(scale);
    Tuvex::Desktop::Get().SetScreenSize(screen);
    {
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
        bench.Settle();
        KeepSnapshot(bench, "expert-every-control-" + std::to_string(int(scale * 100)));
        Tuvex::Rect window = bench.GetMainWindow().GetBounds();
        EXPECT_EQ(window, Tuvex::Rect(0, 0, screen.width, screen.height));

        const auto bar = WM::StageKeeper::Instance()->GetWorkspaceTitleBar();
        ASSERT_TRUE(bar);
        const auto screenRect = [](Tuvex::ViewBase& view) {
            Tuvex::Rect r = view.ClientRect();
            view.ClientToScreen(r);
            return r;
        };
        std::vector<Tuvex::Rect> buttons;
        for (const std::uint32_t command :
             {std::uint32_t(WSP::kCmdAddMedia), std::uint32_t(WSP::kCmdProjectAssets),
              std::uint32_t(WSP::kCmdQuickWorkspace), std::uint32_t(WSP::kCmdGuidedEdits),
              std::uint32_t(WSP::kCmdExpertWorkspace), std::uint32_t(WSP::kCmdCreate),
              std::uint32_t(WSP::kCmdExportAndShare)}) {
            Tuvex::ThemeButton* button = bar->GetButton(command);
            ASSERT_NE(button, nullptr) << "title bar button " << command;
            const Tuvex::Rect r = screenRect(*button);
            EXPECT_TRUE(button->IsVisible() && !r.IsEmpty() && Contains(window, r))
                << "title bar button " << command << " at " << Text(r);
            for (const Tuvex::Rect& other : buttons)
                EXPECT_TRUE(r.Intersect(other).IsEmpty()) << Text(r) << " overlaps " << Text(other);
            buttons.push_back(r);
        }

        auto* header = dynamic_cast<WCV::FilterView*>(bench.FindView(WSP::kFilterViewID));
        ASSERT_NE(header, nullptr);
        const Tuvex::Rect strip = bench.ScreenRect(WSP::kFilterViewID);
        const auto shownIn = [&](Tuvex::ViewBase& control, const Tuvex::Rect& in) {
            if (!control.IsCreated() || !control.IsVisible()) return false;
            const Tuvex::Rect r = screenRect(control);
            return !r.IsEmpty() && Contains(in, r);
        };
        EXPECT_TRUE(shownIn(header->GetMarkersButton(), strip)) << "the timeline header has no Markers";
        ASSERT_NE(header->GetTransportView(), nullptr);
        EXPECT_TRUE(shownIn(header->GetTransportView()->GetRenderButton(), strip)) << "the timeline header has no Render";

        auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
        ASSERT_NE(timeline, nullptr);
        const Tuvex::Rect shown = timeline->ClientRect();
        // A row shows with its name: its upper half, where the name stands.
        bool audio3 = false;
        for (const auto& row : timeline->GetLayout().Rows())
            if (!row.video && row.index == 2)
                audio3 = Contains(shown, {row.rect.x, row.rect.y, row.rect.width, row.rect.height / 2});
        EXPECT_TRUE(audio3) << "the timeline does not show 'Audio 3' in " << Text(shown);

        Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
        Tuvex::ViewBase* picture = monitor ? GE::FindNamedControl(*monitor, MonitorBay::kControl_Picture) : nullptr;
        ASSERT_NE(picture, nullptr);
        const Tuvex::Rect frame = screenRect(*picture);
        EXPECT_GE(frame.height, window.height / 4) << "the monitor's picture is " << Text(frame);
        const Tuvex::Rect options = bench.ScreenRect(WSP::kClipOptionsViewID);
        ASSERT_FALSE(options.IsEmpty()) << "Clip Options did not open";
        EXPECT_TRUE(Contains(window, options)) << "Clip Options at " << Text(options);
        const Tuvex::Rect covered = options.Intersect(frame);
        EXPECT_LE(std::int64_t(covered.width) * covered.height * 3, std::int64_t(frame.width) * frame.height)
            << "Clip Options covers " << Text(covered) << " of the monitor's picture " << Text(frame);
    }
    Tuvex::Desktop::Get().SetScreenSize(savedScreen);
}

}  // namespace
