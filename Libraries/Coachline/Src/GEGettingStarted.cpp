/*
 * Runs the getting-started tour from a static table in which each row pairs a step ID with its
 * texts, picture, buttons and the member functions that act when the step is shown, left, dropped
 * on or highlighted again. The hooks mostly hand the step's ID to a view or to the title bar, and
 * hand it over once more with a direction when the user leaves. Some Next hooks then post the
 * step-done message themselves, while others only notify the view or title bar whose own action
 * moves the tour on. The play step is also the gate for media: without video in the Expert
 * sequence it starts the Add Media workflow as a child.
 */
#include "Coachline/GEGettingStarted.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TourStep = GE::Steps::GettingStarted;

}  // namespace

// The strip above the timeline (transport and zoom) is there in any
// workspace; the timeline's clip, playhead and scissors are pointed at in
// Expert only. The labels of the keys are the ones the translations were made
// under.
std::span<const StepRow<GEGettingStarted>> GEGettingStarted::Steps() {
    using E = GEGettingStarted;
    // The returned span points into this array, so it has to stay static. The initializers are
    // designated ones and must follow the order in which StepRow declares its fields; a field left
    // out takes its default.
    static const StepRow<E> kSteps[] = {
        {.id = TourStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/GettingStarted/WelcomeStep/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/GettingStarted/WelcomeStep/DescStr=This guided edit works best in the Classic "
                        "view of the timeline. Click Next to switch to it."},
        {.id = TourStep::kIntroduction,
         .heading = "$$$/Coachline/GettingStarted/Step0/DescHeadingStr=Guided Editing",
         .description = "$$$/Coachline/GettingStarted/Step0/DescStr=This guided edit walks you through editing a "
                        "video clip, as an overview of the editor. Click Next to begin.",
         .picture = "E_Welcome.png",
         .back = BackButton::kOff},
        {.id = TourStep::kPlayPauseVideo,
         .heading = "$$$/Coachline/GettingStarted/Step12/DescHeadingStr=Playing Your Video",
         .description = "$$$/Coachline/GettingStarted/Step12/DescStr=These controls play and pause your video, and "
                        "fast forward or rewind it.",
         .picture = "E_GettingStartedPlay.png",
         .beforeShow = &E::StartChildWithoutVideo,
         .onNext = &E::NextLeavingFilter,
         .onBack = &E::BackLeavingFilter},
        {.id = TourStep::kHighlightCTI,
         .title = "$$$/Coachline/GettingStarted/TitleStr=Getting Started with Vantrelle Mirovel",
         .heading = "$$$/Coachline/GettingStarted/Step1/DescHeadingStr=Using the Timeline",
         .description = "$$$/Coachline/GettingStarted/Step1/DescStr=The film strip below the video is the Timeline. "
                        "The red line with the blue triangle is the Playhead: move it to preview your movie.",
         .picture = "E_UsingTimeline.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline,
         .onHighlight = &E::RepointTimeline},
        {.id = TourStep::kHighlightZoom,
         .heading = "$$$/Coachline/GettingStarted/Step2/DescHeadingStr=Zooming the Timeline",
         .description = "$$$/Coachline/GettingStarted/Step2/DescStr=Move the slider to the left to condense the "
                        "Timeline view and to the right to expand it.",
         .picture = "E_Zooming.png",
         .beforeShow = &E::TellFilter,
         .onNext = &E::NextLeavingFilter,
         .onBack = &E::BackLeavingFilter,
         .onHighlight = &E::RepointFilter},
        {.id = TourStep::kHighlightClipEdges,
         .heading = "$$$/Coachline/GettingStarted/Step3/DescHeadingStr=Trimming a Clip",
         .description = "$$$/Coachline/GettingStarted/Step3/DescStr=Select the clip and drag its right edge to the "
                        "left to trim its end; drag its left edge to trim its beginning. The timeline preview shows "
                        "the trim.",
         .picture = "E_ClipEdges.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline,
         .onHighlight = &E::RepointTimeline},
        {.id = TourStep::kHighlightSplitIcon,
         .heading = "$$$/Coachline/GettingStarted/Step4/DescHeadingStr=Splitting a Clip",
         .description = "$$$/Coachline/GettingStarted/Step4/DescStr=Move the Playhead to where you want to split, "
                        "then click the scissors icon on the Playhead. You can then adjust the two clips apart.",
         .picture = "E_Splitting.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline,
         .onHighlight = &E::RepointTimeline},
        {.id = TourStep::kHighlightTransitionButton,
         .heading = "$$$/Coachline/GettingStarted/Step5/DescHeadingStr=Creating Transitions between clips",
         .description = "$$$/Coachline/GettingStarted/Step5/DescStr=A transition carries the picture from one clip "
                        "into the next. Click \"transitions\" on the action bar.",
         .picture = "E_GeneralTransition.png",
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtTransitionButton},
        {.id = TourStep::kOpenTransitionPanel,
         .heading = "$$$/Coachline/GettingStarted/Step6/DescHeadingStr=Working with the Transitions Panel",
         .description = "$$$/Coachline/GettingStarted/Step6/DescStr=Drag a transition between two clips. The "
                        "Transition Adjustment panel then opens.",
         .picture = "E_TransitionIcon.png",
         .next = false,
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtTransitionsPanel,
         .onBack = &E::BackAtTransitionsPanel,
         .onDrop = &E::DropAtTransitionsPanel},
        {.id = TourStep::kDragDropTransition,
         .heading = "$$$/Coachline/GettingStarted/Step7/DescHeadingStr=Tweaking the transition",
         .description = "$$$/Coachline/GettingStarted/Step7/DescStr=Set the Duration and the Alignment in the "
                        "Transition Adjustment panel and click Done. Double-click a transition's icon in the "
                        "Timeline to open it again later.",
         .picture = "E_EditTransition.png",
         .views = {&WSP::kTimelineViewID},
         .afterShow = &E::PointAtDone,
         .onNext = &E::NextAtTweak,
         .onBack = &E::BackAtTweak},
        {.id = TourStep::kHighlightPublishPanel,
         .heading = "$$$/Coachline/GettingStarted/Step9/DesHeadingStr=Export your Movie",
         .description = "$$$/Coachline/GettingStarted/Step9/DescStrng=Your movie can now be exported and shared. "
                        "Click Export & Share in the top right corner.",
         .picture = "E_Publish.png",
         .beforeShow = &E::LeaveTransitionForExport,
         .onNext = &E::NextAtPublishButton,
         .onBack = &E::BackThroughTitleBar,
         .onHighlight = &E::RepointPublishButton},
        {.id = TourStep::kOpenPublishPanel,
         .heading = "$$$/Coachline/GettingStarted/Step9/DesHeadingStr=Export your Movie",
         .description = "$$$/Coachline/GettingStarted/Step9/DescStr=Your movie can now be exported and shared. Click "
                        "Export & Share in the top right corner.",
         .picture = "E_PublishLocal.png",
         .views = {&WSP::kShareViewID},
         .onNext = &E::NextAtPublishPanel,
         .onBack = &E::BackThroughTitleBar,
         .onHighlight = &E::RepointShare},
        // Saving is the share view's: Next never stands in for it.
        {.id = TourStep::kSaveToLocalComputer,
         .heading = "$$$/Coachline/GettingStarted/Step10/DesHeadingStr=Export to local computer",
         .description = "$$$/Coachline/GettingStarted/Step10/DescStr=Click Save at the bottom right of the \"Export & "
                        "Share\" window. A destination's tab lets you choose the format, the resolution and the "
                        "quality.",
         .picture = "E_PublishPresets.png",
         .next = false,
         .forceNext = true,
         .views = {&WSP::kShareViewID},
         .onNext = &E::NextWaits,
         .onBack = &E::BackAtSave},
        {.id = TourStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/GettingStarted/Step11/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/GettingStarted/Step11/DescStr=Your movie is being saved.",
         .picture = "E_Done.png",
         .views = {&WSP::kShareViewID},
         .onBack = &E::BackAtDone},
    };
    return kSteps;
}

