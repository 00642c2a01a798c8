/*
 * Gives the steps of the guided edits a shared set of helpers for reaching the info window,
 * workspace, views, sequence and player, and for moving between steps. Singletons are fetched anew
 * on each call and tested for null, so most helpers do nothing, or return an empty result, when
 * the guided edit or the workspace is absent. Control flows in two ways: views are told directly
 * to enter or leave a step, while the move to another step is asked for by a message to the
 * manager's station. The media queries keep "none found" apart from "could not tell", so that a
 * step can treat them differently.
 */
#include "EditSteps.h"

#include <algorithm>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BE/IClip.h"
#include "BE/IVideoClip.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/CoachlineModule.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Quist/Quist.h"
#include "SharedPanes/CommonActionBar.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tuvex/Application.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/WindowImpl.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/Workspace.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/config/Localizer.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW::EditSteps {

namespace {

// Gives an empty reference when there is no factory. The helpers below test the reference, so a
// view that is not there is skipped and reported as false.
WSP::IWSPViewRef ViewOf(const PlatformString& viewID) {
    auto factory = WSP::ViewFactory::Instance();
    return factory ? factory->GetView(viewID) : WSP::IWSPViewRef();
}

// Null until the keeper exists and is initialized. A non-null result therefore also proves that
// the keeper can be used, which ChooseFirstStep relies on.
std::shared_ptr<WSP::Workspace> CurrentWorkspace() {
    auto keeper = WM::StageKeeper::Instance();
    return keeper && keeper->IsInitialized() ? keeper->GetCurrentWorkspace() : nullptr;
}

}  // namespace

PlatformString Text(const char* keyAndDefault) { return qelcore::config::Localize(keyAndDefault); }

// A null or empty name gives an empty bitmap without touching the resources, so a step without a
// picture can pass its field on unchanged.
Tuvex::Bitmap Picture(const char* name) {
    if (!name || !*name) return {};
    return Tuvex::Bitmap::LoadBitmapW(GetResourceCollection(), std::string(name));
}

// Also null when the manager exists but is not active, so late calls after an edit has ended leave
// the window alone.
std::shared_ptr<GE::InfoWindow> Info() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsActive() ? manager->GetInfoWindow() : nullptr;
}

// Never returns null. IsWorkflowNamed builds a string_view from the result, which must not be
// given a null pointer.
const char* WorkflowName() {
    auto manager = GE::CoachMarksManager::Instance();
    const char* name = manager ? manager->GetCurrentWorkflowName() : nullptr;
    return name ? name : "";
}

bool IsWorkflowNamed(const char* name) { return std::string_view(WorkflowName()) == name; }

bool IsMovingBack() {
    auto manager = GE::CoachMarksManager::Instance();
    return manager && manager->IsProcessingMoveToPrevStep();
}

bool HasCurrentWorkspace() { return static_cast<bool>(CurrentWorkspace()); }

bool IsExpertCurrent() {
    const auto workspace = CurrentWorkspace();
    return workspace && workspace->GetID() == WSP::kMasterRoomID;
}

std::shared_ptr<WM::WorkspaceTitleBar> TitleBar() {
    auto keeper = WM::StageKeeper::Instance();
    return keeper && keeper->IsInitialized() ? keeper->GetWorkspaceTitleBar() : nullptr;
}

namespace {
// The selector shows the workspace the edit runs in, in guided mode, whether
// the edit opened it or found it open (the Guided button the user picked the
// card from is no longer the selection).
void ShowExpertInGuidedMode(WM::StageKeeper& keeper) {
    if (auto titleBar = keeper.GetWorkspaceTitleBar()) {
        titleBar->ToggleWSButtons(false);
        titleBar->SetCoachMarksMode(true);
    }
}
}  // namespace

