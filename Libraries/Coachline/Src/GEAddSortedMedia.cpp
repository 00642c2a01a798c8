#include "Coachline/GEAddSortedMedia.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "BE/IBinItems.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/SharedValues.h"
#include "Dravo/Project.h"
#include "Dravo/Stations.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/Queries.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace SortedStep = GE::Steps::AddSortedMedia;
using qelcore::utility::PlatformString;

// The only parent whose findings the child words its texts and errors by.
constexpr const char* kSortedMediaTimelapseParent = "Timelapse";
constexpr int kSortedMediaBesideCatalogue = 3;

bool SortedMediaForTimelapse() { return EditSteps::IsWorkflowNamed(kSortedMediaTimelapseParent); }

// The catalogue and the webcam place their media without the project panel,
// so the steps that point into it show nothing for them.
bool SortedMediaBypassesProjectPanel(std::uint32_t state) {
    return state == static_cast<std::uint32_t>(WSP::kAddMediaSourceSortavel) ||
           state == static_cast<std::uint32_t>(WSP::kAddMediaSourceWebcam);
}

// Sources that bring their media in without a folder the user made: the
// next run need not make one.
bool SortedMediaSourceSkipsFolder(std::uint32_t state) {
    switch (state) {
        case WSP::kCmdEmbeddedSortavel:
        case WSP::kAddMediaSourcePhotos:
        case WSP::kAddMediaSourcePocketcam:
        case WSP::kAddMediaSourceWebcam:
        case WSP::kAddMediaSourceDiscCamera:
        case WSP::kAddMediaSourcePhotosFromDevice: return true;
        default: return false;
    }
}

struct SortedMediaTexts {
    PlatformString heading;
    PlatformString description;
};

// The source step's texts for a reported source.
SortedMediaTexts SortedMediaSourceTexts(std::uint32_t state) {
    const bool timelapse = SortedMediaForTimelapse();
    const auto oldestFirst = [] {
        return EditSteps::Text(
            "$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step5/newDesc=Click Panel Options > View Oldest First.");
    };
    switch (state) {
        case WSP::kCmdEmbeddedSortavel: {
            SortedMediaTexts texts{
                EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/EmbeddedSortavel/DescHeadingStr=Add Media"), {}};
            if (!EditSteps::IsExpertCurrent()) return texts;
            texts.description = timelapse ? oldestFirst()
                                          : EditSteps::Text(
                                                "$$$/Coachline/AddSortedMedia/Step5/EmbeddedSortavel/DescStr=Drag "
                                                "your photos or video clips to the 'Video 1' track. Click Done when "
                                                "you have finished.");
            return texts;
        }
        case WSP::kAddMediaSourceSortavel:
            return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Sortavel/DescHeadingStr=Add Media"),
                    timelapse ? oldestFirst()
                              : EditSteps::Text(
                                    "$$$/Coachline/AddSortedMedia/Step5/Sortavel/DescStr=Drag your photos or video "
                                    "clips to the 'Video 1' track. Click Done when you have finished.")};
        case WSP::kAddMediaSourceFiles:
            return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Files/DescHeadingStr=Add Media"),
                    EditSteps::Text(
                        "$$$/Coachline/AddSortedMedia/Step5/WinFiles/DescStr=Click the photos or video clips you "
                        "want (hold Ctrl or Shift for several), then click Open to add them to Project Assets.")};
        case WSP::kAddMediaSourcePhotos:
        case WSP::kAddMediaSourcePhotosFromDevice:
            return {EditSteps::Text(
                        "$$$/Coachline/AddSortedMedia/Step5/Photos/DescHeadingStr=Photos from Cameras or Devices"),
                    EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Photos/DescStr=Choose a camera or device "
                                    "under Source, then a Location, then click Get Media.")};
        case WSP::kAddMediaSourcePocketcam:
            return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/TapelessCam/DescHeadingStr=Pocketcam"),
                    EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/TapelessCam/DescStr=Choose a device under "
                                    "Source, choose the videos, then click Get Media.")};
        case WSP::kAddMediaSourceWebcam:
            return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Webcam/DescHeadingStr=Webcam"),
                    EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Webcam/DescStr=Choose a webcam source and "
                                    "click Capture when ready.")};
        case WSP::kAddMediaSourceDiscCamera:
            return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/DVDCamera/DescHeadingStr=DVD CAM / Drive"),
                    EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/DVDCamera/DescStr=Choose a device under "
                                    "Source, choose the videos, then click Get Media.")};
        default: break;
    }
    return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/AddingMedia/DescHeadingStr=Add media"),
            EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Default/DescStr=Click a media source to import.")};
}

