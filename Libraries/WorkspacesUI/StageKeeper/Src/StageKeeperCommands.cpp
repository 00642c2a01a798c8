// The manager's command dispatch: one row per id it owns, with the steps the
// rows share before their action, and the enabled state of the ids it decides.
#include <algorithm>
#include <iterator>
#include <optional>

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
#include "Workspace/CommandIDs.h"

namespace WM {

namespace {

void ClosePopups() { Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false); }

void CloseToolTipWindow() {
    // Without a launcher there is no tip window to close.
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
    // The current selection may not be a group of track items; the reference is then empty and the
    // answer is no.
    BE::Ref<BE::ITrackItemGroup> selection(sequence->GetCurrentSelection());
    if (!selection) return false;
    // Only video items are counted, so a title selected together with audio items still qualifies.
    const auto items = selection->GetItems(BE::kMediaType_Video);
    // The size test comes first and also keeps front() from being called on an empty list.
    return items.size() == 1 && Dravo::RichTitles::IsRichTitlesTrackItem(items.front());
}

}  // namespace

bool StageKeeper::IsOnlineContentShown() const { return mImpl->onlineContentShown; }

// The tool tip closes on any command, even one that nobody obeys. The manager's own rows come
// before the workspace, so an id listed there does not reach the workspace from here. False means
// that neither took the command.
bool StageKeeper::ObeyCommand(const Tuvex::Command& command) {
    CloseToolTipWindow();
    const std::int32_t id = command.GetID();
    if (ObeyManagerCommand(id)) return true;
    // No workspace while online content shows or before the first opens.
    return mImpl->currentWorkspace && mImpl->currentWorkspace->ObeyCommand(command);
}

// Finishes the title at once, before the caller's next step. PostFinishTitleIfEditing is the
// queued counterpart.
void StageKeeper::FinishTitleStep() {
    if (MotionTitleBeingEdited()) FinishMotionTitleEditing();
}

// The test keeps CloseView from being called for a panel that is not showing.
void StageKeeper::CloseNarrationStep() {
    if (IsViewVisible(WSP::kAudioNarrationViewID)) CloseView(WSP::kAudioNarrationViewID);
}

void StageKeeper::PostFinishTitleIfEditing() {
    // Queued, so the title is finished after the command that asked.
    if (MotionTitleBeingEdited()) Tuvex::PostCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle), true);
}

