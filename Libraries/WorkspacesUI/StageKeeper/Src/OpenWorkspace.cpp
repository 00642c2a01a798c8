// Opening and switching workspaces, the start workspace and the stay report.
#include <array>

#include "Dravo/Dravo.h"
#include "Dravo/Stations.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/TitlebarMessages.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "ManagerHelpers.h"
#include "Quist/Quist.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "StageKeeperImpl.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindow.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewFactory.h"

namespace WM {

namespace {

// Bucket edges in minutes, in rising order. The leading 0 is only a lower edge and is never
// compared with the time.
constexpr std::array<int, 5> kStayMinutes = {0, 1, 5, 10, 60};

// Opening one of these rooms destroys the floating panels outright instead of keeping them hidden
// for later.
bool LeavesNoPanels(const qelcore::utility::PlatformString& id) {
    return id == WSP::kCraftRoomID || id == WSP::kTilecastRoomID || id == WSP::kSnapfindRoomID;
}

}  // namespace

// Takes the first edge that lies above the time, so an exact edge falls in the higher bucket. 30
// seconds gives "Less than 1", 60 gives "1 - 5", 400 gives "5 - 10", and 3600 or more gives "More
// than 60".
std::string StayBucketText(double elapsedSeconds) {
    for (std::size_t i = 1; i < kStayMinutes.size(); ++i) {
        if (kStayMinutes[i] * 60.0 > elapsedSeconds) {
            if (i == 1) return "Less than " + std::to_string(kStayMinutes[i]);
            return std::to_string(kStayMinutes[i - 1]) + " - " + std::to_string(kStayMinutes[i]);
        }
    }
    return "More than " + std::to_string(kStayMinutes.back());
}

// Stopping the timer yields the seconds spent. OpenWorkspace calls this only while the timer runs
// and starts it again for the next workspace.
void StageKeeper::ReportStay() {
    const double seconds = mImpl->stayTimer.Stop();
    Glimmet::GlimmetDataGroup record("WorkspaceSwitches", true);
    record.SetDataValue("Minutes", StayBucketText(seconds));
}

// Hides the floating panels before a switch, noting where each visible one stood and in which
// workspace. OpenWorkspace reads these notes to put a panel back when its workspace is opened
// again.
void StageKeeper::ParkFloatingPanels() {
    if (mImpl->floatingPanels.empty()) return;
    CloseView(WSP::kSourceMonitorViewID);
    const Tuvex::Point origin = MainClientOrigin();
    for (const auto& panel : mImpl->floatingPanels) {
        if (panel->mType == WSP::kWSPFloatingViewType_StaysShown) continue;
        const auto& window = panel->mFloatingWindow;
        if (mImpl->currentWorkspace && window && window->IsVisible() && panel->mView &&
            panel->mView->KeepsFloatingPlacement()) {
            panel->mWorkspaceID = mImpl->currentWorkspace->GetID();
            panel->mHasPlacement = true;
            // Kept relative to the main window's client origin, so a panel follows the window if
            // it moves: bounds at (500, 300) with the origin at (100, 50) are stored at (400,
            // 250), and the origin of that later time is added back.
            panel->mPlacementRect = window->GetBounds().Offset(-origin.x, -origin.y);
        }
        if (window) WSP::ShowFloatingWindow(window, false, true);
        if (panel->mViewID == WSP::kEmbeddedSortavelViewID)
            if (auto* view = WindowOf(panel->mView)) view->Show(false);
    }
}

// Parks the panels, saves and destroys the open workspace, creates the new one below the title
// bar, then restores its panels and sets up its views. The old workspace must be gone first
// because currentWorkspace holds just one. Asking for the workspace already open only refreshes
// the application menu after the parking.
void StageKeeper::OpenWorkspace(const PlatformString& workspaceID) {
    auto& impl = *mImpl;
    // Online content has no workspace object: leaving it is remembered here.
    if (impl.onlineContentShown && workspaceID != WSP::kGlimsaRoomID) impl.lastVisitedWorkspaceID = WSP::kGlimsaRoomID;
    impl.onlineContentShown = workspaceID == WSP::kGlimsaRoomID;
    ParkFloatingPanels();

    if (impl.currentWorkspace) {
        if (impl.currentWorkspace->GetID() == workspaceID) {
            qelcore::messaging::BroadcastMessage(Dravo::kStation_Titlebar, Dravo::SetApplicationMenuMessage());
            return;
        }
        // Read before the workspace is destroyed, since its id is no longer available afterwards.
        impl.lastVisitedWorkspaceID = impl.currentWorkspace->GetID();
        ++impl.switchCount;
        if (impl.stayTimer.IsRunning()) ReportStay();
        UpdateFloatingPanelLayout();
        // The layout information is taken while the workspace still exists and is shown; after
        // Destroy there would be nothing to read it from.
        impl.currentWorkspace->UpdateLayoutInfo();
        impl.currentWorkspace->Show(false);
        impl.currentWorkspace->Destroy();
        impl.currentWorkspace.reset();
        Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    }

    impl.stayTimer.Start();

    auto* app = Tuvex::Application::Instance();
    Tuvex::Rect rect = MainScreenToClient(app ? app->GetContentAreaRect() : impl.contentRect);
    const int titleHeight = WorkspaceTitleBar::GetTitleBarHeight();
    // The title bar's height is taken off the top: a content area at y 0 with height 900 and a
    // title bar of 40 gives y 40 and height 860.
    rect.y += titleHeight;
    rect.height -= titleHeight;

    // An id without a row creates nothing and leaves currentWorkspace empty, as happens for online
    // content. The panel step below is then skipped.
    if (const WorkspaceRow* row = FindWorkspaceRow(workspaceID)) {
        impl.currentWorkspace = CreateWorkspace(*row, this);
        if (auto& workspace = impl.currentWorkspace) {
            workspace->SetActiveParentView(impl.parentWindow);
            workspace->Create(row->windowName, static_cast<Tuvex::OSWindow*>(impl.parentWindow), rect,
                              row->clipChildren, row->clipSiblings);
            if (workspaceID == WSP::kBriskRoomID) {
                Quist::recordAction(HbActionRecorder::kQuickWorkspaceOpened);
            } else if (workspaceID == WSP::kMasterRoomID) {
                Quist::recordAction(HbActionRecorder::kExpertWorkspaceOpened);
            } else if (LeavesNoPanels(workspaceID)) {
                for (auto& panel : impl.floatingPanels) WSP::DestroyFloatingView(panel);
                impl.floatingPanels.clear();
            }
        }
    }

    if (auto workspace = impl.currentWorkspace) {
        workspace->Show(true);
        const Tuvex::Point origin = MainClientOrigin();
        // ShowViewAt may add to the list; walk a copy.
        const auto panels = impl.floatingPanels;
        for (const auto& panel : panels) {
            if (panel->mView) panel->mView->SetWorkspaceID(workspace->GetID());
            // A panel returns only to the workspace it was parked in. Its placement is used once
            // and cleared, so a later switch cannot apply an old position.
            if (panel->mWorkspaceID == workspaceID && panel->mHasPlacement) {
                ShowViewAt(panel->mViewID, panel->mPlacementRect.Offset(origin.x, origin.y));
                panel->mWorkspaceID = workspace->GetID();
                panel->mHasPlacement = false;
                panel->mPlacementRect = {};
            }
        }
        workspace->Show(true);
    }

    if (workspaceID == WSP::kMasterRoomID) {
        auto factory = WSP::ViewFactory::Instance();
        auto timeline = factory ? factory->GetView(WSP::kTimelineViewID) : WSP::IWSPViewRef();
        auto layouts = WSP::LayoutManager::Instance();
        const bool dual = layouts && layouts->GetLayoutType() == WSP::kLayoutType_DualMonitor;
        auto* window = WindowOf(timeline);
        // The timeline is opened when its view exists but its window has not been created, and
        // always in the dual-monitor layout.
        if ((window && !window->IsCreated()) || dual) OpenView(WSP::kTimelineViewID);
    } else if (workspaceID == WSP::kGlimsaRoomID || workspaceID == WSP::kStarterRoomID) {
        auto factory = WSP::ViewFactory::Instance();
        const auto& viewID = workspaceID == WSP::kGlimsaRoomID ? WSP::kGlimsaViewID : WSP::kNoviceViewID;
        // Focus goes to the view that fills the room; without a factory, view or window nothing
        // happens.
        if (auto* window = WindowOf(factory ? factory->GetView(viewID) : WSP::IWSPViewRef())) window->SetFocus();
    }

    qelcore::messaging::BroadcastMessage(Dravo::kStation_Titlebar, Dravo::SetApplicationMenuMessage());
}

// Starts from the layout's default id and replaces those the application should not start in. It
// also sets lastVisitedWorkspaceID, so calling it is not a plain query.
StageKeeper::PlatformString StageKeeper::PickStartWorkspace() {
    auto layouts = WSP::LayoutManager::Instance();
    PlatformString id = layouts ? layouts->GetDefaultWorkspaceID() : PlatformString();
    if (id == WSP::kGlimsaRoomID) id = WSP::kBriskRoomID;
    // An id no workspace answers to (empty, misspelt, from an older layout)
    // would leave the content area empty; start in Quick as for Glimsa.
    if (!FindWorkspaceRow(id)) id = WSP::kBriskRoomID;
    // A Talecut project opens in the craft room whatever the layout says, with the brisk room
    // noted as the one visited before.
    if (Dravo::TalecutManager::IsTalecutProject(Dravo::GetProject())) {
        id = WSP::kCraftRoomID;
        mImpl->lastVisitedWorkspaceID = WSP::kBriskRoomID;
    } else {
        mImpl->lastVisitedWorkspaceID = id;
    }
    // These two rooms are not used as a start; the brisk room takes their place, also as the last
    // visited one. The craft room chosen above is not affected.
    if (id == WSP::kTilecastRoomID || id == WSP::kSnapfindRoomID) {
        id = WSP::kBriskRoomID;
        mImpl->lastVisitedWorkspaceID = WSP::kBriskRoomID;
    }
    return id;
}

// Sets the title bar's buttons to match a workspace. After a layout change every id gets a
// setting, with ToggleWSButtons(false) for those without their own. Otherwise only the brisk,
// starter and master rooms change the bar, and other ids leave it as it is.
void StageKeeper::SetSelectorFor(const PlatformString& workspaceID, bool afterLayoutChange) {
    auto& bar = mImpl->titleBar;
    if (!bar) return;
    if (workspaceID == WSP::kBriskRoomID)
        bar->ToggleWSButtons(true);
    else if (workspaceID == WSP::kStarterRoomID)
        bar->SetNoviceMode(true);
    else if (afterLayoutChange && workspaceID == WSP::kGlimsaRoomID)
        bar->SetGlimsaMode(true);
    else if (afterLayoutChange || workspaceID == WSP::kMasterRoomID)
        bar->ToggleWSButtons(false);
}

}  // namespace WM
