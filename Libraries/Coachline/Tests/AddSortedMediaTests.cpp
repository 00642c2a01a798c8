#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BE/IBinItems.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/GEAddSortedMedia.h"
#include "Coachline/GETimelapse.h"
#include "Coachline/GuidedEdit.h"
#include "Coachline/ChildContext.h"
#include "Dravo/Dravo.h"
#include "Dravo/Project.h"
#include "Dravo/Stations.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/PlatformString.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;
using GEW::Testing::ViewLog;
using GEW::Testing::ViewLogHas;
using qelcore::utility::PlatformString;
namespace Sorted = GE::Steps::AddSortedMedia;
namespace Lapse = GE::Steps::Timelapse;

constexpr const char* kSortedEmpty = "";
constexpr const char* kSortedParentStepHeading = "Time-lapse media step";

// What the stand-in time-lapse edit's media test does: the values it leaves
// before starting the child, and whether it finds its media.
struct SortedMediaParentScript {
    std::function<void(GEW::ChildContext&)> atMediaTest;
    std::function<bool()> hasMedia;
};

SortedMediaParentScript& SortedParentScript() {
    static SortedMediaParentScript script;
    return script;
}

// Clips on the first video track of the active sequence.
bool SortedVideo1HasClips() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return false;
    for (const auto& item : group->GetTrack(0)->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) return true;
    return false;
}

// Stands in for the time-lapse edit under its class id: its Start leaves the
// shared values as that edit's does, and its media step (its first here)
// runs the sorted-media child, Back not allowed, until the media is there.
class SortedMediaTestParent final : public GEW::GuidedEdit {
public:
    void Start() override {
        Coachline::Start();
        Context().sMixedMediaImported = false;
        Context().sSingleImageImported = false;
        Context().sFolderItemCount = -1;
        BeginSteps(Lapse::kRemoveAudio, Lapse::kDone, Sorted::kHighlightProjectAssetsButton, Sorted::kDone);
    }
    void ShowCurrentStep() override {
        if (CurrentStep() == Lapse::kRemoveAudio) {
            const bool present = SortedParentScript().hasMedia ? SortedParentScript().hasMedia() : SortedVideo1HasClips();
            if (!present) {
                if (SortedParentScript().atMediaTest) SortedParentScript().atMediaTest(Context());
                StartChildWorkflow(GE::kGEAddSortedMediaClassID, false);
                return;
            }
        }
        auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
        info->SetDescriptionText(qelcore::utility::UTF8to16(kSortedParentStepHeading), u"");
        info->SetCurrrentStepNumber(static_cast<std::int32_t>(CurrentStep()));
        info->SetNextButtonState(true, false);
        info->SetBackButtonState(false);
    }
    void OnNext() override {
        if (IsInChildWorkflow()) Coachline::OnNext();
    }
    void OnBack() override {
        if (IsInChildWorkflow()) Coachline::OnBack();
    }
    void UpdateHighlight() override {
        if (IsInChildWorkflow()) Coachline::UpdateHighlight();
    }
};

// The bench registers the library's classes first; the stand-in takes the
// time-lapse id over for one bench (a second registration of an id is
// refused) and gives it back to the real edit afterwards.
bool SortedRegisterTimelapseClass(bool standIn) {
    qelcore::classref::ClassFactory::UnregisterClass(GE::kGETimelapseClassID);
    return qelcore::classref::ClassFactory::RegisterClassW(
        GE::kGETimelapseClassID, "GE::kGETimelapseClassID", standIn ? "SortedMediaTestParent" : "GETimelapse",
        [standIn] {
            GEW::GuidedEdit* made = standIn ? static_cast<GEW::GuidedEdit*>(new SortedMediaTestParent())
                                            : static_cast<GEW::GuidedEdit*>(new GEW::GETimelapse());
            return qelcore::classref::InterfaceRef<>(made->GetUnknown());
        });
}

struct SortedMediaBench {
    explicit SortedMediaBench(GuidedEditBench::Options options = {.sequence = kSortedEmpty, .expert = true})
        : bench(options) {
        SortedParentScript() = {};
        EXPECT_TRUE(SortedRegisterTimelapseClass(true));
    }
    ~SortedMediaBench() {
        SortedParentScript() = {};
        SortedRegisterTimelapseClass(false);
    }
    GuidedEditBench bench;
};

std::size_t SortedFolderListeners() { return qelcore::messaging::GetListenerCount(Dravo::kStation_BinActivation); }

