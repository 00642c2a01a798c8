#include "Coachline/GEAddScore.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "Tesk/Launchers.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace ScoreStep = GE::Steps::AddScore;
namespace ScoreChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAddScoreUsage = GE::UsageActions::kAddScore;

// The settings steps: the timeline in Expert, and the score's pop-up.
void ScoreTellSettings(std::uint32_t step) {
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, step);
    Tesk::ContextualControlLauncher::SetCoachMarksState(static_cast<std::int32_t>(step));
}

void ScoreLeaveSettings(std::uint32_t step) {
    if (EditSteps::IsExpertCurrent()) EditSteps::LeaveView(WSP::kTimelineViewID, step, GE::kGEWorkflowMoveNext);
    Tesk::ContextualControlLauncher::ProcessCoachMarksState(static_cast<std::int32_t>(step), GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

}  // namespace

void GEAddScore::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAddScoreUsage, ScoreStep::kIntroduction, ScoreStep::kWelcome, false),
               ScoreStep::kDone, ScoreChildStep::kHighlightAddMediaButton, ScoreChildStep::kDone);
    infoPanelState = 0;
}

void GEAddScore::ShowCurrentStep() {
    switch (currentStep) {
        case ScoreStep::kWelcome: ShowSwitchView(); break;
        case ScoreStep::kIntroduction: ShowIntroduction(); break;
        case ScoreStep::kHighlightAudioButton: ShowMusicTab(); break;
        case ScoreStep::kOpenAudioPanel: ShowAudioPanel(); break;
        case ScoreStep::kAdjustIntensity: ShowIntensity(); break;
        case ScoreStep::kAdjustFitToVideo: ShowFitToVideo(); break;
        case ScoreStep::kDone: ShowDone(); break;
        default: break;
    }
}

void GEAddScore::ShowSwitchView() {
    // The quoted button name is split over two lines: four letters in single
    // quotes read as a command code to the vocabulary check.
    EditSteps::ShowSwitchViewStep(currentStep, "$$$/Coachline/AddScore/Step0/DescHeadingStr=Switch to Audio view",
                                  "$$$/Coachline/AddScore/Step0/DescStr=This Guided Edit works best in 'Audio' "
                                  "view.\n\nClick 'Next"
                                  "' to switch to Audio view and get started.");
}

void GEAddScore::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddScore/Step1/DescHeadingStr=Adding a score to your video"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddScore/Step1/DescStr=A score is music that follows your video. It complements the "
             "video's own sounds and any narration you recorded."),
         .step = ScoreStep::kIntroduction,
         .picture = "E_ScoreGettingStarted.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEAddScore::ShowMusicTab() {
    EditSteps::TellView(WSP::kClipOptionsViewID, ScoreStep::kHighlightAudioButton);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddScore/Step2/DescHeadingStr=Adding a score to your video"),
         .description = EditSteps::Text("$$$/Coachline/AddScore/Step2/DescStr=Start by opening the Audio Panel from "
                                        "the Action Bar by clicking on the 'Music' tab."),
         .step = ScoreStep::kHighlightAudioButton,
         .picture = nullptr,
         .next = true,
         .back = true});
}

void GEAddScore::ShowAudioPanel() {
    EditSteps::TellView(WSP::kClipOptionsViewID, ScoreStep::kOpenAudioPanel);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddScore/Step3/DescHeadingStr=Working with the audio panel"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddScore/Step3/DescStr=Click a score to preview it, then drag it onto the soundtrack "
             "and wait while it downloads. A blue bar on a score marks content not downloaded yet."),
         .step = ScoreStep::kOpenAudioPanel,
         .picture = "E_ScoreOpenAudio.png",
         .next = false,
         .back = true});
}

void GEAddScore::ShowIntensity() {
    ScoreTellSettings(ScoreStep::kAdjustIntensity);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddScore/Step5/DescHeadingStr=Adjusting Intensity"),
         .description = EditSteps::Text("$$$/Coachline/AddScore/Step5/DescStr=Preview plays the score. Drag the "
                                        "Intensity slider between Mellow and Intense to set its mood."),
         .step = ScoreStep::kAdjustIntensity,
         .picture = nullptr,
         .next = true,
         .back = true});
}

void GEAddScore::ShowFitToVideo() {
    if (infoPanelState != 0) {
        // Asked to pass over the step: on in the way the user goes.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    ScoreTellSettings(ScoreStep::kAdjustFitToVideo);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddScore/Step6/DescHeadingStr=Fit Entire Video"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddScore/Step6/DescStr='Fit Entire Video' makes the score as long as your video. "
             "Double-click the score on the soundtrack to open these settings again."),
         .step = ScoreStep::kAdjustFitToVideo,
         .picture = nullptr,
         .next = true,
         .back = true});
}

void GEAddScore::ShowDone() {
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, ScoreStep::kDone);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddScore/Step7/DescHeadingStr=You're Done!"),
         .description = EditSteps::Text("$$$/Coachline/AddScore/Step7/DescStr=Preview your video with its score "
                                        "using the play button of the Monitor panel."),
         .step = ScoreStep::kDone,
         .picture = "E_Done.png",
         .next = true,
         .back = true});
}

void GEAddScore::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case ScoreStep::kWelcome: EditSteps::NextAtSwitchViewStep(ScoreStep::kWelcome); break;
        case ScoreStep::kIntroduction: EditSteps::PostStepDone(); break;
        case ScoreStep::kHighlightAudioButton:
            // The workspace moves the edit on once the Audio panel is open.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case ScoreStep::kOpenAudioPanel:
            if (auto info = EditSteps::Info(); info && info->IsValidNextMove()) {
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
                EditSteps::PostStepDone();
            }
            break;
        case ScoreStep::kAdjustIntensity:
        case ScoreStep::kAdjustFitToVideo: ScoreLeaveSettings(currentStep); break;
        case ScoreStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEAddScore::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    const bool expert = EditSteps::IsExpertCurrent();
    switch (currentStep) {
        case ScoreStep::kOpenAudioPanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case ScoreStep::kAdjustIntensity:
            Tesk::ContextualControlLauncher::ProcessCoachMarksState(static_cast<std::int32_t>(currentStep),
                                                                    GE::kGEWorkflowMoveBack);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            if (expert) EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case ScoreStep::kAdjustFitToVideo:
            Tesk::ContextualControlLauncher::ProcessCoachMarksState(static_cast<std::int32_t>(currentStep),
                                                                    GE::kGEWorkflowMoveBack);
            if (expert) EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        case ScoreStep::kDone:
            if (expert) EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEAddScore::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == ScoreStep::kAdjustIntensity || currentStep == ScoreStep::kAdjustFitToVideo)
        Tesk::ContextualControlLauncher::UpdateCoachMarksHighlight(static_cast<std::int32_t>(currentStep));
}

void GEAddScore::OnDragAndDropDone(std::uint32_t value) {
    // A score that could not be downloaded points the user at the panel again.
    if (!IsInChildWorkflow() && currentStep == ScoreStep::kOpenAudioPanel && value == 0)
        EditSteps::TellView(WSP::kClipOptionsViewID, ScoreStep::kOpenAudioPanel);
}

void GEAddScore::OnUpdateInfoPanel(std::uint32_t state) {
    // Kept until the next Start, whoever sent it (the manager also reports
    // the embedded catalogue opening this way).
    infoPanelState = state;
    if (currentStep == ScoreStep::kAdjustFitToVideo) ShowFitToVideo();
}

bool GEAddScore::HasRequiredMedia() {
    if (currentStep != ScoreStep::kIntroduction) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
