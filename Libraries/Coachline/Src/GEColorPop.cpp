#include "Coachline/GEColorPop.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace ColorPopStep = GE::Steps::ColorPop;
namespace ColorPopChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kColorPopUsage = GE::UsageActions::kColorPop;

constexpr const char* kColorPopSelectHeading = "$$$/Coachline/ColorPop/Step2/DescHeadingStr=Select a Clip";
constexpr const char* kColorPopSelectDescription =
    "$$$/Coachline/ColorPop/Step2/DescStr=Select a clip in which you want to pop out star color.";
constexpr const char* kColorPopTunerHeading = "$$$/Coachline/ColorPop/Step7/DescHeadingStr=Make your Color Pop.";

const ClipSelection::Rules kColorPopClipRules{
    .acceptEffectsMasked = true, .plainVideoOnly = false, .oneVideoItem = true};

}  // namespace

GEColorPop::~GEColorPop() { LeaveAllStations(); }

void GEColorPop::Start() {
    Coachline::Start();
    mSuppressStepDone = false;
    infoPanelState = 0;
    BeginSteps(EditSteps::ChooseFirstStep(kColorPopUsage, ColorPopStep::kIntroduction, ColorPopStep::kWelcome),
               ColorPopStep::kDone, ColorPopChildStep::kHighlightAddMediaButton, ColorPopChildStep::kDone);
}

void GEColorPop::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

void GEColorPop::ShowCurrentStep() {
    switch (currentStep) {
        case ColorPopStep::kWelcome: ShowWelcome(); break;
        case ColorPopStep::kIntroduction: ShowIntroduction(); break;
        case ColorPopStep::kSelectClip: ShowSelectClip(); break;
        case ColorPopStep::kHighlightEffectsButton:
        case ColorPopStep::kOpenEffectsPanel:
        case ColorPopStep::kHighlightHSLTuner:
        case ColorPopStep::kTweakHSLTuner: ShowEffectStep(currentStep); break;
        case ColorPopStep::kDone: ShowDone(); break;
        default: break;
    }
    mSuppressStepDone = false;
}

void GEColorPop::ShowWelcome() {
    EditSteps::ShowSwitchViewStep(currentStep, "$$$/Coachline/ColorPop/Welcome/DescHeadingStr=Switch to Classic view",
                                  "$$$/Coachline/ColorPop/Welcome/DescStr=This guided edit works best in the Classic "
                                  "view of the timeline. Click Next to switch to it.",
                                  "IntroColorpop.png");
}

void GEColorPop::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    // Already where the edit works: on the way the user goes.
    if (EditSteps::IsExpertCurrent()) {
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/ColorPop/Step0/DescHeadingStr=Switch to Expert mode"),
         .description = EditSteps::Text(
             "$$$/Coachline/ColorPop/Step0/DescStr=This Guided Edit only works in 'Expert' mode.\n\nClick \'Next\' to "
             "switch to 'Expert' mode and get started."),
         .step = ColorPopStep::kIntroduction,
         .picture = "IntroColorpop.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEColorPop::ShowSelectClip() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(ColorPopStep::kSelectClip);
    EditSteps::ShowStep({.heading = EditSteps::Text(kColorPopSelectHeading),
                         .description = EditSteps::Text(kColorPopSelectDescription),
                         .step = ColorPopStep::kSelectClip,
                         .picture = "SelectClip.png",
                         .next = false,
                         .back = true});
    DecideSelection(sequence);
}

