#include "Coachline/GEActionCam.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/IsPlainVideoClip.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace CamStep = GE::Steps::ActionCam;
namespace CamChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kActionCamUsage = GE::UsageActions::kActionCam;

const ClipSelection::Rules kActionCamClipRules{
    .acceptEffectsMasked = false, .plainVideoOnly = true, .oneVideoItem = false};

struct CamStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
};

// The adjustments' steps speak as the adjustment-layer edit does.
constexpr const char* kCamAdjustHeading =
    "$$$/Coachline/AdjustmentLayer/HandleHighlightAdjustmentButtonStep/DescHeadingStr=Adjust color";
constexpr const char* kCamBestScenesHeading =
    "$$$/Coachline/ActionCam/HandleHighlightToolsButtonStep/DescHeadingStr=Find the best scenes in the clip";
constexpr const char* kCamLensHeading =
    "$$$/Coachline/ActionCam/HandleHighlightEffectsButtonStep/DescHeadingStr=Remove lens distortion";

constexpr CamStepText kCamStepTexts[] = {
    {CamStep::kSelectClip, "$$$/Coachline/ActionCam/HandleSelectClipStep/DescHeadingStr=Select a clip",
     "$$$/Coachline/ActionCam/HandleSelectClipStep/DescStr=Select the video clip on the Timeline that you would "
     "like to fix.",
     "SelectClip.png"},
    {CamStep::kHighlightToolsButton, kCamBestScenesHeading,
     "$$$/Coachline/ActionCam/HandleHighlightToolsButtonStep/DescStr=Open the Tools panel to the right.",
     "ClickTools.png"},
    {CamStep::kHighlightFMButton,
     "$$$/Coachline/ActionCam/HandleHighlightFMButtonStep/DescHeadingStr=Find the best scenes in the clip",
     "$$$/Coachline/ActionCam/HandleHighlightFMButtonStep/DescStr=Select 'Trimwise' tool.", "LaunchZodazEvors.png"},
    {CamStep::kMarkZodazEvors,
     "$$$/Coachline/ActionCam/HandleMarkZodazEvorsButtonStep/DescHeadingStr=Modify selected scenes",
     "$$$/Coachline/ActionCam/HandleMarkZodazEvorsButtonStep/DescStr=Trimwise analyses the clip and selects its "
     "best scenes for the video style you chose. Fine-tune the selection with the slider or the Mark Manually "
     "button. The analysis may take some time.",
     "E_MarkZodazEvors.png"},
    {CamStep::kPreviewZodazEvors,
     "$$$/Coachline/ActionCam/HandlePreviewZodazEvorsButtonStep/DescHeadingStr=Preview the best scenes",
     "$$$/Coachline/ActionCam/HandlePreviewZodazEvorsButtonStep/DescStr=Click on 'Preview' to see the result.",
     "E_ActionCamPreview.png"},
    {CamStep::kHighlightDoneButton,
     "$$$/Coachline/ActionCam/HandleHighlightDoneButtonStep/DescHeadingStr=Export clips to the Timeline",
     "$$$/Coachline/ActionCam/HandleHighlightDoneButtonStep/DescStr=Click on 'Export Merged' to move the selected "
     "scenes on timeline.",
     "E_ActionCamCutpickDone.png"},
    {CamStep::kHighlightEffectsButton, kCamLensHeading,
     "$$$/Coachline/ActionCam/HandleHighlightEffectsButtonStep/DescStr=To fix the lens distortion in the clip, "
     "click on Effects (FX) to the right.",
     "Effects_Panel.png"},
    {CamStep::kOpenEffectsPanel,
     "$$$/Coachline/ActionCam/HandleOpenEffectsPanelStep/DescHeadingStr=Remove lens distortion",
     "$$$/Coachline/ActionCam/HandleOpenEffectsPanelStep/DescStr=Drag and drop the Lens Distortion effect onto the "
     "clip.",
     "ApplyLensDistort.png"},
    {CamStep::kHighlightLensDistortion,
     "$$$/Coachline/ActionCam/HandleHighLightLensDistortionStep/DescHeadingStr=Remove lens distortion",
     "$$$/Coachline/ActionCam/HandleHighLightLensDistortionStep/DescStr=Move the curvature slider to the left "
     "(negative) to remove the fish eye effect that is common in action cam footage.",
     "HighlightLensDistort.png"},
    {CamStep::kHighlightAdjustmentButton, kCamAdjustHeading,
     "$$$/Coachline/AdjustmentLayer/HandleHighlightAdjustmentButtonStep/DescStr=Click adjustments to the right.",
     "E_AdjustEffect.png"},
    {CamStep::kHighlightColor, kCamAdjustHeading,
     "$$$/Coachline/AdjustmentLayer/HandleHighlightColorStep/DescStr=Click on 'Color'.", "E_AdjustColor.png"},
    {CamStep::kOpenAdjustmentPanel, kCamAdjustHeading,
     "$$$/Coachline/AdjustmentLayer/HandleOpenAdjustmentPanelStep/DescStr=Choose the Hue, Lightness and Saturation "
     "values that suit the clip from the presets.",
     "E_TweakTempTint.png"},
    {CamStep::kDone, "$$$/Coachline/ActionCam/HandleDoneStep/DescHeadingStr=You're Done!",
     "$$$/Coachline/ActionCam/HandleDoneStep/DescStr=Click Play to view your movie.\n\nNote: Try 'Shake Reduction' "
     "to reduce shakiness of your video.",
     "E_Done.png"},
};

