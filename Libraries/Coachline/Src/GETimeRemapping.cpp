/*
 * Drives a guided edit that leads the user from selecting one plain video clip, through the Tools
 * panel, into the time-remapping tool and its speed settings. Steps() maps each step to its texts
 * and to the member functions that tell, re-point or leave the views. The clip step has no Next:
 * CheckClipSelection moves it on, called once after the step is shown and again for each selection
 * message. Two fields carry state between calls: mSelectionSequence, the sequence listened to, and
 * mMovingBack, which stops a clip that is still selected from pushing the user forward again right
 * after Back.
 */
#include "Coachline/GETimeRemapping.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/IsPlainVideoClip.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

namespace SloMoStep = GE::Steps::SloMo;

// This heading and the description below serve both the clip step's row and CheckClipSelection,
// which writes them back after a refused selection. Keeping them as constants makes the restored
// window match the first one.
constexpr const char* kSloMoSelectHeading = "$$$/Coachline/SloMo/Step2/DescHeadingStr=Select a Clip";
constexpr const char* kSloMoSelectDescription =
    "$$$/Coachline/SloMo/Step2/DescStr=Select the clip which contains the moment you want to highlight.";
// Shared by the step that places the playhead and the one that adds the zone.
constexpr const char* kSloMoTimeZoneHeading = "$$$/Coachline/SloMo/Step5/DescHeadingStr=Add a TimeZone";

// One plain video clip; a clip selected with its effects mask is the clip
// under the mask.
const ClipSelection::Rules kSloMoClipRules{.acceptEffectsMasked = true, .plainVideoOnly = true, .oneVideoItem = true};

}  // namespace

// Back is off on every step. From Tools on, the clip options and then the
// time-remapping tool move the edit on; Back from them goes to the clip
// options, not to the tool.
std::span<const StepRow<GETimeRemapping>> GETimeRemapping::Steps() {
    using E = GETimeRemapping;
    // Static because the returned span refers to this array after the function returns.
    // kSelectClip has neither Next nor an onNext function, so it depends on CheckClipSelection
    // alone to go on. The rows from kCreateTZButton on use the same functions for the tool, which
    // read the step from CurrentStep().
    static const StepRow<E> kSteps[] = {
        {.id = SloMoStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/SloMo/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/SloMo/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick "
                        "\'Next\' to switch to Classic view and get started.",
         .picture = "TimeRemappingIntro.png",
         .onHighlight = &E::RepointTimeline},
        {.id = SloMoStep::kIntroduction,
         .heading = "$$$/Coachline/SloMo/Step1/DescHeadingNewStr=Creating a Slow or Fast Motion Effect",
         .description = "$$$/Coachline/SloMo/Step1/Desc2Str=Add a dramatic effect in your video using the 'Time "
                        "Remapping' tool.\n\nClick Next to get started.",
         .picture = "TimeRemappingIntro.png",
         .back = BackButton::kOff,
         .beforeShow = &E::StartChildWithoutMedia},
        {.id = SloMoStep::kSelectClip,
         .title = "$$$/Coachline/SloMo/TitleStr=Slow Motion Effect",
         .heading = kSloMoSelectHeading,
         .description = kSloMoSelectDescription,
         .picture = "SelectClip.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::JoinSelectionAtClipStep,
         .afterShow = &E::CheckSelectionAtClipStep,
         .onHighlight = &E::RepointTimelineInExpert},
        {.id = SloMoStep::kHighlightToolsButton,
         .heading = "$$$/Coachline/SloMo/Step3/DescHeadingStr=Launch Time Remapping Tool",
         .description = "$$$/Coachline/SloMo/Step3/DescStr=Click on 'Tools' panel in Action Bar.",
         .picture = "ClickTools.png",
         .back = BackButton::kOff,
         .beforeShow = &E::TellToolsViews,
         .onNext = &E::NextAtToolsStep,
         .onBack = &E::BackToClipOptions,
         .onHighlight = &E::RepointToolsViews},
        {.id = SloMoStep::kHighlightTRButton,
         .heading = "$$$/Coachline/SloMo/Step4/DescHeadingStr=Launch Time Remapping Tool",
         .description = "$$$/Coachline/SloMo/Step4/DescStr=Select the Time Remapping Tool from the Tools panel.",
         .picture = "LaunchTimeRemapping.png",
         .back = BackButton::kOff,
         .beforeShow = &E::TellToolsViews,
         .onNext = &E::NextAtToolsStep,
         .onBack = &E::BackToClipOptions,
         .onHighlight = &E::RepointToolsViews},
        {.id = SloMoStep::kCreateTZButton,
         .heading = kSloMoTimeZoneHeading,
         .description = "$$$/Coachline/SloMo/Step5/DescStr=Move the Playhead to where you want to start changing the "
                        "speed of the clip.",
         .picture = "MoveCTI.png",
         .back = BackButton::kOff,
         .beforeShow = &E::TellTool,
         .onNext = &E::NextInTool,
         .onBack = &E::BackToClipOptions,
         .onHighlight = &E::RepointTool},
        {.id = SloMoStep::kCreateTZ2Button,
         .heading = kSloMoTimeZoneHeading,
         .description = "$$$/Coachline/SloMo/Step5-2/DescStr=Click on 'Add TimeZone' button from Action "
                        "Bar.\nAlternatively you can click on the + icon on Playhead to add TimeZone.",
         .picture = "AddTimezone.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::TellTool,
         .onNext = &E::NextInTool,
         .onBack = &E::BackToClipOptions,
         .onHighlight = &E::RepointTool},
        {.id = SloMoStep::kEditTZ,
         .heading = "$$$/Coachline/SloMo/Step6/DescHeadingStr=Adjust your TimeZone",
         .description = "$$$/Coachline/SloMo/Step6/DescStr=Drag the handles on the sides of the zone to adjust the "
                        "selection of your TimeZone.",
         .picture = "AdjustTimezone.png",
         .back = BackButton::kOff,
         .beforeShow = &E::TellTool,
         .onNext = &E::NextInTool,
         .onBack = &E::BackToClipOptions,
         .onHighlight = &E::RepointTool},
        {.id = SloMoStep::kChangeTZSpeed,
         .heading = "$$$/Coachline/SloMo/Step7/DescHeadingStr=Modify the Play Speed",
         .description = "$$$/Coachline/SloMo/Step7/DescStr=For the selected zone, choose a Play Speed of \'Slow\' or "
                        "\'1/2x\'.\nYou can select ease in and out options.",
         .picture = "PlaySpeed.png",
         .back = BackButton::kOff,
         .beforeShow = &E::TellTool,
         .onNext = &E::NextInTool,
         .onBack = &E::BackToClipOptions,
         .onHighlight = &E::RepointTool},
        // The tool's Done ends the edit.
        {.id = SloMoStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/SloMo/Step8/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/SloMo/Step8/DescStr=Click on Done & Watch your Moment play in a beautiful slow "
                        "motion.",
         .picture = "E_Done.png",
         .back = BackButton::kOff,
         .beforeShow = &E::TellTool,
         .onNext = &E::NextInTool,
         .onHighlight = &E::RepointTool},
    };
    return kSteps;
}