// The title bar's Guided button opens the list (and the workspace manager
// follows the edit from then on); the time-lapse card sits in a category the
// list does not open on, so the overlay starts the edit as the card would.
void StartSortedChild(GuidedEditBench& b) {
    b.Editor().Command(WSP::kCmdGuidedEdits);
    ASSERT_TRUE(b.Editor().StartGuidedEdit(GE::kCmdGETimelapse));
    b.Settle();
}

// From the start to the source step through a new, opened folder.
void ToSourceStepWithFolder(GuidedEditBench& b) {
    StartSortedChild(b);
    b.ClickTitleBarButton(WSP::kCmdProjectAssets);
    b.ClickControl(WSP::kProjectViewID, "New Folder");
    b.ClickControl(WSP::kProjectViewID, "folder");
    b.ClickTitleBarButton(WSP::kCmdAddMedia);
    ASSERT_EQ(b.State().step, Sorted::kOpenAddMediaSrc);
}

std::vector<std::string> SortedPhotos(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Photo" + std::to_string(i) + ".jpg");
    return names;
}

bool SortedPanelShown(const GEW::Testing::GuidedEditState& s, const PlatformString& viewID) {
    return std::find(s.panels.begin(), s.panels.end(), qelcore::utility::UTF16to8(viewID)) != s.panels.end();
}

TEST(AddSortedMediaChild, FirstRunMakesOpensFillsAndSortsAFolderThenHandsBack) {
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    const std::size_t listenersBefore = SortedFolderListeners();
    bench.RunTable({
        {.action = "starts the time-lapse edit",
         .act = StartSortedChild,
         .step = Sorted::kHighlightProjectAssetsButton,
         .heading = " Get Started",
         .next = true,
         .back = false,
         .range = std::make_pair(2200, 2220)},
    });
    auto state = bench.State();
    EXPECT_EQ(state.description, "Click Project Assets to create a new folder.");
    EXPECT_EQ(state.picture, "E_AddMedia.png");
    EXPECT_TRUE(state.arrowShown);
    EXPECT_EQ(state.arrowDirection, static_cast<int>(GE::kArrowUp));
    bench.RunTable({
        {.action = "clicks Project Assets",
         .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdProjectAssets); },
         .step = Sorted::kCreateNewBin,
         .heading = "Create New Folder",
         .next = false,
         .back = false,
         .highlight = "Project: New Folder"},
    });
    EXPECT_TRUE(SortedPanelShown(bench.State(), WSP::kProjectViewID));
    EXPECT_EQ(bench.State().picture, "panel_option.png");
    bench.RunTable({
        {.action = "makes a new folder",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kProjectViewID, "New Folder"); },
         .step = Sorted::kOpenBin,
         .heading = "Open Folder",
         .next = false,
         .back = false,
         .highlight = "Project: folder"},
    });
    EXPECT_EQ(SortedFolderListeners(), listenersBefore + 1);
    bench.RunTable({
        {.action = "opens the folder",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kProjectViewID, "folder"); },
         .step = Sorted::kHighlightAddMediaButton,
         .heading = "Add Media",
         .next = true,
         .back = false},
        {.action = "clicks Add Media",
         .act = [](GuidedEditBench& b) { b.ClickTitleBarButton(WSP::kCmdAddMedia); },
         .step = Sorted::kOpenAddMediaSrc,
         .heading = "Add media",
         .next = false,
         .back = true},
    });
    EXPECT_EQ(bench.State().description, "Click a media source to import.");
    bench.RunTable({
        {.action = "picks files and folders",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kAddMediaViewID, "Files and folders"); },
         .step = Sorted::kOpenAddMediaSrc,
         .heading = "Add Media"},
        {.action = "imports three photos into the folder",
         .act = [](GuidedEditBench& b) { b.ImportFiles(SortedPhotos(3)); },
         .step = Sorted::kSortMedia,
         .heading = "Sort by Date Created",
         .next = false,
         .back = false,
         .highlight = "Project: Sort by Date Created"},
    });
    EXPECT_EQ(bench.Context()->sFolderItemCount, 3);
    EXPECT_EQ(SortedFolderListeners(), listenersBefore);
    std::vector<BE::Ref<BE::IProjectItem>> inFolder;
    BE::Ref<BE::IBinItems>{bench.Folder()}->GetItems(inFolder);
    EXPECT_EQ(inFolder.size(), 3u);
    bench.RunTable({
        {.action = "sorts by creation date",
         .act = [](GuidedEditBench& b) { b.ClickControl(WSP::kProjectViewID, "Sort by Date Created"); },
         .step = Sorted::kDragProjectAsset,
         .heading = "Add Media to the Timeline",
         .next = false,
         .back = false,
         .highlight = "Project: clip"},
    });
    state = bench.State();
    EXPECT_EQ(state.description, "Your media is stored in the Project Assets bin. Drag it to the 'Video 1' track.");
    EXPECT_EQ(state.picture, "E_TimelapseVideo1.png");
    EXPECT_FALSE(SortedPanelShown(state, WSP::kAddMediaViewID));
    bench.RunTable({
        {.action = "drags the photos to Video 1",
         .act = [](GuidedEditBench& b) { b.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1"); },
         .step = Lapse::kRemoveAudio,
         .heading = kSortedParentStepHeading,
         .undoName = "Insert",
         .userEdits = 1},
    });
    state = bench.State();
    EXPECT_NE(state.describe.find("Photo1"), std::string::npos) << state.describe;
    EXPECT_TRUE(state.panels.empty());
    EXPECT_TRUE(ViewLogHas("AddMedia.ProcessCoachMarksState(2208, next)"));
}

