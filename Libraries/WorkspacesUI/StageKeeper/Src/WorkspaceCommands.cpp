// The workspace switches behind the selector's commands, and starting and
// leaving a story or a collage.
#include "BE/Backend.h"
#include "BE/Preferences/IProperties.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/Dravo.h"
#include "Dravo/ManagerServices.h"
#include "Dravo/Preferences.h"
#include "Dravo/TilecastMessages.h"
#include "Glimmet/GlimmetDataGroup.h"
#include "ManagerHelpers.h"
#include "Tesk/Launchers.h"
#include "Tesk/QuickToExpertSwitchViewDialog.h"
#include "Tuvex/Application.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "Workspace/CommandIDs.h"

namespace WM {

namespace {

using qelcore::messaging::BroadcastMessage;

void CloseContextualPopups() { Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false); }

// A missing value reads as false.
bool DoNotShowQuickLaunchScreen() {
    // The local starts as false and GetValue is handed it to fill in, so a preference that was
    // never stored leaves the launch screen allowed.
    qelcore::classref::InterfaceRef<BE::IProperties> properties(BE::GetBackend());
    BE::SerializeableValue value(false);
    static const auto key = qelcore::utility::ImmutableString::CreateStatic(Dravo::kPrefsDoNotShowQuickLaunchScreen);
    properties->GetValue(key, value);
    return value.GetBool();
}

// A shown guided-edit list is put away once the selector changes.
void PutAwayGuidedList() {
    auto coachMarks = GE::CoachMarksManager::Instance();
    // The call is a toggle, so the list must be known to be showing first; without that check a
    // selector change could bring up a list that was hidden.
    if (coachMarks && coachMarks->IsGuidedPanelShown()) coachMarks->ToggleCoachMarks({0, 0});
}

}  // namespace

// False when the user keeps the running guided edit.
bool StageKeeper::LeaveGuidedEditForSwitch() {
    // With no manager, or no guided edit running, there is nothing to ask and the switch may go
    // ahead. Otherwise the answer of ToggleCoachMarksMode is passed on, and callers must stop the
    // switch when it is false.
    auto coachMarks = GE::CoachMarksManager::Instance();
    if (!coachMarks || !coachMarks->IsActive()) return true;
    return ToggleCoachMarksMode(-1);
}

// Works out first whether a workspace has to be opened, then asks about a running guided edit, and
// only then opens. From the starter room only kCmdQuickFromNovice moves on to the brisk room;
// kCmdQuickWorkspace there opens nothing. From the master room kCmdQuickWorkspace does open one,
// and kCmdQuickFromNovice does not.
void StageKeeper::SwitchToQuick(std::int32_t commandID) {
    auto& impl = *mImpl;
    const auto& workspace = impl.currentWorkspace;
    const bool none = !workspace && !impl.onlineContentShown;
    const PlatformString current = workspace ? workspace->GetID() : PlatformString();
    const bool go = none ||
                    (current != WSP::kBriskRoomID && current != WSP::kStarterRoomID && commandID == WSP::kCmdQuickWorkspace) ||
                    (current == WSP::kStarterRoomID && commandID == WSP::kCmdQuickFromNovice);
    // A guided edit the user keeps goes on where it is: the selector keeps
    // showing that workspace (and its Project Assets menu). Quick pressed
    // while it shows asks too: the user pressed it to leave the edit.
    if (go && !LeaveGuidedEditForSwitch()) return;
    if (!go && commandID == WSP::kCmdQuickWorkspace && current == WSP::kBriskRoomID && !LeaveGuidedEditForSwitch())
        return;
    if (go) {
        // Quick returns to the starter room when that was the last one visited, unless the user
        // has turned the launch screen off. kCmdQuickFromNovice fails this test, so it reaches the
        // brisk room even with the starter room as the last visited.
        if (impl.lastVisitedWorkspaceID == WSP::kStarterRoomID && commandID == WSP::kCmdQuickWorkspace && !DoNotShowQuickLaunchScreen()) {
            OpenWorkspace(WSP::kStarterRoomID);
            if (impl.titleBar) impl.titleBar->SetNoviceMode(true);
        } else {
            OpenWorkspace(WSP::kBriskRoomID);
            if (impl.titleBar) impl.titleBar->ToggleWSButtons(true);
        }
    }
    // Reached even when nothing was opened, so pressing Quick on the workspace already showing
    // still puts the list away and sets the selector back to Quick.
    PutAwayGuidedList();
    if (impl.titleBar) impl.titleBar->ToggleWSButtons(true);
}

void StageKeeper::SwitchToExpert() {
    auto& impl = *mImpl;
    const PlatformString current = impl.currentWorkspace ? impl.currentWorkspace->GetID() : PlatformString();
    if (current == WSP::kBriskRoomID || current == WSP::kStarterRoomID) {
        // Leaving the brisk or starter room needs the dialog's consent. It is asked before
        // anything is closed, so a refusal leaves the popups and the title step as they were.
        auto* app = Tuvex::Application::Instance();
        if (!Tesk::QuickToExpertSwitchViewDialog::LaunchQuickToExpertSwitchViewDialog(
                Dravo::GetActiveSequence(), app ? app->GetMainWindow() : nullptr))
            return;
    }
    // Expert pressed while it shows, during a guided edit: the user pressed
    // it to leave the edit; one kept goes on untouched.
    if (current == WSP::kMasterRoomID && !LeaveGuidedEditForSwitch()) return;
    CloseContextualPopups();
    CloseNarrationStep();
    FinishTitleStep();
    if (current != WSP::kMasterRoomID) {
        // Only a switch from another workspace asks here. With the master room already showing the
        // question was put above, so one press asks once at most.
        if (!LeaveGuidedEditForSwitch()) return;
        OpenWorkspace(WSP::kMasterRoomID);
        if (impl.titleBar) impl.titleBar->ToggleWSButtons(false);
    }
    PutAwayGuidedList();
    if (impl.titleBar) impl.titleBar->ToggleWSButtons(false);
}