const CamStepText* CamTextOf(std::uint32_t step) {
    for (const auto& entry : kCamStepTexts)
        if (entry.step == step) return &entry;
    return nullptr;
}

void TellMomentTrimming(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kMTViewID, step);
}

void LeaveMomentTrimming(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kMTViewID, step, move);
}

}  // namespace

GEActionCam::~GEActionCam() { LeaveAllStations(); }

void GEActionCam::Start() {
    Coachline::Start();
    mCheckingOnEntry = false;
    BeginSteps(EditSteps::ChooseFirstStep(kActionCamUsage, CamStep::kIntroduction, CamStep::kWelcome), CamStep::kDone,
               CamChildStep::kHighlightAddMediaButton, CamChildStep::kDone);
}

void GEActionCam::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

void GEActionCam::ShowCurrentStep() {
    switch (currentStep) {
        case CamStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/ActionCam/WelcomeStep/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/ActionCam/WelcomeStep/DescStr=This Guided Edit works best in \'Classic\' "
                "view.\n\nClick \'Next\' to switch to Classic view and get started.",
                "E_Welcome.png");
            break;
        case CamStep::kIntroduction: ShowIntroduction(); break;
        case CamStep::kSelectClip: ShowSelectClip(); break;
        case CamStep::kHighlightToolsButton:
        case CamStep::kHighlightFMButton:
            if (EditSteps::HasCurrentWorkspace()) {
                EditSteps::TellTimelineInExpert(currentStep);
                EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            }
            ShowStepTexts(currentStep);
            break;
        case CamStep::kMarkZodazEvors:
        case CamStep::kPreviewZodazEvors:
        case CamStep::kHighlightDoneButton:
            TellMomentTrimming(currentStep);
            ShowStepTexts(currentStep);
            break;
        case CamStep::kHighlightEffectsButton:
            EditSteps::TellClipViews(currentStep);
            ShowStepTexts(currentStep);
            EditSteps::SlideInfoWindowToStart();
            break;
        case CamStep::kOpenEffectsPanel:
            EditSteps::TellClipViews(currentStep);
            ShowStepTexts(currentStep);
            break;
        case CamStep::kHighlightLensDistortion:
            EditSteps::TellClipViews(currentStep);
            EditSteps::ClearError();
            ShowStepTexts(currentStep);
            break;
        case CamStep::kHighlightColor:
            // Past the clip step: selection changes no longer concern the edit.
            ClipSelection::LeaveSelectionStation(Dravo::GetActiveSequence(), *this);
            [[fallthrough]];
        case CamStep::kHighlightAdjustmentButton:
        case CamStep::kOpenAdjustmentPanel:
            EditSteps::TellView(WSP::kClipOptionsViewID, currentStep);
            if (EditSteps::HasCurrentWorkspace()) EditSteps::TellTimelineInExpert(currentStep);
            ShowStepTexts(currentStep);
            break;
        case CamStep::kDone:
            if (EditSteps::HasCurrentWorkspace()) EditSteps::TellTimelineInExpert(currentStep);
            ShowStepTexts(currentStep);
            break;
        default: break;
    }
}

void GEActionCam::ShowStepTexts(std::uint32_t step) {
    const auto* text = CamTextOf(step);
    const auto info = EditSteps::Info();
    if (!text || !info) return;
    const bool nextOn = step != CamStep::kSelectClip && step != CamStep::kOpenEffectsPanel;
    const bool backOn = step != CamStep::kMarkZodazEvors && step != CamStep::kHighlightEffectsButton;
    info->SetDescriptionText(EditSteps::Text(text->heading), EditSteps::Text(text->description));
    info->SetCurrrentStepNumber(static_cast<std::int32_t>(step));
    info->SetBitmap(EditSteps::Picture(text->picture));
    // Marking the scenes keeps the Next state choosing the tool left.
    if (step != CamStep::kMarkZodazEvors) info->SetNextButtonState(nextOn, false);
    info->SetBackButtonState(backOn);
}