// The embedded catalogue as the source: the information window beside it,
// Next reopening it when closed, Back through the Add Media button, and the
// drop from it ending the child without the sort and the bin.
TEST(AddSortedMediaChild, CatalogueRouteSkipsSortingAndTheBin) {
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    ToSourceStepWithFolder(bench);
    auto* catalogue = bench.View(WSP::kEmbeddedSortavelViewID);
    ASSERT_NE(catalogue, nullptr);
    const auto openCatalogue = [&] {
        bench.Editor().Command(WSP::kCmdEmbeddedSortavel);
        bench.Editor().Advance(2000);
        bench.Settle();
    };
    // The main window away from the screen's corner tells the start
    // position as stored from the one turned into the screen's.
    auto& main = bench.Editor().GetMainWindow();
    Tuvex::Rect away = main.GetBounds();
    away.x += 40;
    away.y += 30;
    main.SetBounds(away);
    openCatalogue();
    auto state = bench.State();
    EXPECT_EQ(state.step, Sorted::kOpenAddMediaSrc);
    EXPECT_EQ(state.heading, "Add Media");
    EXPECT_EQ(state.description, "Click Panel Options > View Oldest First.");
    EXPECT_EQ(bench.Context()->sFolderItemCount, 0);
    ASSERT_TRUE(catalogue->GetWindow().IsWindowVisible());
    Tuvex::Rect rect = catalogue->GetWindow().GetClientRect();
    catalogue->GetWindow().ClientToScreen(rect);
    const Tuvex::Rect beside = GE::CoachMarksManager::Instance()->GetInfoWindow()->GetBounds();
    EXPECT_EQ(beside.x, rect.x + rect.width + 3);
    EXPECT_EQ(beside.y, GE::InfoWindow::GetStartPosition().y);

    // Back while it shows: hidden, and the source step again through the Add Media button.
    ViewLog().clear();
    bench.ClickBack();
    state = bench.State();
    EXPECT_EQ(state.step, Sorted::kOpenAddMediaSrc);
    EXPECT_EQ(state.heading, "Add media");
    EXPECT_FALSE(catalogue->GetWindow().IsWindowVisible());
    EXPECT_TRUE(ViewLogHas("AddMedia.SetCoachMarksState(2204)"));

    // Next with the catalogue closed opens it again and stays.
    openCatalogue();
    WM::StageKeeper::Instance()->HideView(WSP::kEmbeddedSortavelViewID);
    bench.Settle();
    ASSERT_FALSE(catalogue->GetWindow().IsWindowVisible());
    bench.Post(GE::GEMoveToNextStepMessage());
    bench.Editor().Advance(2000);
    EXPECT_EQ(bench.State().step, Sorted::kOpenAddMediaSrc);
    EXPECT_TRUE(catalogue->GetWindow().IsWindowVisible());

    // Next with it shown moves on to the drop from it.
    bench.Post(GE::GEMoveToNextStepMessage());
    state = bench.State();
    EXPECT_EQ(state.step, Sorted::kDragSortavelAsset);
    EXPECT_EQ(state.heading, "Add Media to the Timeline");
    EXPECT_EQ(state.highlight, "Sortavel: media");
    bench.ImportFiles(SortedPhotos(3), false);
    bench.RunTable({
        {.action = "drags from the catalogue to Video 1",
         .act =
             [](GuidedEditBench& b) { b.DragControl(WSP::kEmbeddedSortavelViewID, "media", WSP::kTimelineViewID, "Video 1"); },
         .step = Lapse::kRemoveAudio,
         .heading = kSortedParentStepHeading,
         .undoName = "Insert",
         .userEdits = 1},
    });
    EXPECT_FALSE(ViewLogHas("Project.SetCoachMarksState(2206)"));
    EXPECT_FALSE(ViewLogHas("Project.SetCoachMarksState(2207)"));
    EXPECT_EQ(bench.Context()->sFolderItemCount, 0);
}

