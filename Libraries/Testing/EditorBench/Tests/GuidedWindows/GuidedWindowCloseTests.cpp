// The windows a guided step opens or points into, closed there by the
// desktop (the window manager's close box, Alt+F4: the request the desktop
// sends) on the editor a user runs: each close is the window's own close,
// and the edit is never left with its arrow at a window that has gone. A
// panel opened by a title-bar button takes the edit back to that button's
// step; a panel the step itself brings up opens again at the step.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "CatalogueBay/CatalogueControls.h"
#include "CoachMarks/ArrowOSWindow.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/InfoContentView.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/CoachlineModule.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "EditorBench/EditorBench.h"
#include "ProjectBay/AddMediaView.h"
#include "ProjectBay/NameField.h"
#include "ProjectBay/ProjectCommandIDs.h"
#include "ProjectBay/ProjectAssetsView.h"
#include "ProjectBay/ProjectControls.h"
#include "Quist/QuistManager.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "TimelineBay/TimelineView.h"
#include "Tuvex/Command.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/DragScript.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/utility/PlatformString.h"
#include "qelcore/utility/UTF.h"

namespace {

using EditorBench::Bench;
using qelcore::utility::PlatformString;
namespace Media = GE::Steps::AddMedia;

// The real guided edits, registered before any bench registers its fakes
// (the first registration of a class id wins).
Bench::Options RealGuidedEdits() {
    static const bool registered = [] {
        GEW::RegisterGEWClasses();
        return true;
    }();
    (void)registered;
    Bench::Options options;
    options.fakeGuidedEdits = false;
    return options;
}

Tuvex::Point CentreOf(const Tuvex::Rect& screen) { return {screen.x + screen.width / 2, screen.y + screen.height / 2}; }

Tuvex::Rect ScreenRectOf(Tuvex::ViewBase& view) {
    Tuvex::Rect r = view.ClientRect();
    view.ClientToScreen(r);
    return r;
}

Tuvex::ViewBase* Shown(Bench& bench, const PlatformString& viewID) {
    Tuvex::ViewBase* view = bench.FindView(viewID);
    return view && view->IsVisible() ? view : nullptr;
}

// The desktop's close request, sent to the window the view lies in on the
// desktop, as the window system delivers it.
void AskTheDesktopToClose(Bench& bench, const PlatformString& viewID) {
    Tuvex::ViewBase* view = Shown(bench, viewID);
    ASSERT_NE(view, nullptr) << "nothing to close";
    while (view->GetParent()) view = view->GetParent();
    auto* window = dynamic_cast<Tuvex::OSWindow*>(view);
    ASSERT_NE(window, nullptr);
    window->RequestClose();
    bench.Settle();
    // The user's next click is no double click of the one before.
    bench.Advance(1000);  // not-an-id: a pause, in milliseconds
}

// The information window's Next, as the user clicks it once it has faded in.
void ClickNext(Bench& bench) {
    bench.Advance(1000);  // not-an-id: the fade-in, in milliseconds
    auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
    ASSERT_TRUE(info);
    auto& next = info->GetContentView().GetNextButton();
    ASSERT_TRUE(next.IsEnabled()) << "Next is off at " << bench.GetCurrentStep();
    bench.Click(CentreOf(ScreenRectOf(next)));
}

// Where the shown arrow's tip is (none while no arrow shows).
std::optional<Tuvex::Point> ArrowTip() {
    const auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    if (!arrow || !arrow->IsArrowVisible() || !arrow->GetNode() || !arrow->GetNode()->UI_IsShown()) return std::nullopt;
    const Tuvex::Rect r = arrow->GetGlobalWindowRect();
    switch (arrow->GetDirection()) {
        case GE::kArrowUp: return Tuvex::Point(r.x + r.width / 2, r.y);
        case GE::kArrowDown: return Tuvex::Point(r.x + r.width / 2, r.y + r.height);
        case GE::kArrowLeft: return Tuvex::Point(r.x, r.y + r.height / 2);
        default: return Tuvex::Point(r.x + r.width, r.y + r.height / 2);
    }
}

// The arrow points at the screen rectangle: its tip on the rectangle's side
// it points at, or just under it for the title bar's buttons (the arrow
// stands clear of the bar).
::testing::AssertionResult ArrowPointsAt(const Tuvex::Rect& target) {
    const std::optional<Tuvex::Point> tip = ArrowTip();
    if (!tip) return ::testing::AssertionFailure() << "no arrow shows";
    constexpr int kReach = 24;
    const Tuvex::Rect around{target.x - kReach, target.y - kReach, target.width + 2 * kReach,
                             target.height + 2 * kReach};
    if (around.Contains(*tip)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the arrow's tip (" << tip->x << ", " << tip->y << ") is away from "
                                         << target.x << ", " << target.y << " " << target.width << "x"
                                         << target.height;
}

// The title bar's button of a panel command, on the screen.
Tuvex::Rect TitleBarButton(std::uint32_t command) {
    const auto keeper = WM::StageKeeper::Instance();
    return keeper && keeper->GetWorkspaceTitleBar() ? keeper->GetWorkspaceTitleBar()->GetButtonScreenRect(command)
                                                    : Tuvex::Rect{};
}

// A control of a shown panel, lit, in view and pointed at by the arrow.
void ExpectFramed(Bench& bench, const PlatformString& viewID, const char* control, const std::string& why) {
    Tuvex::ViewBase* view = Shown(bench, viewID);
    ASSERT_NE(view, nullptr) << why << ": the panel is not on the screen";
    Tuvex::ViewBase* found = GE::FindNamedControl(*view, control);
    ASSERT_NE(found, nullptr) << why;
    EXPECT_TRUE(found->IsVisible() && found->IsPaintHighlight()) << why << ": " << control << " is not lit";
    EXPECT_TRUE(ArrowPointsAt(ScreenRectOf(*found))) << why;
}

// The sample clip brought in through Add Media at its source step, as Open
// in its file chooser brings it: the step moves on once it is in.
void ImportTheSampleClip(Bench& bench) {
    auto* addMedia = dynamic_cast<ProjectBay::AddMediaView*>(Shown(bench, WSP::kAddMediaViewID));
    ASSERT_NE(addMedia, nullptr);
    const std::string clip = Dravo::Testing::SampleFiles::Get().clip;
    ASSERT_TRUE(addMedia->ImportPaths({qelcore::utility::UTF8to16(clip)})) << "an import is still under way";
    for (int i = 0; i < 200 && addMedia->GetImportStatus().IsBusy(); ++i) bench.Advance(20);
    bench.Settle();
}

// Where 'Video 1' ends on the timeline.
std::optional<Tuvex::Point> VideoOneEnd(Bench& bench) {
    auto* timeline = dynamic_cast<TimelineBay::TimelineView*>(bench.FindView(WSP::kTimelineViewID));
    if (!timeline) return std::nullopt;
    for (const auto& row : timeline->GetLayout().Rows())
        if (row.video && row.index == 0)
            return bench.ScreenPoint(WSP::kTimelineViewID,
                                     Tuvex::Point(row.rect.x + row.rect.width - 30, row.rect.y + row.rect.height / 2));
    return std::nullopt;
}

// The title bar's button of the panel command, clicked where the arrow
// points at it.
void ClickTitleBarButton(Bench& bench, std::uint32_t command) {
    bench.Click(CentreOf(TitleBarButton(command)));
    bench.Advance(1000);  // not-an-id: apart from the next click, in milliseconds
}

// How the user brings an edit to a step from wherever the table left it.
using Reacher = void (*)(Bench& bench, GE::Steps::StepID at);

struct Closing {
    const char* what;
    GE::Steps::StepID at;
    // What the user has under way in the window when it closes.
    void (*before)(Bench& bench);
    // The close.
    void (*close)(Bench& bench);
    // Where the edit is then: the step whose title-bar button opens the
    // window (the button pointed at), or the same step with the window on
    // the screen again and the step's control lit.
    GE::Steps::StepID landsOn;
    const PlatformString* panel;  // null: back at a title-bar button
    const char* lit;
};

void Nothing(Bench&) {}
void CloseAddMedia(Bench& bench) { AskTheDesktopToClose(bench, WSP::kAddMediaViewID); }
void CloseProjectAssets(Bench& bench) { AskTheDesktopToClose(bench, WSP::kProjectViewID); }

// Each closing in turn, and from where each leaves the edit the step's way
// on: the title bar's Add Media opens the panel again at its source step.
void TryEachClosing(Bench& bench, std::span<const Closing> closings, Reacher reach) {
    const std::string before = bench.Describe();
    for (const Closing& c : closings) {
        ASSERT_NO_FATAL_FAILURE(reach(bench, c.at)) << c.what;
        ASSERT_NO_FATAL_FAILURE(c.before(bench)) << c.what;
        ASSERT_NO_FATAL_FAILURE(c.close(bench)) << c.what;
        const std::string why = std::string(c.what) + " closed";
        ASSERT_EQ(bench.GetCurrentStep(), c.landsOn) << why;
        if (c.panel) {
            ExpectFramed(bench, *c.panel, c.lit, why);
        } else {
            EXPECT_EQ(Shown(bench, WSP::kAddMediaViewID), nullptr) << why;
            EXPECT_TRUE(ArrowPointsAt(TitleBarButton(WSP::kCmdAddMedia))) << why;
            ASSERT_NO_FATAL_FAILURE(reach(bench, c.at)) << why;
            ExpectFramed(bench, WSP::kAddMediaViewID, ProjectBay::kControl_FilesAndFolders, why);
            auto* addMedia = dynamic_cast<ProjectBay::AddMediaView*>(Shown(bench, WSP::kAddMediaViewID));
            ASSERT_NE(addMedia, nullptr);
            EXPECT_FALSE(addMedia->IsChoosingFiles()) << why << ": the panel opens on its sources";
            EXPECT_FALSE(addMedia->GetImportStatus().IsBusy()) << why;
        }
        EXPECT_EQ(bench.Describe(), before) << why << ": the movie changed";
    }
}

// The add-media child brought to the step: the title bar's Add Media opens
// the panel, and the sample clip imported there moves on to Project Assets.
void ReachInTheAddMediaChild(Bench& bench, GE::Steps::StepID at) {
    if (bench.GetCurrentStep() == Media::kHighlightAddMediaButton) ClickTitleBarButton(bench, WSP::kCmdAddMedia);
    if (at == Media::kDragProjectAsset && bench.GetCurrentStep() == Media::kOpenAddMediaSrc) {
        ASSERT_NO_FATAL_FAILURE(ImportTheSampleClip(bench));
    }
    ASSERT_EQ(bench.GetCurrentStep(), at);
}

// The glass-pane edit brings media in through the add-media child, whoever
// the project holds: its steps in Add Media and Project Assets, each window
// closed there by the desktop and, for Project Assets, by its own close.
TEST(GuidedWindowClose, NoWindowOfTheAddMediaChildClosedByTheDesktopStrandsIt) {
    const Closing closings[] = {
        {"Add Media", Media::kOpenAddMediaSrc, Nothing, CloseAddMedia, Media::kHighlightAddMediaButton, nullptr,
         nullptr},
        {"Add Media's file chooser", Media::kOpenAddMediaSrc,
         [](Bench& bench) {
             auto* addMedia = dynamic_cast<ProjectBay::AddMediaView*>(Shown(bench, WSP::kAddMediaViewID));
             ASSERT_NE(addMedia, nullptr);
             bench.Click(CentreOf(ScreenRectOf(*addMedia->FindSourceButton(WSP::kAddMediaSourceFiles))));
             ASSERT_TRUE(addMedia->IsChoosingFiles());
         },
         CloseAddMedia, Media::kHighlightAddMediaButton, nullptr, nullptr},
        // Closed before anything came in: nothing answers the step, and the
        // import does not stay under way to refuse the next one.
        {"Add Media, importing", Media::kOpenAddMediaSrc,
         [](Bench& bench) {
             auto* addMedia = dynamic_cast<ProjectBay::AddMediaView*>(Shown(bench, WSP::kAddMediaViewID));
             ASSERT_NE(addMedia, nullptr);
             ASSERT_TRUE(addMedia->ImportPaths({qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip)}));
             ASSERT_TRUE(addMedia->GetImportStatus().IsBusy());
         },
         CloseAddMedia, Media::kHighlightAddMediaButton, nullptr, nullptr},
        {"Project Assets", Media::kDragProjectAsset, Nothing, CloseProjectAssets, Media::kDragProjectAsset,
         &WSP::kProjectViewID, ProjectBay::kControl_AssetList},
        // Its own close: Escape, once a click on its heading gave it the keys
        // (the information window, beside it, covers its x at this step).
        {"Project Assets by Escape", Media::kDragProjectAsset, Nothing,
         [](Bench& bench) {
             auto* assets = dynamic_cast<ProjectBay::ProjectAssetsView*>(Shown(bench, WSP::kProjectViewID));
             ASSERT_NE(assets, nullptr);
             const Tuvex::Rect panel = ScreenRectOf(*assets);
             bench.Click({panel.x + 12, panel.y + 8});
             ASSERT_TRUE(bench.Key(Tuvex::VK::kEscape)) << "Escape did not reach Project Assets";
             bench.Advance(1000);  // not-an-id: a pause, in milliseconds
         },
         Media::kDragProjectAsset, &WSP::kProjectViewID, ProjectBay::kControl_AssetList},
    };
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGEGlassPan));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != Media::kHighlightAddMediaButton; ++i)
        ASSERT_NO_FATAL_FAILURE(ClickNext(bench));
    const std::string before = bench.Describe();
    ASSERT_NO_FATAL_FAILURE(TryEachClosing(bench, closings, ReachInTheAddMediaChild));

    // Project Assets, opened again, is the step's way on: its clip dragged
    // onto 'Video 1' ends the child.
    auto* assets = dynamic_cast<ProjectBay::ProjectAssetsView*>(Shown(bench, WSP::kProjectViewID));
    ASSERT_NE(assets, nullptr);
    assets->Refresh();
    ASSERT_FALSE(assets->GetShownClips().empty());
    const std::optional<Tuvex::Point> video1 = VideoOneEnd(bench);
    ASSERT_TRUE(video1);
    Tuvex::Testing::DragScript::Push(Tuvex::Testing::DragScript().MoveTo(*video1, Tuvex::kKeyModLeftButton).Drop());
    const Tuvex::Rect list = ScreenRectOf(*assets->GetList());
    const Tuvex::Point cell{list.x + 40, list.y + 30};
    bench.Drag(cell, {cell.x + 12, cell.y + 6}, 2);
    Tuvex::Testing::DragScript::Clear();
    bench.Settle();
    EXPECT_NE(bench.GetCurrentStep(), Media::kDragProjectAsset) << "the drag from Project Assets did not move on";
    EXPECT_NE(bench.Describe(), before) << "the clip did not come onto the timeline";
    bench.EndGuidedEdit();
}

