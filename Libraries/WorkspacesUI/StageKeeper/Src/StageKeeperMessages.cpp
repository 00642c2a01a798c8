// The manager's message handling: view requests, guided-edit ends, leaving
// the creations and Snapfind workspaces, the update check and the queries.
#include <algorithm>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "Dravo/ManagerServices.h"
#include "Dravo/RichTitles.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/BarMessages.h"
#include "ManagerHelpers.h"
#include "Patchwell/Patchwell.h"
#include "SharedPanes/CommonActionBar.h"
#include "Tesk/Launchers.h"
#include "Tuvex/FloatingWindowMessages.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/threads/MainThread.h"
#include "Workspace/CommandIDs.h"

namespace WM {

namespace {

using qelcore::messaging::BroadcastMessage;

// No message makes the desktop allocate a window larger than this.
constexpr int kLargestPanelLength = 16384;  // not-an-id: pixels

// Caps each side on its own and keeps the position: 20000 x 900 becomes 16384 x 900. There is no
// lower limit here, so callers test for negative or zero sizes first.
StageKeeper::IntRect LimitedSize(StageKeeper::IntRect rect) {
    rect.width = std::min(rect.width, kLargestPanelLength);
    rect.height = std::min(rect.height, kLargestPanelLength);
    return rect;
}

// A query's answer goes through the asker's pointer; a posted copy carries
// none (the asker's flag is gone by then) and is refused.
bool* AnswerPointer(bool* answer) {
    if (!answer) qelcore::debug::ReportInputContractViolation("query broadcast, not posted", __FILE__, __func__);
    return answer;
}

}  // namespace

// Tests the message against one type after another, and the first match handles it. A type not in
// the chain is ignored, which matters because the manager listens to stations that carry other
// traffic too. Requests to show, open, hide, close or resize a view with an empty ID are dropped.
void StageKeeper::DispatchManagerMessage(const qelcore::messaging::Message& message) {
    if (const auto* m = message.As<WSP::HideViewMessage>()) {
        if (!m->GetViewID().empty()) HideView(m->GetViewID());
    } else if (const auto* m = message.As<WSP::ResizeViewMessage>()) {
        const auto& r = m->GetRect();
        // Both sides must be positive here, whereas a show request may use zero to ask for the
        // computed placement.
        if (!m->GetViewID().empty() && r.width > 0 && r.height > 0) ResizeView(m->GetViewID(), LimitedSize(r));
    } else if (const auto* m = message.As<WSP::CloseViewMessage>()) {
        if (!m->GetViewID().empty()) CloseView(m->GetViewID());
    } else if (const auto* m = message.As<WSP::ShowViewMessage>()) {
        const auto& id = m->GetViewID();
        const auto& r = m->GetRect();
        if (id.empty()) return;
        // Negative sizes are refused. Of the rest, 0 x 20000 goes on untouched because of its zero
        // side, while 20000 x 300 is cut to 16384 x 300.
        if (r.width < 0 || r.height < 0) return;
        // A zero width or height asks for the computed placement.
        ShowViewAt(id, r.width == 0 || r.height == 0 ? r : LimitedSize(r));
    } else if (const auto* m = message.As<WSP::OpenViewMessage>()) {
        if (!m->GetViewID().empty()) OpenView(m->GetViewID());
    } else if (message.Is<Tuvex::FloatingWindowIsHidingMessage>() || message.Is<Tuvex::FloatingWindowIsClosingMessage>()) {
        // The window going away may hold the command target, so the target moves to the monitor.
        ChangeTargetToMonitor();
        // The title bar draws the buttons of shown panels as open tabs; a
        // panel closed by its window's close box goes without asking it.
        if (mImpl->titleBar) mImpl->titleBar->Invalidate();
    } else if (message.Is<WSP::HideAllActionbarPopups>()) {
        HideAnyOpenPopups();
    } else if (message.Is<GE::GEExitWorkflowMessage>()) {
        ExitGuidedEdit();
    } else if (message.Is<GE::GEWorkflowCompleteMessage>()) {
        CompleteGuidedEdit();
    } else if (const auto* m = message.As<Dravo::ObjectTrackingModeChangedMessage>()) {
        // The same message type reports both the start and the end of tracking, so the end puts
        // the feature mode back to normal.
        SetFeatureMode(m->IsTracking() ? kFeatureMode_MotionTracking : kFeatureMode_Normal);
    } else if (message.Is<WSP::ExitCreationsProject>()) {
        ReturnFromCreations(false);
    } else if (message.Is<WSP::ExitSaveTalecutToTimelineMessage>()) {
        // Overwrites the remembered room first, so ReturnFromCreations opens the master room
        // wherever the user came from.
        mImpl->lastVisitedWorkspaceID = WSP::kMasterRoomID;
        ReturnFromCreations(false);
    } else if (const auto* m = message.As<WSP::ShowGlimsaNewContentIndicator>()) {
        if (mImpl->titleBar) mImpl->titleBar->ShowGlimsaNewContentView(m->GetText());
    } else if (const auto* m = message.As<Dravo::UpdateCheckCompleteMessage>()) {
        OnUpdateCheckComplete(m->IsUpdateFound());
    } else if (const auto* m = message.As<WSP::AddNarrationForTrackMessage>()) {
        ShowNarrationForTrack(m->GetObject());
    } else if (message.Is<WSP::WSPSwitchTimelineModeMessage>()) {
        OnSwitchTimelineMode();
    } else if (const auto* m = message.As<WSP::LoadViewDependenciesAndRegisterMessage>()) {
        OnLoadViewDependencies(m->GetViewID());
    } else if (const auto* m = message.As<WSP::WSPIsViewOpen>()) {
        // The current state is written straight into the asker's variable; without a pointer the
        // query has no effect here.
        if (bool* answer = AnswerPointer(m->GetAnswer())) *answer = IsViewVisible(m->GetViewID());
    } else if (const auto* m = message.As<WSP::WSPEnableClipOptionsHandler>()) {
        OnEnableClipOptions(m->GetValue());
    } else if (const auto* m = message.As<WSP::CheckIsAudioModeMessage>()) {
        if (bool* answer = AnswerPointer(m->GetAnswer())) *answer = IsExpertAudioMode();
    } else if (message.Is<WSP::ExitSnapfindMessage>()) {
        ReturnFromCreations(true);
    } else if (message.Is<Tuvex::AutomationSetTargetStageKeeper>()) {
        Tuvex::Commander::SwitchTarget(this);
    }
}

void StageKeeper::ExitGuidedEdit() {
    // Playback stops before any test, so it stays stopped even if no edit is running or the user
    // chooses not to leave.
    Tuvex::PlayerControl::StopAllPlayers();
    if (!GuidedEditRunning()) return;
    // A refusal returns before anything is taken down, so the edit goes on with its listener still
    // in place.
    if (!AskToLeaveGuidedEdit()) return;
    GE::CoachMarksManager::Instance()->EndWorkflow();
    CloseAllOpenPanels(-1);
    qelcore::messaging::RemoveListener(GE::GetGEManagerStation(), this);
    SetCoachMarksState(false);
}

// Nobody is asked and playback is left alone, as the edit has reached its end. Unlike in
// ExitGuidedEdit, the panels close after the guided-edit state has been cleared.
void StageKeeper::CompleteGuidedEdit() {
    if (!GuidedEditRunning()) return;
    GE::CoachMarksManager::Instance()->EndWorkflow();
    qelcore::messaging::RemoveListener(GE::GetGEManagerStation(), this);
    SetCoachMarksState(false);
    CloseAllOpenPanels(-1);
}

// Leaves the creations or Snapfind workspace for the room visited before it, then brings the title
// bar and the remembered room into line with that room.
void StageKeeper::ReturnFromCreations(bool snapfind) {
    auto& impl = *mImpl;
    if (snapfind)
        if (auto tips = Tesk::ToolTipWindowLauncher::Instance()) tips->CloseToolTipWindow();
    // A copy, because the field may change while the workspace opens and is written again below.
    const PlatformString back = impl.lastVisitedWorkspaceID;
    // The floating panels go before the other workspace opens, so none of them is carried over.
    for (auto& panel : impl.floatingPanels) WSP::DestroyFloatingView(panel);
    impl.floatingPanels.clear();
    OpenWorkspace(back);
    if (snapfind) {
        // Torn down only after the other workspace is open: the task warden is uninitialized, then
        // deleted, and the backend follows. The mode message goes out once they are gone.
        Dravo::Snapfind::SnapfindTaskWarden::Instance()->UnInitialize();
        Dravo::Snapfind::SnapfindTaskWarden::DeleteInstance();
        Dravo::Snapfind::SnapfindBackend::DeleteInstance();
        BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceSnapfindMode(false));
    } else {
        BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceTalecutMode(false));
    }
    auto& bar = impl.titleBar;
    if (back == WSP::kBriskRoomID) {
        if (bar) bar->ToggleWSButtons(true);
        impl.lastVisitedWorkspaceID = WSP::kBriskRoomID;
    } else if (back == WSP::kGlimsaRoomID) {
        if (bar) bar->SetGlimsaMode(true);
        impl.lastVisitedWorkspaceID = WSP::kGlimsaRoomID;
    } else if (back == WSP::kStarterRoomID) {
        if (bar) bar->SetNoviceMode(true);
        impl.lastVisitedWorkspaceID = WSP::kStarterRoomID;
    } else {
        // Any room not named above ends up here and is remembered as the master room, even if back
        // held another ID.
        if (bar) bar->ToggleWSButtons(false);
        impl.lastVisitedWorkspaceID = WSP::kMasterRoomID;
    }
    if (snapfind) SetFeatureMode(kFeatureMode_Normal);
}

