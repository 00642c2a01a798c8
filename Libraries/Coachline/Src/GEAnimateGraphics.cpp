/*
 * Teaches keyframe animation by having the user drop a graphic, switch on its Motion keyframes and
 * set its position at two points in time. Only the introduction draws itself; the other steps take
 * their texts from the table. Once the texts are up, TellPanelViews() passes the step on to the
 * clip options and the timeline and prepares the playhead. Next either waits for the panel to
 * report the step done or posts that itself, depending on the row. The selection and the active
 * player are fetched afresh whenever they are needed, and a missing one is tolerated.
 */
#include "Coachline/GEAnimateGraphics.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Tesk/Player.h"
#include "Tesk/Queries.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace AnimateStep = GE::Steps::AnimateGraphics;

}  // namespace

// Next is off where the user's own action in the panels moves the edit on;
// the steps that wait for a panel only tell the clip options to leave on
// Next, and a step-done from outside moves the edit on.
std::span<const StepRow<GEAnimateGraphics>> GEAnimateGraphics::Steps() {
    using E = GEAnimateGraphics;
    // The choice of Next hook matters: NextWhenPanelMovesOn() is for rows where the user's click
    // in a panel finishes the step, NextLeavingClipOptions() for rows where nothing but Next does.
    // The rows are static, so the returned span outlives the call.
    static const StepRow<E> kSteps[] = {
        {.id = AnimateStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AnimateGraphics/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/AnimateGraphics/Welcome/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick Next to switch to Classic view and get started."},
        // Its description follows the workspace.
        {.id = AnimateStep::kIntroduction,
         .beforeShow = &E::ShowIntroduction,
         .onNext = &E::NextAtIntroduction},
        {.id = AnimateStep::kHighlightGraphicsButton,
         .heading = "$$$/Coachline/AnimateGraphics/Step1/DescHeadingStr=Animating a Graphic",
         .description = "$$$/Coachline/AnimateGraphics/Step1/DescStr=Keyframes define where an animation starts and "
                        "where it ends.\n\nClick 'Graphics' on the action bar to open the Graphics panel.",
         .picture = "E_AnimateHighlightGraphicsButton.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextWhenPanelMovesOn},
        {.id = AnimateStep::kOpenGraphicsPanel,
         .heading = "$$$/Coachline/AnimateGraphics/Step2/DescHeadingStr=Adding a Graphic",
         .description = "$$$/Coachline/AnimateGraphics/Step2/DescStr=Move the playhead to where the graphic should "
                        "appear, then drag a graphic from the panel onto the monitor.",
         .picture = "E_AnimateOpenGraphicsPanel.png",
         .next = false,
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextAtGraphicDrop,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtGraphicsPanel},
        {.id = AnimateStep::kHighlightAppliedEffectsButton,
         .heading = "$$$/Coachline/AnimateGraphics/Step3/DescHeadingStr=Animating the Graphic",
         .description = "$$$/Coachline/AnimateGraphics/Step3/DescStr=Be sure that your graphic is still selected on "
                        "the timeline and click the 'Applied Effects' panel.",
         .picture = "E_AnimateHighlightAppliedEffectsButton.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextWhenPanelMovesOn,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = AnimateStep::kOpenAppliedEffectsPanel,
         .heading = "$$$/Coachline/AnimateGraphics/Step4/DescHeadingStr=Animation Controls",
         .description = "$$$/Coachline/AnimateGraphics/Step4/DescStr=Click the button at the top right of the Applied "
                        "Effects panel that shows or hides the keyframe controls.",
         .picture = "E_AnimateOpenAppliedEffectsPanel.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextWhenPanelMovesOn},
        {.id = AnimateStep::kHighlightMotionKeyFrameButton,
         .heading = "$$$/Coachline/AnimateGraphics/Step5/DescHeadingStr=Enabling Animation Parameters",
         .description = "$$$/Coachline/AnimateGraphics/Step5/DescStr=A mini-timeline now shows beside the "
                        "parameters.\n\nClick the Toggle Animation button in the Motion section.",
         .picture = "E_AnimateHighlightMotionKeyFrameButton.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextWhenPanelMovesOn},
        {.id = AnimateStep::kHighlightMotionPositionX,
         .heading = "$$$/Coachline/AnimateGraphics/Step6/DescHeadingStr=Animating the Graphic",
         .description = "$$$/Coachline/AnimateGraphics/Step6/DescStr=Keyframes were made at the playhead for each "
                        "Motion parameter. Change the position values to set where the graphic starts.",
         .picture = "E_AnimateHighlightMotionPositionX.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackPastKeyframeToggle},
        {.id = AnimateStep::kHighlightCTI,
         .heading = "$$$/Coachline/AnimateGraphics/Step7/DescHeadingStr=Adding Keyframes",
         .description = "$$$/Coachline/AnimateGraphics/Step7/DescStr=Move the playhead in the mini-timeline to where "
                        "the graphic should change or stop.",
         .picture = "E_AnimateHighlightCTI.png",
         .next = false,
         .forceNext = true,
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = AnimateStep::kHighlightPositionKeyFrameButton,
         .heading = "$$$/Coachline/AnimateGraphics/Step8/DescHeadingStr=Adding Keyframes",
         .description = "$$$/Coachline/AnimateGraphics/Step8/DescStr=Click the 'Add Keyframe' button to add a new "
                        "keyframe for position here.",
         .picture = "E_AnimateHighlightPositionKeyFrameButton.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextWhenPanelMovesOn,
         .onBack = &E::BackLeavingClipOptions},
        {.id = AnimateStep::kHighlightNewPositionX,
         .heading = "$$$/Coachline/AnimateGraphics/Step9/DescHeadingStr=Adding Keyframes",
         .description = "$$$/Coachline/AnimateGraphics/Step9/DescStr=Change the position value with the controls. "
                        "Repeat with more keyframes to move the graphic further.",
         .picture = "E_AnimateHighlightNewPositionX.png",
         .next = false,
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = AnimateStep::kPreviewAnimation,
         .heading = "$$$/Coachline/AnimateGraphics/Step10/DescHeadingStr=Previewing the Animation",
         .description = "$$$/Coachline/AnimateGraphics/Step10/DescStr=You can review the animation by moving the "
                        "Playhead in the mini-timeline.",
         .picture = "E_AnimatePreviewAnimation.png",
         .afterShow = &E::TellPanelViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = AnimateStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AnimateGraphics/Step11/DescHeadingStr=You're Done",
         .description = "$$$/Coachline/AnimateGraphics/Step11/DescStr=The graphic moves between its position "
                        "keyframes. Rotation and scale can be animated with keyframes in the same way.",
         .picture = "E_Done.png",
         .afterShow = &E::TellPanelViews,
         .onBack = &E::BackAtDone},
    };
    return kSteps;
}

// Both possible openings are handed to ChooseFirstStep() together with the usage record of this
// edit. The Add Media span goes to BeginSteps() because ShowIntroduction() may start that edit as
// a child.
void GEAnimateGraphics::Start() {
    Coachline::Start();
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAnimateGraphics), AnimateStep::kIntroduction,
                                                  AnimateStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), AnimateStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Returns false on both paths: either the Add Media child has taken over, or ShowStep() has
// already drawn the step, and a true would let the row, which carries no texts, be shown as well.
bool GEAnimateGraphics::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return false;
    }
    // Stays empty when there is no current workspace, and the step then shows its heading and
    // picture without a description. Expert is tested first, so the second text is for any other
    // workspace and announces the switch that NextAtIntroduction() makes from Quick.
    EditSteps::PlatformString description;
    if (EditSteps::IsExpertCurrent())
        description = EditSteps::Text(
            "$$$/Coachline/AnimateGraphics/Step0Expert/DescStr=You can easily animate a graphic across your "
            "video.\n\nClick Next to get started.");
    else if (EditSteps::HasCurrentWorkspace())
        description = EditSteps::Text(
            "$$$/Coachline/AnimateGraphics/Step0Quick/DescStr=You can easily animate a graphic across your "
            "video.\n\nThis Guided Edit works only in Expert mode: click Next to switch to it and get started.");
    // Back is on only if HasChild() holds, so on a first visit without a child edit the button is
    // off.
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AnimateGraphics/Step0/DescHeadingStr=Animating a "
                                                    "Graphic"),
                         .description = description,
                         .step = AnimateStep::kIntroduction,
                         .picture = "E_AnimateGettingStarted.png",
                         .next = true,
                         .back = HasChild()});
    return false;
}