// Unsubscribes while ListenToMessage of this class can still be called; once the base destructors
// run, a message would find this part gone.
GETimeRemapping::~GETimeRemapping() { LeaveAllStations(); }

void GETimeRemapping::Start() {
    Coachline::Start();
    // A run that ended between a Back and the next display would leave the flag set, and the new
    // run would then ignore the first accepted clip.
    mMovingBack = false;
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGETimeRemapping), SloMoStep::kIntroduction, SloMoStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), SloMoStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Stops listening, forgets the sequence, takes the time-remapping view out of guided mode if there
// is a workspace to hold it, and then lets the base class end the edit.
void GETimeRemapping::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    // Cleared so that a later run does not try to leave a station that has already been left.
    mSelectionSequence = {};
    if (EditSteps::HasCurrentWorkspace()) EditSteps::EndViewGuidedEdit(WSP::kTRViewID);
    Coachline::End();
}

// The flag is cleared after the base call because the selection check that belongs to showing the
// clip step has to see it. Example: Back to the clip step with a clip still selected finds
// mMovingBack true, so the accepted clip is passed over and the step stays; the flag then drops,
// and the next accepted selection moves on.
void GETimeRemapping::ShowCurrentStep() {
    TableEdit::ShowCurrentStep();
    mMovingBack = false;
}

// Set before the base call, which may itself show the earlier step and so reach the selection
// check.
void GETimeRemapping::OnBack() {
    mMovingBack = true;
    TableEdit::OnBack();
}