// The usage recorded for this edit's command goes into the choice between the introduction and the
// step that switches the view, and the run ends at kDone.
void GEGettingStarted::Start() {
    Coachline::Start();
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEGettingStarted), TourStep::kIntroduction,
                                                  TourStep::kWelcome);
    // The Add Media span goes along because StartChildWithoutVideo can run that workflow inside
    // this tour.
    BeginSteps(static_cast<StepID>(first), TourStep::kDone, GE::Steps::AddMedia::kSpan);
}

// The result tells the caller whether to show the play step. Only a sequence known to have video
// lets it through; a missing video starts the child workflow, and an unknown state starts nothing.
bool GEGettingStarted::StartChildWithoutVideo() {
    switch (EditSteps::ExpertSequenceVideo()) {
        case EditSteps::Media::kUnknown: return false;
        case EditSteps::Media::kMissing:
            // The user may step back out of bringing media in, to the introduction.
            StartChildWorkflow(GE::kGEAddMediaClassID, true);
            // The child has taken over, so the play step must not be shown on top of it.
            return false;
        case EditSteps::Media::kPresent: break;
    }
    // The play controls sit in the same strip as the zoom slider, so this step tells the same view
    // as the zoom step does.
    return TellFilter();
}

// Serves the play and the zoom step, hence CurrentStep() and not a fixed ID. Without a workspace
// there is no view to tell, yet the result stays true and the step is still shown.
bool GEGettingStarted::TellFilter() {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kFilterViewID, CurrentStep());
    return true;
}