// After the texts: the panels' views, the information window kept clear of
// the keyframe controls, and the playhead put where the toggle works.
void GEAnimateGraphics::TellPanelViews() {
    // One hook serves every row after the introduction, so what differs between steps is decided
    // here by comparing the step.
    const auto step = CurrentStep();
    if (step == AnimateStep::kOpenAppliedEffectsPanel) EditSteps::SlideInfoWindowToBottom();
    if (step == AnimateStep::kHighlightMotionKeyFrameButton) {
        // The toggle works at the playhead: put it on the graphic.
        const auto selected = EditSteps::SelectedVideoItems();
        // Uses the start of the first selected item: for one that runs from 4 s to 10 s the
        // playhead goes to 4 s, and the keyframes made by the toggle land there. With no player or
        // nothing selected the playhead stays where it is.
        if (const auto player = EditSteps::ActivePlayer(); player && selected && !selected->empty())
            player->SetPosition(selected->front()->GetStart());
    }
    // The done step is held back from the clip options but still reaches the timeline through the
    // next line.
    if (step != AnimateStep::kDone) EditSteps::TellView(WSP::kClipOptionsViewID, step);
    // Relies on the step ids rising in the order of the edit: from the Applied Effects button up
    // to and including the done step the timeline is told too. A new step must get an id on the
    // right side of this bound.
    if (step >= AnimateStep::kHighlightAppliedEffectsButton) EditSteps::TellTimelineInExpert(step);
}