// A parent that has a folder already: the folder steps pass unseen and
// without the listener, a back move into them turns forward, and with no
// folder opened the sort step shows.
TEST(AddSortedMediaChild, WithAFolderAlreadyTheFolderStepsPassUnseen) {
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    SortedParentScript().atMediaTest = [](GEW::ChildContext& parent) { parent.sFolderItemCount = 0; };
    const std::size_t listenersBefore = SortedFolderListeners();
    StartSortedChild(bench);
    auto state = bench.State();
    EXPECT_EQ(state.step, Sorted::kHighlightAddMediaButton);
    EXPECT_EQ(state.heading, "Add Media");
    EXPECT_EQ(SortedFolderListeners(), listenersBefore);
    EXPECT_FALSE(ViewLogHas("Project.SetCoachMarksState(2201)"));
    EXPECT_FALSE(ViewLogHas("Project.SetCoachMarksState(2202)"));

    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    bench.ImportFiles(SortedPhotos(2));
    EXPECT_EQ(bench.State().step, Sorted::kSortMedia);
    bench.ClickControl(WSP::kProjectViewID, "Sort by Date Created");
    ASSERT_EQ(bench.State().step, Sorted::kDragProjectAsset);
    ViewLog().clear();
    bench.Post(GE::GEMoveToPrevStepMessage());
    state = bench.State();
    EXPECT_EQ(state.step, Sorted::kHighlightAddMediaButton);
    EXPECT_EQ(state.heading, "Add Media");
    EXPECT_FALSE(ViewLogHas("Project.SetCoachMarksState(2201)"));
    EXPECT_EQ(SortedFolderListeners(), listenersBefore);
}

// What the opened folder holds decides the step after the import.
TEST(AddSortedMediaChild, FolderInspectionDecidesWhetherToSort) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool nestedFolder;
        std::uint32_t step;
        const char* heading;
        const char* error;
        std::int32_t count;
        bool singleImage;
    };
    const Case cases[] = {
        {"one video", {"Clip1.mp4"}, false, Sorted::kDragProjectAsset, "Add Media to the Timeline", "", 1, false},
        {"one photo", {"Photo1.jpg"}, false, Sorted::kHighlightAddMediaButton, "Add Media",
         "You imported only one image.", 1, true},
        {"a folder alone", {}, true, Sorted::kDragProjectAsset, "Add Media to the Timeline", "", 1, false},
        {"nothing", {}, false, Sorted::kSortMedia, "Sort by Date Created", "", 0, false},
        {"two", {"Photo1.jpg", "Clip1.mp4"}, false, Sorted::kSortMedia, "Sort by Date Created", "", 2, false},
        {"thousands", SortedPhotos(2500), false, Sorted::kSortMedia, "Sort by Date Created", "", 2500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        ToSourceStepWithFolder(bench);
        if (c.nestedFolder)
            BE::ProjectItemFactory::CreateFolder(BE::Ref<BE::IBin>(bench.Folder()), u"Inner");
        bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
        bench.ImportFiles(c.names);
        const auto state = bench.State();
        EXPECT_EQ(state.step, c.step);
        EXPECT_EQ(state.heading, c.heading);
        EXPECT_EQ(state.error, c.error);
        EXPECT_EQ(bench.Context()->sFolderItemCount, c.count);
        EXPECT_EQ(bench.Context()->sSingleImageImported, c.singleImage);
    }
}