namespace Sorted = GE::Steps::AddSortedMedia;

// The time-lapse edit's sorted-media child, brought to the step: Project
// Assets from the title bar, a folder made with Panel Options > New Folder
// and opened, the title bar's Add Media, and at the source step the media
// catalogue (opened by the manager's command, as nothing of this editor's
// own offers it).
void ReachInTheSortedMediaChild(Bench& bench, GE::Steps::StepID at) {
    const auto assets = [&] { return dynamic_cast<ProjectBay::ProjectAssetsView*>(Shown(bench, WSP::kProjectViewID)); };
    for (int move = 0; move < 6 && bench.GetCurrentStep() != at; ++move) {
        switch (bench.GetCurrentStep()) {
            case Sorted::kHighlightProjectAssetsButton:
                ClickTitleBarButton(bench, WSP::kCmdProjectAssets);
                break;
            case Sorted::kCreateNewBin: {
                ASSERT_NE(assets(), nullptr);
                ASSERT_TRUE(assets()->ObeyCommand(Tuvex::Command(ProjectBay::kCommand_NewFolder)));
                ProjectBay::NameField& name = assets()->GetFolderNameField();
                ASSERT_TRUE(name.IsVisible());
                name.SetText(u"Trip");
                bench.Key(Tuvex::VK::kReturn);
                break;
            }
            case Sorted::kOpenBin: {
                ASSERT_NE(assets(), nullptr);
                assets()->Refresh();
                // Folders come first in the list.
                const Tuvex::Rect list = ScreenRectOf(*assets()->GetList());
                bench.DoubleClick({list.x + 40, list.y + 30});
                break;
            }
            case Sorted::kHighlightAddMediaButton: ClickTitleBarButton(bench, WSP::kCmdAddMedia); break;
            default: FAIL() << "no way from step " << bench.GetCurrentStep() << " to " << at;
        }
        bench.Advance(1000);  // not-an-id: apart from the next click, in milliseconds
    }
    ASSERT_EQ(bench.GetCurrentStep(), at);
}