// Looks the id up in a table, runs the steps its row asks for and then the row's action. True
// means that the id has a row, not that something happened: a capture command that its action
// refuses still counts as obeyed and is not offered to the workspace.
bool StageKeeper::ObeyManagerCommand(std::int32_t id) {
    using Action = HbActionRecorder::HbAction;
    // What every row may do before its own action, in this order: a usage
    // record, closing the contextual pop-ups, closing the narration panel and
    // finishing a motion title in progress.
    struct Row {
        Tuvex::CommandID id;
        // Empty for commands that leave no usage record.
        std::optional<Action> record;
        bool closesPopups;
        bool closesNarration;
        bool finishesTitle;
        // A plain function pointer, so an action can capture nothing and gets the manager as an
        // argument. The id comes along so that one action can serve several rows and pass on which
        // command was given.
        void (*run)(StageKeeper&, Tuvex::CommandID);
    };
    // The pop-ups close here, after the views are hidden. The shared step would close them
    // earlier, so the rows using this action leave closesPopups false.
    constexpr auto showMovieMenus = [](StageKeeper& k, Tuvex::CommandID c) {
        k.HideAllViews(PlatformString(), true, -1);
        ClosePopups();
        k.ShowMovieMenus(c);
    };
    // Shared by the rows of the clip options' panels; the id passed on tells ShowClipOptionsPanel
    // which one was asked for.
    constexpr auto showClipOptions = [](StageKeeper& k, Tuvex::CommandID c) { k.ShowClipOptionsPanel(c); };
    // The table is a compile-time constant and its search stops at the first match, so an id
    // belongs in one row only. The order of the rows has no other effect.
    static constexpr Row kRows[] = {
        // Workspaces: the switches follow the first steps.
        {WSP::kCmdQuickWorkspace, {}, true, true, true, [](StageKeeper& k, Tuvex::CommandID c) { k.SwitchToQuick(c); }},
        {WSP::kCmdQuickFromNovice, {}, true, true, true, [](StageKeeper& k, Tuvex::CommandID c) { k.SwitchToQuick(c); }},
        {WSP::kCmdNoviceWorkspace, {}, true, true, true, [](StageKeeper& k, Tuvex::CommandID) { k.SwitchToNovice(); }},
        {WSP::kCmdExpertWorkspace, {}, false, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.SwitchToExpert(); }},
        {WSP::kCmdOnlineContent, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID) { k.SwitchToOnlineContent(); }},
        {WSP::kCmdLeaveTilecast, {}, false, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.LeaveTilecast(); }},
        {WSP::kCmdGuidedEdits, {}, false, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.ObeyGuidedEdits(); }},
        // The finish is posted, so it runs after this command.
        {WSP::kCmdStartTalecut, HbActionRecorder::kNewStory, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID) {
             // Only queues the finish. Setting finishesTitle in this row instead would end the
             // edit before the story starts.
             k.PostFinishTitleIfEditing();
             ClosePopups();
             k.StartTalecut();
         }},
        {WSP::kCmdStartTilecast, HbActionRecorder::kNewCollage, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID) {
             k.PostFinishTitleIfEditing();
             ClosePopups();
             k.StartTilecast();
         }},
        {WSP::kCmdStartSnapfind, HbActionRecorder::kSnapfind, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID) {
             // ObeyCommand closes the tip as well, but before the usage record and the pop-up
             // step; this call comes after them.
             CloseToolTipWindow();
             k.StartSnapfind();
         }},
        {WSP::kCmdNewStory, {}, false, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.PassToStoryView(c); }},
        {WSP::kCmdRunningStories, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) { k.PassToStoryView(c); }},

        // Panels.
        {WSP::kCmdMovieMenuTemplates, {}, false, false, false, showMovieMenus},
        // Clip options' panels, until the view is made (it obeys them then).
        {WSP::kCmdAdjustPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdEffectsPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdTransitionsPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdTitlesPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdMusicPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdGraphicsPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdToolsPanel, {}, false, false, false, showClipOptions},
        {WSP::kCmdMovieMenus, {}, false, false, false, showMovieMenus},
        {WSP::kCmdMovieMenusWindow, {}, false, false, false, showMovieMenus},
        {WSP::kCmdNarration, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.ShowNarrationPanel(c); }},
        {WSP::kCmdAudioMeters, {}, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) { k.ShowAudioMetersPanel(c); }},
        {WSP::kCmdReadyreel, HbActionRecorder::kReadyreelPanel, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) { k.ShowReadyreelPanel(c); }},
        {WSP::kCmdEmbeddedSortavel, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) { k.ShowEmbeddedSortavelPanel(c); }},
        {WSP::kCmdProjectAssets, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) {
             // The panel is dealt with first and the title bar's buttons follow. The add-media and
             // create rows keep the same order.
             k.ShowProjectAssetsPanel(c);
             k.SyncTitleBarButtons(c);
         }},
        {WSP::kCmdAddMedia, {}, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) {
             k.ShowAddMediaPanel(c);
             k.SyncTitleBarButtons(c);
         }},
        {WSP::kCmdExportAndShare, {}, false, false, true, [](StageKeeper& k, Tuvex::CommandID) { k.ExportAndShare(); }},
        {WSP::kCmdCreate, {}, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) {
             k.ShowCreatePanel(c);
             k.SyncTitleBarButtons(c);
         }},
        {WSP::kCmdProperties, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.ShowPropertiesPanel(c); }},
        {WSP::kCmdAudioMixer, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.ShowAudioMixerPanel(c); }},
        {WSP::kCmdSmartMix, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.ShowAudioMixerPanel(c); }},
        // Refused in the story and collage modes and while the title bar is hidden or Snapfind runs.
        {WSP::kCmdCapture, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) {
             // Without an application object only the feature mode can refuse the command.
             auto* app = Tuvex::Application::Instance();
             const auto mode = k.mImpl->featureMode;
             if ((app && (app->IsTalecutMode() || app->IsTilecastMode())) || mode == kFeatureMode_TitleBarHidden ||
                 mode == kFeatureMode_Snapfind)
                 return;
             // Closed here and not by the shared step, so that a refused capture leaves open
             // pop-ups alone.
             ClosePopups();
             k.ShowCapturePanel(c);
         }},
        {WSP::kCmdEvents, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.ShowTitledPanel(c); }},
        {WSP::kCmdInfo, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID c) { k.ShowTitledPanel(c); }},
        {WSP::kCmdHistory, {}, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) {
             // No history panel opens during a title edit, in line with FindCommandStatus, which
             // disables the command then. The shared step has closed the pop-ups by this point all
             // the same.
             if (!MotionTitleBeingEdited()) k.ShowTitledPanel(c);
         }},
        {WSP::kCmdSourceMonitor, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID c) {
             // Asking for a monitor that already shows changes nothing, not even the pop-ups. That
             // is why closesPopups is false in this row.
             if (k.IsViewVisible(WSP::kSourceMonitorViewID)) return;
             ClosePopups();
             k.ShowSourceMonitorPanel(c);
         }},

        // Tools.
        {WSP::kCmdAutoDucking, {}, false, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.PerformAutoDucking(); }},
        {WSP::kCmdGlowmend, {}, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID) { k.StartToolWorkflow(WF::kGlowmendWorkflowID); }},
        {WSP::kCmdMomentTrimming, HbActionRecorder::kMomentTrimming, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID) {
             CloseToolTipWindow();
             k.StartToolWorkflow(WF::kMomentTrimmingWorkflowID);
         }},
        // The title is finished before the pop-ups close.
        {WSP::kCmdPanAndZoom, {}, false, false, true,
         [](StageKeeper& k, Tuvex::CommandID) {
             // The shared steps would close the pop-ups before finishing the title, so this row
             // asks only for the finish and closes them itself.
             ClosePopups();
             k.StartToolWorkflow(WF::kKenBurnsWorkflowID);
         }},
        {WSP::kCmdTimeRemapping, {}, true, false, false,
         [](StageKeeper& k, Tuvex::CommandID) { k.StartToolWorkflow(WF::kTimeRemappingWorkflowID); }},
        {WSP::kCmdFixwise, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.ApplyFixwisePreset(); }},
        {WSP::kCmdShowUpdates, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.ShowUpdatesDialog(); }},
        {WSP::kCmdDiscMenuMode, {}, true, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.EnterDVDMode(); }},
        {WSP::kCmdEditMotionTitle, {}, false, false, false, [](StageKeeper& k, Tuvex::CommandID) { k.EditMotionTitle(); }},
        // Without an edit manager there is no edit to end.
        {WSP::kCmdFinishMotionTitle, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID) {
             if (Dravo::RichTitles::RichTitleEditManager::Instance()) k.FinishMotionTitleEditing();
         }},
        {WSP::kCmdDiscardMotionTitle, {}, false, false, false,
         [](StageKeeper& k, Tuvex::CommandID) {
             if (Dravo::RichTitles::RichTitleEditManager::Instance()) k.DiscardMotionTitleEditing();
         }},
    };
    // Compares the id with the id member of each row through the projection.
    const auto row = std::ranges::find(kRows, id, &Row::id);
    // Lets ObeyCommand offer the command to the current workspace.
    if (row == std::end(kRows)) return false;
    // The record is written before the action runs, so it is kept even if the action then does
    // nothing.
    if (row->record) Quist::recordAction(*row->record);
    if (row->closesPopups) ClosePopups();
    if (row->closesNarration) CloseNarrationStep();
    if (row->finishesTitle) FinishTitleStep();
    // By now the row's steps are done. For kCmdNoviceWorkspace that means pop-ups closed,
    // narration closed and title finished, then SwitchToNovice; kCmdExpertWorkspace asks for none
    // of them and comes straight to SwitchToExpert.
    row->run(*this, id);
    return true;
}

