// The modes that take the content area over (movie menus, motion titles,
// tracking, ...) and guided-edit mode.
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "ManagerHelpers.h"
#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PlayerControl.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewContainer.h"
#include "Workspace/WorkspaceMessages.h"
#include "Workspace/CommandIDs.h"

namespace WM {

namespace {

using qelcore::messaging::BroadcastMessage;

constexpr char kExitGuidedEditText[] =
    "$$$/Workspace/StageKeeper/EXitCoachMarksMessageStr=This will exit the current guided edit.\nYour movie will "
    "remain as it is!";
constexpr char kExitGuidedEditTitle[] = "$$$/Workspace/StageKeeper/EXitCoachMarksMessageTitleStr=Guided Edit";

// Identity is decided on what GetUnknown returns, not on the references themselves. Two empty
// references count as the same object, and an empty one never equals a filled one.
bool SameObject(const WSP::IWSPViewRef& a, const WSP::IWSPViewRef& b) {
    if (!a || !b) return !a && !b;
    return a->GetUnknown() == b->GetUnknown();
}

// Removes the first matching entry only and returns at once, because erasing invalidates the
// iterator the loop runs on. A view that is not in the list leaves it unchanged.
void ForgetSwapped(std::vector<WSP::IWSPViewRef>& swapped, const WSP::IWSPViewRef& view) {
    for (auto it = swapped.begin(); it != swapped.end(); ++it) {
        if (SameObject(*it, view)) {
            swapped.erase(it);
            return;
        }
    }
}

// The container holding `shown` when both it and the view to put in its place
// exist; a view the factory cannot supply is skipped, swapping nothing.
WSP::ViewContainer* SwapContainer(const std::shared_ptr<WSP::Workspace>& workspace, const WSP::IWSPViewRef& shown,
                                  const WSP::IWSPViewRef& replacement) {
    if (!workspace || !shown || !replacement) return nullptr;
    return workspace->FindViewContainer(shown);
}

// Only a window that has been created is destroyed. An empty reference, or a view without a
// window, is passed over, so callers need not check first.
void DestroyWindowOf(const WSP::IWSPViewRef& view) {
    if (auto* window = WindowOf(view); window && window->IsCreated()) window->Destroy();
}

}  // namespace

// The answer of the exit question; shared with the exit message.
bool AskToLeaveGuidedEdit() {
    return Tuvex::MessageBoxW(LocalizeKey(kExitGuidedEditText), LocalizeKey(kExitGuidedEditTitle),
                              Tuvex::MBFlag::kOKCancel, Tuvex::MBIcon::kInformation,
                              Tuvex::MBResult::kNone) == Tuvex::MBResult::kOK;
}

// The mode is stored before anything reacts to it. Going back to Normal in the dual-monitor layout
// also opens the timeline again unless its floating window is already on screen, so a mode that
// hid it does not leave that layout without one.
void StageKeeper::SetFeatureMode(FeatureMode mode) {
    auto& impl = *mImpl;
    impl.featureMode = mode;
    if (mode == kFeatureMode_Normal) {
        auto layouts = WSP::LayoutManager::Instance();
        if (layouts && layouts->GetLayoutType() == WSP::kLayoutType_DualMonitor) {
            Tuvex::FloatingWindow* window = nullptr;
            if (!GetParentFloatingWindow(WSP::kTimelineViewID, window) || !window || !window->IsVisible())
                OpenView(WSP::kTimelineViewID);
        }
    }
    // This mode returns early because the code below shows the title bar again, which would undo
    // the hiding.
    if (mode == kFeatureMode_TitleBarHidden) {
        if (impl.titleBar) impl.titleBar->Hide();
        CloseAllOpenPanels(-1);
        return;
    }
    if (impl.titleBar) impl.titleBar->Show(true);
    // Motion tracking and the narration panel are not kept open together: the panel is closed once
    // the title bar is back.
    if (mode == kFeatureMode_MotionTracking && IsViewVisible(WSP::kAudioNarrationViewID))
        CloseView(WSP::kAudioNarrationViewID);
}

// The title bar's own mode wins over the stored one. The stored mode is returned only when the
// title bar reports a mode without a case here: with MotionTitle stored and the title bar in
// MovieMenus, the answer is MovieMenus. Without a title bar the answer is Normal, whatever is
// stored.
FeatureMode StageKeeper::GetFeatureMode() const {
    const auto stored = FeatureMode(mImpl->featureMode);
    if (!mImpl->titleBar) return kFeatureMode_Normal;
    switch (mImpl->titleBar->GetTitleBarMode()) {
        case kWorkspaceTitleBarMode_MovieMenus: return kFeatureMode_MovieMenus;
        case kWorkspaceTitleBarMode_Trimwise: return kFeatureMode_Trimwise;
        case kWorkspaceTitleBarMode_MotionTracking: return kFeatureMode_MotionTracking;
        case kWorkspaceTitleBarMode_Talecut: return kFeatureMode_Talecut;
        case kWorkspaceTitleBarMode_Snapfind: return kFeatureMode_Snapfind;
        default: return stored;
    }
}

// Puts the DVD layout view in the monitor's container and remembers the view taken out. The
// feature mode is set and true returned even when no swap took place, so the result does not tell
// whether the view is showing.
bool StageKeeper::EnterDVDMode() {
    auto layout = Views().GetView(WSP::kDVDLayoutViewID);
    auto monitor = Views().GetView(WSP::kMonitorViewID);
    auto& impl = *mImpl;
    // Without the tool view there is nothing to swap in: the monitor stays,
    // rather than leave an empty pane that no leave could fill again.
    if (auto* container = SwapContainer(impl.currentWorkspace, monitor, layout)) {
        // The list holds a reference to the view taken out while it has no place in the workspace.
        // Its window is not destroyed here, unlike in EnterRichTitleMode.
        impl.swappedOutViews.push_back(container->ReplaceViewFrame(layout));
        BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceInDVDMode(true));
    }
    // The layout view is the one on show now, so an entry left from an earlier swap must not count
    // it as swapped out.
    ForgetSwapped(impl.swappedOutViews, layout);
    SetFeatureMode(kFeatureMode_MovieMenus);
    return true;
}

