/*
 * Guides the user through making a folder, importing media into it, sorting it and dragging it to
 * the timeline, as a child of another guided edit. Context() holds what parent and child share:
 * the opened folder, its item count, and findings such as a single photo. embeddedSortavelUsed
 * splits the route: the embedded catalogue has its own drag step, while other sources go through
 * sorting and the project panel. Steps that do not apply pass themselves on. The object listens
 * for opened folders from the open-folder step until a later step, End or the destructor stops it.
 */
#include "Coachline/GEAddSortedMedia.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "BE/IBinItems.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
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
// Horizontal gap between the catalogue's right edge and the information window, added to the
// screen x position in OnUpdateInfoPanel.
constexpr int kSortedMediaBesideCatalogue = 3;

// Asked anew at each use rather than kept in a field, so the texts follow the workflow that is
// running at that moment.
bool SortedMediaForTimelapse() { return EditSteps::IsWorkflowNamed(kSortedMediaTimelapseParent); }

// The catalogue and the webcam place their media without the project panel,
// so the steps that point into it show nothing for them.
bool SortedMediaBypassesProjectPanel(std::uint32_t state) {
    // This tests the media source id kAddMediaSourceSortavel, not the command
    // kCmdEmbeddedSortavel. The embedded catalogue is tracked by embeddedSortavelUsed instead, so
    // the two ids must not be merged. The casts match the signed ids to the unsigned state.
    return state == static_cast<std::uint32_t>(WSP::kAddMediaSourceSortavel) ||
           state == static_cast<std::uint32_t>(WSP::kAddMediaSourceWebcam);
}

// Sources that bring their media in without a folder the user made: the
// next run need not make one.
constexpr std::int32_t kSourcesWithoutFolder[] = {
    WSP::kCmdEmbeddedSortavel,  WSP::kAddMediaSourcePhotos,     WSP::kAddMediaSourcePocketcam,
    WSP::kAddMediaSourceWebcam, WSP::kAddMediaSourceDiscCamera, WSP::kAddMediaSourcePhotosFromDevice,
};

// Compares the reported state with each listed id. Sources left out of the list, such as
// kAddMediaSourceFiles, leave the parent's item count alone, so the folder steps can be wanted
// again.
bool SortedMediaSourceSkipsFolder(std::uint32_t state) {
    return std::ranges::any_of(kSourcesWithoutFolder,
                               [state](std::int32_t source) { return static_cast<std::uint32_t>(source) == state; });
}

// The description may be empty: the embedded catalogue has a heading but no description outside
// Expert.
struct SortedMediaTexts {
    PlatformString heading;
    PlatformString description;
};