// The items of the folder opened last (none without one, or when it lists nothing).
std::vector<BE::Ref<BE::IProjectItem>> SortedMediaFolderItems() {
    std::vector<BE::Ref<BE::IProjectItem>> items;
    if (BE::Ref<BE::IBinItems> folder{SortedMediaOpenedFolder()}) folder->GetItems(items);
    return items;
}

}  // namespace

GEAddSortedMedia::~GEAddSortedMedia() { StopListening(); }

void GEAddSortedMedia::Start() {
    Coachline::Start();
    // The parent widens the range over its own steps as soon as this returns.
    BeginSteps(SortedStep::kHighlightProjectAssetsButton, SortedStep::kDone);
    infoPanelState = 0;
    embeddedSortavelUsed = false;
}

void GEAddSortedMedia::End() {
    StopListening();
    GuidedEdit::End();
}

void GEAddSortedMedia::ListenForOpenedFolder() {
    qelcore::messaging::AddListener(Dravo::kStation_BinActivation, this);
    listening = true;
}

void GEAddSortedMedia::StopListening() {
    if (!listening) return;
    qelcore::messaging::RemoveListener(Dravo::kStation_BinActivation, this);
    listening = false;
}

void GEAddSortedMedia::ShowCurrentStep() {
    // The folder steps are passed while the parent has a folder already;
    // they are passed forward even in a back move, since below them no step
    // of this child shows.
    const bool folderSteps = sFolderItemCount != 0;
    switch (currentStep) {
        case SortedStep::kHighlightProjectAssetsButton:
            if (folderSteps)
                ShowGetStarted();
            else
                EditSteps::PostStepDone();
            break;
        case SortedStep::kCreateNewBin:
            if (folderSteps)
                ShowCreateFolder();
            else
                EditSteps::PostStepDone();
            break;
        case SortedStep::kOpenBin:
            if (folderSteps) {
                ListenForOpenedFolder();
                ShowOpenFolder();
            } else
                EditSteps::PostStepDone();
            break;
        case SortedStep::kHighlightAddMediaButton: ShowAddMediaButton(); break;
        case SortedStep::kOpenAddMediaSrc:
            EditSteps::TellView(WSP::kAddMediaViewID, SortedStep::kOpenAddMediaSrc);
            infoPanelState = 0;
            OnUpdateInfoPanel(0);
            break;
        case SortedStep::kDragSortavelAsset:
            if (embeddedSortavelUsed)
                ShowDragFromCatalogue();
            else
                EditSteps::SkipInTravelDirection();
            break;
        case SortedStep::kSortMedia:
            if (embeddedSortavelUsed)
                EditSteps::SkipInTravelDirection();
            else
                InspectFolder();
            break;
        case SortedStep::kDragProjectAsset:
            // Past the folder steps: an opened folder must not move the edit any more.
            StopListening();
            if (embeddedSortavelUsed) {
                EditSteps::SkipInTravelDirection();
                break;
            }
            EditSteps::LeaveView(WSP::kAddMediaViewID, SortedStep::kDragProjectAsset, GE::kGEWorkflowMoveNext);
            EditSteps::HidePanel(WSP::kAddMediaViewID);
            if (EditSteps::IsExpertCurrent()) ShowDragToTimeline();
            break;
        case SortedStep::kDone:
            StopListening();
            ShowDone();
            if (EditSteps::IsMovingBack()) EditSteps::Post(GE::GEMoveToPrevStepMessage());
            break;
        default: break;
    }
}

void GEAddSortedMedia::ShowGetStarted() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(SortedStep::kHighlightProjectAssetsButton);
    const bool timelapse = SortedMediaForTimelapse();
    // Clearing an error enables both buttons, so it goes before them.
    EditSteps::ClearError();
    EditSteps::ShowStep(
        {.title = EditSteps::Text("$$$/Coachline/AddSortedMedia/TitleStr= Get Started"),
         .heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step1/DescHeadingStr= Get Started"),
         .description = timelapse ? EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step1/"
                                                    "newDesc=Click Project Assets to create a new folder.")
                                  : EditSteps::Text("$$$/Coachline/AddSortedMedia/Step1/DescStr=Click Project Assets."),
         .step = SortedStep::kHighlightProjectAssetsButton,
         .picture = "E_AddMedia.png",
         .next = true,
         .back = false});
    auto info = EditSteps::Info();
    if (!info) return;
    // What the time-lapse edit found wrong with the media it had; the
    // single-photo finding wins and is answered once shown.
    if (timelapse && sMixedMediaImported)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step1/"
                                                  "errorDesc=You'd imported both photos & videos."));
    if (timelapse && sSingleImageImported) {
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step1/"
                                                  "errorDesc2=You'd imported only one photo."));
        sSingleImageImported = false;
    }
}