// Opens or leaves the guided edits, first replacing online content with a workspace, since no
// workspace object exists while that content shows.
void StageKeeper::ObeyGuidedEdits() {
    auto& impl = *mImpl;
    auto coachMarks = GE::CoachMarksManager::Instance();
    // A title is finished here only when no guided edit is running.
    if (!coachMarks->IsActive()) FinishTitleStep();
    if (impl.onlineContentShown) {
        const PlatformString back = GetLastVisitedWorkspaceIDBeforeGlimsa();
        OpenWorkspace(back);
        // True selects the button state for the brisk room and false the one for any other room,
        // the same values ReturnFromCreations uses.
        if (impl.titleBar) impl.titleBar->ToggleWSButtons(back == WSP::kBriskRoomID);
    }
    // Toggles when an edit is running or when the guided panel is not shown. That leaves one case,
    // a shown panel without a running edit, in which the panel stays as it is.
    if (coachMarks->IsActive() || !coachMarks->IsGuidedPanelShown()) ToggleCoachMarksMode(WSP::kCmdGuidedEdits);
}

// The story view takes them while the title bar shows the story.
void StageKeeper::PassToStoryView(Tuvex::CommandID id) {
    const auto& impl = *mImpl;
    // In any other title bar mode, or when the story view has no window, the command is dropped.
    // Its row still reports it as obeyed.
    if (impl.titleBar && impl.titleBar->GetTitleBarMode() == kWorkspaceTitleBarMode_Talecut)
        if (auto* view = WindowOf(GetViewOrEmpty(WSP::kTalecutViewID))) view->ObeyCommand(Tuvex::Command(id));
}