// The errors the time-lapse edit's findings give on the first step.
TEST(AddSortedMediaChild, TimelapseFindingsShowAsErrorsOnTheFirstStep) {
    struct Case {
        bool mixed;
        bool single;
        const char* error;
    };
    const Case cases[] = {
        {false, false, ""},
        {true, false, "You'd imported both photos & videos."},
        {false, true, "You'd imported only one photo."},
        {true, true, "You'd imported only one photo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mixed) + "/" + std::to_string(c.single));
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        SortedParentScript().atMediaTest = [c](GEW::ChildContext& parent) {
            parent.sMixedMediaImported = c.mixed;
            parent.sSingleImageImported = c.single;
        };
        StartSortedChild(bench);
        const auto state = bench.State();
        EXPECT_EQ(state.step, Sorted::kHighlightProjectAssetsButton);
        EXPECT_EQ(state.error, c.error);
        // The single-photo finding is answered once shown; the mixed one stays.
        EXPECT_FALSE(bench.Context()->sSingleImageImported);
        EXPECT_EQ(bench.Context()->sMixedMediaImported, c.mixed);
    }
}

// The two button steps add their own errors but clear none: an error shown
// when the child starts stays on its first step, whichever that is.
TEST(AddSortedMediaChild, AnErrorAlreadyShownStaysOnTheButtonSteps) {
    const struct {
        std::int32_t folderCount;
        std::uint32_t step;
    } cases[] = {{-1, Sorted::kHighlightProjectAssetsButton}, {0, Sorted::kHighlightAddMediaButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        SortedParentScript().atMediaTest = [c](GEW::ChildContext& parent) {
            parent.sFolderItemCount = c.folderCount;
            GE::CoachMarksManager::Instance()->GetInfoWindow()->SetErrorState(true, u"Shown before the child.");
        };
        StartSortedChild(bench);
        const auto state = bench.State();
        EXPECT_EQ(state.step, c.step);
        EXPECT_EQ(state.error, "Shown before the child.");
        // The next step clears it.
        bench.ClickTitleBarButton(c.step == Sorted::kHighlightAddMediaButton ? WSP::kCmdAddMedia
                                                                             : WSP::kCmdProjectAssets);
        EXPECT_EQ(bench.State().error, "");
    }
}

// Under another guided edit the child words nothing the time-lapse way and
// leaves the findings alone; the folder count alone decides the first step.
TEST(AddSortedMediaChild, UnderAnotherEditNoTimelapseWords) {
    struct Case {
        std::int32_t count;
        std::uint32_t step;
        const char* heading;
        const char* description;
    };
    const Case cases[] = {
        {-1, Sorted::kHighlightProjectAssetsButton, " Get Started", "Click Project Assets."},
        {5, Sorted::kHighlightProjectAssetsButton, " Get Started", "Click Project Assets."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GuidedEditBench bench({.expert = true});
        ASSERT_TRUE(bench.IsReady());
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(GE::kCmdGEAddTransition));
        const auto parent = bench.Context();
        parent->sFolderItemCount = c.count;
        parent->sMixedMediaImported = true;
        parent->sSingleImageImported = true;
        auto child = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEAddSortedMediaClassID);
        ASSERT_TRUE(child);
        GuidedEditBench::HandContext(parent, *child);
        child->Start();
        child->Show();
        bench.Settle();
        auto state = bench.State();
        EXPECT_EQ(child->GetCurrentStep(), c.step);
        EXPECT_EQ(state.heading, c.heading);
        EXPECT_EQ(state.description, c.description);
        EXPECT_EQ(state.error, "");
        EXPECT_TRUE(parent->sMixedMediaImported);
        EXPECT_TRUE(parent->sSingleImageImported);
        child->End();
    }
}

// Every report of a media source at the source step: the texts, whether the
// next run needs a new folder, and the catalogue's flag; any other step
// ignores reports.
TEST(AddSortedMediaChild, SourceReportsChooseTextsAndTheFolderCount) {
    struct Case {
        std::uint32_t state;
        const char* heading;
        const char* description;
        bool zeroesCount;
    };
    const std::uint32_t sortavel = WSP::kAddMediaSourceSortavel;
    const char* photos = "Choose a camera or device under Source, then a Location, then click Get Media.";
    const char* device = "Choose a device under Source, choose the videos, then click Get Media.";
    const Case cases[] = {
        {0, "Add media", "Click a media source to import.", false},
        {WSP::kCmdEmbeddedSortavel, "Add Media", "Click Panel Options > View Oldest First.", true},
        {sortavel, "Add Media", "Click Panel Options > View Oldest First.", false},
        {sortavel + 1, "Add Media",
         "Click the photos or video clips you want (hold Ctrl or Shift for several), then click Open to add them to "
         "Project Assets.",
         false},
        {sortavel + 2, "Photos from Cameras or Devices", photos, true},
        {sortavel + 3, "Pocketcam", device, true},
        {sortavel + 4, "Webcam", "Choose a webcam source and click Capture when ready.", true},
        {sortavel + 5, "DVD CAM / Drive", device, true},
        {sortavel + 6, "Photos from Cameras or Devices", photos, true},
        {sortavel - 1, "Add media", "Click a media source to import.", false},
        {sortavel + 7, "Add media", "Click a media source to import.", false},
        {0xFFFFFFFF, "Add media", "Click a media source to import.", false},
    };
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    ToSourceStepWithFolder(bench);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        bench.Context()->sFolderItemCount = -1;
        bench.Post(GE::GEUpdateInfoPanelMessage(c.state));
        const auto state = bench.State();
        EXPECT_EQ(state.step, Sorted::kOpenAddMediaSrc);
        EXPECT_EQ(state.heading, c.heading);
        EXPECT_EQ(state.description, c.description);
        EXPECT_EQ(state.error, "");
        EXPECT_EQ(state.picture, "E_AddMedia.png");
        EXPECT_FALSE(state.next);
        EXPECT_TRUE(state.back);
        EXPECT_EQ(bench.Context()->sFolderItemCount, c.zeroesCount ? 0 : -1);
    }
    // Outside Expert the catalogue gives its heading alone.
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kCmdEmbeddedSortavel));
    EXPECT_EQ(bench.State().heading, "Add Media");
    EXPECT_EQ(bench.State().description, "");

    // At the Add Media button a report changes nothing.
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kMasterRoomID);
    bench.Post(GE::GEMoveToPrevStepMessage());
    ASSERT_EQ(bench.State().step, Sorted::kHighlightAddMediaButton);
    const auto before = bench.State();
    bench.Context()->sFolderItemCount = -1;
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kAddMediaSourcePhotos));
    EXPECT_EQ(bench.State().heading, before.heading);
    EXPECT_EQ(bench.State().description, before.description);
    EXPECT_EQ(bench.Context()->sFolderItemCount, -1);
}

