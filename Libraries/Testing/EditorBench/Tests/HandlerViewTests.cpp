// The platform's handler views as the editor shows them: Expert's timeline
// edits the demo sequence by click, Delete and undo, and the play bar's
// rotate button turns the clip selected on it; Export & Share
// opens the Share page over the loaded export plug-ins; the ends of the
// header's zoom slider step Expert's timeline along one scale; the
// transport bar's Play Full Screen plays the movie over the whole screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "EditorBench/EditorBench.h"
#include "MonitorBay/FullScreenPlayer.h"
#include "MonitorBay/MonitorView.h"
#include "ShareBay/ShareView.h"
#include "SharedPanes/CommonActionBar.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/TransportView.h"
#include "StageKeeper/StageKeeper.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Types.h"
#include "Tuvex/ZoomControl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"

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
    // The clip, with its sound linked under it.
    EXPECT_EQ(bench.GetSelection(), (std::vector<std::string>{"V1:1", "A1:1"}));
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

    // The play bar's rotate button turns the clip selected on the timeline.
    bench.Click(bench.ScreenPoint(WSP::kTimelineViewID, Tuvex::Point(box.x + box.width / 2, box.y + 8)));
    ASSERT_EQ(bench.GetSelection(), (std::vector<std::string>{"V1:1", "A1:1"}));
    auto* header = dynamic_cast<WCV::FilterView*>(bench.FindView(WSP::kFilterViewID));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->GetRotateButton().IsShown());
    const Tuvex::Rect rotate = header->GetRotateButton().ClientRect();
    Tuvex::Point rotatePoint(rotate.x + rotate.width / 2, rotate.y + rotate.height / 2);
    header->GetRotateButton().ClientToScreen(rotatePoint);
    const std::size_t steps = bench.GetUndoHistory().undoCount;
    bench.Click(rotatePoint);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, steps + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Rotate 90\xC2\xB0 Right");
}