// Mirrors EnterDVDMode with the two views exchanged. The message goes out before the swap here,
// and after it on entering, so in both cases it is sent while the layout view is in the container.
void StageKeeper::LeaveDVDMode() {
    auto monitor = Views().GetView(WSP::kMonitorViewID);
    auto layout = Views().GetView(WSP::kDVDLayoutViewID);
    auto& impl = *mImpl;
    if (auto* container = SwapContainer(impl.currentWorkspace, layout, monitor)) {
        BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceInDVDMode(false));
        // The view coming out is not put in swappedOutViews: its window is destroyed, and a later
        // entry gets the view from the factory again.
        DestroyWindowOf(container->ReplaceViewFrame(monitor));
    }
    ForgetSwapped(impl.swappedOutViews, monitor);
    SetFeatureMode(kFeatureMode_Normal);
}

// Works like EnterDVDMode, except that the setup message is sent whether or not a swap took place.
// LeaveRichTitleMode relies on this when it decides whether to send the matching shutdown.
bool StageKeeper::EnterRichTitleMode() {
    auto titles = Views().GetView(WSP::kRichTitleMainViewID);
    auto monitor = Views().GetView(WSP::kMonitorViewID);
    auto& impl = *mImpl;
    if (auto* container = SwapContainer(impl.currentWorkspace, monitor, titles)) {
        // The container has already been looked up through the monitor view, so the window can go
        // before the frame is replaced.
        DestroyWindowOf(monitor);
        impl.swappedOutViews.push_back(container->ReplaceViewFrame(titles));
    }
    BroadcastMessage(WSP::kStation_Workspace, WSP::SetupRichTitleWorkspaceMode());
    ForgetSwapped(impl.swappedOutViews, titles);
    SetFeatureMode(kFeatureMode_MotionTitle);
    return true;
}

// Playback stops before any view is exchanged. The keep flag is not used here; it is only passed
// on in the shutdown message, so listeners learn whether the title is kept or discarded.
void StageKeeper::LeaveRichTitleMode(bool keep) {
    Tuvex::PlayerControl::StopAllPlayers();
    auto monitor = Views().GetView(WSP::kMonitorViewID);
    auto titles = Views().GetView(WSP::kRichTitleMainViewID);
    auto& impl = *mImpl;
    // Records that the shutdown message went out with the swap, so that the fallback below cannot
    // send it a second time. The fallback tests the stored mode directly, since GetFeatureMode may
    // answer with the title bar's mode instead.
    bool announced = false;
    if (auto* container = SwapContainer(impl.currentWorkspace, titles, monitor)) {
        BroadcastMessage(WSP::kStation_Workspace, WSP::ShutdownRichTitleWorkspaceMode(keep));
        announced = true;
        DestroyWindowOf(titles);
        container->ReplaceViewFrame(monitor);
    }
    // Entering announces the mode even when nothing was swapped, so leaving
    // ends it the same way: the action bar would otherwise stay on the
    // titles' undo history.
    if (!announced && impl.featureMode == kFeatureMode_MotionTitle)
        BroadcastMessage(WSP::kStation_Workspace, WSP::ShutdownRichTitleWorkspaceMode(keep));
    ForgetSwapped(impl.swappedOutViews, monitor);
    SetFeatureMode(kFeatureMode_Normal);
}