// Picks the step an edit starts at. With Expert current and an action bar found, the switch-view
// step is chosen when the bar's audio mode equals switchWhenAudioMode: passing true sends a user
// in audio mode there, passing false sends one who is not. From another workspace Expert is opened
// first and the usual first step is returned.
std::int32_t ChooseFirstStep(GE::UsageActions::UsageAction usageAction, std::int32_t usualFirst, std::int32_t switchViewStep,
                             bool switchWhenAudioMode) {
    // Recorded before any branch, so the start counts whichever step is chosen and even when there
    // is no workspace.
    Quist::recordAction(static_cast<HbActionRecorder::HbAction>(usageAction));
    const auto workspace = CurrentWorkspace();
    if (!workspace) return usualFirst;
    if (workspace->GetID() == WSP::kMasterRoomID) {
        // The dereference needs no test of its own: a current workspace was found, so the keeper
        // exists.
        ShowExpertInGuidedMode(*WM::StageKeeper::Instance());
        // Null when the bar is of another kind; the edit then begins at its usual first step.
        const auto bar = std::dynamic_pointer_cast<WCV::CommonActionBar>(workspace->GetActionBar());
        if (bar && bar->IsExpertAudioMode() == switchWhenAudioMode) return switchViewStep;
        return usualFirst;
    }
    OpenExpertForGuidedEdit();
    return usualFirst;
}

// The workspace is opened before the title bar is set and the views are hidden, so both act on
// Expert and not on the workspace being left.
void OpenExpertForGuidedEdit() {
    auto keeper = WM::StageKeeper::Instance();
    if (!keeper || !keeper->IsInitialized()) return;
    keeper->OpenWorkspace(WSP::kMasterRoomID);
    ShowExpertInGuidedMode(*keeper);
    keeper->HideAllViews(PlatformString(), true, -1);
}

// The results are ignored on purpose of the loop-free order: a view that is absent does not keep
// the next one from being told.
void TellClipViews(std::uint32_t step) {
    TellView(WSP::kClipOptionsViewID, step);
    TellView(WSP::kTimelineViewID, step);
    TellView(WSP::kMonitorViewID, step);
}

void NextWhenValidAtClipOptions(std::uint32_t step) {
    // The info window decides whether Next is allowed. Without it, or while it refuses, no view is
    // told and no message goes out, so the edit stays at its step.
    const auto info = Info();
    if (!info || !info->IsValidNextMove()) return;
    if (HasCurrentWorkspace()) {
        TellTimelineInExpert(step);
        LeaveView(WSP::kClipOptionsViewID, step, GE::kGEWorkflowMoveNext);
    }
    LeaveView(WSP::kClipOptionsViewID, step, GE::kGEWorkflowMoveNext);
    PostStepDone();
}

bool IsQuickCurrent() { return IsWorkspaceCurrent(WSP::kBriskRoomID); }

// The return value says whether the view was found, not what it did with the step. LeaveView and
// RepointView follow the same rule.
bool TellView(const PlatformString& viewID, std::uint32_t step) {
    auto view = ViewOf(viewID);
    if (view) view->SetCoachMarksState(step);
    return static_cast<bool>(view);
}

bool LeaveView(const PlatformString& viewID, std::uint32_t step, GE::GEWorkflowMove move) {
    auto view = ViewOf(viewID);
    if (view) view->ProcessCoachMarksState(step, move);
    return static_cast<bool>(view);
}

bool RepointView(const PlatformString& viewID, std::uint32_t step) {
    auto view = ViewOf(viewID);
    if (view) view->UpdateCoachMarksHighlight(step);
    return static_cast<bool>(view);
}

// Null when the view is missing or is not a WindowImpl. The pointer does not own the window and
// the view reference ends with this call, so use it at once and do not store it.
Tuvex::WindowImpl* WindowOf(const PlatformString& viewID) {
    auto view = ViewOf(viewID);
    return view ? dynamic_cast<Tuvex::WindowImpl*>(view->GetView()) : nullptr;
}

Tuvex::WindowImpl* VisibleWindowOf(const PlatformString& viewID) {
    auto* window = WindowOf(viewID);
    return window && window->IsWindowVisible() ? window : nullptr;
}

void Post(const qelcore::messaging::Message& message) {
    qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), message);
}

void Broadcast(const qelcore::messaging::Message& message) {
    qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), message);
}