void GEActionCam::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    const char* description = nullptr;
    if (EditSteps::IsExpertCurrent())
        description =
            "$$$/Coachline/ActionCam/HandleIntroductionStep/DescStr=Find the best scenes, adjust color and "
            "remove lens distortion from an action cam clip.\n\nClick \'Next\' to get started.";
    else if (EditSteps::HasCurrentWorkspace())
        description =
            "$$$/Coachline/ActionCam/HandleIntroductionStep/DescStr1=Find the best scenes, adjust color "
            "and remove lens distortion from an action cam clip.\n\nThis guided edit works only in the "
            "Expert mode: click \'Next\' to switch to it and get started.";
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/ActionCam/HandleIntroductionStep/DescHeadingStr=Fix an action cam "
                                    "clip"),
         .description = description ? EditSteps::Text(description) : EditSteps::PlatformString(),
         .step = CamStep::kIntroduction,
         .picture = "E_ActionCamIntro.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEActionCam::ShowSelectClip() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(CamStep::kSelectClip);
    ShowStepTexts(CamStep::kSelectClip);
    mCheckingOnEntry = true;
    DecideSelection(sequence);
    mCheckingOnEntry = false;
}

void GEActionCam::DecideSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (currentStep != CamStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kActionCamClipRules);
    if (decision.verdict == ClipSelection::Verdict::kAccepted && !mCheckingOnEntry) EditSteps::PostStepDone();
}

void GEActionCam::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) DecideSelection(*sequence);
}

void GEActionCam::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case CamStep::kWelcome: EditSteps::NextAtSwitchViewStep(CamStep::kWelcome); break;
        case CamStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case CamStep::kSelectClip: EditSteps::PostStepDone(); break;
        case CamStep::kMarkZodazEvors:
        case CamStep::kPreviewZodazEvors:
            LeaveMomentTrimming(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case CamStep::kHighlightDoneButton:
            // Export Merged moves the edit on.
            LeaveMomentTrimming(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case CamStep::kHighlightEffectsButton:
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::TellTimelineInExpert(currentStep);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case CamStep::kOpenEffectsPanel: EditSteps::NextWhenValidAtClipOptions(currentStep); break;
        case CamStep::kHighlightLensDistortion:
            if (auto info = EditSteps::Info(); info && info->IsValidNextMove()) {
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
                EditSteps::PostStepDone();
            }
            break;
        case CamStep::kHighlightToolsButton:
        case CamStep::kHighlightFMButton:
        case CamStep::kHighlightAdjustmentButton:
        case CamStep::kHighlightColor:
            // The clip options move the edit on once the user has done the step.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case CamStep::kOpenAdjustmentPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::CloseClipOptionsPopups();
            break;
        case CamStep::kDone:
            if (EditSteps::HasCurrentWorkspace())
                EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GEActionCam::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case CamStep::kPreviewZodazEvors: LeaveMomentTrimming(currentStep, GE::kGEWorkflowMoveBack); break;
        case CamStep::kOpenEffectsPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            if (auto info = EditSteps::Info()) info->SetBackButtonState(false);
            break;
        case CamStep::kHighlightToolsButton:
        case CamStep::kHighlightFMButton:
        case CamStep::kHighlightLensDistortion:
        case CamStep::kHighlightAdjustmentButton:
        case CamStep::kOpenAdjustmentPanel:
        case CamStep::kDone: EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack); break;
        default: break;
    }
}

void GEActionCam::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow() || currentStep != CamStep::kOpenEffectsPanel) return;
    // Broadcast: the manager runs Next at once, before the report returns.
    if (value != 0)
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
    else
        EditSteps::TellView(WSP::kClipOptionsViewID, CamStep::kOpenEffectsPanel);
}

bool GEActionCam::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    std::vector<BE::Ref<BE::ITrackItem>> items;
    if (EditSteps::IsExpertCurrent()) {
        auto video = EditSteps::VideoItemsOfFreshSelection();
        if (!video) return true;
        items = std::move(*video);
        if (items.empty()) return false;
    } else {
        if (!Dravo::GetActiveSequence()) {
            qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
            return true;
        }
        // The track lists its gaps and the empty stretch after its end too:
        // two items means two clips.
        for (const auto& item : EditSteps::FirstVideoTrackItems())
            if (item && item->GetType() == BE::kTrackItemType_Clip) items.push_back(item);
        if (items.size() < 2) return false;
    }
    for (const auto& item : items)
        if (item && item->GetType() == BE::kTrackItemType_Clip && IsPlainVideoClip(item)) return true;
    return false;
}

}  // namespace GEW