TEST(GuidedWindowClose, NoWindowOfTheSortedMediaChildClosedByTheDesktopStrandsIt) {
    const Closing closings[] = {
        {"Project Assets at New Folder", Sorted::kCreateNewBin, Nothing, CloseProjectAssets, Sorted::kCreateNewBin,
         &WSP::kProjectViewID, ProjectBay::kControl_PanelOptions},
        {"Project Assets at the folder's opening", Sorted::kOpenBin, Nothing, CloseProjectAssets, Sorted::kOpenBin,
         &WSP::kProjectViewID, ProjectBay::kControl_AssetList},
        {"Add Media", Sorted::kOpenAddMediaSrc, Nothing, CloseAddMedia, Sorted::kHighlightAddMediaButton, nullptr,
         nullptr},
        {"the media catalogue", Sorted::kOpenAddMediaSrc,
         [](Bench& bench) {
             ASSERT_TRUE(bench.Command(WSP::kCmdEmbeddedSortavel));
             bench.Settle();
             ASSERT_NE(Shown(bench, WSP::kEmbeddedSortavelViewID), nullptr);
         },
         [](Bench& bench) { AskTheDesktopToClose(bench, WSP::kEmbeddedSortavelViewID); }, Sorted::kOpenAddMediaSrc,
         &WSP::kEmbeddedSortavelViewID, CatalogueBay::kControl_Media},
    };
    Bench bench(RealGuidedEdits());
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    Quist::Testing::CatalogueMedia(7, qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip));
    ASSERT_TRUE(bench.StartGuidedEdit(GE::kCmdGETimelapse));
    for (int i = 0; i < 4 && bench.GetCurrentStep() != Sorted::kHighlightProjectAssetsButton; ++i)
        ASSERT_NO_FATAL_FAILURE(ClickNext(bench));
    ASSERT_NO_FATAL_FAILURE(TryEachClosing(bench, closings, ReachInTheSortedMediaChild));
    bench.EndGuidedEdit();
    Quist::Testing::ResetQuistManager();
}

}  // namespace