void StageKeeper::SwitchToOnlineContent() {
    CloseAllOpenPanels(-1);
    // The answer is held back rather than acted on at once, because the title step has to be
    // finished whether or not the guided edit is kept. Only the opening of the online content
    // depends on it.
    const bool kept = !LeaveGuidedEditForSwitch();
    FinishTitleStep();
    if (kept) return;
    OpenWorkspace(WSP::kGlimsaRoomID);
    if (mImpl->titleBar) mImpl->titleBar->SetGlimsaMode(true);
}

void StageKeeper::SwitchToNovice() {
    auto& impl = *mImpl;
    // Returning before the question means that a press while the starter room is showing does not
    // disturb a running guided edit.
    if (impl.currentWorkspace && impl.currentWorkspace->GetID() == WSP::kStarterRoomID) return;
    if (!LeaveGuidedEditForSwitch()) return;
    OpenWorkspace(WSP::kStarterRoomID);
    if (impl.titleBar) impl.titleBar->SetNoviceMode(true);
}

void StageKeeper::StartTalecut() {
    Glimmet::GlimmetDataGroup record("Talecut", true);
    record.SetDataValue("Create Talecut", "Start Panel/Create Panel/Yq");
    OpenWorkspace(WSP::kCraftRoomID);
    BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceTalecutMode(true));
}

void StageKeeper::StartTilecast() {
    // Only a start that the flag does not mark as coming from Yq is recorded here, with the Create
    // Panel as its source. The room opens in both cases.
    if (!mImpl->tilecastStartedFromYq) {
        Glimmet::GlimmetWorkflowDataGroup record("Tilecast", "Tilecast", "Tilecast", 1, true);
        record.SetDataValue("Project Operation", "CreateTilecast");
        record.SetDataValue("Source", "Create Panel");
        record.EndWorkflow(true);
    }
    OpenWorkspace(WSP::kTilecastRoomID);
}

// Lets listeners veto the exit, then tears down the floating panels, reopens the last visited
// workspace and sets the selector to match it.
void StageKeeper::LeaveTilecast() {
    auto& impl = *mImpl;
    bool cancel = false;
    // Listeners get the address of a local and must write their veto before the broadcast returns,
    // since it is read on the next line.
    BroadcastMessage(WSP::kStation_Workspace, Dravo::Tilecast::ExitTilecastRoomMessage(&cancel));
    if (cancel) return;
    BroadcastMessage(WSP::kStation_Workspace, WSP::DeselectMediaBinButtonMessage());
    // A copy, because the field is written again below and the selector must be matched to the
    // workspace chosen here.
    const PlatformString target = impl.lastVisitedWorkspaceID;
    // The records are taken out first: destroying a panel may reach back here.
    auto panels = std::move(impl.floatingPanels);
    // A moved-from container may hold anything, so it is cleared to make sure that code reached
    // from a panel's destruction finds no records.
    impl.floatingPanels.clear();
    for (auto& panel : panels) WSP::DestroyFloatingView(panel);
    OpenWorkspace(target);
    BroadcastMessage(WSP::kStation_Workspace, WSP::SetWorkspaceTilecastMode(false));
    auto* bar = impl.titleBar.get();
    if (target == WSP::kBriskRoomID) {
        if (bar) bar->ToggleWSButtons(true);
        impl.lastVisitedWorkspaceID = target;
    } else if (target == WSP::kGlimsaRoomID) {
        if (bar) bar->SetGlimsaMode(true);
        impl.lastVisitedWorkspaceID = target;
    } else if (target == WSP::kStarterRoomID) {
        if (bar) bar->SetNoviceMode(true);
        impl.lastVisitedWorkspaceID = target;
    } else {
        // Any target other than the three above counts as Expert, and the master room is stored as
        // the last visited.
        if (bar) bar->ToggleWSButtons(false);
        impl.lastVisitedWorkspaceID = WSP::kMasterRoomID;
    }
}

void StageKeeper::StartSnapfind() {
    auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return;
    // The order is fixed: the warden is initialized from the current selection, and its sequence
    // then feeds the backend. A failure at either step returns before the room is opened, so the
    // user stays where they are.
    auto* warden = Dravo::Snapfind::SnapfindTaskWarden::Instance();
    if (!warden->Initialize(sequence->GetCurrentSelection())) return;
    if (!Dravo::Snapfind::SnapfindBackend::Instance()->Initialize(warden->GetSnapfindSequenceRef())) return;
    OpenWorkspace(WSP::kSnapfindRoomID);
    SetFeatureMode(kFeatureMode_Snapfind);
}

}  // namespace WM