// Spreads one started or ended state to the title bar, the workspace, its action bar and the views
// a guided edit can point at. Views the factory does not supply are skipped.
void StageKeeper::SetCoachMarksState(bool on) {
    auto& impl = *mImpl;
    if (impl.titleBar) impl.titleBar->SetCoachMarksMode(on);
    if (impl.currentWorkspace) impl.currentWorkspace->EnableMouseEventsIfNonActive(on);
    const std::uint32_t state = on ? GE::Steps::kGuidedEditsStarted : GE::Steps::kGuidedEditsEnded;
    auto tell = [state](const PlatformString& viewID) {
        if (auto view = Views().GetView(viewID)) view->SetCoachMarksState(state);
    };
    // The master room has the filter and timeline views told; every other case, including no open
    // workspace, tells the storyrail view.
    if (impl.currentWorkspace && impl.currentWorkspace->GetID() == WSP::kMasterRoomID) {
        tell(WSP::kFilterViewID);
        tell(WSP::kTimelineViewID);
    } else {
        tell(WSP::kStoryrailViewID);
    }
    if (impl.currentWorkspace)
        if (auto bar = impl.currentWorkspace->GetActionBar()) bar->SetCoachMarksState(state);
    tell(WSP::kAddMediaViewID);
    tell(WSP::kEmbeddedSortavelViewID);
    tell(WSP::kClipOptionsViewID);
}

// With no edit running, this opens guided edits. With one running, the user is asked first: OK
// ends that edit and then goes on through the same opening steps, while Cancel skips them and
// returns false. Players are stopped in every case, even when the user cancels.
bool StageKeeper::ToggleCoachMarksMode(std::int32_t commandCode) {
    auto& impl = *mImpl;
    Tuvex::PlayerControl::StopAllPlayers();
    auto coachMarks = GE::CoachMarksManager::Instance();
    bool toggled = false;
    bool enter = true;
    if (coachMarks->IsActive()) {
        if (AskToLeaveGuidedEdit()) {
            // The workflow ends while this manager is still listening to the guided-edit station;
            // the listener is removed only afterwards, and the views are told last.
            coachMarks->EndWorkflow();
            CloseAllOpenPanels(-1);
            qelcore::messaging::RemoveListener(GE::GetGEManagerStation(), this);
            SetCoachMarksState(false);
        } else {
            enter = false;
        }
    }
    if (enter) {
        if (impl.currentWorkspace && impl.currentWorkspace->GetID() == WSP::kMasterRoomID)
            BroadcastMessage(WSP::kStation_Workspace, WSP::WSPResetActionbarPopupTabs());
        // The single-monitor layout is restored before button positions are read and panels
        // closed, because it replaces the open workspace.
        if (impl.dualMonitorLayout) RestoreWorkspace();
        if (impl.titleBar) {
            // The information window starts 10 to the right of the Add Media button's left edge
            // and 5 below its bottom: a button at (200, 0) with height 40 gives (210, 45). That is
            // a screen position, turned into main-window coordinates when there is a main window.
            const Tuvex::Rect b = impl.titleBar->GetButtonScreenRect(WSP::kCmdAddMedia);
            Tuvex::Point start{b.x + 10, b.y + b.height + 5};
            if (auto* app = Tuvex::Application::Instance(); app && app->GetMainWindow())
                app->GetMainWindow()->ScreenToClient(start);
            GE::InfoWindow::SetStartPosition(start);
        }
        qelcore::messaging::AddListener(GE::GetGEManagerStation(), this);
        CloseAllOpenPanels(commandCode);
        const Tuvex::Rect g =
            impl.titleBar ? impl.titleBar->GetButtonScreenRect(std::uint32_t(WSP::kCmdGuidedEdits)) : Tuvex::Rect{};
        // Anchored at the middle of the button's bottom edge: x 300, y 0, width 80 and height 40
        // give (340, 40). Without a title bar the rectangle is empty and the anchor is (0, 0).
        coachMarks->ToggleCoachMarks({g.x + g.width / 2, g.y + g.height});
        if (impl.titleBar) impl.titleBar->SyncWorkspaceButtons(WSP::kCmdGuidedEdits);
        toggled = true;
    }
    // Asked again after the steps above, since they may have changed the state. After a cancelled
    // exit the edit is still active, so its popups stay.
    if (!coachMarks->IsActive()) HideAnyOpenPopups();
    return toggled;
}

void StageKeeper::SetTilecastStartedFromYq(bool startedFromYq) { mImpl->tilecastStartedFromYq = startedFromYq; }
bool StageKeeper::IsTilecastStartedFromYq() const { return mImpl->tilecastStartedFromYq; }
std::size_t StageKeeper::GetSwappedOutViewCount() const { return mImpl->swappedOutViews.size(); }

}  // namespace WM