// The source step's texts for a reported source.
SortedMediaTexts SortedMediaSourceTexts(std::uint32_t state) {
    const bool timelapse = SortedMediaForTimelapse();
    // A lambda, so the text is looked up only in the two catalogue cases that use it, and both
    // give the time-lapse edit the same wording.
    const auto oldestFirst = [] {
        return EditSteps::Text(
            "$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step5/newDesc=Click Panel Options > View Oldest First.");
    };
    switch (state) {
        case WSP::kCmdEmbeddedSortavel: {
            SortedMediaTexts texts{
                EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/EmbeddedSortavel/DescHeadingStr=Add Media"), {}};
            // The fuller text speaks of the 'Video 1' track or the panel's sort order, and is
            // given in Expert only.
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
        // A state that matches no case leaves the switch and takes the general texts below, so the
        // caller gets a heading and a description for unlisted values too.
        default: break;
    }
    return {EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/AddingMedia/DescHeadingStr=Add media"),
            EditSteps::Text("$$$/Coachline/AddSortedMedia/Step5/Default/DescStr=Click a media source to import.")};
}

// The items of the folder opened last (none without one, or when it lists nothing).
std::vector<BE::Ref<BE::IProjectItem>> SortedMediaFolderItems(const ChildContext& parent) {
    std::vector<BE::Ref<BE::IProjectItem>> items;
    // The opened folder is asked for the interface that lists its items. If that yields null,
    // GetItems is not called and the caller sees an empty list, the same as for an empty folder.
    if (BE::Ref<BE::IBinItems> folder{parent.openedBin}) folder->GetItems(items);
    return items;
}

}  // namespace

// The order of the step ids matters as much as the rows: BackLandsOn subtracts 1 to find the step
// before, and ListenToMessage compares ids to find the steps from opening the folder to sorting.
std::span<const StepRow<GEAddSortedMedia>> GEAddSortedMedia::Steps() {
    using E = GEAddSortedMedia;
    // The folder steps are passed while the parent has a folder already;
    // they are passed forward even in a back move, since below them no step
    // of this child shows.
    static const StepRow<E> kSteps[] = {
        {.id = SortedStep::kHighlightProjectAssetsButton,
         .title = "$$$/Coachline/AddSortedMedia/TitleStr= Get Started",
         .heading = "$$$/Coachline/AddSortedMedia/Step1/DescHeadingStr= Get Started",
         .description = "$$$/Coachline/AddSortedMedia/Step1/DescStr=Click Project Assets.",
         .picture = "E_AddMedia.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowGetStarted,
         .onNext = &E::NextAtTitleBarButton,
         .onHighlight = &E::RepointTitleBarButton},
        {.id = SortedStep::kCreateNewBin,
         .heading = "$$$/Coachline/AddSortedMedia/Step2/DescHeadingStr=Create New Folder",
         .description = "$$$/Coachline/AddSortedMedia/Step2/Win/DescStr=Click Panel Options > New Folder.\n\nType in a "
                        "folder name and press Enter.",
         .picture = "panel_option.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::ShowCreateFolder,
         .onNext = &E::NextWaits},
        {.id = SortedStep::kOpenBin,
         .heading = "$$$/Coachline/AddSortedMedia/Step3/DescHeadingStr=Open Folder",
         .description = "$$$/Coachline/AddSortedMedia/Step3/DescStr=Double-click the newly created folder to open it.",
         .picture = "panel_option.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::ShowOpenFolder,
         .onNext = &E::NextWaits},
        {.id = SortedStep::kHighlightAddMediaButton,
         .heading = "$$$/Coachline/AddSortedMedia/Step4/DescHeadingStr=Add Media",
         .description = "$$$/Coachline/AddSortedMedia/Step4/DescStr=Click Add Media to add a series of photos or video "
                        "clips from the same event.",
         .picture = "E_AddMedia.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowAddMediaButton,
         .onNext = &E::NextAtTitleBarButton,
         .onHighlight = &E::RepointTitleBarButton},
        {.id = SortedStep::kOpenAddMediaSrc,
         .beforeShow = &E::ShowSourceStep,
         .onNext = &E::NextAtSource,
         .onBack = &E::BackAtSource},
        {.id = SortedStep::kDragSortavelAsset,
         .heading = "$$$/Coachline/AddSortedMedia/Step6/DescHeadingStr=Add Media to the Timeline",
         .description = "$$$/Coachline/AddSortedMedia/Step6/DescStr=Drag and drop media onto the 'Video 1' track in "
                        "the Timeline.",
         .picture = "E_TimelapseVideo1.png",
         .next = false,
         .back = BackButton::kOff,
         .views = {&WSP::kEmbeddedSortavelViewID},
         .beforeShow = &E::OnlyFromCatalogue,
         .onNext = &E::NextWaits,
         .onBack = &E::BackAtCatalogueDrop},
        {.id = SortedStep::kSortMedia,
         .heading = "$$$/Coachline/AddSortedMedia/Step7/DescHeadingStr=Sort by Date Created",
         .description = "$$$/Coachline/AddSortedMedia/Step7/DescStr=Click Panel Options > Sort by > Creation Date to "
                        "sort your media by the date they were created.",
         .picture = "panel_option.png",
         .next = false,
         .back = BackButton::kOff,
         .views = {&WSP::kProjectViewID},
         .beforeShow = &E::InspectFolder,
         .onNext = &E::NextWaits},
        {.id = SortedStep::kDragProjectAsset,
         .heading = "$$$/Coachline/AddSortedMedia/Step8/DescHeadingStr=Add Media to the Timeline",
         .description = "$$$/Coachline/AddSortedMedia/Step8/DescStr=Your clip is stored in the Project Assets bin. "
                        "Drag it to the 'Video 1' track.",
         .picture = "E_TimelapseVideo1.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::ShowBinStep,
         .onNext = &E::NextAtBin,
         .onBack = &E::BackAtBin},
        {.id = SortedStep::kDone,
         .heading = "$$$/Coachline/AddSortedMedia/Step9/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/AddSortedMedia/Step9/DescStr=ImportDone.Enjoy!\n\n",
         .picture = "E_Done.png",
         .beforeShow = &E::ShowDoneStep,
         .onNext = &E::NextWaits},
    };
    return kSteps;
}

// The message station was given this object as a listener, so it has to be removed before the
// object goes away. If it is not registered, StopListening returns at once.
GEAddSortedMedia::~GEAddSortedMedia() { StopListening(); }

void GEAddSortedMedia::Start() {
    Coachline::Start();
    // The parent widens the range over its own steps as soon as this returns.
    BeginSteps(SortedStep::kHighlightProjectAssetsButton, SortedStep::kDone);
    // Only this object's own state is cleared. The findings in Context() are kept, because the
    // first step words its errors by them and the item count decides whether the folder steps
    // appear.
    infoPanelState = 0;
    embeddedSortavelUsed = false;
}

// An edit can end while the open-folder step is still waiting. Without this call, a folder opened
// afterwards would still reach ListenToMessage.
void GEAddSortedMedia::End() {
    StopListening();
    GuidedEdit::End();
}

GE::Steps::StepID GEAddSortedMedia::BackLandsOn(StepID from) const {
    // Back from the drag onto the timeline, the project panel's way: to
    // making a new folder.
    if (from == SortedStep::kDragProjectAsset && !embeddedSortavelUsed) return SortedStep::kCreateNewBin;
    return from - 1;
}

// The flag must change together with the registration, as StopListening trusts it to know whether
// there is something to remove.
void GEAddSortedMedia::ListenForOpenedFolder() {
    qelcore::messaging::AddListener(Dravo::kStation_BinActivation, this);
    listening = true;
}

// Several steps, End and the destructor call this without knowing whether a registration exists;
// the flag turns repeated calls into no-ops.
void GEAddSortedMedia::StopListening() {
    if (!listening) return;
    qelcore::messaging::RemoveListener(Dravo::kStation_BinActivation, this);
    listening = false;
}

// Decides for the first three steps. The count becomes 0 when the inspected folder was empty or
// absent, or when the chosen source needs no folder; another value asks for the folder steps.
bool GEAddSortedMedia::FolderStepsWanted() const { return Context().sFolderItemCount != 0; }

bool GEAddSortedMedia::ShowGetStarted() {
    if (!FolderStepsWanted()) {
        // Passing on is a plain step-done, not a move in the travel direction: a user moving back
        // must not be sent below the child's first steps.
        EditSteps::PostStepDone();
        return false;
    }
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(SortedStep::kHighlightProjectAssetsButton);
    const bool timelapse = SortedMediaForTimelapse();
    // An error already shown stays: it says why the user is sent back here.
    StepFace face = Row()->Face();
    // face is a local copy of the row's texts, so the time-lapse wording applies to this showing
    // and leaves the static table as it was.
    if (timelapse)
        face.description =
            "$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step1/newDesc=Click Project Assets to create a new folder.";
    ShowFace(face);
    auto info = EditSteps::Info();
    // The information window can be missing. The findings are then not shown, and the single-image
    // flag below is not cleared, so that error is still due at a later showing.
    if (!info) return false;
    // What the time-lapse edit found wrong with the media it had; the
    // single-photo finding wins and is answered once shown.
    if (timelapse && Context().sMixedMediaImported)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step1/"
                                                  "errorDesc=You'd imported both photos & videos."));
    if (timelapse && Context().sSingleImageImported) {
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step1/"
                                                  "errorDesc2=You'd imported only one photo."));
        // Cleared once shown, so ShowAddMediaButton does not repeat the error a few steps later
        // unless InspectFolder finds a single photo again. The mixed-media flag is left as it is.
        Context().sSingleImageImported = false;
    }
    return false;
}

