#include "Coachline/GETimelapse.h"

#include <memory>
#include <vector>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/SharedValues.h"
#include "Coachline/TimelapseBatch.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceActions.h"
#include "EditSteps.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace LapseStep = GE::Steps::Timelapse;
using qelcore::utility::PlatformString;

constexpr std::int32_t kTimelapseUsage = GE::UsageActions::kTimelapse;
// The title steps Next at the title button jumps over.
constexpr std::uint32_t kTimelapseTitleSteps = 4;

// The sequence's player, made on first request.
std::shared_ptr<Tesk::Player> TimelapsePlayer(const BE::Ref<BE::ISequence>& sequence) {
    std::shared_ptr<Tesk::Player> player;
    if (sequence) Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player);
    return player;
}

// Every item of the sequence, of any media type.
std::vector<BE::Ref<BE::ITrackItem>> TimelapseAllItems(const BE::Ref<BE::ISequence>& sequence) {
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    Dravo::SequenceActions::SelectAllItems(sequence, selection, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max, 1,
                                           true, true);
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    return items ? items->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{};
}

// The playhead to the end of the sequence's last item (zero when it is empty).
void TimelapsePlayheadToEnd(const BE::Ref<BE::ISequence>& sequence) {
    const auto player = TimelapsePlayer(sequence);
    if (!player) return;
    qelmediatypes::TickTime end = player->GetCurrentPosition();
    player->SetPosition(qelmediatypes::kTime_Zero);
    const auto items = TimelapseAllItems(sequence);
    if (items.empty()) return;
    for (const auto& item : items)
        if (item && !(item->GetEnd() < end)) end = item->GetEnd();
    player->SetPosition(end);
}

bool TimelapseWorkspaceCurrent() { return EditSteps::HasCurrentWorkspace(); }

void TimelapseTellLauncher(std::uint32_t step) {
    Tesk::ContextualControlLauncher::SetCoachMarksState(static_cast<std::int32_t>(step));
}

void TimelapseLeaveLauncher(std::uint32_t step, GE::GEWorkflowMove move) {
    Tesk::ContextualControlLauncher::ProcessCoachMarksState(static_cast<std::int32_t>(step),
                                                            static_cast<std::int32_t>(move));
}

}  // namespace

GETimelapse::~GETimelapse() { StopListeningToSelection(); }

void GETimelapse::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kTimelapseUsage, LapseStep::kPreIntro, LapseStep::kWelcome), LapseStep::kDone,
               GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton, GE::Steps::AddSortedMedia::kDone);
    // Only what is added from now on makes the time-lapse.
    const auto items = Dravo::GetActiveSequence() ? EditSteps::VideoItemsOfFreshSelection() : std::nullopt;
    firstNewItemIndex = items ? static_cast<std::int32_t>(items->size()) : 0;
    isVideoBatch = false;
    titleSkipped = false;
    sMixedMediaImported = false;
    sSingleImageImported = false;
    sFolderItemCount = -1;
}

void GETimelapse::End() {
    StopListeningToSelection();
    GuidedEdit::End();
}

void GETimelapse::ListenToSelection() {
    const BE::Ref<BE::INotification> notification{Dravo::GetActiveSequence()};
    if (!notification) return;
    const auto station = notification->GetStationID();
    // One registration at most, on the sequence shown now.
    if (listeningToSelection && station == selectionStation) return;
    StopListeningToSelection();
    selectionStation = station;
    qelcore::messaging::AddListener(selectionStation, this);
    listeningToSelection = true;
}

void GETimelapse::StopListeningToSelection() {
    if (!listeningToSelection) return;
    qelcore::messaging::RemoveListener(selectionStation, this);
    listeningToSelection = false;
}

void GETimelapse::PlayheadToFirstNewItem() const {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return;
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    // Clips removed behind the first new one leave the playhead where it is.
    if (!items || firstNewItemIndex < 0 || static_cast<std::size_t>(firstNewItemIndex) >= items->size()) return;
    const auto& item = (*items)[static_cast<std::size_t>(firstNewItemIndex)];
    if (!item) return;
    if (const auto player = TimelapsePlayer(sequence)) player->SetPosition(item->GetStart());
}