// The view is told that the step ends before the done message is posted, so it can tidy up while
// the step is still the current one.
void NextWhenValidLeaving(const PlatformString& viewID, std::uint32_t step) {
    const auto info = Info();
    if (!info || !info->IsValidNextMove()) return;
    LeaveView(viewID, step, GE::kGEWorkflowMoveNext);
    PostStepDone();
}

void PostStepDone() { Post(GE::GEStepDoneMessage()); }

// Leaves a step that has nothing to show. Going on regardless of direction would throw a user who
// pressed Back forward again.
void SkipInTravelDirection() {
    if (IsMovingBack())
        Post(GE::GEMoveToPrevStepMessage());
    else
        PostStepDone();
}

// Differs from SkipInTravelDirection only on the way forward, where it asks for the next step
// instead of reporting this one as done.
void PassOnInTravelDirection() {
    if (IsMovingBack())
        Post(GE::GEMoveToPrevStepMessage());
    else
        Post(GE::GEMoveToNextStepMessage());
}

void OpenPanel(const PlatformString& viewID) {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(viewID));
}

void HidePanel(const PlatformString& viewID) {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(viewID));
}

void HideAllPanels(const PlatformString& keptViewID) {
    auto keeper = WM::StageKeeper::Instance();
    if (keeper && keeper->IsInitialized()) keeper->HideAllViews(keptViewID, true, -1);
}

void ObeyManagerCommand(std::int32_t command) {
    auto keeper = WM::StageKeeper::Instance();
    if (keeper && keeper->IsInitialized()) keeper->ObeyCommand(Tuvex::Command(command));
}

// The start position is relative to the main window's client area and is converted in place.
// Without an application or main window it is returned unconverted.
Tuvex::Point InfoWindowStartOnScreen() {
    Tuvex::Point start = GE::InfoWindow::GetStartPosition();
    if (auto* app = Tuvex::Application::Instance())
        if (auto* main = app->GetMainWindow()) main->ClientToScreen(start);
    return start;
}

void SlideInfoWindowToStart() {
    if (auto info = Info()) info->MoveTo(InfoWindowStartOnScreen());
}

void ShowStep(const StepContent& content) {
    auto info = Info();
    if (!info) return;
    // An empty title keeps the one already in the window, so an edit may set it once and leave it
    // out later. The other fields are replaced each time, including by empty ones.
    if (!content.title.empty()) info->SetTitle(content.title);
    info->SetDescriptionText(content.heading, content.description);
    info->SetCurrrentStepNumber(static_cast<std::int32_t>(content.step));
    info->SetBitmap(Picture(content.picture));
    info->SetNextButtonState(content.next, content.forceNext);
    info->SetBackButtonState(content.back);
}

void ShowSwitchViewStep(std::uint32_t step, const char* heading, const char* description, const char* picture) {
    // Filled first: the timeline, told the step, reads the window's heading
    // and step number.
    ShowStep({.heading = Text(heading),
              .description = Text(description),
              .step = step,
              .picture = picture,
              .next = true,
              .back = false});
    TellView(WSP::kTimelineViewID, step);
}

void NextAtSwitchViewStep(std::uint32_t step) {
    // Done is posted only when the timeline view was there to be left; otherwise the edit stays at
    // this step.
    if (LeaveView(WSP::kTimelineViewID, step, GE::kGEWorkflowMoveNext)) PostStepDone();
}

void ClearError() {
    if (auto info = Info()) info->SetErrorState(false, PlatformString());
}

// Returns true only when Expert is current and the project panel has been asked to open. In
// another workspace the step is passed over on the way back by posting a further move back; on the
// way forward nothing is posted and the caller acts on the false.
bool OpenProjectAssetsForVideo2(std::uint32_t step) {
    LeaveView(WSP::kAddMediaViewID, step, GE::kGEWorkflowMoveNext);
    HidePanel(WSP::kAddMediaViewID);
    if (!HasCurrentWorkspace()) return false;
    if (!IsExpertCurrent()) {
        if (IsMovingBack()) Post(GE::GEMoveToPrevStepMessage());
        return false;
    }
    OpenPanel(WSP::kProjectViewID);
    return true;
}

