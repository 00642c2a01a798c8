#include "Coachline/GEVideoTitle.h"

#include <algorithm>

#include "BE/ISequence.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "ClipSelectionDecider.h"
#include "Coachline/BlackVideo.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "VideoTitleTexts.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace TitleStep = GE::Steps::VideoTitle;
namespace TitleChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kVideoTitleUsage = GE::UsageActions::kVideoTitle;
// The Track Matte Key settings report 'Matte' as one pair of states and
// 'Reverse' as the other; the negative state withdraws the setting.
constexpr std::int32_t kVideoTitleMatteFirst = 1;
constexpr std::int32_t kVideoTitleMatteSecond = 2;
// The step the clip options are told when the black video is not selected.
constexpr std::uint32_t kVideoTitleNotBlackVideoState = 2;
// Two clips on 'Video 1': enough to work with; fewer bring media in first.
constexpr std::size_t kVideoTitleItemsOnVideo1 = 2;

constexpr const char* kVideoTitleEffectsHeading =
    "$$$/Coachline/VideoTitle/Step13/DescHeadingStr=Change Effect Properties";

void VideoTitleShow(std::uint32_t step, bool next) {
    for (const auto& text : VideoTitleTexts::kSteps)
        if (text.step == step) {
            EditSteps::ShowStep({.heading = EditSteps::Text(text.heading),
                                 .description = EditSteps::Text(text.description),
                                 .step = step,
                                 .picture = text.picture,
                                 .next = next,
                                 .back = true});
            return;
        }
}

void VideoTitleShow(std::uint32_t step) {
    for (const auto& text : VideoTitleTexts::kSteps)
        if (text.step == step) VideoTitleShow(step, text.next);
}

void VideoTitleTellClipOptions(std::uint32_t step) { EditSteps::TellView(WSP::kClipOptionsViewID, step); }

void VideoTitleLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}



}  // namespace

GEVideoTitle::~GEVideoTitle() { LeaveAllStations(); }

void GEVideoTitle::Start() {
    BeginSteps(EditSteps::ChooseFirstStep(kVideoTitleUsage, TitleStep::kIntroduction, TitleStep::kWelcome),
               TitleStep::kDone, TitleChildStep::kHighlightAddMediaButton, TitleChildStep::kDone);
    matteFirstSet = false;
    matteSecondSet = false;
}

void GEVideoTitle::End() {
    LeaveSequenceStation();
    Coachline::End();
}

void GEVideoTitle::ShowCurrentStep() {
    switch (currentStep) {
        case TitleStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                TitleStep::kWelcome, VideoTitleTexts::kWelcomeHeading, VideoTitleTexts::kWelcomeDescription, nullptr);
            break;
        case TitleStep::kIntroduction: ShowIntroduction(); break;
        case TitleStep::kHighlightAssetsButton: ShowAssetsStep(); break;
        case TitleStep::kDragDropEffects: ShowAppliedEffectsStep(); break;
        default:
            if (currentStep > TitleStep::kHighlightAssetsButton && currentStep <= TitleStep::kDone)
                ShowPlainStep(currentStep);
            break;
    }
}

void GEVideoTitle::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    if (EditSteps::IsExpertCurrent()) {
        // Already there: on the way the user goes, without showing anything.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(VideoTitleTexts::kIntroductionHeading),
         .description = EditSteps::Text(VideoTitleTexts::kIntroductionDescription),
         .step = TitleStep::kIntroduction,
         .picture = nullptr,
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEVideoTitle::ShowAssetsStep() {
    EditSteps::HideAllPanels();
    // The title bar lights its Project Assets button and brings the
    // information window and the arrow to it.
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(TitleStep::kHighlightAssetsButton);
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/VideoTitle/Step1/DescHeadingStr=Add a Black Video"),
                         .description = EditSteps::Text("$$$/Coachline/VideoTitle/Step1/DescStr=Click on 'Project "
                                                        "Assets'."),
                         .step = TitleStep::kHighlightAssetsButton,
                         .picture = "black_video.png",
                         .next = true,
                         .back = static_cast<bool>(child)});
}