bool GETimelapse::HasRequiredMedia() {
    const auto sequence = Dravo::GetActiveSequence();
    // Without a sequence there is nothing to judge; the media step says so.
    if (!sequence) return true;
    TimelapsePlayheadToEnd(sequence);
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return true;
    const TimelapseBatch batch = JudgeTimelapseBatch(*items, firstNewItemIndex);
    firstNewItemIndex += batch.skipped;
    switch (batch.verdict) {
        case TimelapseBatch::Verdict::kNothingNew: return false;
        case TimelapseBatch::Verdict::kSingleImage:
            sSingleImageImported = true;
            sMixedMediaImported = false;
            return false;
        case TimelapseBatch::Verdict::kMixed:
            // The batch judged was no single photo, whatever an earlier one was.
            sMixedMediaImported = true;
            sSingleImageImported = false;
            return false;
        case TimelapseBatch::Verdict::kAccepted:
            sMixedMediaImported = false;
            sSingleImageImported = false;
            // Each accepted batch says its own kind: a replaced batch may differ.
            isVideoBatch = batch.video;
            return true;
    }
    return false;
}

void GETimelapse::ShowTimelapseStep(std::uint32_t step, const char* heading, const char* description,
                                    const char* picture, bool next, bool back, bool forceNext) {
    EditSteps::ShowStep({.heading = EditSteps::Text(heading),
                         .description = EditSteps::Text(description),
                         .step = step,
                         .picture = picture,
                         .next = next,
                         .back = back,
                         .forceNext = forceNext});
}

void GETimelapse::ShowCurrentStep() {
    const bool video = isVideoBatch;
    switch (currentStep) {
        case LapseStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                LapseStep::kWelcome, "$$$/Coachline/Timelapse/Step0/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/Timelapse/Step0/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick 'Next"
                "' to switch to Classic view and get started.");
            break;
        case LapseStep::kPreIntro: ShowIntro(); break;
        case LapseStep::kRemoveAudio: ShowRemoveAudio(); break;
        case LapseStep::kOpenTimeStretch:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            if (video)
                ShowTimelapseStep(currentStep,
                                  "$$$/Coachline/Timelapse/Step3/Video/DescHeadingStr=Adjust the Duration of the Clip",
                                  "$$$/Coachline/Timelapse/Step3/Video/DescStr=Right-click or control-click the clip in "
                                  "the Timeline and select Clip > Time Stretch.",
                                  "E_TimelapseRightClick.png", true, false);
            else
                ShowTimelapseStep(
                    currentStep, "$$$/Coachline/Timelapse/Step3/Images/DescHeadingStr=Adjust the Duration of the Photos",
                    "$$$/Coachline/Timelapse/Step3/Images/DescStr=Right-click or control-click the photos in the "
                    "Timeline and select Clip > Time Stretch.",
                    "E_TimelapseRightClick.png", true, false);
            break;
        case LapseStep::kChangeDuration:
            if (video)
                ShowTimelapseStep(currentStep,
                                  "$$$/Coachline/Timelapse/Step4/Video/DescHeadingStr=Adjust the speed of the Clips",
                                  "$$$/Coachline/Timelapse/Step4/Video/DescStr=Set speed between "
                                  "2000% and 3000%.",
                                  "E_TimelapseChangeSpeed.png", false, false);
            else
                ShowTimelapseStep(currentStep,
                                  "$$$/Coachline/Timelapse/Step4/Images/DescHeadingStr=Change duration of images",
                                  "$$$/Coachline/Timelapse/Step4/Images/DescStr=Set duration between 00:00:00:05 and "
                                  "00:00:00:06.",
                                  "E_TimelapseChangeSpeed.png", false, false);
            break;
        case LapseStep::kCheckPreview:
            if (TimelapseWorkspaceCurrent()) EditSteps::TellView(WSP::kFilterViewID, currentStep);
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            PlayheadToFirstNewItem();
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step5/DescHeadingStr=Preview the Video",
                              "$$$/Coachline/Timelapse/Step5/DescStr=Click Play to preview.\n\nTo change the duration, "
                              "click the Back arrow.",
                              "E_GettingStartedPlay.png", true, true);
            break;
        case LapseStep::kHighlightTitleButton:
            StopListeningToSelection();
            PlayheadToFirstNewItem();
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step6/DescHeadingStr=Add Title",
                              "$$$/Coachline/Timelapse/Step6/DescStr=Click the Titles & Text icon in the panel on the "
                              "right.",
                              "Title&Text.png", true, false);
            break;
        case LapseStep::kOpenTitlePanel:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step7/DescHeadingStr=Add Title",
                              "$$$/Coachline/Timelapse/Step7/DescStr=Drag and drop Default Text onto the 'Video 2' "
                              "track in the Timeline.",
                              "E_TitleIcons.png", false, true, true);
            titleSkipped = false;
            break;
        case LapseStep::kChangeTitleDuration:
            EditSteps::OpenPanel(WSP::kAdjustPropertiesViewID);
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step10/DescHeadingStr=Adjust Title Duration",
                              "$$$/Coachline/Timelapse/Step10/DescStr=To adjust the duration of the title, drag the "
                              "right corner of the title in the Timeline.",
                              "title_clip_duration.png", true, false);
            break;
        case LapseStep::kDragTitle:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            EditSteps::TellView(WSP::kMonitorViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step8/DescHeadingStr= Change Title Text",
                              "$$$/Coachline/Timelapse/Step8/DescStr=To add a custom title, select Default Text and "
                              "type in your title.",
                              "E_TimelapseChangeText.png", true, true);
            break;
        case LapseStep::kChangeTextProperties:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            EditSteps::TellView(WSP::kMonitorViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step9/DescHeadingStr=Change Title Properties",
                              "$$$/Coachline/Timelapse/Step9/DescStr=Change the font, color, animation, and style of "
                              "your title in the Adjustments panel.",
                              "font-pro.png", true, true);
            break;
        case LapseStep::kHighlightMusicButton:
            PlayheadToFirstNewItem();
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step11/DescHeadingStr=Add Music",
                              "$$$/Coachline/Timelapse/Step11/DescStr=Click the Audio icon in the panel on the right.",
                              "E_TimelapseMusic.png", true, true);
            if (auto info = EditSteps::Info()) info->SetErrorState(false, PlatformString());
            break;
        case LapseStep::kOpenMusicPanel:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step12/DescHeadingStr=Add Music",
                              "$$$/Coachline/Timelapse/Step12/DescStr=Drag and drop your music onto the 'Audio 1' "
                              "track in the Timeline at the Playhead location.",
                              "E_TimelapseMusic.png", false, true);
            break;
        case LapseStep::kChangeMusicDuration: ShowFitMusic(); break;
        case LapseStep::kDone:
            StopListeningToSelection();
            PlayheadToFirstNewItem();
            ShowTimelapseStep(currentStep, "$$$/Coachline/Timelapse/Step15/DescHeadingStr=You're Done!",
                              "$$$/Coachline/Timelapse/Step15/DescStr=Click Play to see the results.", "E_Done.png",
                              true, false);
            break;
        default: break;
    }
}