// Has three outcomes: no active sequence in Expert reports and returns false, media present
// returns true so that the introduction shows, and media missing starts the add-media child and
// returns false.
bool GETimeRemapping::StartChildWithoutMedia() {
    // Without an active sequence the media cannot be looked at: reported,
    // and the step stays as it is (the edit can be closed).
    if (EditSteps::IsExpertCurrent() && !Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return false;
    }
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

// Returns true even when there is no active sequence, so the step's texts still show; in that case
// an earlier subscription is left as it was.
bool GETimeRemapping::JoinSelectionAtClipStep() {
    if (const auto sequence = Dravo::GetActiveSequence()) {
        // One subscription at a time, to the sequence the user works on.
        if (mSelectionSequence) ClipSelection::LeaveSelectionStation(mSelectionSequence, *this);
        // An empty reference is stored when the join fails, so the next visit does not leave a
        // station that was not joined. Example: the first visit joins A; a second visit with B
        // active leaves A, then joins B.
        mSelectionSequence = ClipSelection::JoinSelectionStation(sequence, *this) ? sequence : BE::Ref<BE::ISequence>();
    }
    EditSteps::TellTimelineInExpert(SloMoStep::kSelectClip);
    return true;
}

// A clip selected before this step was shown sends no new message, so the selection is looked at
// once here. Without this, the user would have to select the clip anew to get on.
void GETimeRemapping::CheckSelectionAtClipStep() { CheckClipSelection(Dravo::GetActiveSequence()); }

// Without a workspace there are no views to tell, but true is still returned so that the step's
// texts appear.
bool GETimeRemapping::TellToolsViews() {
    if (EditSteps::HasCurrentWorkspace()) {
        EditSteps::TellTimelineInExpert(CurrentStep());
        EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep());
    }
    return true;
}

bool GETimeRemapping::TellTool() {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kTRViewID, CurrentStep());
    return true;
}

// Posts no step done: the clip options take the move and bring the edit on.
void GETimeRemapping::NextAtToolsStep() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

// Also serves the final step, where the move goes to the tool and no completion is posted from
// here.
void GETimeRemapping::NextInTool() {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kTRViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

void GETimeRemapping::BackToClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// The re-pointing reactions below run when the manager re-places its
// windows (the editor moved or was resized): the views tell the arrow where
// their control is now, so it keeps pointing at it instead of where the
// control was. Doing nothing there would leave the arrow behind.
void GETimeRemapping::RepointTimeline() { EditSteps::RepointView(WSP::kTimelineViewID, CurrentStep()); }

// Mirrors TellTimelineInExpert, so the timeline is re-pointed under the same condition under which
// it was told.
void GETimeRemapping::RepointTimelineInExpert() {
    if (EditSteps::IsExpertCurrent()) RepointTimeline();
}

// Covers the same two views that TellToolsViews told; a view added there needs its re-pointing
// here too.
void GETimeRemapping::RepointToolsViews() {
    RepointTimelineInExpert();
    EditSteps::RepointView(WSP::kClipOptionsViewID, CurrentStep());
}

void GETimeRemapping::RepointTool() { EditSteps::RepointView(WSP::kTRViewID, CurrentStep()); }

void GETimeRemapping::CheckClipSelection(const BE::Ref<BE::ISequence>& sequence) {
    // The subscription outlives the clip step, so later steps and a running child also get here.
    // Without this test, a selection change inside the tool would post a step done for the wrong
    // step.
    if (CurrentStep() != SloMoStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kSloMoClipRules);
    // A refusal puts the step's own texts back in the window, if there is one, and stays. A
    // verdict that is neither refused nor accepted falls through and changes nothing.
    if (decision.verdict == ClipSelection::Verdict::kRefused) {
        if (auto info = EditSteps::Info())
            info->SetDescriptionText(EditSteps::Text(kSloMoSelectHeading), EditSteps::Text(kSloMoSelectDescription));
        return;
    }
    // An accepted clip stands in for the missing Next button, except on the way back, when the
    // clip chosen earlier is usually still selected.
    if (decision.verdict == ClipSelection::Verdict::kAccepted && !mMovingBack) EditSteps::PostStepDone();
}

void GETimeRemapping::ListenToMessage(const qelcore::messaging::Message& message) {
    // The pointer is null for messages that are not about selection. The sequence checked is the
    // one the message names, not the one active at the moment.
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckClipSelection(*sequence);
}

// Decides whether the introduction may show. No workspace counts as having media, so no child is
// started then; a workspace other than Expert counts as lacking it.
bool GETimeRemapping::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    // No user command reaches another workspace during a run.
    if (!EditSteps::IsExpertCurrent()) return false;
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    // No list at all counts as having media, unlike an empty list, which passes the loop without a
    // match and returns false.
    if (!items) return true;
    // One plain video clip is enough, and empty entries are skipped. A list of an empty entry, a
    // title and a plain clip gives true at the third; without that clip it gives false and the
    // add-media child starts.
    for (const auto& item : *items)
        if (item && item->GetType() == BE::kTrackItemType_Clip && IsPlainVideoClip(item)) return true;
    return false;
}

}  // namespace GEW