void GEAddSortedMedia::ShowCreateFolder() {
    if (SortedMediaBypassesProjectPanel(infoPanelState)) return;
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kCreateNewBin);
    EditSteps::ClearError();
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step2/DescHeadingStr=Create New Folder"),
         .description = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step2/Win/DescStr=Click Panel Options > New "
                                        "Folder.\n\nType in a folder name and press Enter."),
         .step = SortedStep::kCreateNewBin,
         .picture = "panel_option.png",
         .next = false,
         .back = false});
}

void GEAddSortedMedia::ShowOpenFolder() {
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kOpenBin);
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step3/DescHeadingStr=Open Folder"),
                         .description = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step3/DescStr=Double-click the "
                                                        "newly created folder to open it."),
                         .step = SortedStep::kOpenBin,
                         .picture = "panel_option.png",
                         .next = false,
                         .back = false});
}

void GEAddSortedMedia::ShowAddMediaButton() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(SortedStep::kHighlightAddMediaButton);
    const bool timelapse = SortedMediaForTimelapse();
    // The flag stays: the parent's media test sets it afresh.
    const bool singleImage = timelapse && sSingleImageImported;
    if (!singleImage) EditSteps::ClearError();
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step4/DescHeadingStr=Add Media"),
         .description =
             timelapse ? EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step4/newDesc=Click Add "
                                         "Media to add a series of photos or video clips from the same event.")
                       : EditSteps::Text("$$$/Coachline/AddSortedMedia/Step4/DescStr=Click Add Media to add a series "
                                         "of photos or video clips from the same event."),
         .step = SortedStep::kHighlightAddMediaButton,
         .picture = "E_AddMedia.png",
         .next = true,
         .back = false});
    auto info = EditSteps::Info();
    if (info && singleImage)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step4/"
                                                  "errorDesc=You imported only one image."));
}

void GEAddSortedMedia::OnUpdateInfoPanel(std::uint32_t state) {
    if (currentStep != SortedStep::kOpenAddMediaSrc) return;
    auto info = EditSteps::Info();
    if (!info) return;
    if (state != 0) {
        info->MoveTo(EditSteps::InfoWindowStartOnScreen());
        embeddedSortavelUsed = false;
    }
    infoPanelState = state;
    if (SortedMediaSourceSkipsFolder(state)) sFolderItemCount = 0;
    if (state == static_cast<std::uint32_t>(WSP::kCmdEmbeddedSortavel)) {
        // The information window stands beside the catalogue, so both stay usable.
        EditSteps::TellView(WSP::kEmbeddedSortavelViewID, SortedStep::kOpenAddMediaSrc);
        if (auto* catalogue = EditSteps::WindowOf(WSP::kEmbeddedSortavelViewID)) {
            Tuvex::ActiveView::AddActiveView(catalogue);
            Tuvex::Rect rect = catalogue->GetClientRect();
            catalogue->ClientToScreen(rect);
            info->MoveTo({rect.x + rect.width + kSortedMediaBesideCatalogue, EditSteps::InfoWindowStartOnScreen().y});
        }
        embeddedSortavelUsed = true;
    }
    const SortedMediaTexts texts = SortedMediaSourceTexts(state);
    EditSteps::ClearError();
    info->SetDescriptionText(texts.heading, texts.description);
    info->SetCurrrentStepNumber(SortedStep::kOpenAddMediaSrc);
    info->SetBitmap(EditSteps::Picture("E_AddMedia.png"));
    info->SetNextButtonState(false, false);
    info->SetBackButtonState(true);
}

void GEAddSortedMedia::ShowDragFromCatalogue() {
    EditSteps::TellView(WSP::kEmbeddedSortavelViewID, SortedStep::kDragSortavelAsset);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step6/DescHeadingStr=Add Media to the Timeline"),
         .description = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step6/DescStr=Drag and drop media onto the "
                                        "'Video 1' track in the Timeline."),
         .step = SortedStep::kDragSortavelAsset,
         .picture = "E_TimelapseVideo1.png",
         .next = false,
         .back = false});
}

void GEAddSortedMedia::InspectFolder() {
    if (sFolderItemCount != 0) StopListening();
    const auto items = SortedMediaFolderItems();
    constexpr auto kMostCounted = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    sFolderItemCount = static_cast<std::int32_t>(std::min(items.size(), kMostCounted));
    if (items.size() == 1) {
        sSingleImageImported = Tesk::ProjectItemHelpers::IsStillImage(items.front());
        if (sSingleImageImported) {
            // Back to the Add Media button through the source step's Back,
            // with the single-image error there.
            currentStep = SortedStep::kOpenAddMediaSrc;
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        } else {
            // One clip needs no sorting.
            EditSteps::PostStepDone();
        }
        return;
    }
    ShowSortMedia();
}