void TellTimelineInExpert(std::uint32_t step) {
    if (IsExpertCurrent()) TellView(WSP::kTimelineViewID, step);
}

void LeaveTimelineInExpert(std::uint32_t step, GE::GEWorkflowMove move) {
    if (IsExpertCurrent()) LeaveView(WSP::kTimelineViewID, step, move);
}

void CloseClipOptionsPopups() {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, Tesk::CloseClipOptionsHandlerMessage());
}

void HideArrow() {
    auto manager = GE::CoachMarksManager::Instance();
    if (auto arrow = manager ? manager->GetArrowWindow() : nullptr) arrow->HideArrowWindow();
}

// Selects into a new selection object, so the user's own selection is not what gets read. No value
// means the question could not be answered; an empty list means there is no video.
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> VideoItemsOfFreshSelection(VideoItemQuery query) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return std::nullopt;
    }
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    Dravo::SequenceActions::SelectAllItems(sequence, selection, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max, 1,
                                           true, true);
    // Asks the selection for its item list interface; the reference is empty when it has none.
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    if (!items) {
        qelcore::debug::ReportInputContractViolation("the selection lists its items", __FILE__, __func__);
        return std::nullopt;
    }
    if (query == VideoItemQuery::kLeadingForm) return items->GetItems(BE::kItemListForm, BE::kMediaType_Video);
    return items->GetItems(BE::kMediaType_Video);
}

// Outside Expert it answers kPresent, so no step asks for media there. In Expert, no answer
// becomes kUnknown, an empty list kMissing, and one item or more kPresent.
Media ExpertSequenceVideo() {
    if (!IsExpertCurrent()) return Media::kPresent;
    const auto items = VideoItemsOfFreshSelection();
    if (!items) return Media::kUnknown;
    return items->empty() ? Media::kMissing : Media::kPresent;
}

// Includes the gaps between clips, so the size of the result is not the number of clips;
// OverlayMedia filters by type for that reason.
std::vector<BE::Ref<BE::ITrackItem>> FirstVideoTrackItems() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return {};
    const auto track = group->GetTrack(0);
    return track ? track->GetTrackItems(BE::kListClipsAndGaps, true) : std::vector<BE::Ref<BE::ITrackItem>>{};
}

bool IsWorkspaceCurrent(const PlatformString& workspaceID) {
    const auto workspace = CurrentWorkspace();
    return workspace && workspace->GetID() == workspaceID;
}

bool IsCatalogueShown() { return VisibleWindowOf(WSP::kEmbeddedSortavelViewID) != nullptr; }

// With the catalogue in use, Next first opens it and stays at the step; a later Next finds it
// shown and reports the step done.
void SourceStepNext(std::uint32_t step, bool catalogueUsed) {
    if (catalogueUsed) {
        if (IsCatalogueShown())
            PostStepDone();
        else
            ObeyManagerCommand(WSP::kCmdEmbeddedSortavel);
        return;
    }
    LeaveView(WSP::kAddMediaViewID, step, GE::kGEWorkflowMoveNext);
    HidePanel(WSP::kAddMediaViewID);
    PostStepDone();
}

// Takes the first branch only when the catalogue is visible. Otherwise the media view is left and
// hidden, and no message is posted from here.
void SourceStepBack(std::uint32_t step, bool catalogueUsed) {
    if (catalogueUsed && IsCatalogueShown()) {
        // Back to the button, then straight on to the sources again.
        HidePanel(WSP::kEmbeddedSortavelViewID);
        Post(GE::GEMoveToNextStepMessage());
        return;
    }
    LeaveView(WSP::kAddMediaViewID, step, GE::kGEWorkflowMoveBack);
    HidePanel(WSP::kAddMediaViewID);
}

