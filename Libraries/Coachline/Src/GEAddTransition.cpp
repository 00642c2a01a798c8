#include "Coachline/GEAddTransition.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TransitionStep = GE::Steps::AddTransition;
namespace TransitionChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAddTransitionUsage = 1200;

// Only the introduction asks for video.
EditSteps::Media TransitionStepMedia(std::uint32_t step) {
    if (step != TransitionStep::kHighlightTransitionButton) return EditSteps::Media::kPresent;
    return EditSteps::ExpertSequenceVideo();
}

}  // namespace

void GEAddTransition::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAddTransitionUsage, TransitionStep::kHighlightTransitionButton,
                                          TransitionStep::kWelcome),
               TransitionStep::kDone, TransitionChildStep::kHighlightAddMediaButton, TransitionChildStep::kDone);
}

void GEAddTransition::ShowCurrentStep() {
    switch (currentStep) {
        case TransitionStep::kWelcome: ShowSwitchView(); break;
        case TransitionStep::kHighlightTransitionButton: ShowIntroduction(); break;
        case TransitionStep::kOpenTransitionPanel: ShowTransitionsPanel(); break;
        case TransitionStep::kDragDropTransition: ShowTweak(); break;
        case TransitionStep::kDone: ShowDone(); break;
        default: break;
    }
}

void GEAddTransition::ShowSwitchView() {
    EditSteps::ShowSwitchViewStep(
        currentStep, "$$$/Coachline/AddTransition/Step0/DescHeadingStr=Switch to Classic view",
        "$$$/Coachline/AddTransition/Step0/DescStr=This guided edit works best in the Classic view of the timeline. "
        "Click Next to switch to it.");
}

void GEAddTransition::ShowIntroduction() {
    switch (TransitionStepMedia(currentStep)) {
        case EditSteps::Media::kUnknown: return;
        case EditSteps::Media::kMissing: StartChildWorkflow(GE::kGEAddMediaClassID, false); return;
        case EditSteps::Media::kPresent: break;
    }
    EditSteps::TellView(WSP::kClipOptionsViewID, TransitionStep::kHighlightTransitionButton);
    EditSteps::ShowStep({.title = EditSteps::Text("$$$/Coachline/AddTransition/TitleStr=Adding a Transition"),
                         .heading = EditSteps::Text(
                             "$$$/Coachline/AddTransition/Step1/DescHeadingStr=Creating Transitions between clips"),
                         .description = EditSteps::Text(
                             "$$$/Coachline/AddTransition/Step1/DescStr=A transition carries the picture from "
                             "one clip into the next, with a fade, a wipe or a movement. Click \"transitions\" "
                             "on the action bar to begin."),
                         .step = TransitionStep::kHighlightTransitionButton,
                         .picture = "E_GeneralTransition.png",
                         .next = true,
                         .back = static_cast<bool>(child)});
}

void GEAddTransition::ShowTransitionsPanel() {
    EditSteps::TellView(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel);
    EditSteps::ShowStep({.heading = EditSteps::Text(
                             "$$$/Coachline/AddTransition/Step2/DescHeadingStr=Working with the Transitions Panel"),
                         .description = EditSteps::Text(
                             "$$$/Coachline/AddTransition/Step2/DescStr=The panel shows all the transitions. "
                             "Drag one between two clips on the timeline; a box then overlaps the two clips."),
                         .step = TransitionStep::kOpenTransitionPanel,
                         .picture = "E_TransitionIcon.png",
                         .next = false,
                         .back = true});
}

void GEAddTransition::ShowTweak() {
    EditSteps::TellView(WSP::kTimelineViewID, TransitionStep::kDragDropTransition);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddTransition/Step3/DescHeadingStr=Tweaking the transition"),
         .description =
             EditSteps::Text("$$$/Coachline/AddTransition/Step3/DescStr=In the Transition Adjustment panel, set "
                             "the Duration and the Alignment, then click Done. Double-click a transition's icon "
                             "in the Timeline to open its settings again."),
         .step = TransitionStep::kDragDropTransition,
         .picture = "E_EditTransition.png",
         .next = true,
         .back = true});
}

void GEAddTransition::ShowDone() {
    // Leaving the tweak step by Next told only the timeline.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AddTransition/Step4/DescHeadingStr=You're Done!"),
                         .description = EditSteps::Text(
                             "$$$/Coachline/AddTransition/Step4/DescStr=Try the other transitions too. To give "
                             "the whole sequence a transition, select all the video clips, right-click and "
                             "choose 'Apply default transition' from the 'Timeline' menu."),
                         .step = TransitionStep::kDone,
                         .picture = "E_Done.png",
                         .next = true,
                         .back = true});
}

void GEAddTransition::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case TransitionStep::kWelcome: EditSteps::NextAtSwitchViewStep(TransitionStep::kWelcome); break;
        case TransitionStep::kHighlightTransitionButton:
            // The clip options panel moves the edit on once the user opens the transitions.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kHighlightTransitionButton,
                                 GE::kGEWorkflowMoveNext);
            break;
        case TransitionStep::kOpenTransitionPanel:
            if (auto info = EditSteps::Info(); info && info->IsValidNextMove()) {
                EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel,
                                     GE::kGEWorkflowMoveNext);
                EditSteps::PostStepDone();
            }
            break;
        case TransitionStep::kDragDropTransition:
            // The adjustment panel's Done moves the edit on.
            if (EditSteps::IsExpertCurrent())
                EditSteps::LeaveView(WSP::kTimelineViewID, TransitionStep::kDragDropTransition,
                                     GE::kGEWorkflowMoveNext);
            break;
        case TransitionStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEAddTransition::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case TransitionStep::kOpenTransitionPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel,
                                 GE::kGEWorkflowMoveBack);
            break;
        case TransitionStep::kDragDropTransition:
            if (!EditSteps::HasCurrentWorkspace()) break;
            if (EditSteps::IsExpertCurrent())
                EditSteps::LeaveView(WSP::kTimelineViewID, TransitionStep::kDragDropTransition,
                                     GE::kGEWorkflowMoveBack);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEAddTransition::OnDragAndDropDone(std::uint32_t value) {
    // A failed drop points the user at the transitions again.
    if (!IsInChildWorkflow() && currentStep == TransitionStep::kOpenTransitionPanel && value == 0)
        EditSteps::TellView(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel);
}

bool GEAddTransition::HasRequiredMedia() { return TransitionStepMedia(currentStep) != EditSteps::Media::kMissing; }

}  // namespace GEW
