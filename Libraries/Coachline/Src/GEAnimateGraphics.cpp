#include "Coachline/GEAnimateGraphics.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "Tesk/Player.h"
#include "Tesk/Queries.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace AnimateStep = GE::Steps::AnimateGraphics;
namespace AnimateChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAnimateGraphicsUsage = GE::UsageActions::kAnimateGraphics;

struct AnimateStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
    bool forceNext;
};

// Steps 1452 to 1462: what each shows. Next is off where the user's own
// action in the panels moves the edit on.
constexpr AnimateStepText kAnimateStepTexts[] = {
    {AnimateStep::kHighlightGraphicsButton, "$$$/Coachline/AnimateGraphics/Step1/DescHeadingStr=Animating a Graphic",
     "$$$/Coachline/AnimateGraphics/Step1/DescStr=Keyframes define where an animation starts and where it ends.\n\n"
     "Click 'Graphics' on the action bar to open the Graphics panel.",
     "E_AnimateHighlightGraphicsButton.png", true, false},
    {AnimateStep::kOpenGraphicsPanel, "$$$/Coachline/AnimateGraphics/Step2/DescHeadingStr=Adding a Graphic",
     "$$$/Coachline/AnimateGraphics/Step2/DescStr=Move the playhead to where the graphic should appear, then drag a "
     "graphic from the panel onto the monitor.",
     "E_AnimateOpenGraphicsPanel.png", false, false},
    {AnimateStep::kHighlightAppliedEffectsButton,
     "$$$/Coachline/AnimateGraphics/Step3/DescHeadingStr=Animating the Graphic",
     "$$$/Coachline/AnimateGraphics/Step3/DescStr=Be sure that your graphic is still selected on the timeline and "
     "click the 'Applied Effects' panel.",
     "E_AnimateHighlightAppliedEffectsButton.png", true, false},
    {AnimateStep::kOpenAppliedEffectsPanel, "$$$/Coachline/AnimateGraphics/Step4/DescHeadingStr=Animation Controls",
     "$$$/Coachline/AnimateGraphics/Step4/DescStr=Click the button at the top right of the Applied Effects panel "
     "that shows or hides the keyframe controls.",
     "E_AnimateOpenAppliedEffectsPanel.png", true, false},
    {AnimateStep::kHighlightMotionKeyFrameButton,
     "$$$/Coachline/AnimateGraphics/Step5/DescHeadingStr=Enabling Animation Parameters",
     "$$$/Coachline/AnimateGraphics/Step5/DescStr=A mini-timeline now shows beside the parameters.\n\nClick the "
     "Toggle Animation button in the Motion section.",
     "E_AnimateHighlightMotionKeyFrameButton.png", true, false},
    {AnimateStep::kHighlightMotionPositionX, "$$$/Coachline/AnimateGraphics/Step6/DescHeadingStr=Animating the Graphic",
     "$$$/Coachline/AnimateGraphics/Step6/DescStr=Keyframes were made at the playhead for each Motion parameter. "
     "Change the position values to set where the graphic starts.",
     "E_AnimateHighlightMotionPositionX.png", true, false},
    {AnimateStep::kHighlightCTI, "$$$/Coachline/AnimateGraphics/Step7/DescHeadingStr=Adding Keyframes",
     "$$$/Coachline/AnimateGraphics/Step7/DescStr=Move the playhead in the mini-timeline to where the graphic should "
     "change or stop.",
     "E_AnimateHighlightCTI.png", false, true},
    {AnimateStep::kHighlightPositionKeyFrameButton, "$$$/Coachline/AnimateGraphics/Step8/DescHeadingStr=Adding Keyframes",
     "$$$/Coachline/AnimateGraphics/Step8/DescStr=Click the 'Add Keyframe' button to add a new keyframe for position "
     "here.",
     "E_AnimateHighlightPositionKeyFrameButton.png", true, false},
    {AnimateStep::kHighlightNewPositionX, "$$$/Coachline/AnimateGraphics/Step9/DescHeadingStr=Adding Keyframes",
     "$$$/Coachline/AnimateGraphics/Step9/DescStr=Change the position value with the controls. Repeat with more "
     "keyframes to move the graphic further.",
     "E_AnimateHighlightNewPositionX.png", false, false},
    {AnimateStep::kPreviewAnimation, "$$$/Coachline/AnimateGraphics/Step10/DescHeadingStr=Previewing the Animation",
     "$$$/Coachline/AnimateGraphics/Step10/DescStr=You can review the animation by moving the Playhead in the "
     "mini-timeline.",
     "E_AnimatePreviewAnimation.png", true, false},
    {AnimateStep::kDone, "$$$/Coachline/AnimateGraphics/Step11/DescHeadingStr=You're Done",
     "$$$/Coachline/AnimateGraphics/Step11/DescStr=The graphic moves between its position keyframes. Rotation and "
     "scale can be animated with keyframes in the same way.",
     "E_Done.png", true, false},
};

const AnimateStepText* AnimateTextOf(std::uint32_t step) {
    for (const auto& entry : kAnimateStepTexts)
        if (entry.step == step) return &entry;
    return nullptr;
}

// Steps whose Next only tells clip options to leave: a step-done from
// outside moves the edit on.
bool AnimateWaitsForPanel(std::uint32_t step) {
    switch (step) {
        case AnimateStep::kHighlightGraphicsButton:
        case AnimateStep::kHighlightAppliedEffectsButton:
        case AnimateStep::kOpenAppliedEffectsPanel:
        case AnimateStep::kHighlightMotionKeyFrameButton:
        case AnimateStep::kHighlightPositionKeyFrameButton: return true;
        default: return false;
    }
}

void AnimateLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

void GEAnimateGraphics::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAnimateGraphicsUsage, AnimateStep::kIntroduction, AnimateStep::kWelcome),
               AnimateStep::kDone, AnimateChildStep::kHighlightAddMediaButton, AnimateChildStep::kDone);
}

void GEAnimateGraphics::ShowCurrentStep() {
    switch (currentStep) {
        case AnimateStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                AnimateStep::kWelcome, "$$$/Coachline/AnimateGraphics/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/AnimateGraphics/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\n"
                "Click Next to switch to Classic view and get started.");
            break;
        case AnimateStep::kIntroduction: ShowIntroduction(); break;
        default: ShowPlainStep(currentStep); break;
    }
}

void GEAnimateGraphics::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    EditSteps::PlatformString description;
    if (EditSteps::IsExpertCurrent())
        description = EditSteps::Text(
            "$$$/Coachline/AnimateGraphics/Step0Expert/DescStr=You can easily animate a graphic across your "
            "video.\n\nClick Next to get started.");
    else if (EditSteps::HasCurrentWorkspace())
        description = EditSteps::Text(
            "$$$/Coachline/AnimateGraphics/Step0Quick/DescStr=You can easily animate a graphic across your "
            "video.\n\nThis Guided Edit works only in Expert mode: click Next to switch to it and get started.");
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AnimateGraphics/Step0/DescHeadingStr=Animating a "
                                                    "Graphic"),
                         .description = description,
                         .step = AnimateStep::kIntroduction,
                         .picture = "E_AnimateGettingStarted.png",
                         .next = true,
                         .back = static_cast<bool>(child)});
}

void GEAnimateGraphics::ShowPlainStep(std::uint32_t step) {
    const auto* text = AnimateTextOf(step);
    if (!text) return;
    EditSteps::ShowStep({.heading = EditSteps::Text(text->heading),
                         .description = EditSteps::Text(text->description),
                         .step = step,
                         .picture = text->picture,
                         .next = text->next,
                         .back = true,
                         .forceNext = text->forceNext});
    if (step == AnimateStep::kOpenAppliedEffectsPanel) EditSteps::SlideInfoWindowToBottom();
    if (step == AnimateStep::kHighlightMotionKeyFrameButton) {
        // The toggle works at the playhead: put it on the graphic.
        const auto selected = EditSteps::SelectedVideoItems();
        if (const auto player = EditSteps::ActivePlayer(); player && selected && !selected->empty())
            player->SetPosition(selected->front()->GetStart());
    }
    if (step != AnimateStep::kDone) EditSteps::TellView(WSP::kClipOptionsViewID, step);
    if (step >= AnimateStep::kHighlightAppliedEffectsButton) EditSteps::TellTimelineInExpert(step);
}

void GEAnimateGraphics::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    if (AnimateWaitsForPanel(currentStep)) {
        AnimateLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
        return;
    }
    switch (currentStep) {
        case AnimateStep::kWelcome: EditSteps::NextAtSwitchViewStep(AnimateStep::kWelcome); break;
        case AnimateStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case AnimateStep::kOpenGraphicsPanel: NextAtGraphicDrop(); break;
        case AnimateStep::kHighlightMotionPositionX:
        case AnimateStep::kHighlightCTI:
        case AnimateStep::kHighlightNewPositionX:
        case AnimateStep::kPreviewAnimation:
            AnimateLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case AnimateStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEAnimateGraphics::NextAtGraphicDrop() {
    const auto selected = EditSteps::SelectedVideoItems();
    if (!selected) return;
    const auto info = EditSteps::Info();
    if (!selected->empty() && info && info->IsValidNextMove()) {
        AnimateLeaveClipOptions(AnimateStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AnimateGraphics/ErrorStr=Please select the Graphic "
                                                  "Object or Drop a new one!"));
}

void GEAnimateGraphics::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case AnimateStep::kOpenGraphicsPanel:
        case AnimateStep::kHighlightAppliedEffectsButton:
        case AnimateStep::kHighlightCTI:
        case AnimateStep::kHighlightPositionKeyFrameButton:
        case AnimateStep::kHighlightNewPositionX:
        case AnimateStep::kPreviewAnimation: AnimateLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack); break;
        case AnimateStep::kHighlightMotionPositionX:
            // Back passes over the keyframe-toggle step too: it only moved the playhead.
            AnimateLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
            break;
        case AnimateStep::kDone: BackAtDone(); break;
        default: break;
    }
}

void GEAnimateGraphics::BackAtDone() {
    const auto player = EditSteps::ActivePlayer();
    if (!player) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (Tesk::GetSingleSelectedClipAtCTI(sequence, player->GetCurrentPosition())) return;
    const auto selected = EditSteps::SelectedVideoItems();
    if (selected && !selected->empty()) player->SetPosition(selected->front()->GetEnd());
}

void GEAnimateGraphics::OnDragAndDropDone(std::uint32_t value) {
    // A drop the monitor refused: the panel shows its choices again.
    if (IsInChildWorkflow() || currentStep != AnimateStep::kOpenGraphicsPanel || value != 0) return;
    EditSteps::TellView(WSP::kClipOptionsViewID, AnimateStep::kOpenGraphicsPanel);
}

void GEAnimateGraphics::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == AnimateStep::kHighlightAppliedEffectsButton)
        EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
}

bool GEAnimateGraphics::HasRequiredMedia() {
    if (currentStep != AnimateStep::kIntroduction) return true;
    return EditSteps::OverlayMedia() != EditSteps::Media::kMissing;
}

}  // namespace GEW