// Back at the drop step: with a folder to make, the panels but Add Media go,
// the title bar opens Project Assets again and the new-folder step shows;
// the catalogue and the webcam make both steps show nothing.
TEST(AddSortedMediaChild, BackAtTheDropStepReturnsToANewFolder) {
    struct Case {
        std::uint32_t source;
        bool shows;
    };
    const Case cases[] = {
        {WSP::kAddMediaSourceFiles, true},
        {WSP::kAddMediaSourceSortavel, false},
        {WSP::kAddMediaSourceWebcam, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        ToSourceStepWithFolder(bench);
        bench.Post(GE::GEUpdateInfoPanelMessage(c.source));
        // The count stays for these sources; the webcam's zeroes it and is put back.
        bench.Context()->sFolderItemCount = -1;
        bench.ImportFiles(SortedPhotos(2));
        bench.ClickControl(WSP::kProjectViewID, "Sort by Date Created");
        ASSERT_EQ(bench.State().step, Sorted::kDragProjectAsset);
        EXPECT_EQ(bench.State().heading, c.shows ? "Add Media to the Timeline" : "Sort by Date Created");
        ViewLog().clear();
        bench.Post(GE::GEMoveToPrevStepMessage());
        const auto state = bench.State();
        EXPECT_EQ(state.step, Sorted::kCreateNewBin);
        EXPECT_EQ(state.heading, c.shows ? "Create New Folder" : "Sort by Date Created");
        EXPECT_EQ(ViewLogHas("Project.SetCoachMarksState(2201)"), c.shows);
        // The title bar opens Project Assets again either way.
        EXPECT_TRUE(SortedPanelShown(state, WSP::kProjectViewID));
        EXPECT_FALSE(SortedPanelShown(state, WSP::kAddMediaViewID));
    }
}

// The folder listener: only from opening the folder to sorting it, once,
// never after the child, and gone with the edit; what the messages carry.
TEST(AddSortedMediaChild, OpenedFoldersMoveTheChildOnlyWhileItWaitsForOne) {
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    const std::size_t listenersBefore = SortedFolderListeners();
    const auto announce = [&](BE::Ref<> bin) {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(std::move(bin)));
        bench.Settle();
    };
    StartSortedChild(bench);
    bench.ClickTitleBarButton(WSP::kCmdProjectAssets);
    // Before the open-folder step nothing listens.
    const auto early = BE::ProjectItemFactory::CreateFolder(Dravo::GetProject()->GetRootBin(), u"Early");
    announce(BE::Ref<>(early));
    EXPECT_EQ(bench.State().step, Sorted::kCreateNewBin);
    EXPECT_EQ(SortedFolderListeners(), listenersBefore);
    bench.ClickControl(WSP::kProjectViewID, "New Folder");
    ASSERT_EQ(bench.State().step, Sorted::kOpenBin);
    EXPECT_EQ(SortedFolderListeners(), listenersBefore + 1);
    // An empty announcement opened nothing.
    announce({});
    EXPECT_EQ(bench.State().step, Sorted::kOpenBin);
    // Two in a row: two steps on.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(bench.Folder()));
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(bench.Folder()));
    bench.Settle();
    EXPECT_EQ(bench.State().step, Sorted::kOpenAddMediaSrc);
}

