// The manager's command dispatch: the 42 ids it owns, the steps they share
// before their action, and the enabled state of the ids it decides.
#include <algorithm>
#include <array>

#include "BE/ISelection.h"
#include "CoachMarks/CoachMarksManager.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitles.h"
#include "ManagerHelpers.h"
#include "Quist/Quist.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Application.h"
#include "Tuvex/Commander.h"
#include "Workflow/WorkflowIDs.h"

namespace WM {

namespace {

constexpr std::array<std::int32_t, 42> kManagerCommands = [] {
    std::array<std::int32_t, 42> ids = {
        // Workspaces.
        1906, 1907, 1913, 1915, 1916, Code("OgEW"), Code("VsTy"), Code("Vcst"), Code("Vcen"), Code("laCM"),
        Code("NwCr"), Code("RuCr"),
        // Panels.
        1909, 11972, 13206, 13207, 13208, 13219, 13229, 13230, 13231, 13243, Code("GePo"), Code("WnAx"),
        Code("SMOp"), Code("WnCp"), Code("WnEv"), Code("WnHs"), Code("WnIf"), Code("WnMm"), Code("WnSr"),
        // Tools.
        Code("AAdk"), Code("AuSm"), Code("MoTr"), Code("PaZm"), Code("TiRe"), Code("SmFx"), Code("ShUC"),
        Code("WnVD"), Code("WnRT"), Code("HsRT"), Code("HwRT")};
    std::sort(ids.begin(), ids.end());
    return ids;
}();

bool IsManagerCommand(std::int32_t id) {
    return std::binary_search(kManagerCommands.begin(), kManagerCommands.end(), id);
}

void ClosePopups() { Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false); }

void CloseToolTipWindow() {
    if (auto tips = Tesk::ToolTipWindowLauncher::Instance()) tips->CloseToolTipWindow();
}

// An absent edit manager counts as no edit in progress.
bool MotionTitleBeingEdited() {
    auto edits = Dravo::RichTitles::RichTitleEditManager::Instance();
    return edits && edits->IsEditingInProgres();
}

// Exactly one selected video item, and it is a motion title.
bool OneMotionTitleSelected() {
    auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    BE::Ref<BE::ITrackItemGroup> selection(sequence->GetCurrentSelection());
    if (!selection) return false;
    const auto items = selection->GetItems(BE::kMediaType_Video);
    return items.size() == 1 && Dravo::RichTitles::IsRichTitlesTrackItem(items.front());
}

}  // namespace

bool StageKeeper::IsOnlineContentShown() const { return mImpl->onlineContentShown; }

bool StageKeeper::ObeyCommand(const Tuvex::Command& command) {
    CloseToolTipWindow();
    const std::int32_t id = command.GetID();
    if (IsManagerCommand(id)) {
        ObeyManagerCommand(id);
        return true;
    }
    // No workspace while online content shows or before the first opens.
    return mImpl->currentWorkspace && mImpl->currentWorkspace->ObeyCommand(command);
}

void StageKeeper::FinishTitleStep() {
    if (MotionTitleBeingEdited()) FinishMotionTitleEditing();
}

void StageKeeper::CloseNarrationStep() {
    if (IsViewVisible(WSP::kAudioNarrationViewID)) CloseView(WSP::kAudioNarrationViewID);
}

void StageKeeper::PostFinishTitleIfEditing() {
    // Queued, so the title is finished after the command that asked.
    if (MotionTitleBeingEdited()) Tuvex::PostCommand(Tuvex::Command(Code("HsRT")), true);
}