void GETimelapse::ShowIntro() {
    auto info = EditSteps::Info();
    if (!info) return;
    info->SetHyperLink(EditSteps::Text("$$$/Coachline/Timelapse/Step1/HyperlinkStr=Learn more"),
                       PlatformString(Dravo::kHelpVantrelleMirovel20_TimelapseGELearnMorePageID));
    const PlatformString description =
        TimelapseWorkspaceCurrent()
            ? EditSteps::Text("$$$/Coachline/Timelapse/Step1/DescStr=Create a time-lapse video from your photos or "
                              "videos.\n\nClick the right arrow to get started.\n\nFor best results, use a sequence of "
                              "photos or video clips from the same event.")
            : PlatformString();
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/Timelapse/Step1/DescHeadingStr=Time-lapse Guided Edit"),
                         .description = description,
                         .step = LapseStep::kPreIntro,
                         .picture = "E_TimelapseCreate.png",
                         .next = true,
                         .back = false});
}

void GETimelapse::ShowRemoveAudio() {
    // The step stands on the sequence's media: without one it shows nothing
    // and stays, and the edit can be closed.
    if (!Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddSortedMediaClassID, false);
        return;
    }
    PlayheadToFirstNewItem();
    EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kRemoveAudio);
    ListenToSelection();
    ShowTimelapseStep(LapseStep::kRemoveAudio, "$$$/Coachline/Timelapse/Step2/DescHeadingStr= Remove Audio",
                      "$$$/Coachline/Timelapse/Step2/DescStr1=Right-click or control-click the clip in the Timeline and "
                      "choose Delete Audio.",
                      "E_TimelapseRightClick.png", false, false);
}

