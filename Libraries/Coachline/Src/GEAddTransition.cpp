/*
 * Runs the guided edit that teaches placing a transition between two clips and adjusting it. The
 * step table supplies the texts and handlers, and Start hands the chosen first step to the
 * Coachline base together with the span of the add-media edit. Only the step that introduces
 * transitions checks for video. From there the handlers mostly tell the clip options view and the
 * timeline which step is being entered or left, and in which direction.
 */
#include "Coachline/GEAddTransition.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TransitionStep = GE::Steps::AddTransition;

}  // namespace

// The span refers to static storage, so callers may keep it beyond the call. A step's behaviour is
// changed by editing its row, as the handlers are reached through the member pointers stored
// there.
std::span<const StepRow<GEAddTransition>> GEAddTransition::Steps() {
    using E = GEAddTransition;
    // Field order within a row must match the declaration of StepRow, as C++ requires for
    // designated initializers. The title is given in the kMediaChild row only.
    static const StepRow<E> kSteps[] = {
        {.id = TransitionStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AddTransition/Step0/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/AddTransition/Step0/DescStr=This guided edit works best in the Classic view of "
                        "the timeline. Click Next to switch to it."},
        {.id = TransitionStep::kHighlightTransitionButton,
         .kind = StepKind::kMediaChild,
         .title = "$$$/Coachline/AddTransition/TitleStr=Adding a Transition",
         .heading = "$$$/Coachline/AddTransition/Step1/DescHeadingStr=Creating Transitions between clips",
         .description = "$$$/Coachline/AddTransition/Step1/DescStr=A transition carries the picture from one clip into "
                        "the next, with a fade, a wipe or a movement. Click \"transitions\" on the action bar to "
                        "begin.",
         .picture = "E_GeneralTransition.png",
         .back = BackButton::kWhenChild,
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtIntroduction},
        {.id = TransitionStep::kOpenTransitionPanel,
         .heading = "$$$/Coachline/AddTransition/Step2/DescHeadingStr=Working with the Transitions Panel",
         .description = "$$$/Coachline/AddTransition/Step2/DescStr=The panel shows all the transitions. Drag one "
                        "between two clips on the timeline; a box then overlaps the two clips.",
         .picture = "E_TransitionIcon.png",
         .next = false,
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtTransitionsPanel,
         .onBack = &E::BackAtTransitionsPanel,
         .onDrop = &E::DropAtTransitionsPanel},
        {.id = TransitionStep::kDragDropTransition,
         .heading = "$$$/Coachline/AddTransition/Step3/DescHeadingStr=Tweaking the transition",
         .description = "$$$/Coachline/AddTransition/Step3/DescStr=In the Transition Adjustment panel, set the "
                        "Duration and the Alignment, then click Done. Double-click a transition's icon in the "
                        "Timeline to open its settings again.",
         .picture = "E_EditTransition.png",
         .views = {&WSP::kTimelineViewID},
         .afterShow = &E::PointAtDone,
         .onNext = &E::NextAtTweak,
         .onBack = &E::BackAtTweak},
        {.id = TransitionStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AddTransition/Step4/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/AddTransition/Step4/DescStr=Try the other transitions too. To give the whole "
                        "sequence a transition, select all the video clips, right-click and choose 'Apply default "
                        "transition' from the 'Timeline' menu.",
         .picture = "E_Done.png",
         .beforeShow = &E::LeaveTweakForDone},
    };
    return kSteps;
}

// The base class is started before the first step is chosen and begun. The command's usage is
// passed along with the two candidates, the introduction and the step that switches the view.
void GEAddTransition::Start() {
    Coachline::Start();
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAddTransition),
                                                  TransitionStep::kHighlightTransitionButton, TransitionStep::kWelcome);
    // The add-media span is passed at the start, so the range of the child edit is already set
    // when the kMediaChild row is reached.
    BeginSteps(static_cast<StepID>(first), TransitionStep::kDone, GE::Steps::AddMedia::kSpan);
}

// On any step but the introduction the answer is true without a look at the sequence. At
// kOpenTransitionPanel, for example, a timeline without video does not make this check fail.
bool GEAddTransition::HasRequiredMedia() {
    // Only the introduction asks for video.
    if (CurrentStep() != TransitionStep::kHighlightTransitionButton) return true;
    // Only kMissing counts as a failure. Every other result of the query passes, so a new Media
    // value would pass too unless it is handled here.
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

bool GEAddTransition::LeaveTweakForDone() {
    // Leaving the tweak step by Next told only the timeline.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
    return true;
}

// Posts no finished step, since that would skip the wait for the user to open the transitions.
void GEAddTransition::NextAtIntroduction() {
    // The clip options panel moves the edit on once the user opens the transitions.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kHighlightTransitionButton, GE::kGEWorkflowMoveNext);
}

// The row switches Next off because a drop is expected here. This handler therefore asks
// NextWhenValidLeaving, which ties the move to a condition, rather than telling the panel to leave
// outright.
void GEAddTransition::NextAtTransitionsPanel() {
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel);
}

// Reached by Next (the cut already had a transition) or by Back, the step
// points at the adjustment panel's Done, as after a drop.
void GEAddTransition::PointAtDone() { EditSteps::TellView(WSP::kClipOptionsViewID, TransitionStep::kDragDropTransition); }

void GEAddTransition::NextAtTweak() {
    // The adjustment panel's Done moves the edit on.
    EditSteps::LeaveTimelineInExpert(TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
    // Next clicks the panel's Done (shown first, should the user have opened
    // another panel meanwhile), which moves the edit on.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
}

// The panel is given the step being left, not the one being returned to; the Back move carries the
// direction.
void GEAddTransition::BackAtTransitionsPanel() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel, GE::kGEWorkflowMoveBack);
}

// Both the timeline and the clip options view took part in the tweak step, so both are told that
// it is left. The same step ID goes to each, which keeps them in agreement.
void GEAddTransition::BackAtTweak() {
    // Without a workspace there are no views to tell, so Back ends here.
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::LeaveTimelineInExpert(TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveBack);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TransitionStep::kDragDropTransition, GE::kGEWorkflowMoveBack);
}

// A value other than zero needs nothing from this handler. Zero tells the panel
// kOpenTransitionPanel again, the same step the user is already on, so the edit neither advances
// nor goes back.
void GEAddTransition::DropAtTransitionsPanel(std::uint32_t value) {
    // A failed drop points the user at the transitions again.
    if (value == 0) EditSteps::TellView(WSP::kClipOptionsViewID, TransitionStep::kOpenTransitionPanel);
}

}  // namespace GEW