bool GEAddSortedMedia::ShowCreateFolder() {
    if (!FolderStepsWanted()) {
        EditSteps::PostStepDone();
        return false;
    }
    // On the first way through, infoPanelState is still 0 from Start, so this matters for a user
    // who comes back after having picked a source.
    if (SortedMediaBypassesProjectPanel(infoPanelState)) return false;
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kCreateNewBin);
    // Errors shown at the first step explained why the user was sent back; here the user is
    // already acting on them.
    EditSteps::ClearError();
    return true;
}

bool GEAddSortedMedia::ShowOpenFolder() {
    if (!FolderStepsWanted()) {
        EditSteps::PostStepDone();
        return false;
    }
    // Listening starts before the panel is opened, so a folder opened right after the panel
    // appears is not missed.
    ListenForOpenedFolder();
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kOpenBin);
    return true;
}

// Has no test for the folder steps, so when those pass themselves on, this is the first step the
// user sees.
bool GEAddSortedMedia::ShowAddMediaButton() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(SortedStep::kHighlightAddMediaButton);
    const bool timelapse = SortedMediaForTimelapse();
    // The flag stays: the parent's media test sets it afresh. An error
    // already shown stays too.
    const bool singleImage = timelapse && Context().sSingleImageImported;
    StepFace face = Row()->Face();
    if (timelapse)
        face.description =
            "$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step4/newDesc=Click Add Media to add a "
            "series of photos or video clips from the same event.";
    ShowFace(face);
    auto info = EditSteps::Info();
    // Set after ShowFace, so the error is added to the step once its texts are in place. It is
    // raised for the time-lapse edit alone, using the flag read above.
    if (info && singleImage)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step4/"
                                                  "errorDesc=You imported only one image."));
    return false;
}