// Leaves Quick before the step-done is posted, so the next step is shown in Expert. Other
// workspaces are left as they are.
void GEAnimateGraphics::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

// Going on takes two things: something is selected, and the information window accepts the move.
// If either fails and the window exists, it shows the error and the step stays. With no selection
// list at all nothing happens, not even an error.
void GEAnimateGraphics::NextAtGraphicDrop() {
    const auto selected = EditSteps::SelectedVideoItems();
    if (!selected) return;
    const auto info = EditSteps::Info();
    if (!selected->empty() && info && info->IsValidNextMove()) {
        // The view is told to leave and the old error is cleared before the step-done is posted,
        // so the next step does not open with this one's error still showing.
        EditSteps::LeaveView(WSP::kClipOptionsViewID, AnimateStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/AnimateGraphics/ErrorStr=Please select the Graphic "
                                                  "Object or Drop a new one!"));
}

// Tells the clip options to leave and also posts the step-done. On a row whose panel reports its
// own completion this would send two, and the edit could run a step too far.
void GEAnimateGraphics::NextLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// Does not move the edit itself; the step stays until the panel reports it done.
void GEAnimateGraphics::NextWhenPanelMovesOn() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

// The clip options carry out the move back, so no previous-step message is posted here.
void GEAnimateGraphics::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// The first call must come first, as it names the step being left. From the position step the clip
// options go back to the keyframe toggle, and the posted message then goes one further, to the
// Applied Effects panel step. Stopping at the toggle would make TellPanelViews() move the playhead
// to the start of the graphic again.
void GEAnimateGraphics::BackPastKeyframeToggle() {
    // Back passes over the keyframe-toggle step too: it only moved the playhead.
    BackLeavingClipOptions();
    EditSteps::Post(GE::GEMoveToPrevStepMessage());
}

// Only moves the playhead; it tells no view to leave and posts no message. If a single selected
// clip already lies under the playhead, nothing changes. Otherwise the playhead goes to the end of
// the first selected item: with a clip from 4 s to 10 s and the playhead at 20 s, it lands at 10
// s. Without a player or a selection it stays put.
void GEAnimateGraphics::BackAtDone() {
    const auto player = EditSteps::ActivePlayer();
    if (!player) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (Tesk::GetSingleSelectedClipAtCTI(sequence, player->GetCurrentPosition())) return;
    const auto selected = EditSteps::SelectedVideoItems();
    if (selected && !selected->empty()) player->SetPosition(selected->front()->GetEnd());
}

// Other values are ignored here, because the selection left by the drop is checked later in
// NextAtGraphicDrop().
void GEAnimateGraphics::DropAtGraphicsPanel(std::uint32_t value) {
    // A drop the monitor refused: the panel shows its choices again.
    if (value == 0) EditSteps::TellView(WSP::kClipOptionsViewID, AnimateStep::kOpenGraphicsPanel);
}

void GEAnimateGraphics::RepointClipOptions() { EditSteps::RepointView(WSP::kClipOptionsViewID, CurrentStep()); }

// Asks only at the introduction, so media removed later does not send the user back to Add Media.
// Only kMissing counts as a lack; the other answers of OverlayMedia() let the edit go on.
bool GEAnimateGraphics::HasRequiredMedia() {
    if (CurrentStep() != AnimateStep::kIntroduction) return true;
    return EditSteps::OverlayMedia() != EditSteps::Media::kMissing;
}

}  // namespace GEW