// A bin that cannot list its items counts as empty; a second visit of the
// open-folder step listens once; after the child no folder moves anything.
TEST(AddSortedMediaChild, FolderListenerEndsWithTheFolderSteps) {
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    const std::size_t listenersBefore = SortedFolderListeners();
    ToSourceStepWithFolder(bench);
    bench.Post(GE::GEUpdateInfoPanelMessage(WSP::kAddMediaSourceFiles));
    const auto clip = BE::MasterClipFactory::CreateMasterClip(BE::MediaDescription{});
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation,
                                         Dravo::BinOpenedMessage(BE::Ref<>(BE::ProjectItemFactory::CreateClipProjectItem(clip, false))));
    bench.Settle();
    EXPECT_EQ(bench.State().step, Sorted::kSortMedia);
    EXPECT_EQ(bench.Context()->sFolderItemCount, 0);
    bench.ClickControl(WSP::kProjectViewID, "Sort by Date Created");
    ASSERT_EQ(bench.State().step, Sorted::kDragProjectAsset);
    EXPECT_EQ(SortedFolderListeners(), listenersBefore);

    // Back to a new folder, made and opened again: one registration.
    bench.Context()->sFolderItemCount = -1;
    bench.Post(GE::GEMoveToPrevStepMessage());
    ASSERT_EQ(bench.State().step, Sorted::kCreateNewBin);
    bench.ClickControl(WSP::kProjectViewID, "New Folder");
    ASSERT_EQ(bench.State().step, Sorted::kOpenBin);
    EXPECT_EQ(SortedFolderListeners(), listenersBefore + 1);
    bench.ClickControl(WSP::kProjectViewID, "folder");
    bench.ClickTitleBarButton(WSP::kCmdAddMedia);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    bench.ImportFiles(SortedPhotos(2));
    bench.ClickControl(WSP::kProjectViewID, "Sort by Date Created");
    bench.DragControl(WSP::kProjectViewID, "clip", WSP::kTimelineViewID, "Video 1");
    ASSERT_EQ(bench.State().step, Lapse::kRemoveAudio);
    EXPECT_EQ(SortedFolderListeners(), listenersBefore);
    qelcore::messaging::BroadcastMessage(Dravo::kStation_BinActivation, Dravo::BinOpenedMessage(bench.Folder()));
    bench.Settle();
    EXPECT_EQ(bench.State().step, Lapse::kRemoveAudio);
    EXPECT_EQ(bench.State().heading, kSortedParentStepHeading);
}

// The folder opened last serves later runs of the child under the same
// parent only: a new run of the parent that passes the open-folder step
// without a folder opened looks into none, not into the last run's.
TEST(AddSortedMediaChild, ANewRunOfTheParentLooksIntoNoEarlierFolder) {
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    ToSourceStepWithFolder(bench);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    bench.ImportFiles({"Clip1.mp4"});
    // One clip in the folder needs no sorting.
    ASSERT_EQ(bench.State().step, Sorted::kDragProjectAsset);
    bench.Close(true);
    ASSERT_EQ(bench.State().step, 0u);

    StartSortedChild(bench);
    for (const std::uint32_t step : {Sorted::kCreateNewBin, Sorted::kOpenBin, Sorted::kHighlightAddMediaButton,
                                     Sorted::kOpenAddMediaSrc, Sorted::kSortMedia}) {
        bench.Post(GE::GEStepDoneMessage());
        ASSERT_EQ(bench.State().step, step);
    }
    EXPECT_EQ(bench.State().heading, "Sort by Date Created");
    EXPECT_EQ(bench.Context()->sFolderItemCount, 0);
}

