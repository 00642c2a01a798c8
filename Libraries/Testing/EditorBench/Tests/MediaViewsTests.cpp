// The platform's media views inside the whole editor, as a user goes:
// Add Media > Files and Folders > pick the sample clips > Import; they come
// into Project Assets and onto the storyboard, and the monitor plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Dravo/Dravo.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "EditorBench/EditorBench.h"
#include "MonitorBay/MonitorView.h"
#include "Tesk/Launchers.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Keys.h"
#include "ProjectBay/AddMediaView.h"
#include "ProjectBay/ProjectAssetsView.h"
#include "Tuvex/Scale.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;

// Takes half the client width and height, then ClientToScreen rewrites that point in place,
// because Bench::Click is given screen points. An 80 by 21 view starts from (40, 10), the halves
// being whole numbers.
Tuvex::Point CentreOf(Tuvex::ViewBase& view) {
    Tuvex::Point p(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(p);
    return p;
}

// Searches depth first, testing a view before its children, so the first match in child order wins
// when names repeat. Returns null when nothing under root has the name; the pointer belongs to the
// view tree, not the caller.
Tuvex::ViewBase* FindNamed(Tuvex::ViewBase& root, const std::string& name) {
    if (root.GetName() == name) return &root;
    for (Tuvex::ViewBase* child : root.GetChildren())
        if (Tuvex::ViewBase* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// Does nothing unless both scale factors are exactly 1, so a scaled run neither writes a picture
// nor checks that one was written. The name becomes part of the file name, so each call in a test
// needs its own.
void Snap(Bench& bench, const std::string& name) {
    if (Tuvex::GetViewScaleFactor() == 1.0f && Tuvex::GetScaleFactor() == 1.0f) {
        EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "media-views-" + name + ".png"));
    }
}

TEST(MediaViews, ImportedClipsReachTheAssetsTheStoryboardAndThePlayingMonitor) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    const auto& samples = Dravo::Testing::SampleFiles::Get();
    // Kept from before the import, so the later comparison shows that the sequence itself changed.
    const std::string before = bench.Describe();

    // Add Media > Files and Folders.
    ASSERT_TRUE(bench.Command(WSP::kCmdAddMedia));
    bench.Settle();
    auto* addMedia = dynamic_cast<ProjectBay::AddMediaView*>(bench.FindView(WSP::kAddMediaViewID));
    ASSERT_NE(addMedia, nullptr);
    ASSERT_TRUE(addMedia->IsVisible());
    bench.Click(CentreOf(*addMedia->FindSourceButton(WSP::kAddMediaSourceFiles)));
    bench.Settle();
    ASSERT_TRUE(addMedia->IsChoosingFiles())
        << addMedia->ClientRect().width << "x" << addMedia->ClientRect().height << " "
        << qelcore::utility::UTF16to8(addMedia->GetMessage());
    ProjectBay::FileChooser& chooser = addMedia->GetChooser();
    ASSERT_TRUE(chooser.GoToPath(qelcore::utility::UTF8to16(samples.folder.string())));
    ASSERT_TRUE(chooser.SelectFiles({u"pattern.mp4", u"still.png"}));
    Snap(bench, "chooser");
    Tuvex::ViewBase* import = FindNamed(chooser, "ChooserImport");
    ASSERT_NE(import, nullptr);
    bench.Click(CentreOf(*import));
    // The import goes on while the bench advances, so this steps time until it is done, at most
    // 200 times 20, or 4000 milliseconds. Leaving the loop can also mean the limit was reached,
    // which is why IsBusy is asserted again before the message is read.
    for (int i = 0; i < 200 && addMedia->GetImportStatus().IsBusy(); ++i) bench.Advance(20);
    ASSERT_FALSE(addMedia->GetImportStatus().IsBusy());
    EXPECT_EQ(addMedia->GetImportStatus().GetMessage(), u"2 files imported.");

    // On the storyboard: the sequence now ends with the two.
    const std::string after = bench.Describe();
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("pattern.mp4"), std::string::npos) << after;
    EXPECT_NE(after.find("still.png"), std::string::npos) << after;
    Snap(bench, "imported");

    // In Project Assets.
    ASSERT_TRUE(bench.Command(WSP::kCmdProjectAssets));
    bench.Settle();
    auto* assets = dynamic_cast<ProjectBay::ProjectAssetsView*>(bench.FindView(WSP::kProjectViewID));
    ASSERT_NE(assets, nullptr);
    assets->Refresh();
    std::vector<std::string> names;
    // Clip names are UTF-16; they are converted so that they compare with the plain strings below.
    for (const auto& clip : assets->GetShownClips()) names.push_back(qelcore::utility::UTF16to8(clip->GetName()));
    EXPECT_NE(std::find(names.begin(), names.end(), "pattern.mp4"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "still.png"), names.end());
    Snap(bench, "assets");

    // The monitor plays: its picture changes.
    auto* monitor = dynamic_cast<MonitorBay::MonitorView*>(bench.FindView(WSP::kMonitorViewID));
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(monitor->GetPlayer());
    const Tuvex::Point picture = CentreOf(monitor->GetPicture());
    // Must be read before Play is clicked: the same screen point is read again after playing, and
    // only a changed colour passes.
    const Tuvex::Color still = bench.PixelAt(picture);
    bench.Click(CentreOf(monitor->GetPlayButton()));
    EXPECT_TRUE(monitor->GetPlayer()->IsPlaying());
    // One and a half seconds, leaving half a second of margin over the one second the picture's
    // time has to pass below.
    bench.Advance(1500);
    bench.Settle();
    EXPECT_NE(bench.PixelAt(picture), still);
    EXPECT_GT(monitor->GetPicture().GetTime(), qelmediatypes::TickTime::FromSeconds(1));
    Snap(bench, "playing");
}