// Expert's zoom slider: a click on its "+" or "-" end is one step of the
// slider's scale, from the zoom the timeline shows, in ten steps from one
// end to the other and back.
TEST(HandlerViews, ExpertsZoomEndsStepTheTimelineAlongOneScale) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.SwitchWorkspace(WSP::kMasterRoomID));
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    auto* header = dynamic_cast<WCV::FilterView*>(bench.FindView(WSP::kFilterViewID));
    ASSERT_NE(timeline, nullptr);
    ASSERT_NE(header, nullptr);
    Tuvex::Rect slider = header->GetZoomControl().ClientRect();
    header->GetZoomControl().ClientToScreen(slider);
    const Tuvex::Point plus(slider.x + slider.width - 7, slider.y + slider.height / 2);
    const Tuvex::Point minus(slider.x + 7, slider.y + slider.height / 2);
    const auto pixelsPerSecond = [&] {
        return double(qelmediatypes::kTicksPerSecond) / timeline->GetLayout().Scale().ticksPerPixel;
    };
    // Clicks on the end until the zoom stops changing: the zooms on the way.
    const auto walk = [&](const Tuvex::Point& end) {
        std::vector<double> zooms{pixelsPerSecond()};
        for (int click = 0; click < 20; ++click) {
            bench.Click(end);
            if (std::abs(pixelsPerSecond() - zooms.back()) < 1e-9 * zooms.back()) break;
            zooms.push_back(pixelsPerSecond());
        }
        return zooms;
    };

    const double shown = pixelsPerSecond();
    bench.Click(plus);
    EXPECT_GT(pixelsPerSecond(), shown) << "+ did not zoom in from what the timeline showed";
    EXPECT_LT(pixelsPerSecond(), shown * 4) << "+ went further than one step";
    bench.Click(minus);
    EXPECT_NEAR(pixelsPerSecond(), shown, shown * 0.25) << "- did not step back to about the zoom shown";

    const std::vector<double> in = walk(plus);
    const double closest = in.back();
    const std::vector<double> out = walk(minus);
    const std::vector<double> back = walk(plus);
    EXPECT_EQ(out.size(), 11u) << "the slider's scale is not ten steps long";
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i], out[i - 1]) << "step " << i;
    // Both ways along the same scale, ending at the same ends.
    ASSERT_EQ(back.size(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(back[i], out[out.size() - 1 - i], out[i] * 1e-6) << i;
    EXPECT_NEAR(back.back(), closest, closest * 1e-6);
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

// Play Full Screen, the transport bar's square button, in Quick and in
// Expert: the movie plays over the whole screen, the editor's windows
// under it, its picture moving on as it plays;
// Escape ends it with the player stopped where it was, and so does a click.
TEST(HandlerViews, PlayFullScreenPlaysTheMovieOverTheWholeScreenUntilEscapeOrAClick) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // A small screen: each frame shown full screen is rendered at its size.
    struct SmallScreen {
        Tuvex::Extent before = Tuvex::Desktop::Get().GetScreenSize();
        SmallScreen() { Tuvex::Desktop::Get().SetScreenSize({640, 360}); }
        ~SmallScreen() { Tuvex::Desktop::Get().SetScreenSize(before); }
    } small;
    const Tuvex::Extent screen = Tuvex::Desktop::Get().GetScreenSize();
    for (const auto& workspace : {WSP::kBriskRoomID, WSP::kMasterRoomID}) {
        SCOPED_TRACE(std::string(workspace.begin(), workspace.end()));
        ASSERT_TRUE(bench.SwitchWorkspace(workspace));
        auto* header = dynamic_cast<WCV::FilterView*>(bench.FindView(WSP::kFilterViewID));
        WCV::TransportView* transport = header ? header->GetTransportView() : nullptr;
        ASSERT_NE(transport, nullptr);
        Tuvex::ThemeButton& button = transport->GetFullScreenButton();
        ASSERT_TRUE(button.IsVisible());
        auto* monitor = dynamic_cast<MonitorBay::MonitorView*>(bench.FindView(WSP::kMonitorViewID));
        ASSERT_NE(monitor, nullptr);
        ASSERT_TRUE(monitor->GetPlayer());
        Tuvex::Point middle(button.ClientRect().width / 2, button.ClientRect().height / 2);
        button.ClientToScreen(middle);
        bench.Click(middle);

        MonitorBay::FullScreenPlayer* full = monitor->GetFullScreenPlayer();
        ASSERT_NE(full, nullptr) << "Play Full Screen showed nothing";
        EXPECT_TRUE(full->IsWindowVisible());
        EXPECT_EQ(full->GetBounds(), Tuvex::Rect(0, 0, screen.width, screen.height));
        EXPECT_TRUE(monitor->GetPlayer()->IsPlaying());
        // Over the editor's windows, from the screen's corner to its far
        // one; its frame shows the moving footage.
        for (const Tuvex::Point corner : {Tuvex::Point(1, 1), Tuvex::Point(screen.width - 2, screen.height - 2)})
            EXPECT_EQ(Tuvex::Desktop::Get().FindWindowAt(corner), full);
        const Tuvex::Rect frame = full->GetFrameRect();
        const Tuvex::Point inside(frame.x + frame.width / 3, frame.y + frame.height / 3);
        // The footage's bar moves across: a line through the frame's middle.
        const auto line = [&] {
            bench.Settle();
            const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotDesktop();
            std::vector<Tuvex::Color> pixels;
            for (int x = frame.x + 2; x < frame.x + frame.width - 2; x += 4)
                pixels.push_back(shot.At(x, frame.y + frame.height / 2));
            return pixels;
        };
        const std::vector<Tuvex::Color> first = line();
        const auto start = monitor->GetPlayer()->GetCurrentPosition();
        for (int i = 0;
             i < 12 && monitor->GetPlayer()->GetCurrentPosition() < start + qelmediatypes::kTime_OneSecond * 2; ++i)
            bench.Advance(250);  // not-an-id: milliseconds of play
        EXPECT_NE(line(), first) << "the picture stood still";

        if (workspace == WSP::kBriskRoomID) {
            EXPECT_TRUE(bench.Key(Tuvex::VK::kEscape));
        } else {
            bench.Click(inside);
        }
        bench.Settle();
        EXPECT_EQ(monitor->GetFullScreenPlayer(), nullptr) << "full screen did not end";
        EXPECT_FALSE(monitor->GetPlayer()->IsPlaying());
        EXPECT_EQ(Tuvex::Desktop::Get().FindWindowAt(middle), &bench.GetMainWindow()) << "the editor did not come back";
    }
}

}  // namespace