// Closing midway leaves the project as the user made it and no listener.
TEST(AddSortedMediaChild, CancelMidwayLeavesTheUsersProject) {
    for (const std::uint32_t at : {Sorted::kOpenAddMediaSrc, Sorted::kSortMedia}) {
        SCOPED_TRACE(at);
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        const std::size_t listenersBefore = SortedFolderListeners();
        ToSourceStepWithFolder(bench);
        if (at == Sorted::kSortMedia) {
            bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
            bench.ImportFiles(SortedPhotos(3));
        }
        ASSERT_EQ(bench.State().step, at);
        const auto before = bench.State();
        bench.Close(true);
        const auto after = bench.State();
        EXPECT_EQ(after.step, 0u);
        EXPECT_EQ(after.describe, before.describe);
        EXPECT_EQ(after.undo.undoCount, before.undo.undoCount);
        EXPECT_EQ(after.undo.undoName, before.undo.undoName);
        EXPECT_EQ(SortedFolderListeners(), listenersBefore);
    }
}

// Without the views the steps tell, the child still runs; outside Expert
// the drop step shows nothing after putting the Add Media panel away.
TEST(AddSortedMediaChild, MissingViewsAndAnotherWorkspace) {
    for (const auto* missing : {&WSP::kProjectViewID, &WSP::kAddMediaViewID, &WSP::kEmbeddedSortavelViewID}) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(*missing));
        SortedMediaBench fixture({.sequence = kSortedEmpty, .expert = true, .missingViews = {*missing}});
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        StartSortedChild(bench);
        for (const std::uint32_t step : {Sorted::kCreateNewBin, Sorted::kOpenBin, Sorted::kHighlightAddMediaButton,
                                         Sorted::kOpenAddMediaSrc, Sorted::kSortMedia, Sorted::kDragProjectAsset}) {
            bench.Post(GE::GEStepDoneMessage());
            EXPECT_EQ(bench.State().step, step);
        }
    }
    SortedMediaBench fixture;
    auto& bench = fixture.bench;
    ASSERT_TRUE(bench.IsReady());
    ToSourceStepWithFolder(bench);
    bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
    bench.ImportFiles(SortedPhotos(2));
    ASSERT_EQ(bench.State().step, Sorted::kSortMedia);
    WM::StageKeeper::Instance()->OpenWorkspace(WSP::kBriskRoomID);
    ViewLog().clear();
    bench.Post(GE::GEStepDoneMessage());
    const auto state = bench.State();
    EXPECT_EQ(state.step, Sorted::kDragProjectAsset);
    EXPECT_EQ(state.heading, "Sort by Date Created");
    EXPECT_TRUE(ViewLogHas("AddMedia.ProcessCoachMarksState(2207, next)"));
    EXPECT_FALSE(ViewLogHas("Project.SetCoachMarksState(2207)"));
}

TEST(AddSortedMediaChild, TheClassIdMakesTheSortedMediaChild) {
    auto made = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflow>(GE::kGEAddSortedMediaClassID);
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<GEW::GEAddSortedMedia*>(made.get()), nullptr);
}

TEST(AddSortedMediaChild, SnapshotsOfTheSourceStepWithFilesAndTheCatalogueDrop) {
    const char* folder = std::getenv("CW_BENCH_SNAPSHOTS");
    const std::filesystem::path out = folder ? folder : ::testing::TempDir();
    {
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        ToSourceStepWithFolder(bench);
        bench.ClickControl(WSP::kAddMediaViewID, "Files and folders");
        // The source's file dialog takes the Add Media pop-up's place; the
        // information window is back at its start, under the title bar.
        WM::StageKeeper::Instance()->HideView(WSP::kAddMediaViewID);
        EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_2204.png").string()));
        const auto state = bench.State();
        EXPECT_EQ(state.heading, "Add Media");
        EXPECT_TRUE(state.overlay);
        EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    }
    {
        SortedMediaBench fixture;
        auto& bench = fixture.bench;
        ASSERT_TRUE(bench.IsReady());
        ToSourceStepWithFolder(bench);
        bench.Editor().Command(WSP::kCmdEmbeddedSortavel);
        bench.Editor().Advance(2000);
        bench.Post(GE::GEMoveToNextStepMessage());
        ASSERT_EQ(bench.State().step, Sorted::kDragSortavelAsset);
        EXPECT_TRUE(bench.WriteSnapshot((out / "GuidedEdit_2205.png").string()));
        EXPECT_EQ(bench.Editor().PixelAt(bench.ControlCorner(WSP::kEmbeddedSortavelViewID, "media")),
                  GEW::Testing::kScriptedHighlight);
        EXPECT_NE(bench.Editor().PixelAt(GuidedEditBench::InfoWindowMiddle()), GEW::Testing::kScriptedGround);
    }
}

}  // namespace