bool GEAddSortedMedia::ShowSourceStep() {
    EditSteps::TellView(WSP::kAddMediaViewID, SortedStep::kOpenAddMediaSrc);
    // Cleared directly as well, because OnUpdateInfoPanel returns before storing the state when
    // there is no information window.
    infoPanelState = 0;
    // Reuses the report handler with 0 to show the general texts that ask for a source. For 0 the
    // handler neither moves the window nor clears embeddedSortavelUsed, so a catalogue used
    // earlier is still remembered if the user came back.
    OnUpdateInfoPanel(0);
    return false;
}

void GEAddSortedMedia::OnUpdateInfoPanel(std::uint32_t state) {
    // Reports at other steps are dropped without being stored, so infoPanelState keeps the source
    // that was chosen at this step.
    if (CurrentStep() != SortedStep::kOpenAddMediaSrc) return;
    auto info = EditSteps::Info();
    if (!info) return;
    // A real source first undoes what an earlier choice set up: the window returns to its start
    // position and the catalogue flag is cleared. A user who opens the catalogue and then picks
    // files therefore follows the project panel route.
    if (state != 0) {
        info->MoveTo(EditSteps::InfoWindowStartOnScreen());
        embeddedSortavelUsed = false;
    }
    infoPanelState = state;
    // With photos from a camera, for example, the count becomes 0, FolderStepsWanted turns false,
    // and on a later run the first three steps post themselves done.
    if (SortedMediaSourceSkipsFolder(state)) Context().sFolderItemCount = 0;
    if (state == static_cast<std::uint32_t>(WSP::kCmdEmbeddedSortavel)) {
        // The information window stands beside the catalogue, so both stay usable.
        EditSteps::TellView(WSP::kEmbeddedSortavelViewID, SortedStep::kOpenAddMediaSrc);
        if (auto* catalogue = EditSteps::WindowOf(WSP::kEmbeddedSortavelViewID)) {
            Tuvex::ActiveView::AddActiveView(catalogue);
            // The client rectangle is turned into screen coordinates before its right edge is
            // used. If it then starts at x = 200 with a width of 600, the information window goes
            // to x = 200 + 600 + 3 = 803.
            Tuvex::Rect rect = catalogue->GetClientRect();
            catalogue->ClientToScreen(rect);
            // Only the left edge follows the catalogue; the height is the
            // stored start position's, as it is, not turned into the screen's.
            info->MoveTo({rect.x + rect.width + kSortedMediaBesideCatalogue, GE::InfoWindow::GetStartPosition().y});
        }
        // Set even when the catalogue view has no window. The later steps choose their route by
        // this flag, not by where the information window stands.
        embeddedSortavelUsed = true;
    }
    const SortedMediaTexts texts = SortedMediaSourceTexts(state);
    // A single-image error carried over from the Add Media step ends here, before the source's own
    // texts go in.
    EditSteps::ClearError();
    info->SetDescriptionText(texts.heading, texts.description);
    info->SetCurrrentStepNumber(SortedStep::kOpenAddMediaSrc);
    info->SetBitmap(EditSteps::Picture("E_AddMedia.png"));
    info->SetNextButtonState(false, false);
    info->SetBackButtonState(true);
}