// Serves the playhead, trimming and splitting steps. Outside Expert nothing is pointed at, but the
// step is shown all the same.
bool GEGettingStarted::TellTimeline() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

// The clip options are told that the transition step is over, with the direction fixed to Next,
// before the title bar is given the export step. Without a title bar the step is shown with
// nothing pointed at there.
bool GEGettingStarted::LeaveTransitionForExport() {
    // Leaving the transition's adjustment by Next told only the timeline.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TourStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(TourStep::kHighlightPublishPanel);
    return true;
}

// The view is told before the step-done message goes out, so that CurrentStep() still names the
// step being left.
void GEGettingStarted::NextLeavingFilter() {
    if (EditSteps::HasCurrentWorkspace())
        EditSteps::LeaveView(WSP::kFilterViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
    // Posted even without a workspace; otherwise Next would do nothing there.
    EditSteps::PostStepDone();
}

// Same order as in NextLeavingFilter: first the timeline, outside Expert not at all, then the
// message that moves the tour on.
void GEGettingStarted::NextLeavingTimeline() {
    EditSteps::LeaveTimelineInExpert(CurrentStep(), GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// No step-done message is posted here, since the button already advances the tour and a second
// advance would skip the transitions panel.
void GEGettingStarted::NextAtTransitionButton() {
    // The action bar's transitions button moves the tour on.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TourStep::kHighlightTransitionButton, GE::kGEWorkflowMoveNext);
}

// The row starts with Next off because a drop is expected. The helper gets the view and the step
// so that it can leave them once the move is valid.
void GEGettingStarted::NextAtTransitionsPanel() {
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, TourStep::kOpenTransitionPanel);
}

// Reached by Next (the cut already had a transition) or by Back, the step
// points at the adjustment panel's Done, as after a drop.
void GEGettingStarted::PointAtDone() { EditSteps::TellView(WSP::kClipOptionsViewID, TourStep::kDragDropTransition); }

void GEGettingStarted::NextAtTweak() {
    // The adjustment panel's Done moves the tour on: Next clicks it (shown
    // first, should the user have opened another panel meanwhile).
    EditSteps::LeaveTimelineInExpert(TourStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
    // The clip options come last because clicking Done advances the tour, and the timeline has to
    // be told while this step is still the current one.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TourStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
}

// Nothing is posted here, so without a title bar this hook does nothing.
void GEGettingStarted::NextAtPublishButton() {
    // The title bar opens Export & Share, whose opening moves the tour on.
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(TourStep::kHighlightPublishPanel, GE::kGEWorkflowMoveNext);
}

// Only the share view is told; moving on is left to what that view does with the Next move.
void GEGettingStarted::NextAtPublishPanel() {
    EditSteps::LeaveView(WSP::kShareViewID, TourStep::kOpenPublishPanel, GE::kGEWorkflowMoveNext);
}

// The Back hooks tell a view what is being left and post no message for the move itself.
// BackAtDone, which has to go one step further, is the exception.
void GEGettingStarted::BackLeavingFilter() {
    if (EditSteps::HasCurrentWorkspace())
        EditSteps::LeaveView(WSP::kFilterViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// Counterpart of NextLeavingTimeline without the step-done message, which would send the tour
// forward.
void GEGettingStarted::BackLeavingTimeline() {
    EditSteps::LeaveTimelineInExpert(CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GEGettingStarted::BackAtTransitionsPanel() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TourStep::kOpenTransitionPanel, GE::kGEWorkflowMoveBack);
}

// Tells the same two views in the same order as NextAtTweak. The Back direction is what sets this
// apart from the Next that clicks Done.
void GEGettingStarted::BackAtTweak() {
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::LeaveTimelineInExpert(TourStep::kDragDropTransition, GE::kGEWorkflowMoveBack);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TourStep::kDragDropTransition, GE::kGEWorkflowMoveBack);
}

// Shared by both export steps and by BackAtDone, so the title bar gets CurrentStep() to tell them
// apart; from BackAtDone it receives kDone.
void GEGettingStarted::BackThroughTitleBar() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->ProcessCoachMarksState(CurrentStep(), GE::kGEWorkflowMoveBack);
}

// Only the share view is involved, as it owns the Save button this step points at.
void GEGettingStarted::BackAtSave() {
    EditSteps::LeaveView(WSP::kShareViewID, TourStep::kSaveToLocalComputer, GE::kGEWorkflowMoveBack);
}

void GEGettingStarted::BackAtDone() {
    // Saving has begun: back over the Save step to the share view.
    BackThroughTitleBar();
    // This is one step back on top of the Back move itself: from kDone the move leads to
    // kSaveToLocalComputer, and the message leads on to kOpenPublishPanel.
    EditSteps::Post(GE::GEMoveToPrevStepMessage());
}

// Only value 0 is acted on. With a value of 1, for instance, the hook does nothing, so the advance
// after a good drop has to come from elsewhere.
void GEGettingStarted::DropAtTransitionsPanel(std::uint32_t value) {
    // A failed drop points the user at the transitions again.
    if (value == 0) EditSteps::TellView(WSP::kClipOptionsViewID, TourStep::kOpenTransitionPanel);
}

// The check matches TellTimeline: outside Expert the timeline was never given the step, so there
// is no highlight to renew.
void GEGettingStarted::RepointTimeline() {
    if (EditSteps::IsExpertCurrent()) EditSteps::RepointView(WSP::kTimelineViewID, CurrentStep());
}

// A workspace is enough here, because the strip is there in any of them.
void GEGettingStarted::RepointFilter() {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::RepointView(WSP::kFilterViewID, CurrentStep());
}

// Uses the highlight update and not SetCoachMarksState, as the title bar was already given the
// step in LeaveTransitionForExport.
void GEGettingStarted::RepointPublishButton() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(TourStep::kHighlightPublishPanel);
}

void GEGettingStarted::RepointShare() { EditSteps::RepointView(WSP::kShareViewID, TourStep::kOpenPublishPanel); }

// Only the play step asks for video, and it is also the one step whose hook can start Add Media;
// the other steps report true.
bool GEGettingStarted::HasRequiredMedia() {
    if (CurrentStep() != TourStep::kPlayPauseVideo) return true;
    // An unknown state counts as having media, so only a sequence known to lack video fails the
    // check.
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