void StageKeeper::SyncTitleBarButtons(Tuvex::CommandID id) {
    if (mImpl->titleBar) mImpl->titleBar->SyncWorkspaceButtons(id);
}

// Returns true when the state is settled here. The caller's enabled value goes in as well as out:
// several cases only ever raise it to true and otherwise leave what was passed in.
bool StageKeeper::FindCommandStatus(int commandID, bool& enabled, bool& checked, Tuvex::MenuMark& mark,
                                    PlatformString& menuText) {
    const auto& impl = *mImpl;
    switch (commandID) {
        // These commands are enabled in every feature mode; an action that cannot run at the time
        // has to decline by itself.
        case WSP::kCmdQuickWorkspace:
        case WSP::kCmdQuickFromNovice:
        case WSP::kCmdNewStory:
        case WSP::kCmdGuidedEdits:
        case WSP::kCmdRunningStories:
        case WSP::kCmdEvents:
        case WSP::kCmdInfo:
            enabled = true;
            return true;
        case WSP::kCmdGlowmend:
            // In any other feature mode the value passed in stands, and true still keeps the
            // workspace from being asked.
            if (impl.featureMode == kFeatureMode_Normal) enabled = true;
            return true;
        case WSP::kCmdMomentTrimming:
        case WSP::kCmdTimeRemapping:
        case WSP::kCmdStartSnapfind:
            if (impl.featureMode == kFeatureMode_Normal) enabled = true;
            // Tested second so that it wins: in normal feature mode with the title bar in motion
            // tracking mode, enabled becomes true and then false.
            if (impl.titleBar && impl.titleBar->GetTitleBarMode() == kWorkspaceTitleBarMode_MotionTracking)
                enabled = false;
            return true;
        case WSP::kCmdHistory:
            // Written either way, so unlike in the cases around it the value passed in has no
            // effect.
            enabled = !MotionTitleBeingEdited();
            return true;
        case WSP::kCmdEditMotionTitle:
            // Needs no title edit in progress and exactly one selected title, as there would
            // otherwise be no single title to edit.
            if (!MotionTitleBeingEdited() && OneMotionTitleSelected()) enabled = true;
            return true;
        default:
            break;
    }
    // Reached also by commands that ObeyManagerCommand handles but the switch does not list, such
    // as kCmdCapture. Without a workspace the answer is false and the outputs stay untouched.
    return impl.currentWorkspace && impl.currentWorkspace->FindCommandStatus(commandID, enabled, checked, mark, menuText);
}

}  // namespace WM
