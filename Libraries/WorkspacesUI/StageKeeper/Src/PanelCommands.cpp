// The panel and tool commands: each opens its view's panel (or starts its
// tool), tells a running guided edit what the user did, and for Export &
// Share runs the story processing and the usage records first.
#include <array>

#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CraftRoom/CraftRoomMessages.h"
#include "Discframe/Discframe.h"
#include "Dravo/AutoFix.h"
#include "Dravo/Dravo.h"
#include "Dravo/ManagerServices.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/Trimwise.h"
#include "Glimmet/LogEvent.h"
#include "GuidedStepReactions.h"
#include "ManagerHelpers.h"
#include "Patchwell/Patchwell.h"
#include "TaskWarden/TaskWarden.h"
#include "Tesk/Launchers.h"
#include "Tesk/ManagerServices.h"
#include "Tesk/Tilecast.h"
#include "Tesk/Workflow.h"
#include "Tesk/ToolUsage.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/FloatingViewContainer.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelui/ui/NodeManager.h"
#include "Workspace/CommandIDs.h"

namespace WM {

namespace {

using qelcore::messaging::BroadcastMessage;

// One panel command: the view, who commands the panel, where it goes, and
// its alignment, type and title (a localisation key; null for none).
struct PanelRow {
    std::int32_t commandID;
    // Points at the view's ID constant instead of copying it, so several rows can name the same
    // view, as the two mixer rows and the three movie menu rows do. ShowTitledPanel dereferences
    // it without a test, so a row must never leave it null.
    const PlatformString* viewID;
    // When true, the title bar becomes the panel's commander. ShowTitledPanel falls back to the
    // StageKeeper itself while there is no title bar.
    bool titleBarCommands;
    bool centre;
    bool titleBar;
    std::int32_t alignment;
    std::int32_t type;
    // The default text follows the equals sign inside the key. A null header skips LocalizeKey and
    // gives the panel an empty title.
    const char* header;
};

constexpr std::int32_t kTopLeft = WSP::kWSPFloatingViewAlignment_TopLeft;
constexpr std::int32_t kTopRight = WSP::kWSPFloatingViewAlignment_TopRight;
constexpr std::int32_t kFree = WSP::kWSPFloatingViewAlignment_None;
constexpr std::int32_t kStays = WSP::kWSPFloatingViewType_StaysShown;
constexpr std::int32_t kNormal = WSP::kWSPFloatingViewType_Normal;

// The table is built on the first call and lives until the program ends, so pointers to its rows
// stay valid. The array size has to follow the rows: one row too many does not compile, while one
// too few leaves a zeroed row at the end whose viewID is null.
const std::array<PanelRow, 18>& PanelRows() {
    static const std::array<PanelRow, 18> rows = {{
        {WSP::kCmdNarration, &WSP::kAudioNarrationViewID, false, false, true, kTopRight, kStays, nullptr},
        {WSP::kCmdAudioMeters, &WSP::kAudioMeterViewID, false, true, true, kFree, kStays,
         "$$$/WorkspaceUI/StageKeeper/AudioMetersHeader=Audio meters"},
        {WSP::kCmdAudioMixer, &WSP::kAudioMixerViewID, false, false, true, kTopRight, kStays,
         "$$$/WorkspaceUI/StageKeeper/AudioMixerHeader=Mixer options"},
        {WSP::kCmdSmartMix, &WSP::kAudioMixerViewID, false, false, true, kTopRight, kStays,
         "$$$/WorkspaceUI/StageKeeper/AudioMixerHeader=Mixer options"},
        {WSP::kCmdMovieMenuTemplates, &WSP::kDVDTemplatesViewID, false, true, true, kFree, kStays, nullptr},
        {WSP::kCmdMovieMenus, &WSP::kDVDTemplatesViewID, false, true, true, kFree, kStays, nullptr},
        {WSP::kCmdMovieMenusWindow, &WSP::kDVDTemplatesViewID, false, true, true, kFree, kStays, nullptr},
        {WSP::kCmdReadyreel, &WSP::kReadyreelsViewID, false, true, true, kFree, kStays, nullptr},
        {WSP::kCmdEmbeddedSortavel, &WSP::kEmbeddedSortavelViewID, false, false, false, kTopLeft, kNormal, nullptr},
        {WSP::kCmdProjectAssets, &WSP::kProjectViewID, true, false, false, kTopLeft, kNormal, nullptr},
        {WSP::kCmdAddMedia, &WSP::kAddMediaViewID, true, false, false, kTopLeft, kNormal, nullptr},
        {WSP::kCmdExportAndShare, &WSP::kShareViewID, true, true, false, kFree, kNormal, nullptr},
        {WSP::kCmdCreate, &WSP::kCreationsViewID, true, false, false, kTopRight, kNormal, nullptr},
        {WSP::kCmdProperties, &WSP::kPropertiesViewID, false, true, true, kFree, kStays,
         "$$$/WorkspaceUI/StageKeeper/GetPropertiesHeader=Properties"},
        {WSP::kCmdCapture, &WSP::kCaptureViewID, false, true, true, kFree, kStays, nullptr},
        {WSP::kCmdEvents, &WSP::kEventsViewID, false, true, true, kFree, kStays,
         "$$$/WorkspaceUI/StageKeeper/EventsHeader=Events"},
        {WSP::kCmdHistory, &WSP::kHistoryViewID, false, true, true, kFree, kStays,
         "$$$/WorkspaceUI/StageKeeper/HistoryHeader=History"},
        {WSP::kCmdSourceMonitor, &WSP::kSourceMonitorViewID, false, true, true, kFree, kStays, nullptr},
    }};
    return rows;
}

// Searches from the top and returns the first match, so a command belongs in the table once. The
// result is null for a command without a row, which includes kCmdInfo, whose row is kept apart.
const PanelRow* FindRow(std::int32_t commandID) {
    for (const auto& row : PanelRows())
        if (row.commandID == commandID) return &row;
    return nullptr;
}

// ShowTitledPanel picks this row itself before it would search the table, so FindRow never returns
// it.
const PanelRow kInfoRow{WSP::kCmdInfo, &WSP::kInfoViewID, false, true, true, kFree, kStays,
                        "$$$/WorkspaceUI/StageKeeper/InfoHeader=Information"};

// Sends the message without asking whether a guided edit is running. Callers test
// GuidedEditRunning() or the current step first.
void StepDone() { BroadcastMessage(GE::GetGEManagerStation(), GE::GEStepDoneMessage()); }

// Either of two signs is enough: a DVD menu that really holds menus, or a DVD source whose status
// is 0. A menu object without menus does not settle the answer; the source is still asked.
bool SequenceHasMenuLayout(const BE::Ref<BE::ISequence>& sequence) {
    if (auto menu = Discframe::GetDVDMenuFromSequence(sequence); menu && menu->HasMenus()) return true;
    auto source = Discframe::GetDVDSourceFromSequence(sequence);
    return source && source->GetStatus() == 0;
}

}  // namespace

// Opens the panel of a row; alignment and centring may be overridden.
namespace {
// Holds the two values ShowTitledPanel may change for one call, since the rows themselves are
// shared and const.
struct RowPlacement {
    bool centre;
    std::int32_t alignment;
};
}  // namespace

// The common last step of the panel commands: it turns a row into one ShowPanel call. A command
// without a row does nothing. It does not look at whether the panel is already visible; callers
// that care test that first.
void StageKeeper::ShowTitledPanel(std::int32_t commandID) {
    const PanelRow* row = commandID == WSP::kCmdInfo ? &kInfoRow : FindRow(commandID);
    if (!row) return;
    RowPlacement placement{row->centre, row->alignment};
    // In motion tracking mode the project panel goes to the top right instead of the row's top
    // left. ComputePanelPlacement makes the same choice when the panel is placed again, so the two
    // have to change together.
    if (commandID == WSP::kCmdProjectAssets && mImpl->titleBar &&
        mImpl->titleBar->GetTitleBarMode() == kWorkspaceTitleBarMode_MotionTracking)
        placement.alignment = kTopRight;
    // The share page normally opens centred and unaligned. During a guided edit both values are
    // replaced, giving an uncentred page aligned to the right.
    if (commandID == WSP::kCmdExportAndShare && GuidedEditRunning()) placement = {false, WSP::kWSPFloatingViewAlignment_Right};
    // The two branches are unrelated pointer types, so each is cast to the Commander base to give
    // the conditional one type.
    Tuvex::Commander* commander = row->titleBarCommands && mImpl->titleBar
                                      ? static_cast<Tuvex::Commander*>(mImpl->titleBar.get())
                                      : static_cast<Tuvex::Commander*>(this);
    ShowPanel(std::uint32_t(commandID), commander, *row->viewID, placement.centre, row->titleBar, placement.alignment,
              row->type, row->header ? LocalizeKey(row->header) : PlatformString());
}

// Opens no panel here: the command is handed to the clip options window. The user gets the missing
// panel message in three cases: no view, a view without a window, or a window that does not accept
// the command.
void StageKeeper::ShowClipOptionsPanel(std::int32_t commandID) {
    const auto view = Views().GetView(WSP::kClipOptionsViewID);
    Tuvex::ViewBase* window = view ? view->GetView() : nullptr;
    if (!window || !window->ObeyCommand(Tuvex::Command(commandID)))
        TellPanelMissing(LocalizeKey("$$$/WorkspaceUI/StageKeeper/ClipOptionsHeader=Clip Options"));
}

void StageKeeper::ShowNarrationPanel(std::int32_t commandID) {
    BroadcastMessage(WSP::kStation_Workspace,
                     CraftRoom::UpdateCreationsWorkflowState(CraftRoom::UpdateCreationsWorkflowState::kChooseTemplate));
    BroadcastMessage(WSP::kStation_OpenCloseView, WSP::WSPViewOpenMessage(WSP::kAudioNarrationViewID));
    // Tested after the open message has gone out, so a panel that is visible by then is not opened
    // a second time.
    if (!IsViewVisible(WSP::kAudioNarrationViewID)) ShowTitledPanel(commandID);
    if (GuidedEditRunning()) StepDone();
}

// Works like ShowNarrationPanel but also hands over a track. The track is broadcast after the
// panel has been shown, and also when the panel was already open, so a call can switch an open
// panel to another track.
void StageKeeper::ShowNarrationForTrack(const qelcore::classref::InterfaceRef<>& track) {
    BroadcastMessage(WSP::kStation_Workspace,
                     CraftRoom::UpdateCreationsWorkflowState(CraftRoom::UpdateCreationsWorkflowState::kChooseTemplate));
    if (!IsViewVisible(WSP::kAudioNarrationViewID)) ShowTitledPanel(WSP::kCmdNarration);
    if (GuidedEditRunning()) StepDone();
    BroadcastMessage(WSP::kStation_Workspace, WSP::SetAudioNarrationTrack(track));
    // A running guided edit is told twice in one call: once for the panel and once more for the
    // track. The edit's state is asked again here, not remembered from the first test.
    if (GuidedEditRunning()) StepDone();
}

void StageKeeper::ShowAudioMetersPanel(std::int32_t commandID) {
    ShowTitledPanel(commandID);
    // A timeline whose window is missing or not yet created gets no command; the meters panel has
    // opened by then either way.
    if (auto* timeline = WindowOf(GetViewOrEmpty(WSP::kTimelineViewID)); timeline && timeline->IsCreated())
        timeline->PostCommand(Tuvex::Command(WSP::kCmdTimelineShowAudioMeters));
}

// Serves two commands on one view. The mode is posted before the visibility test, so choosing
// Smart Mix while the mixer is already open still switches it, although no panel is opened.
void StageKeeper::ShowAudioMixerPanel(std::int32_t commandID) {
    auto mixer = Views().GetView(WSP::kAudioMixerViewID);
    // The view is needed both for the command and for its panel menu below, so its absence is an
    // error here, not a case to skip.
    if (!mixer) throw qelcore::classref::NullInterfaceException();
    if (auto* window = mixer->GetView())
        window->PostCommand(Tuvex::Command(commandID == WSP::kCmdAudioMixer ? WSP::kCmdMixerShowAudio : WSP::kCmdMixerSmartMix));
    if (IsViewVisible(WSP::kAudioMixerViewID)) return;
    ShowTitledPanel(commandID);
    // Looked up only after ShowTitledPanel, since the panel may not exist before it. This part
    // runs when the mixer was not visible at the start; an open one keeps the menu it has.
    if (auto panel = FindPanel(mImpl->floatingPanels, WSP::kAudioMixerViewID); panel && panel->mContainer) {
        panel->mContainer->SetPanelMenu(mixer->GetPanelMenu());
        panel->mContainer->ShowPanelOptionsButton(true);
    }
}

// Just one of the three movie menu commands looks at the sequence. With a menu layout present,
// kCmdMovieMenus enters DVD mode and shows no panel, while kCmdMovieMenuTemplates on the same
// sequence shows the templates panel.
void StageKeeper::ShowMovieMenus(std::int32_t commandID) {
    if (commandID == WSP::kCmdMovieMenus) {
        if (auto sequence = Dravo::GetActiveSequence(); sequence && SequenceHasMenuLayout(sequence)) {
            EnterDVDMode();
            return;
        }
    }
    if (!IsViewVisible(WSP::kDVDTemplatesViewID)) ShowTitledPanel(commandID);
}

void StageKeeper::ShowReadyreelPanel(std::int32_t commandID) { ShowTitledPanel(commandID); }
void StageKeeper::ShowPropertiesPanel(std::int32_t commandID) { ShowTitledPanel(commandID); }
void StageKeeper::ShowSourceMonitorPanel(std::int32_t commandID) { ShowTitledPanel(commandID); }

void StageKeeper::ShowEmbeddedSortavelPanel(std::int32_t commandID) {
    if (auto* browser = WindowOf(GetViewOrEmpty(WSP::kEmbeddedSortavelViewID)))
        browser->PostCommand(Tuvex::Command(WSP::kCmdEmbeddedSortavelOpen));
    ShowTitledPanel(commandID);
    // This command refreshes the guide's info panel and does not report the step as done.
    if (GuidedEditRunning()) BroadcastMessage(GE::GetGEManagerStation(), GE::GEUpdateInfoPanelMessage(WSP::kCmdEmbeddedSortavel));
}

void StageKeeper::ShowProjectAssetsPanel(std::int32_t commandID) {
    ShowTitledPanel(commandID);
    if (mImpl->titleBar) mImpl->titleBar->Invalidate();
    EnsureInfoPanelVisibleForView(WSP::kProjectViewID);
    // The three reactions are independent tests, not alternatives, and each one reads the current
    // step afresh.
    if (internal::ReactsAt(GuidedEditStep(), internal::kDoneOnProjectAssets)) StepDone();
    if (internal::ReactsAt(GuidedEditStep(), internal::kNextOnProjectAssets))
        BroadcastMessage(GE::GetGEManagerStation(), GE::GEMoveToNextStepMessage());
    if (internal::ReactsAt(GuidedEditStep(), internal::kProjectAssetsReachable))
        if (auto view = GetViewOrEmpty(WSP::kProjectViewID)) view->SetCoachMarksState(GuidedEditStep());
}

void StageKeeper::ShowAddMediaPanel(std::int32_t commandID) {
    // Online content is left first, by reopening the workspace visited before it, so the panel
    // opens over that workspace. The title bar's workspace buttons are then set to match, with
    // true meaning the Brisk Room.
    if (mImpl->onlineContentShown) {
        const PlatformString back = GetLastVisitedWorkspaceIDBeforeGlimsa();
        OpenWorkspace(back);
        if (mImpl->titleBar) mImpl->titleBar->ToggleWSButtons(back == WSP::kBriskRoomID);
    }
    ShowTitledPanel(commandID);
    if (mImpl->titleBar) mImpl->titleBar->Invalidate();
    // Only a step waiting for Add Media moves on: opened from the menu or a
    // shortcut at any other step, the panel must not skip a step the user
    // never did.
    if (internal::ReactsAt(GuidedEditStep(), internal::kDoneOnAddMedia)) StepDone();
    EnsureInfoPanelVisibleForView(WSP::kAddMediaViewID);
}

void StageKeeper::ShowCreatePanel(std::int32_t commandID) {
    ShowTitledPanel(commandID);
    if (mImpl->titleBar) mImpl->titleBar->Invalidate();
}

void StageKeeper::ShowCapturePanel(std::int32_t commandID) {
    // A capture panel that is already visible is left as it is, and the view is not told the
    // guided step again.
    if (IsViewVisible(WSP::kCaptureViewID)) return;
    ShowTitledPanel(commandID);
    // Read once, so the step that is tested is also the one handed to the view.
    const std::uint32_t step = GuidedEditStep();
    if (internal::ReactsAt(step, internal::kTellCapturePanel))
        if (auto capture = GetViewOrEmpty(WSP::kCaptureViewID)) capture->SetCoachMarksState(step);
}

// Runs in a fixed order: story checks, usage records, closing of popups, then the share page. A
// return from the story checks leaves no record and no change to the popups or the page.
void StageKeeper::ExportAndShare() {
    // Story processing: a story whose clips still need analysis, or whose
    // processing fails or is cancelled, is not shared.
    auto project = Dravo::GetProject();
    if (Dravo::TalecutManager::IsTalecutProject(project)) {
        auto talecut = Dravo::TalecutManager::Instance();
        if (!talecut) throw qelcore::classref::NullInterfaceException();
        // A true result means clips still need analysis, so the command ends here and the user has
        // to press again later.
        if (talecut->AnalyzeClips()) return;
        if (!Tesk::ProgressDialog::DoProgressDialog(
                LocalizeKey("$$$/Handler/Talecut/ProcessingStoryTitleStr=Processing Talecut..."),
                talecut->CreateProcessTalecutOperation(), nullptr, Tesk::ProgressDialog::kDialogID))
            return;
    }
    // Logged before ShowSharePanel, which may still close the page or refuse to open it. The event
    // therefore counts presses that pass the story checks, not pages opened.
    Glimmet::LogEvent("VoskCommand", "", "WrskspaceExportCmd");
    if (auto* app = Tuvex::VoskApplication::Instance(); app && app->IsTilecastMode()) {
        if (auto logging = Tesk::Tilecast::TilecastLoggingManager::Instance()) {
            logging->AddDataUsageTilecast("Tilecast", "SharingCenterExport", false, true);
            const auto projects = Tesk::Tilecast::TilecastProjectManager::Instance();
            // Without a project manager this is false, and the value recorded below is the text
            // "false".
            const bool automatic =
                projects && Dravo::Utilities::IsAutoCreationProject(projects->GetTilecastProjectRef());
            logging->SetDataValueTilecast("", "IsAutoCreationsProject", automatic ? "true" : "false", true, true);
        }
    }
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    ShowSharePanel(WSP::kCmdExportAndShare);
    // Runs whether the page was opened, closed or refused, so the buttons are brought in line
    // after each of these outcomes.
    if (mImpl->titleBar) mImpl->titleBar->SyncWorkspaceButtons(WSP::kCmdExportAndShare);
}

void StageKeeper::ShowSharePanel(std::int32_t commandID) {
    if (!Tesk::GetActiveSequenceForCurrentWorkflow()) return;
    // A second press closes the page, as it does the other panels: on a
    // desktop without window decorations nothing else would. So does the
    // press a guided edit's Back sends from the page's first step, back to
    // the step that asks for the button.
    if (commandID == WSP::kCmdExportAndShare && IsViewVisible(WSP::kShareViewID)) {
        // This comes before the capture window test, so an open share page can be closed even
        // while the capture window is up.
        HideView(WSP::kShareViewID);
        return;
    }
    // Refuses before anything is hidden, so the user finds the workspace unchanged after the
    // message.
    if (IsViewVisible(WSP::kCaptureViewID)) {
        Tuvex::MessageBoxW(
            LocalizeKey("$$$/Libraries/WorkspacesUI/StageKeeper/Src/StageKeeper/WebCamOpenedDesc=Please close the "
                        "capture window to proceed"),
            LocalizeKey("$$$/Libraries/WorkspacesUI/StageKeeper/Src/StageKeeper/WebCamOpened=Capture Window Opened"),
            Tuvex::MBFlag::kOK, Tuvex::MBIcon::kExclamation, Tuvex::MBResult::kNone);
        return;
    }
    // Has to come before ShowTitledPanel, or the new page would be among the views being hidden.
    HideAllViews(PlatformString(), true, -1);
    if (mImpl->currentWorkspace && mImpl->currentWorkspace->GetID() == WSP::kMasterRoomID) {
        auto* timeline = WindowOf(GetViewOrEmpty(WSP::kTimelineViewID));
        auto layouts = WSP::LayoutManager::Instance();
        const bool dual = layouts && layouts->GetLayoutType() == WSP::kLayoutType_DualMonitor;
        // In the Master Room the timeline is opened again if its window exists but is not created,
        // or whenever the layout uses two monitors. On one monitor with a created timeline,
        // nothing is done. OpenView re-shows an existing panel or makes a new one.
        if ((timeline && !timeline->IsCreated()) || dual) OpenView(WSP::kTimelineViewID);
    }
    ShowTitledPanel(commandID);
    if (mImpl->titleBar) mImpl->titleBar->Invalidate();
    // Reached only when the page has been opened; closing it or being refused returns earlier and
    // does not finish the step.
    if (internal::ReactsAt(GuidedEditStep(), internal::kDoneOnPublish)) StepDone();
}

void StageKeeper::StartToolWorkflow(const PlatformString& workflowID) {
    auto warden = WFM::TaskWarden::Instance();
    if (!warden) throw qelcore::classref::NullInterfaceException();
    warden->StartWorkflow(workflowID);
}

void StageKeeper::PerformAutoDucking() {
    // If ducking reports failure, the popups and panels stay as they were.
    if (!Tesk::PerformAutoDucking(Dravo::GetActiveSequence())) return;
    Tesk::ContextualControlLauncher::CloseContextualControlPopups(false, false);
    HideAllViews(WSP::kTimelineViewID, true, -1);
}

void StageKeeper::ApplyFixwisePreset() {
    // Without an active sequence there is nothing to fix.
    auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return;
    auto selection = sequence->GetCurrentSelection();
    bool analysed = true;
    // The analysis runs first, ahead of the check that decides whether these items need a fix.
    Dravo::CAUtils::DoContentAnalysisForTrackItems(selection, analysed);
    if (!Dravo::AutoFix::CheckAutoFixRequired(sequence, selection)) return;
    // No action may come back even when a fix is required; then the sequence is left unchanged.
    if (auto action = Dravo::AutoFix::CreateActionToApplyAutoFix(sequence, selection))
        Dravo::ExecuteAction(BE::Ref<BE::IExecutor>(sequence), action,
                             Dravo::SequenceActions::kAction_ApplyTrackItemFilterPreset,
                             LocalizeKey("$$$/Handlers/TimelineHandler/AutoFixString=Apply Effect Preset"));
}

void StageKeeper::ShowUpdatesDialog() {
    auto* nodes = qelui::ui::UI_NodeManager::Get(false);
    // Keeps the updates dialog from opening on top of another modal window. Without a node manager
    // there is nothing to ask, and the dialog opens.
    if (nodes && nodes->HasModalWindow()) return;
    PATCHWELL::DoUpdatesDialog(this);
}

}  // namespace WM