void StageKeeper::OnUpdateCheckComplete(bool updateFound) {
    auto* app = Tuvex::VoskApplication::Instance();
    // Null when no update was found or there is no application object, which skips the whole
    // notice part.
    auto* notice = updateFound && app ? app->GetUpdateNotifier() : nullptr;
    if (notice && notice->IsUpdateAvailable()) {
        if (mImpl->titleBar) mImpl->titleBar->ShowUpdateIcon();
        auto* updates = PATCHWELL::Patchwell::Instance();
        // The icon appears for any available update, but the dialog comes up by itself only in
        // manual mode and when a reminder is due.
        if (updates->IsManualMode() && updates->IsUpdaterNagDue()) {
            // The command is posted from a later main-thread call, so the dialog does not open
            // inside this message handler. It is then obeyed by the kCmdShowUpdates row.
            qelcore::threads::AsyncCallFromMainThread(
                [] { Tuvex::PostCommand(Tuvex::Command(WSP::kCmdShowUpdates), true); }, 0);
            updates->SetViaBell(false);
        }
    }
    // Runs after every check, whether or not an update was found.
    qelcore::messaging::PostMessageToUIThread(Dravo::kStation_Patchwell, Dravo::LaunchRuvelThread());
}

// Does the same as CloseNarrationStep followed by FinishTitleStep, so neither a narration panel
// nor a title edit stays open across the mode change.
void StageKeeper::OnSwitchTimelineMode() {
    if (IsViewVisible(WSP::kAudioNarrationViewID)) CloseView(WSP::kAudioNarrationViewID);
    auto edits = Dravo::RichTitles::RichTitleEditManager::Instance();
    if (edits && edits->IsEditingInProgres()) FinishMotionTitleEditing();
}

void StageKeeper::OnEnableClipOptions(bool enable) {
    // If the clip options view is not there, nothing is hidden or switched.
    auto clipOptions = Views().GetView(WSP::kClipOptionsViewID);
    if (!clipOptions) return;
    // Disabling also hides these three views, through messages that come back to this manager's
    // own dispatch. Enabling does not show them again.
    if (!enable)
        for (const auto* id : {&WSP::kAdjustPropertiesViewID, &WSP::kAppliedEffectsViewID, &WSP::kClipOptionsViewID})
            BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(*id));
    // Only a view with a window of its own is switched: a sub-view is its
    // host's to enable.
    if (auto* window = dynamic_cast<Tuvex::WindowImpl*>(clipOptions->GetView())) window->EnableWindow(enable);
}

bool StageKeeper::IsExpertAudioMode() const {
    auto& workspace = mImpl->currentWorkspace;
    if (!workspace) return false;
    // An action bar of another type, or none, gives an empty pointer here and so the answer false.
    auto bar = std::dynamic_pointer_cast<WCV::CommonActionBar>(workspace->GetActionBar());
    return bar && bar->IsExpertAudioMode();
}

}  // namespace WM