bool GEAddSortedMedia::OnlyFromCatalogue() {
    if (embeddedSortavelUsed) return true;
    // The project panel route has no use for this step. Skipping in the travel direction takes a
    // user going forward to the sort step and one coming back to the source step.
    EditSteps::SkipInTravelDirection();
    return false;
}

// Looks at the opened folder and picks one of four outcomes: the catalogue route skips the step, a
// single photo sends the user back, a single clip goes on without sorting, and no items or several
// items show the sort texts.
bool GEAddSortedMedia::InspectFolder() {
    if (embeddedSortavelUsed) {
        EditSteps::SkipInTravelDirection();
        return false;
    }
    auto& parent = Context();
    // Tests the count left by earlier steps, so it has to stand before the assignment below that
    // replaces it.
    if (parent.sFolderItemCount != 0) StopListening();
    const auto items = SortedMediaFolderItems(parent);
    constexpr auto kMostCounted = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // The size is capped before the cast to a signed 32-bit count. Without the cap, a list of
    // 4294967296 items would turn into 0 and read as a parent that needs no folder steps; 3 items
    // simply give 3.
    parent.sFolderItemCount = static_cast<std::int32_t>(std::min(items.size(), kMostCounted));
    if (items.size() == 1) {
        // The flag is set afresh here, to true or false, but only for exactly one item. With none
        // or several it keeps its earlier value.
        parent.sSingleImageImported = Tesk::ProjectItemHelpers::IsStillImage(items.front());
        if (parent.sSingleImageImported) {
            // Back to the Add Media button through the source step's Back,
            // with the single-image error there.
            JumpTo(SortedStep::kOpenAddMediaSrc);
            // After the jump, the edit stands at the source step, so this message makes the move
            // back from there: BackAtSource runs, and BackLandsOn gives the step before it, the
            // Add Media button.
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        } else {
            // One clip needs no sorting.
            EditSteps::PostStepDone();
        }
        // Whether the user is sent back or onward, the sort step's own texts must not appear.
        return false;
    }
    // The import is over; the Add Media panel would cover the project
    // panel's options where both open.
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    EditSteps::OpenPanel(WSP::kProjectViewID);
    // An empty folder also ends up here and shows the sort texts, with the stored count at 0.
    return true;
}

bool GEAddSortedMedia::ShowBinStep() {
    // Past the folder steps: an opened folder must not move the edit any more.
    StopListening();
    // With the embedded catalogue, the media was already dragged at the catalogue's own step, so a
    // second drag from the project panel is passed over.
    if (embeddedSortavelUsed) {
        EditSteps::SkipInTravelDirection();
        return false;
    }
    // The Add Media view is told that the step has moved on before its panel is hidden in the next
    // call.
    EditSteps::LeaveView(WSP::kAddMediaViewID, SortedStep::kDragProjectAsset, GE::kGEWorkflowMoveNext);
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    // The step's text speaks of the 'Video 1' track and the project panel. Outside Expert, or for
    // a source that bypasses that panel, the function ends with nothing shown and an existing
    // error left in place.
    if (!EditSteps::IsExpertCurrent() || SortedMediaBypassesProjectPanel(infoPanelState)) return false;
    EditSteps::OpenPanel(WSP::kProjectViewID);
    EditSteps::TellView(WSP::kTimelineViewID, SortedStep::kDragProjectAsset);
    EditSteps::TellView(WSP::kProjectViewID, SortedStep::kDragProjectAsset);
    EditSteps::ClearError();
    StepFace face = Row()->Face();
    if (SortedMediaForTimelapse())
        face.description =
            "$$$/Coachline/AddSortedMedia/TimelapseSpecific/Step8/newDesc=Your media is stored in the "
            "Project Assets bin. Drag it to the 'Video 1' track.";
    // Shown by hand because the wording may differ from the row's, hence the false below.
    ShowFace(face);
    return false;
}

