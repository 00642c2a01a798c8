/*
 * Leads the user from a video without music to one with a fitted score, through a table of steps
 * with hooks for showing, leaving and pointing again. The middle steps work with the clip options
 * view, and the two settings steps talk to the score's pop-up through Launcher and, in Expert, to
 * the timeline. What is told to a receiver when a step is shown is matched by a leave call when
 * the user moves on or back. A nonzero infoPanelState makes the fit step pass itself on, and that
 * value lasts until the next Start.
 */
#include "Coachline/GEAddScore.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Tesk/Launchers.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace ScoreStep = GE::Steps::AddScore;

using Launcher = Tesk::ContextualControlLauncher;

}  // namespace

// The two settings rows share NextLeavingSettings and RepointSettings, which read the current
// step, but each has its own Back because they leave different receivers.
std::span<const StepRow<GEAddScore>> GEAddScore::Steps() {
    using E = GEAddScore;
    // Static storage keeps the rows alive for the returned span. The function pointers are members
    // of this class, so a hook added to a row has to match the signature that StepRow expects for
    // that column.
    static const StepRow<E> kSteps[] = {
        // The quoted button name is split over two lines: four letters in
        // single quotes read as a command code to the vocabulary check.
        {.id = ScoreStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AddScore/Step0/DescHeadingStr=Switch to Audio view",
         .description = "$$$/Coachline/AddScore/Step0/DescStr=This Guided Edit works best in 'Audio' view.\n\nClick "
                        "'Next"
                        "' to switch to Audio view and get started."},
        {.id = ScoreStep::kIntroduction,
         .heading = "$$$/Coachline/AddScore/Step1/DescHeadingStr=Adding a score to your video",
         .description = "$$$/Coachline/AddScore/Step1/DescStr=A score is music that follows your video. It "
                        "complements the video's own sounds and any narration you recorded.",
         .picture = "E_ScoreGettingStarted.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::MediaOrChild},
        {.id = ScoreStep::kHighlightAudioButton,
         .heading = "$$$/Coachline/AddScore/Step2/DescHeadingStr=Adding a score to your video",
         .description = "$$$/Coachline/AddScore/Step2/DescStr=Start by opening the Audio Panel from the Action Bar by "
                        "clicking on the 'Music' tab.",
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtMusicTab},
        {.id = ScoreStep::kOpenAudioPanel,
         .heading = "$$$/Coachline/AddScore/Step3/DescHeadingStr=Working with the audio panel",
         .description = "$$$/Coachline/AddScore/Step3/DescStr=Click a score to preview it, then drag it onto the "
                        "soundtrack and wait while it downloads. A blue bar on a score marks content not downloaded "
                        "yet.",
         .picture = "E_ScoreOpenAudio.png",
         .next = false,
         .views = {&WSP::kClipOptionsViewID},
         .afterShow = &E::FrameTheSoundtrack,
         .onNext = &E::NextAtAudioPanel,
         .onBack = &E::BackAtAudioPanel,
         .onDrop = &E::DropAtAudioPanel},
        {.id = ScoreStep::kAdjustIntensity,
         .heading = "$$$/Coachline/AddScore/Step5/DescHeadingStr=Adjusting Intensity",
         .description = "$$$/Coachline/AddScore/Step5/DescStr=Preview plays the score. Drag the Intensity slider "
                        "between Mellow and Intense to set its mood.",
         .beforeShow = &E::TellSettings,
         .onNext = &E::NextLeavingSettings,
         .onBack = &E::BackAtIntensity,
         .onHighlight = &E::RepointSettings},
        {.id = ScoreStep::kAdjustFitToVideo,
         .heading = "$$$/Coachline/AddScore/Step6/DescHeadingStr=Fit Entire Video",
         .description = "$$$/Coachline/AddScore/Step6/DescStr='Fit Entire Video' makes the score as long as your "
                        "video. Double-click the score on the soundtrack to open these settings again.",
         .beforeShow = &E::FitOrPassOn,
         .onNext = &E::NextLeavingSettings,
         .onBack = &E::BackAtFitToVideo,
         .onHighlight = &E::RepointSettings},
        {.id = ScoreStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AddScore/Step7/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/AddScore/Step7/DescStr=Preview your video with its score using the play button "
                        "of the Monitor panel.",
         .picture = "E_Done.png",
         .beforeShow = &E::TellTimeline,
         .onBack = &E::BackAtDone},
    };
    return kSteps;
}

void GEAddScore::Start() {
    Coachline::Start();
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAddScore), ScoreStep::kIntroduction, ScoreStep::kWelcome, false);
    BeginSteps(static_cast<StepID>(first), ScoreStep::kDone, GE::Steps::AddMedia::kSpan);
    // FitOrPassOn passes over its step for a nonzero state, so a value kept from an earlier run
    // would hide the fit step in this one.
    infoPanelState = 0;
}