void GEColorPop::ShowEffectStep(std::uint32_t step) {
    EditSteps::TellClipViews(step);
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case ColorPopStep::kHighlightEffectsButton:
            content.heading = EditSteps::Text("$$$/Coachline/ColorPop/Step4/DescHeadingStr=Open Effects");
            content.description = EditSteps::Text(
                "$$$/Coachline/ColorPop/Step4/DescStr=Click on 'Effects' in the "
                "Action Bar.");
            content.picture = "Effects_Panel.png";
            content.back = static_cast<bool>(child);
            break;
        case ColorPopStep::kOpenEffectsPanel:
            content.heading = EditSteps::Text("$$$/Coachline/ColorPop/Step5/DescHeadingStr=Apply Crimson Mono Effect");
            content.description = EditSteps::Text(
                "$$$/Coachline/ColorPop/Step5/DescStr=Pick the Crimson Mono effect in the Glitzmoor Looks category "
                "and drag it onto the video clip. It pops out the red colour.");
            content.picture = "ApplyCrimsonMono.png";
            content.next = false;
            break;
        case ColorPopStep::kHighlightHSLTuner:
            EditSteps::ClearError();
            content.heading = EditSteps::Text(kColorPopTunerHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/ColorPop/Step7/DescStr=Click the hue/saturation/lightness tuner section to open it.");
            content.picture = "Effects_Panel.png";
            break;
        default:
            EditSteps::ClearError();
            content.heading = EditSteps::Text(kColorPopTunerHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/ColorPop/Step4/DescStr1=Expand Saturation in the hue/saturation/lightness tuner and "
                "lower the saturation of every colour but the one you want to pop out.");
            content.picture = "HSLTuner.png";
            break;
    }
    EditSteps::ShowStep(content);
}

void GEColorPop::ShowDone() {
    EditSteps::HideArrow();
    EditSteps::TellTimelineInExpert(ColorPopStep::kDone);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/ColorPop/Step7/DescHeadingStr1=You're Done!"),
         .description = EditSteps::Text("$$$/Coachline/ColorPop/Step7/DescStr1=Your stylized Color Pop video is "
                                        "ready. Click the play button to see the results."),
         .step = ColorPopStep::kDone,
         .picture = "E_Done.png",
         .next = true,
         .back = true});
}

void GEColorPop::DecideSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (currentStep != ColorPopStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kColorPopClipRules);
    if (decision.verdict == ClipSelection::Verdict::kRefused) {
        if (auto info = EditSteps::Info())
            info->SetDescriptionText(EditSteps::Text(kColorPopSelectHeading),
                                     EditSteps::Text(kColorPopSelectDescription));
        return;
    }
    if (decision.verdict != ClipSelection::Verdict::kAccepted) return;
    ClipSelection::MovePlayheadInto(decision.clip);
    if (!mSuppressStepDone) EditSteps::PostStepDone();
}

void GEColorPop::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) DecideSelection(*sequence);
}

void GEColorPop::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case ColorPopStep::kWelcome: EditSteps::NextAtSwitchViewStep(ColorPopStep::kWelcome); break;
        case ColorPopStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case ColorPopStep::kSelectClip: EditSteps::PostStepDone(); break;
        case ColorPopStep::kHighlightEffectsButton:
            // The Effects panel moves the edit on once the user opens it.
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::TellTimelineInExpert(ColorPopStep::kHighlightEffectsButton);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, ColorPopStep::kHighlightEffectsButton,
                                 GE::kGEWorkflowMoveNext);
            break;
        case ColorPopStep::kOpenEffectsPanel:
        case ColorPopStep::kHighlightHSLTuner: EditSteps::NextWhenValidAtClipOptions(currentStep); break;
        case ColorPopStep::kTweakHSLTuner:
            EditSteps::NextWhenValidAtClipOptions(currentStep);
            EditSteps::CloseClipOptionsPopups();
            break;
        case ColorPopStep::kDone:
            EditSteps::CloseClipOptionsPopups();
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GEColorPop::OnBack() {
    mSuppressStepDone = true;
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case ColorPopStep::kOpenEffectsPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            if (auto info = EditSteps::Info()) info->SetBackButtonState(false);
            break;
        case ColorPopStep::kHighlightHSLTuner:
        case ColorPopStep::kTweakHSLTuner:
        case ColorPopStep::kDone:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEColorPop::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow() || currentStep != ColorPopStep::kOpenEffectsPanel) return;
    // Broadcast: the manager runs Next at once, before the report returns.
    if (value != 0)
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
    else
        EditSteps::TellView(WSP::kClipOptionsViewID, ColorPopStep::kOpenEffectsPanel);
}

bool GEColorPop::HasRequiredMedia() {
    if (currentStep != ColorPopStep::kIntroduction) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