void GETimelapse::ShowFitMusic() {
    // The catalogue reported itself as the source: this step has nothing to show.
    if (infoPanelState != 0) {
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kChangeMusicDuration);
    TimelapseTellLauncher(LapseStep::kChangeMusicDuration);
    ShowTimelapseStep(LapseStep::kChangeMusicDuration,
                      "$$$/Coachline/Timelapse/Step13/DescHeadingStr=Match Music Length",
                      "$$$/Coachline/Timelapse/Step13/DescStr=Select Fit Entire Video to match your music to the length "
                      "of your video.",
                      "E_TimelapseFitEntireVideo.png", true, false);
}

void GETimelapse::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case LapseStep::kWelcome:
        case LapseStep::kPreIntro:
            if (EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext))
                EditSteps::PostStepDone();
            break;
        case LapseStep::kRemoveAudio:
        case LapseStep::kChangeDuration:
        case LapseStep::kChangeTitleDuration:
        case LapseStep::kChangeTextProperties: EditSteps::PostStepDone(); break;
        case LapseStep::kOpenTimeStretch:
            EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case LapseStep::kCheckPreview:
            if (TimelapseWorkspaceCurrent())
                EditSteps::LeaveView(WSP::kFilterViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case LapseStep::kHighlightTitleButton:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            titleSkipped = true;
            currentStep += kTimelapseTitleSteps;
            EditSteps::PostStepDone();
            break;
        case LapseStep::kOpenTitlePanel:
        case LapseStep::kOpenMusicPanel: {
            auto info = EditSteps::Info();
            if (!info || !info->IsValidNextMove()) break;
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        }
        case LapseStep::kDragTitle:
            if (!TimelapseWorkspaceCurrent()) break;
            EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case LapseStep::kHighlightMusicButton:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case LapseStep::kChangeMusicDuration:
            if (EditSteps::IsExpertCurrent())
                EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
            TimelapseLeaveLauncher(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case LapseStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GETimelapse::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case LapseStep::kOpenTimeStretch:
            // Photos need no audio removed: back past that step.
            if (!isVideoBatch) currentStep = LapseStep::kRemoveAudio;
            break;
        case LapseStep::kCheckPreview:
            StopListeningToSelection();
            PlayheadToFirstNewItem();
            if (TimelapseWorkspaceCurrent())
                EditSteps::LeaveView(WSP::kFilterViewID, currentStep, GE::kGEWorkflowMoveBack);
            currentStep = LapseStep::kChangeDuration;
            break;
        case LapseStep::kOpenTitlePanel:
        case LapseStep::kChangeTitleDuration:
        case LapseStep::kOpenMusicPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case LapseStep::kChangeTextProperties:
            if (TimelapseWorkspaceCurrent())
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case LapseStep::kHighlightMusicButton:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            if (titleSkipped) currentStep -= kTimelapseTitleSteps;
            break;
        case LapseStep::kChangeMusicDuration: TimelapseLeaveLauncher(currentStep, GE::kGEWorkflowMoveBack); break;
        default: break;
    }
}

void GETimelapse::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    if (currentStep == LapseStep::kOpenTitlePanel) {
        // No title came: back to the title button, and its Next passes the title steps.
        if (value == 0) EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
        return;
    }
    if (currentStep == LapseStep::kOpenMusicPanel && value == 0)
        EditSteps::TellView(WSP::kClipOptionsViewID, LapseStep::kOpenMusicPanel);
}

void GETimelapse::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == LapseStep::kChangeMusicDuration)
        Tesk::ContextualControlLauncher::UpdateCoachMarksHighlight(static_cast<std::int32_t>(currentStep));
}

void GETimelapse::OnUpdateInfoPanel(std::uint32_t state) {
    infoPanelState = state;
    if (currentStep == LapseStep::kChangeMusicDuration) ShowFitMusic();
}

void GETimelapse::ListenToMessage(const qelcore::messaging::Message& message) {
    if (!message.Is<Dravo::SequenceClipSelectionChangedMessage>() || !listeningToSelection || IsInChildWorkflow())
        return;
    if (currentStep == LapseStep::kRemoveAudio || currentStep == LapseStep::kOpenTimeStretch ||
        currentStep == LapseStep::kCheckPreview)
        EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kChangeDuration);
}

}  // namespace GEW