void GEVideoTitle::ShowAppliedEffectsStep() {
    JoinSequenceStation();
    if (!appliedEffectsPassed) {
        // Right after the drop the user is still where the settings are:
        // straight on to them.
        appliedEffectsPassed = true;
        EditSteps::PostStepDone();
        return;
    }
    EditSteps::ShowStep({.heading = EditSteps::Text(kVideoTitleEffectsHeading),
                         .description = EditSteps::Text("$$$/Coachline/VideoTitle/Step13A/DescStr=Click on the Black "
                                                        "Video."),
                         .step = TitleStep::kDragDropEffects,
                         .picture = "applied_effects.png",
                         .next = true,
                         .back = false});
    CheckBlackVideoSelection(Dravo::GetActiveSequence());
    if (auto info = EditSteps::Info()) info->SetBackButtonState(true);
}

void GEVideoTitle::CheckBlackVideoSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (IsInChildWorkflow() || currentStep != TitleStep::kDragDropEffects) return;
    if (!Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    const bool fits = IsBlackVideoSelected(sequence);
    if (auto info = EditSteps::Info()) {
        info->SetNextButtonState(fits, true);
        info->SetDescriptionText(
            EditSteps::Text(kVideoTitleEffectsHeading),
            EditSteps::Text(fits ? "$$$/Coachline/VideoTitle/Step13B/DescStr=Click on 'Applied Effects'."
                                 : "$$$/Coachline/VideoTitle/Step13Error/DescStr=Click on the black video."));
    }
    VideoTitleTellClipOptions(fits ? TitleStep::kDragDropEffects : kVideoTitleNotBlackVideoState);
}

void GEVideoTitle::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckBlackVideoSelection(*sequence);
}

void GEVideoTitle::ShowPlainStep(std::uint32_t step) {
    switch (step) {
        case TitleStep::kPanelOptions:
            EditSteps::OpenPanel(WSP::kProjectViewID);
            EditSteps::TellView(WSP::kProjectViewID, step);
            VideoTitleShow(step);
            break;
        case TitleStep::kDragBlackVideo:
            EditSteps::HideAllPanels();
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::SlideInfoWindowToStart();
            VideoTitleShow(step);
            break;
        case TitleStep::kBlackVideoDuration:
        case TitleStep::kDone:
            EditSteps::TellView(WSP::kTimelineViewID, step);
            VideoTitleShow(step);
            break;
        case TitleStep::kHighlightTitleButton:
            VideoTitleTellClipOptions(step);
            VideoTitleShow(step);
            break;
        case TitleStep::kOpenTitlePanel:
            EditSteps::HidePanel(WSP::kAdjustPropertiesViewID);
            VideoTitleTellClipOptions(step);
            VideoTitleShow(step);
            break;
        case TitleStep::kTitleDuration:
            EditSteps::OpenPanel(WSP::kAdjustPropertiesViewID);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::ClearError();
            VideoTitleShow(step);
            break;
        case TitleStep::kDragDropTitle:
            VideoTitleShow(step);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            VideoTitleTellClipOptions(step);
            EditSteps::TellView(WSP::kMonitorViewID, step);
            break;
        case TitleStep::kApplyTitleTextProperties:
            VideoTitleShow(step);
            VideoTitleTellClipOptions(step);
            // The monitor keeps the text editing of the step before.
            EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
            break;
        case TitleStep::kHighlightEffectsButton:
            EditSteps::CloseClipOptionsPopups();
            VideoTitleTellClipOptions(step);
            EditSteps::ClearError();
            VideoTitleShow(step);
            break;
        case TitleStep::kOpenEffectsPanel:
            if (EditSteps::HasCurrentWorkspace()) VideoTitleTellClipOptions(step);
            VideoTitleShow(step);
            break;
        case TitleStep::kTweakTrackMatte:
            VideoTitleTellClipOptions(step);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            VideoTitleShow(step, matteFirstSet && matteSecondSet);
            break;
        default: break;
    }
}