// Project Assets opened from the storyboard's Add Media drop-down (where the
// title bar's button that would close it again is not what the user
// pressed) has an x of its own, and Escape closes it too.
TEST(MediaViews, ProjectAssetsOpenedFromTheStoryboardClosesByItsXOrEscape) {
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    // Each failed step returns null, since ASSERT macros can't be used in a lambda that returns a
    // value; the caller's one ASSERT_NE covers them all.
    const auto openFromTheStoryboard = [&]() -> ProjectBay::ProjectAssetsView* {
        Tuvex::ViewBase* board = bench.FindView(WSP::kStoryrailViewID);
        if (!board) return nullptr;
        const Tuvex::Point at = bench.ScreenPoint(WSP::kStoryrailViewID);
        Tesk::ContextualControlLauncher::LaunchStoryrailWelcomeContextualControl(board, {at.x, at.y});
        bench.Settle();
        auto* popup = dynamic_cast<Tuvex::ViewBase*>(Tesk::ContextualControlLauncher::GetContextualControlsView(1));
        Tuvex::ViewBase* entry = popup ? FindNamed(*popup, "Project Assets") : nullptr;
        if (!entry) return nullptr;
        bench.Click(CentreOf(*entry));
        bench.Settle();
        // The cast of a null view is null too, so a click that opened nothing ends in the same
        // result.
        return dynamic_cast<ProjectBay::ProjectAssetsView*>(bench.FindView(WSP::kProjectViewID));
    };
    // Each entry closes the view in one way. Escape goes through the bench as a key press, so that
    // entry ignores the view it is handed.
    const struct {
        const char* name;
        std::function<void(ProjectBay::ProjectAssetsView&)> close;
    } ways[] = {
        {"its x", [&](ProjectBay::ProjectAssetsView& assets) { bench.Click(CentreOf(assets.GetCloseButton())); }},
        {"Escape", [&](ProjectBay::ProjectAssetsView&) { bench.Key(Tuvex::VK::kEscape); }},
    };
    // Both ways share one bench, so the second pass also needs the view to open again after being
    // closed.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ProjectBay::ProjectAssetsView* assets = openFromTheStoryboard();
        ASSERT_NE(assets, nullptr) << "the drop-down's Project Assets did not open it";
        ASSERT_TRUE(assets->IsVisible());
        ASSERT_TRUE(assets->GetCloseButton().IsVisible());
        // The second pass writes over the first one's picture, as the file name is the same.
        if (Tuvex::GetViewScaleFactor() == 1.0f) {
            EXPECT_TRUE(Tuvex::Desktop::Get().WriteSnapshot(::testing::TempDir() + "media-views-assets-closable.png"));
        }
        way.close(*assets);
        bench.Settle();
        // Looked up afresh by ID, so nothing is read through the assets pointer once the view has
        // been told to close.
        EXPECT_EQ(bench.FindView(WSP::kProjectViewID), nullptr) << "Project Assets stayed on the screen";
    }
}

}  // namespace