// Leaves nothing of the import behind: the listener is removed, the source forgotten, the Add
// Media view left and the panels hidden before the closing texts appear.
bool GEAddSortedMedia::ShowDoneStep() {
    StopListening();
    infoPanelState = 0;
    EditSteps::LeaveView(WSP::kAddMediaViewID, SortedStep::kDone, GE::kGEWorkflowMoveNext);
    EditSteps::HideAllPanels();
    EditSteps::ClearError();
    ShowFace(Row()->Face());
    // A user coming back from the parent's later steps does not stop here; once the step is set
    // up, the edit is asked to move back once more.
    if (EditSteps::IsMovingBack()) EditSteps::Post(GE::GEMoveToPrevStepMessage());
    return false;
}

void GEAddSortedMedia::NextAtTitleBarButton() {
    // The title bar clicks its button; the manager then moves the edit on.
    if (auto titleBar = EditSteps::TitleBar()) titleBar->ProcessCoachMarksState(CurrentStep(), GE::kGEWorkflowMoveNext);
}

// The catalogue flag is handed over so that Next can act on the route in use; BackAtSource does
// the same for Back.
void GEAddSortedMedia::NextAtSource() { EditSteps::SourceStepNext(SortedStep::kOpenAddMediaSrc, embeddedSortavelUsed); }

void GEAddSortedMedia::NextAtBin() {
    // The source is forgotten once its media is placed. Otherwise a finished webcam import would
    // still make ShowCreateFolder and ShowBinStep hold themselves back on a later pass.
    infoPanelState = 0;
    EditSteps::PostStepDone();
}

void GEAddSortedMedia::BackAtSource() { EditSteps::SourceStepBack(SortedStep::kOpenAddMediaSrc, embeddedSortavelUsed); }

void GEAddSortedMedia::BackAtCatalogueDrop() {
    // Both conditions are needed: if the catalogue was used but has been closed since, there is
    // nothing of it to hide, and the Add Media view is left and hidden instead.
    if (embeddedSortavelUsed && EditSteps::IsCatalogueShown()) {
        EditSteps::HidePanel(WSP::kEmbeddedSortavelViewID);
    } else {
        EditSteps::LeaveView(WSP::kAddMediaViewID, SortedStep::kDragSortavelAsset, GE::kGEWorkflowMoveBack);
        EditSteps::HidePanel(WSP::kAddMediaViewID);
    }
}

void GEAddSortedMedia::BackAtBin() {
    // On the catalogue route, ShowBinStep skipped itself and opened nothing, so there is nothing
    // to undo.
    if (embeddedSortavelUsed) return;
    EditSteps::HideAllPanels(WSP::kAddMediaViewID);
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(SortedStep::kDragProjectAsset, GE::kGEWorkflowMoveBack);
}

void GEAddSortedMedia::RepointTitleBarButton() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(CurrentStep());
}

// Turns an opened folder into progress. Messages of another type, without a folder, or arriving
// when the listening flag is off are ignored, and so are folders opened outside the steps from
// kOpenBin to kSortMedia.
void GEAddSortedMedia::ListenToMessage(const qelcore::messaging::Message& message) {
    const auto* opened = message.As<Dravo::BinOpenedMessage>();
    // A message without a folder opened nothing.
    if (!opened || !opened->GetBin() || !listening) return;
    // Only the steps from opening the folder to sorting it wait for one.
    if (CurrentStep() < SortedStep::kOpenBin || CurrentStep() > SortedStep::kSortMedia) return;
    // Stored before the step is reported done, because InspectFolder later counts the items of
    // this folder. Opening another folder within those steps replaces it, so the last one opened
    // is the one inspected.
    Context().openedBin = opened->GetBin();
    EditSteps::PostStepDone();
}

}  // namespace GEW
