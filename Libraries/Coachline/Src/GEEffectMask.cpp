#include "Coachline/GEEffectMask.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace MaskStep = GE::Steps::EffectMask;
namespace MaskChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kEffectMaskUsage = GE::UsageActions::kEffectMask;

}  // namespace

void GEEffectMask::Start() {
    Coachline::Start();
    infoPanelState = 0;
    BeginSteps(EditSteps::ChooseFirstStep(kEffectMaskUsage, MaskStep::kIntroduction, MaskStep::kWelcome),
               MaskStep::kDone, MaskChildStep::kHighlightAddMediaButton, MaskChildStep::kDone);
}

void GEEffectMask::ShowCurrentStep() {
    switch (currentStep) {
        case MaskStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/EffectMask/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/EffectMask/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick "
                "\'Next\' to switch to Classic view and get started.",
                "");
            break;
        case MaskStep::kIntroduction: ShowIntroduction(); break;
        case MaskStep::kEffectMask:
            EditSteps::TellView(WSP::kTimelineViewID, currentStep);
            EditSteps::ShowStep(
                {.heading = EditSteps::Text("$$$/Coachline/EffectMask/Step2/DescHeadingStr=Add Effects Mask"),
                 .description = EditSteps::Text(
                     "$$$/Coachline/EffectMask/Step2/DescStr1=Right-click on the video clip and select \'Clip\' > "
                     "'Effects Mask'.\n\nClick on 'Apply' or \'Edit\'."),
                 .step = currentStep,
                 .picture = "effectmask.png",
                 .next = false,
                 .back = static_cast<bool>(child)});
            break;
        case MaskStep::kAdjustMask: ShowAdjustMask(); break;
        case MaskStep::kHighlightEffectsButton:
        case MaskStep::kOpenEffectsPanel:
        case MaskStep::kDone: ShowEffectStep(currentStep); break;
        default: break;
    }
}

void GEEffectMask::ShowIntroduction() {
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
        {.heading = EditSteps::Text("$$$/Coachline/EffectMask/Step0/DescHeadingStr=Switch to Expert mode"),
         .description = EditSteps::Text(
             "$$$/Coachline/EffectMask/Step0/DescStr=This Guided Edit only works in 'Expert' mode.\n\nClick \'Next\' "
             "to switch to 'Expert' mode and get started."),
         .step = MaskStep::kIntroduction,
         .picture = "",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEEffectMask::ShowAdjustMask() {
    EditSteps::TellView(WSP::kTimelineViewID, MaskStep::kAdjustMask);
    EditSteps::TellView(WSP::kMonitorViewID, MaskStep::kAdjustMask);
    if (mMaskStepShown) {
        // Seen once: the arrow would only cover the rectangle being moved.
        auto manager = GE::CoachMarksManager::Instance();
        if (auto arrow = manager ? manager->GetArrowWindow() : nullptr; arrow && arrow->IsArrowVisible())
            arrow->HideArrowWindow();
    } else {
        mMaskStepShown = true;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/EffectMask/Step3/DescHeadingStr=Adjust Mask Rectangle"),
         .description = EditSteps::Text(
             "$$$/Coachline/EffectMask/Step3/DescStr=Drag the mask rectangle over the area you would like to apply "
             "the effect to.\nResize it as needed by dragging its corners, then click Next."),
         .step = MaskStep::kAdjustMask,
         .picture = "adjustposition.png",
         .next = true,
         .back = true});
}

void GEEffectMask::ShowEffectStep(std::uint32_t step) {
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case MaskStep::kHighlightEffectsButton:
            EditSteps::TellClipViews(step);
            content.heading = EditSteps::Text("$$$/Coachline/EffectMask/Step4/DescHeadingStr=Open Effects");
            content.description =
                EditSteps::Text("$$$/Coachline/EffectMask/Step4/DescStr=Click on 'Effects' in the Action Bar.");
            content.picture = "Effects_Panel.png";
            break;
        case MaskStep::kOpenEffectsPanel:
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::TellView(WSP::kMonitorViewID, step);
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            content.heading = EditSteps::Text("$$$/Coachline/EffectMask/Step5/DescHeadingStr=Select and Apply Effect");
            content.description = EditSteps::Text(
                "$$$/Coachline/EffectMask/Step5/DescStr=Select 'Extract' or any other Effect and drag and drop it "
                "onto your video clip.");
            content.next = false;
            break;
        default:
            EditSteps::TellClipViews(step);
            EditSteps::ClearError();
            content.heading = EditSteps::Text("$$$/Coachline/EffectMask/Step7/DescHeadingStr=You're Done!");
            content.description = EditSteps::Text(
                "$$$/Coachline/EffectMask/Step7/DescStr=The effect now covers a part of your video. Click the play "
                "button to see it.\n\nYou can edit or remove the effects mask at any time, and change the effect's "
                "settings in the Applied Effects panel. Click Done.");
            content.picture = "E_Done.png";
            break;
    }
    EditSteps::ShowStep(content);
}

void GEEffectMask::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case MaskStep::kWelcome: EditSteps::NextAtSwitchViewStep(MaskStep::kWelcome); break;
        case MaskStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case MaskStep::kEffectMask:
        case MaskStep::kAdjustMask: EditSteps::PostStepDone(); break;
        case MaskStep::kHighlightEffectsButton:
            // The Effects panel moves the edit on once the user opens it.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case MaskStep::kOpenEffectsPanel: {
            const auto info = EditSteps::Info();
            if (!info || !info->IsValidNextMove()) break;
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        }
        case MaskStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEEffectMask::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    if (currentStep == MaskStep::kOpenEffectsPanel || currentStep == MaskStep::kDone)
        EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
}

void GEEffectMask::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow() || currentStep != MaskStep::kOpenEffectsPanel) return;
    // Broadcast: the manager runs Next at once, before the report returns.
    if (value != 0)
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
    else
        EditSteps::TellView(WSP::kClipOptionsViewID, MaskStep::kOpenEffectsPanel);
}

void GEEffectMask::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == MaskStep::kAdjustMask) EditSteps::RepointView(WSP::kMonitorViewID, currentStep);
}

bool GEEffectMask::HasRequiredMedia() {
    if (currentStep != MaskStep::kIntroduction) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