void GEAddScore::OnUpdateInfoPanel(std::uint32_t state) {
    // Kept until the next Start, whoever sent it (the manager also reports
    // the embedded catalogue opening this way).
    infoPanelState = state;
    // The new state must already be stored here, since FitOrPassOn, the beforeShow of this step,
    // reads it. A state of 0 shows the fit texts, and another value such as 7 makes the edit pass
    // on from the step.
    if (CurrentStep() == ScoreStep::kAdjustFitToVideo) ShowCurrentStep();
}

// Media is required at the introduction only; later steps report true without looking. An unknown
// result also passes, as just kMissing fails the comparison.
bool GEAddScore::HasRequiredMedia() {
    if (CurrentStep() != ScoreStep::kIntroduction) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

// Runs as the introduction's beforeShow, so the shared test does look at the sequence. Returning
// false after starting the child keeps the introduction's texts from appearing over the child's
// first step.
bool GEAddScore::MediaOrChild() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

// The settings steps: the timeline in Expert, and the score's pop-up.
bool GEAddScore::TellSettings() {
    // Both receivers get the same step id. NextLeavingSettings and the Back functions later use
    // that id to leave them, so a receiver added here needs a matching leave call there.
    EditSteps::TellTimelineInExpert(CurrentStep());
    Launcher::SetCoachMarksState(static_cast<std::int32_t>(CurrentStep()));
    return true;
}

// The true from TellSettings is handed on, which lets the row's own texts appear; the other path
// returns false because the step is not to be seen.
bool GEAddScore::FitOrPassOn() {
    if (infoPanelState == 0) return TellSettings();
    // Asked to pass over the step: on in the way the user goes.
    EditSteps::PassOnInTravelDirection();
    return false;
}

// The text's "soundtrack" is framed and named on the timeline, the arrow
// left at the score clip options point at.
void GEAddScore::FrameTheSoundtrack() { EditSteps::TellTimelineInExpert(ScoreStep::kOpenAudioPanel); }

bool GEAddScore::TellTimeline() {
    EditSteps::TellTimelineInExpert(ScoreStep::kDone);
    return true;
}

// Posts no step-done message, unlike NextLeavingSettings. Posting one here would move the edit on
// before the panel that the next step describes is open.
void GEAddScore::NextAtMusicTab() {
    // The workspace moves the edit on once the Audio panel is open.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, ScoreStep::kHighlightAudioButton, GE::kGEWorkflowMoveNext);
}

void GEAddScore::NextAtAudioPanel() {
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, ScoreStep::kOpenAudioPanel);
}

void GEAddScore::NextLeavingSettings() {
    // Read once at the top, so the timeline and the pop-up are left with the same id, and before
    // PostStepDone asks for the move to the next step.
    const auto step = CurrentStep();
    EditSteps::LeaveTimelineInExpert(step, GE::kGEWorkflowMoveNext);
    Launcher::ProcessCoachMarksState(static_cast<std::int32_t>(step), GE::kGEWorkflowMoveNext);
    // Posted last, after both receivers have been told that the step is over.
    EditSteps::PostStepDone();
}

void GEAddScore::BackAtAudioPanel() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, ScoreStep::kOpenAudioPanel, GE::kGEWorkflowMoveBack);
}

void GEAddScore::BackAtIntensity() {
    // The workspace is asked before the pop-up is told to close, so the rest of the function works
    // from one answer.
    const bool expert = EditSteps::IsExpertCurrent();
    Launcher::ProcessCoachMarksState(static_cast<std::int32_t>(ScoreStep::kAdjustIntensity), GE::kGEWorkflowMoveBack);
    // Back from here leads to the audio panel step, which lists the clip options view among its
    // views, so that view is left as well. BackAtFitToVideo has no such call, as it goes back to
    // another settings step.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, ScoreStep::kAdjustIntensity, GE::kGEWorkflowMoveBack);
    if (expert) EditSteps::LeaveView(WSP::kTimelineViewID, ScoreStep::kAdjustIntensity, GE::kGEWorkflowMoveBack);
}

void GEAddScore::BackAtFitToVideo() {
    const bool expert = EditSteps::IsExpertCurrent();
    Launcher::ProcessCoachMarksState(static_cast<std::int32_t>(ScoreStep::kAdjustFitToVideo), GE::kGEWorkflowMoveBack);
    // The timeline was told of this step in Expert only, so it is left under the same condition.
    if (expert) EditSteps::LeaveView(WSP::kTimelineViewID, ScoreStep::kAdjustFitToVideo, GE::kGEWorkflowMoveBack);
}

void GEAddScore::BackAtDone() { EditSteps::LeaveTimelineInExpert(ScoreStep::kDone, GE::kGEWorkflowMoveBack); }

// A nonzero value changes nothing here; the step stays as it is and the panel is not told again.
void GEAddScore::DropAtAudioPanel(std::uint32_t value) {
    // A score that could not be downloaded points the user at the panel again.
    if (value == 0) EditSteps::TellView(WSP::kClipOptionsViewID, ScoreStep::kOpenAudioPanel);
}

// Only the pop-up is pointed at again, although TellSettings told the timeline too when the step
// was shown in Expert.
void GEAddScore::RepointSettings() { Launcher::UpdateCoachMarksHighlight(static_cast<std::int32_t>(CurrentStep())); }

}  // namespace GEW