Tuvex::Point InfoWindowBottomOnScreen() {
    Tuvex::Point at = InfoWindowStartOnScreen();
    auto* app = Tuvex::Application::Instance();
    auto* main = app ? app->GetMainWindow() : nullptr;
    if (!main) return at;
    Tuvex::Rect client = main->ClientRect();
    main->ClientToScreen(client);
    const auto titleBar = TitleBar();
    const int titleBarHeight = titleBar ? titleBar->ClientRect().height : 0;
    const auto info = Info();
    const int infoHeight = info ? info->ClientRect().height : 0;
    // Keeps x from the start position and sets only y. With a client top of 100, height 900,
    // scroll bar size 17, title bar 40 and info window 200, y is 100 + 900 - 34 - 40 - 200 = 726.
    // A missing title bar or info window counts as 0.
    at.y = client.y + client.height - 2 * Tuvex::ScrollBar::GetDefaultSize() - titleBarHeight - infoHeight;
    return at;
}

Media OverlayMedia() {
    if (!HasCurrentWorkspace()) return Media::kPresent;
    if (IsExpertCurrent()) return ExpertSequenceVideo();
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return Media::kUnknown;
    }
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (!group || group->GetTrackCount() < 1) return Media::kPresent;
    // The clips count; the gaps between them do not.
    constexpr std::ptrdiff_t kBackgroundAndOverlay = 2;
    const auto items = FirstVideoTrackItems();
    // A clip, a gap and a clip count as 2 and give kPresent; a clip and a gap count as 1 and give
    // kMissing. Empty references are not counted.
    const auto clips = std::count_if(items.begin(), items.end(), [](const BE::Ref<BE::ITrackItem>& item) {
        return item && item->GetType() == BE::kTrackItemType_Clip;
    });
    return clips >= kBackgroundAndOverlay ? Media::kPresent : Media::kMissing;
}

void SlideInfoWindowToBottom() {
    if (auto info = Info()) info->MoveTo(InfoWindowBottomOnScreen());
}

bool IsCommandEnabled(std::int32_t commandID) {
    // Stays true when there is no current target, so a command counts as enabled unless a target
    // says otherwise. The other outputs are required by the call and dropped.
    bool enabled = true;
    if (auto* target = Tuvex::Commander::GetCurrentTarget()) {
        bool checked = false;
        Tuvex::MenuMark mark{};
        PlatformString text;
        target->GetCommandStatus(commandID, enabled, checked, mark, text);
    }
    return enabled;
}

// Goes from the item to its clip and on to the video interface; an item that is not a clip item,
// or whose clip offers no video interface, is answered with false.
bool IsAdjustmentLayer(const BE::Ref<BE::ITrackItem>& item) {
    const BE::Ref<BE::IClipTrackItem> clipItem(item);
    if (!clipItem) return false;
    const auto source = clipItem->GetChildClip();
    const BE::Ref<BE::IVideoClip> video(source);
    return video && video->IsAdjustmentLayer();
}

// Reads the user's current selection, unlike VideoItemsOfFreshSelection. No sequence gives no
// value, while nothing selected gives an empty list.
std::optional<std::vector<BE::Ref<BE::ITrackItem>>> SelectedVideoItems() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return std::nullopt;
    }
    const BE::Ref<BE::ITrackItemGroup> items{sequence->GetCurrentSelection()};
    if (!items) return std::vector<BE::Ref<BE::ITrackItem>>{};
    return items->GetItems(BE::kMediaType_Video);
}

std::shared_ptr<Tesk::Player> ActivePlayer() {
    std::shared_ptr<Tesk::Player> player;
    const auto sequence = Dravo::GetActiveSequence();
    // Create reports success as 0 and fills in the player; on another result whatever it left
    // there is dropped and null is returned.
    if (!sequence || Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player) != 0) return nullptr;
    return player;
}

bool EndViewGuidedEdit(const PlatformString& viewID) {
    auto view = ViewOf(viewID);
    if (view) view->EndCoachMarksState();
    return static_cast<bool>(view);
}

// Takes items of each media type. A missing sequence is not reported and gives an empty list, so
// callers cannot tell it from an empty sequence.
std::vector<BE::Ref<BE::ITrackItem>> AllItemsOfFreshSelection() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return {};
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    Dravo::SequenceActions::SelectAllItems(sequence, selection, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max, 1,
                                           true, true);
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    return items ? items->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{};
}

}  // namespace GEW::EditSteps