void StageKeeper::ObeyManagerCommand(std::int32_t id) {
    auto& impl = *mImpl;
    switch (id) {
        // Workspaces: their switches follow the first steps.
        case 1906:
        case 1915:
        case 1916:
            ClosePopups();
            CloseNarrationStep();
            FinishTitleStep();
            if (id == 1915) SwitchToNovice();
            else SwitchToQuick(id);
            break;
        case 1907: SwitchToExpert(); break;
        case 1913: SwitchToOnlineContent(); break;
        case Code("Vcen"): LeaveTilecast(); break;
        case Code("OgEW"): {
            auto coachMarks = GE::CoachMarksManager::Instance();
            if (!coachMarks->IsActive()) FinishTitleStep();
            if (impl.onlineContentShown) {
                const PlatformString back = GetLastVisitedWorkspaceIDBeforeGlimsa();
                OpenWorkspace(back);
                if (impl.titleBar) impl.titleBar->ToggleWSButtons(back == WSP::kBriskRoomID);
            }
            if (coachMarks->IsActive() || !coachMarks->IsGuidedPanelShown()) ToggleCoachMarksMode(Code("OgEW"));
            break;
        }
        case Code("VsTy"):
        case Code("Vcst"):
            Quist::recordAction(id == Code("VsTy") ? HbActionRecorder::kNewStory : HbActionRecorder::kNewCollage);
            PostFinishTitleIfEditing();
            ClosePopups();
            if (id == Code("VsTy")) StartTalecut();
            else StartTilecast();
            break;
        case Code("laCM"):
            Quist::recordAction(HbActionRecorder::kSnapfind);
            ClosePopups();
            CloseToolTipWindow();
            StartSnapfind();
            break;
        case Code("NwCr"):
        case Code("RuCr"):
            // The story view takes them while the title bar shows the story.
            if (impl.titleBar && impl.titleBar->GetTitleBarMode() == kWorkspaceTitleBarMode_Talecut)
                if (auto* view = WindowOf(GetViewOrEmpty(WSP::kTalecutViewID))) view->ObeyCommand(Tuvex::Command(id));
            break;

        // Panels.
        case 1909:
        case 13207:
        case Code("WnMm"):
            HideAllViews(PlatformString(), true, -1);
            ClosePopups();
            ShowMovieMenus(id);
            break;
        case 11972:
            ClosePopups();
            ShowNarrationPanel(id);
            break;
        case 13206:
            ClosePopups();
            ShowAudioMetersPanel(id);
            break;
        case 13208:
            Quist::recordAction(HbActionRecorder::kReadyreelPanel);
            ClosePopups();
            ShowReadyreelPanel(id);
            break;
        case 13219:
            ShowEmbeddedSortavelPanel(id);
            break;
        case 13229:
            ShowProjectAssetsPanel(id);
            if (impl.titleBar) impl.titleBar->SyncWorkspaceButtons(id);
            break;
        case 13230:
            ClosePopups();
            ShowAddMediaPanel(id);
            if (impl.titleBar) impl.titleBar->SyncWorkspaceButtons(id);
            break;
        case 13231:
            FinishTitleStep();
            ExportAndShare();
            break;
        case 13243:
            ClosePopups();
            ShowCreatePanel(id);
            if (impl.titleBar) impl.titleBar->SyncWorkspaceButtons(id);
            break;
        case Code("GePo"):
            ClosePopups();
            ShowPropertiesPanel(id);
            break;
        case Code("WnAx"):
        case Code("SMOp"):
            ClosePopups();
            ShowAudioMixerPanel(id);
            break;
        case Code("WnCp"): {
            auto* app = Tuvex::Application::Instance();
            if ((app && (app->IsTalecutMode() || app->IsTilecastMode())) ||
                impl.featureMode == kFeatureMode_TitleBarHidden || impl.featureMode == kFeatureMode_Snapfind)
                break;
            ClosePopups();
            ShowCapturePanel(id);
            break;
        }
        case Code("WnEv"):
        case Code("WnIf"):
            ClosePopups();
            ShowTitledPanel(id);
            break;
        case Code("WnHs"):
            ClosePopups();
            if (!MotionTitleBeingEdited()) ShowTitledPanel(id);
            break;
        case Code("WnSr"):
            if (IsViewVisible(WSP::kSourceMonitorViewID)) break;
            ClosePopups();
            ShowSourceMonitorPanel(id);
            break;

        // Tools.
        case Code("AAdk"):
            PerformAutoDucking();
            break;
        case Code("AuSm"):
            ClosePopups();
            StartToolWorkflow(WF::kGlowmendWorkflowID);
            break;
        case Code("MoTr"):
            Quist::recordAction(HbActionRecorder::kMomentTrimming);
            ClosePopups();
            CloseToolTipWindow();
            StartToolWorkflow(WF::kMomentTrimmingWorkflowID);
            break;
        case Code("PaZm"):
            FinishTitleStep();
            ClosePopups();
            StartToolWorkflow(WF::kKenBurnsWorkflowID);
            break;
        case Code("TiRe"):
            ClosePopups();
            StartToolWorkflow(WF::kTimeRemappingWorkflowID);
            break;
        case Code("SmFx"):
            ClosePopups();
            ApplyFixwisePreset();
            break;
        case Code("ShUC"):
            ClosePopups();
            ShowUpdatesDialog();
            break;
        case Code("WnVD"):
            ClosePopups();
            EnterDVDMode();
            break;
        case Code("WnRT"):
            EditMotionTitle();
            break;
        // Without an edit manager there is no edit to end.
        case Code("HsRT"):
            if (Dravo::RichTitles::RichTitleEditManager::Instance()) FinishMotionTitleEditing();
            break;
        case Code("HwRT"):
            if (Dravo::RichTitles::RichTitleEditManager::Instance()) DiscardMotionTitleEditing();
            break;
        default:
            break;
    }
}

bool StageKeeper::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                    PlatformString& menuText) {
    const auto& impl = *mImpl;
    switch (commandID) {
        case 1906:
        case 1916:
        case Code("NwCr"):
        case Code("OgEW"):
        case Code("RuCr"):
        case Code("WnEv"):
        case Code("WnIf"):
            enabled = true;
            return true;
        case Code("AuSm"):
            if (impl.featureMode == kFeatureMode_Normal) enabled = true;
            return true;
        case Code("MoTr"):
        case Code("TiRe"):
        case Code("laCM"):
            if (impl.featureMode == kFeatureMode_Normal) enabled = true;
            if (impl.titleBar && impl.titleBar->GetTitleBarMode() == kWorkspaceTitleBarMode_MotionTracking)
                enabled = false;
            return true;
        case Code("WnHs"):
            enabled = !MotionTitleBeingEdited();
            return true;
        case Code("WnRT"):
            if (!MotionTitleBeingEdited() && OneMotionTitleSelected()) enabled = true;
            return true;
        default:
            break;
    }
    return impl.currentWorkspace && impl.currentWorkspace->FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

}  // namespace WM