void GEAddSortedMedia::ShowSortMedia() {
    // The import is over; the Add Media panel would cover the project
    // panel's options where both open.
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kSortMedia);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step7/DescHeadingStr=Sort by Date Created"),
         .description = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step7/DescStr=Click Panel Options > Sort by > "
                                        "Creation Date to sort your media by the date they were created."),
         .step = SortedStep::kSortMedia,
         .picture = "panel_option.png",
         .next = false,
         .back = false});
}

void GEAddSortedMedia::ShowDragToTimeline() {
    if (SortedMediaBypassesProjectPanel(infoPanelState)) return;
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kTimelineViewID, SortedStep::kDragProjectAsset);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kDragProjectAsset);
    EditSteps::ClearError();
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step8/DescHeadingStr=Add Media to the Timeline"),
         .description = SortedMediaForTimelapse()
                            ? EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step8/newDesc=Your "
                                              "media is stored in the Project Assets bin. Drag it to the 'Video 1' "
                                              "track.")
                            : EditSteps::Text("$$$/Coachline/AddSortedMedia/Step8/DescStr=Your clip is stored in the "
                                              "Project Assets bin. Drag it to the 'Video 1' track."),
         .step = SortedStep::kDragProjectAsset,
         .picture = "E_TimelapseVideo1.png",
         .next = false,
         .back = false});
}

void GEAddSortedMedia::ShowDone() {
    infoPanelState = 0;
    EditSteps::LeaveView(WSP::kAddMediaViewID, SortedStep::kDone, GE::kGEWorkflowMoveNext);
    EditSteps::HideAllPanels();
    EditSteps::ClearError();
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step9/DescHeadingStr=You're Done!"),
                         .description = EditSteps::Text("$$$/Coachline/AddSortedMedia/Step9/DescStr=ImportDone.Enjoy!"
                                                        "\n\n"),
                         .step = SortedStep::kDone,
                         .picture = "E_Done.png",
                         .next = true,
                         .back = true});
}

void GEAddSortedMedia::OnNext() {
    switch (currentStep) {
        case SortedStep::kHighlightProjectAssetsButton:
        case SortedStep::kHighlightAddMediaButton:
            // The title bar clicks its button; the manager then moves the edit on.
            if (auto titleBar = EditSteps::TitleBar()) titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case SortedStep::kOpenAddMediaSrc:
            EditSteps::SourceStepNext(SortedStep::kOpenAddMediaSrc, embeddedSortavelUsed);
            break;
        case SortedStep::kDragProjectAsset:
            infoPanelState = 0;
            EditSteps::PostStepDone();
            break;
        default: break;
    }
}

void GEAddSortedMedia::OnBack() {
    switch (currentStep) {
        case SortedStep::kOpenAddMediaSrc:
            EditSteps::SourceStepBack(SortedStep::kOpenAddMediaSrc, embeddedSortavelUsed);
            break;
        case SortedStep::kDragSortavelAsset:
            if (embeddedSortavelUsed && EditSteps::IsCatalogueShown()) {
                EditSteps::HidePanel(WSP::kEmbeddedSortavelViewID);
            } else {
                EditSteps::LeaveView(WSP::kAddMediaViewID, SortedStep::kDragSortavelAsset, GE::kGEWorkflowMoveBack);
                EditSteps::HidePanel(WSP::kAddMediaViewID);
            }
            break;
        case SortedStep::kDragProjectAsset:
            if (embeddedSortavelUsed) break;
            EditSteps::HideAllPanels(WSP::kAddMediaViewID);
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(SortedStep::kDragProjectAsset, GE::kGEWorkflowMoveBack);
            // The base's step back lands on making a new folder.
            currentStep = SortedStep::kCreateNewBin + 1;
            break;
        default: break;
    }
}

void GEAddSortedMedia::UpdateHighlight() {
    if (currentStep != SortedStep::kHighlightProjectAssetsButton && currentStep != SortedStep::kHighlightAddMediaButton)
        return;
    if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(currentStep);
}

void GEAddSortedMedia::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* opened = message.As<Dravo::BinOpenedMessage>();
    // A message without a folder opened nothing.
    if (!opened || !opened->GetBin() || !listening) return;
    // Only the steps from opening the folder to sorting it wait for one.
    if (currentStep < SortedStep::kOpenBin || currentStep > SortedStep::kSortMedia) return;
    SortedMediaOpenedFolder() = opened->GetBin();
    EditSteps::PostStepDone();
}

}  // namespace GEW