void GEVideoTitle::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case TitleStep::kWelcome: EditSteps::NextAtSwitchViewStep(currentStep); break;
        case TitleStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case TitleStep::kHighlightAssetsButton:
            // The title bar issues the Project Assets command; the workspace
            // manager moves the edit on.
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case TitleStep::kPanelOptions:
        case TitleStep::kDragBlackVideo:
        case TitleStep::kBlackVideoDuration:
        case TitleStep::kTitleDuration:
        case TitleStep::kApplyTitleTextProperties:
        case TitleStep::kTweakTrackMatte: EditSteps::PostStepDone(); break;
        case TitleStep::kHighlightTitleButton:
        case TitleStep::kHighlightEffectsButton:
        case TitleStep::kDragDropEffects: VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext); break;
        case TitleStep::kOpenTitlePanel:
        case TitleStep::kOpenEffectsPanel: EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, currentStep); break;
        case TitleStep::kDragDropTitle:
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::LeaveView(WSP::kTimelineViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
            VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TitleStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEVideoTitle::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case TitleStep::kHighlightAssetsButton: EditSteps::SlideInfoWindowToStart(); break;
        case TitleStep::kOpenTitlePanel:
        case TitleStep::kTitleDuration:
        case TitleStep::kOpenEffectsPanel:
        case TitleStep::kDragDropEffects: VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack); break;
        case TitleStep::kApplyTitleTextProperties:
        case TitleStep::kTweakTrackMatte:
            if (EditSteps::HasCurrentWorkspace()) VideoTitleLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEVideoTitle::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    if (currentStep != TitleStep::kOpenTitlePanel && currentStep != TitleStep::kOpenEffectsPanel) return;
    if (value != 0) {
        appliedEffectsPassed = false;
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
        return;
    }
    // A failed drop: back to the step that opens the panel, whose Next opens
    // it again.
    EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
    EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
}

void GEVideoTitle::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == TitleStep::kHighlightAssetsButton) {
        if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(currentStep);
    } else if (currentStep == TitleStep::kDragDropEffects) {
        EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
    }
}

void GEVideoTitle::OnUpdateInfoPanel(std::uint32_t state) {
    if (currentStep != TitleStep::kTweakTrackMatte) return;
    // The settings report signed states in an unsigned value.
    switch (static_cast<std::int32_t>(state)) {
        case kVideoTitleMatteFirst: matteFirstSet = true; break;
        case -kVideoTitleMatteFirst: matteFirstSet = false; break;
        case kVideoTitleMatteSecond: matteSecondSet = true; break;
        case -kVideoTitleMatteSecond: matteSecondSet = false; break;
        default: break;
    }
    if (auto info = EditSteps::Info()) info->SetNextButtonState(matteFirstSet && matteSecondSet, false);
}

bool GEVideoTitle::HasRequiredMedia() {
    if (currentStep != TitleStep::kIntroduction || !EditSteps::HasCurrentWorkspace()) return true;
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return true;
    }
    // Without a first video track there is nothing to count against.
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (!group || group->GetTrackCount() < 1) return true;
    // The listing holds the gaps too; only clips are material to work with.
    const auto items = EditSteps::FirstVideoTrackItems();
    const auto clips = std::count_if(items.begin(), items.end(), [](const BE::Ref<BE::ITrackItem>& item) {
        return item && item->GetType() == BE::kTrackItemType_Clip;
    });
    return static_cast<std::size_t>(clips) >= kVideoTitleItemsOnVideo1;
}

void GEVideoTitle::JoinSequenceStation() {
    if (joinedSequence) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (sequence && ClipSelection::JoinSelectionStation(sequence, *this)) joinedSequence = sequence;
}

void GEVideoTitle::LeaveSequenceStation() {
    if (!joinedSequence) return;
    ClipSelection::LeaveSelectionStation(joinedSequence, *this);
    joinedSequence = {};
}

}  // namespace GEW
