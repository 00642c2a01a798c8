/*
 * Guides the user through making a clip play forwards and then backwards, from choosing and
 * trimming it to time stretch, copy, paste, reverse and GIF export. Steps() is a table whose rows
 * name the hooks for showing a step and for Next and Back, and Start hands the first and last step
 * to BeginSteps. The hooks tell a view or the title bar which step is current, and several move
 * the edit on by posting a step-done message. At the clip step the edit joins the sequence's
 * selection station; from then on selection messages run through ListenToMessage to
 * DecideSelection, until End or the destructor leaves the station.
 */
#include "Coachline/GEBounceBack.h"

#include <utility>

#include "BE/ISelection.h"
#include "BE/ITrackItem.h"
#include "ClipSelectionDecider.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

namespace BounceStep = GE::Steps::BounceBack;

// DecideSelection passes these to ClipSelection::Decide, so they alone set which selections this
// edit accepts.
const ClipSelection::Rules kBounceBackClipRules{
    .acceptEffectsMasked = true, .plainVideoOnly = false, .oneVideoItem = true};

// Back passes over the steps that only exist inside a dialog or the share
// panel: from the first step of each pair it lands on the second.
constexpr std::pair<GE::Steps::StepID, GE::Steps::StepID> kBounceBackLandings[] = {
    {BounceStep::kTrimLeft, BounceStep::kIntroduction},
    {BounceStep::kCopyClip, BounceStep::kTimeStretchFirst},
    {BounceStep::kExportToAnimated, BounceStep::kTimeStretchSecond},
    {BounceStep::kStartExport, BounceStep::kExportToAnimated},
};

// Does nothing when there is no title bar, so a step that points at the bar can still be shown
// without it.
void BounceTellTitleBar(std::uint32_t step) {
    if (const auto bar = EditSteps::TitleBar()) bar->SetCoachMarksState(step);
}

// The move says which way the step is left: NextAtPreview passes the Next move,
// BackLeavingTitleBar the Back move.
void BounceLeaveTitleBar(std::uint32_t step, GE::GEWorkflowMove move) {
    if (const auto bar = EditSteps::TitleBar()) bar->ProcessCoachMarksState(step, move);
}

// The filter strip above the timeline is there only inside a workspace.
void BounceTellFilter(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kFilterViewID, step);
}

// Has the same guard as BounceTellFilter. Outside a workspace the notice is dropped, yet
// NextAtFitToScreen still posts its step-done, so a missing strip does not hold up the edit.
void BounceLeaveFilter(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kFilterViewID, step, move);
}

}  // namespace

// Every step but the introduction keeps Back on.
std::span<const StepRow<GEBounceBack>> GEBounceBack::Steps() {
    using E = GEBounceBack;
    // Static because the returned span only points at the rows and owns nothing; a plain local
    // array would be gone when the caller reads it. Fields left out of a row keep the StepRow
    // defaults, which is why the introduction row has no heading or picture: ShowIntroduction
    // supplies both.
    static const StepRow<E> kSteps[] = {
        {.id = BounceStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/BounceBack/WelcomeStep/DescHeadingStr=Switch to classic view",
         .description = "$$$/Coachline/BounceBack/WelcomeStep/DescStr=This Guided Edit works best in \'Classic\' "
                        "view.\n\nClick \'Next\' to switch to Classic view and get started.",
         .picture = "E_Welcome.png"},
        // Its description follows the workspace.
        {.id = BounceStep::kIntroduction, .beforeShow = &E::ShowIntroduction, .onNext = &E::NextAtIntroduction},
        {.id = BounceStep::kSelectClip,
         .heading = "$$$/Coachline/BounceBack/HandleSelectClipStep/DescHeadingStr=Choose a clip",
         .description = "$$$/Coachline/BounceBack/HandleSelectClipStep/DescStr=Choose a clip for your Bounce Back "
                        "effect.",
         .picture = "SelectClip.png",
         .next = false,
         .beforeShow = &E::JoinSelectionAtClipStep,
         .afterShow = &E::DecideSelectionOnEntry},
        {.id = BounceStep::kDeleteAudio,
         .heading = "$$$/Coachline/BounceBack/HandleDeleteAudioStep/DescHeadingStr=Remove audio from the clip",
         .description = "$$$/Coachline/BounceBack/HandleDeleteAudioStep/DescStr=Right-click the clip in the Timeline "
                        "and choose \'Delete Audio\'.",
         .picture = "E_RemoveAudio.png",
         .next = false,
         .forceNext = true,
         .beforeShow = &E::TellTimeline,
         .afterShow = &E::OfferNextWithoutSound},
        {.id = BounceStep::kTrimLeft,
         .heading = "$$$/Coachline/BounceBack/HandleTrimLeftStep/DescHeadingStr=Choose the starting point",
         .description = "$$$/Coachline/BounceBack/HandleTrimLeftStep/DescStr=Move the playhead to where the effect "
                        "should begin, then drag the left edge of the clip to the playhead.",
         .picture = "E_TrimLeft.png",
         .beforeShow = &E::TellTimeline},
        {.id = BounceStep::kTrimRight,
         .heading = "$$$/Coachline/BounceBack/HandleTrimRightStep/DescHeadingStr=Choose the ending point",
         .description = "$$$/Coachline/BounceBack/HandleTrimRightStep/DescStr=Move the playhead to where the effect "
                        "should end, then drag the right edge of the clip to the playhead. The moment for your effect "
                        "is ready.",
         .picture = "E_TrimRight.png",
         .beforeShow = &E::TellTimeline},
        {.id = BounceStep::kFitToScreen,
         .heading = "$$$/Coachline/BounceBack/HandleFitToScreenStep/DescHeadingStr=Fit to Timeline",
         .description = "$$$/Coachline/BounceBack/HandleFitToScreenStep/DescStr=Click the Fit to Visible Timeline "
                        "button to zoom the timeline to your clip.",
         .picture = "E_FitToTimeline.png",
         .beforeShow = &E::TellFilterClearingError,
         .onNext = &E::NextAtFitToScreen,
         .onBack = &E::BackAtFitToScreen},
        {.id = BounceStep::kTimeStretchFirst,
         .heading = "$$$/Coachline/BounceBack/HandleTimeStretch_FirstStep/DescHeadingStr=Open \"Time Stretch\"",
         .description = "$$$/Coachline/BounceBack/HandleTimeStretch_FirstStep/DescStr=Right-click the clip and select "
                        "Clip > Time Stretch.",
         .picture = "E_UseTimeStretch.png",
         .next = false,
         .forceNext = true,
         .beforeShow = &E::TellTimelineClearingError,
         .onNext = &E::NextPassingDialogStep},
        {.id = BounceStep::kChangeSpeed,
         .heading = "$$$/Coachline/BounceBack/HandleChangeSpeedStep/DescHeadingStr=Change the speed of the clip",
         .description = "$$$/Coachline/BounceBack/HandleChangeSpeedStep/DescStr=Raise the speed of the clip, for "
                        "example to 200 or 300, and click OK.",
         .picture = "E_changespeed.png"},
        {.id = BounceStep::kCopyClip,
         .heading = "$$$/Coachline/BounceBack/HandleCopyClipStep/DescHeadingStr=Copy the clip",
         .description = "$$$/Coachline/BounceBack/HandleCopyClipStep/DescStrWin=Right-click the clip, click Copy "
                        "(Ctrl+C) and then move the Playhead to the end of the clip.",
         .picture = "E_CopyClip.png",
         .next = false,
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextAtCopy},
        {.id = BounceStep::kPasteClip,
         .heading = "$$$/Coachline/BounceBack/HandlePasteClipStep/DescHeadingStr=Paste the clip",
         .description = "$$$/Coachline/BounceBack/HandlePasteClipStep/DescStrWin=Select the clip & press Ctrl+V to "
                        "create a copy of your clip.",
         .picture = "E_Paste.png",
         .next = false,
         .beforeShow = &E::TellTimeline},
        {.id = BounceStep::kTimeStretchSecond,
         .heading = "$$$/Coachline/BounceBack/HandleTimeStretch_SecondStep/DescHeadingStr=Open \"Time Stretch\"",
         .description = "$$$/Coachline/BounceBack/HandleTimeStretch_SecondStep/DescStr=Right-click the second clip "
                        "and select Clip > Time Stretch.",
         .picture = "E_UseTimeStretch.png",
         .next = false,
         .forceNext = true,
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextPassingDialogStep},
        {.id = BounceStep::kReverseSpeed,
         .heading = "$$$/Coachline/BounceBack/HandleReverseSpeedStep/DescHeadingStr=Reverse the second clip",
         .description = "$$$/Coachline/BounceBack/HandleReverseSpeedStep/DescStr=Click the \'Reverse Speed\' "
                        "checkbox.",
         .picture = "E_ReverseClip.png",
         .next = false},
        {.id = BounceStep::kExportToAnimated,
         .heading = "$$$/Coachline/BounceBack/HandleExportToAnimatedStep/DescHeadingStrWin=Preview & export",
         .description = "$$$/Coachline/BounceBack/HandleExportToAnimatedStep/DescStrWin=Preview your Bounce Back "
                        "effect with the Play button, then click Export & Share to export it as an animated GIF.",
         .picture = "E_Publish.png",
         .beforeShow = &E::TellTitleBar,
         .onNext = &E::NextAtPreview,
         .onBack = &E::BackLeavingTitleBar},
        {.id = BounceStep::kOpenPublishPanel,
         .heading = "$$$/Coachline/BounceBack/HandleOpenPublishPanelStep/DescHeadingStrWin=Preview & export",
         .description = "$$$/Coachline/BounceBack/HandleOpenPublishPanelStep/DescStrWin=Click Export & Share to "
                        "export the result as an animated GIF. You can also export a short video clip with Quick "
                        "Export.",
         .picture = "E_Postable.png",
         .next = false,
         .views = {&WSP::kShareViewID},
         .onNext = &E::NextAtPublishPanel,
         .onBack = &E::BackLeavingTitleBar},
        {.id = BounceStep::kStartExport,
         .heading = "$$$/Coachline/BounceBack/HandleExportStep/DescHeadingStrWin=Export as GIF",
         .description = "$$$/Coachline/BounceBack/HandleExportStep/DescStrWin=Click Save to export the animated GIF "
                        "to your computer. You can also export a short video clip with Quick Export.",
         .picture = "E_Postable.png",
         .next = false,
         .forceNext = true,
         .views = {&WSP::kShareViewID},
         .onNext = &E::NextAtSave,
         .onBack = &E::BackAtSave},
        {.id = BounceStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/BounceBack/HandleDoneStep/DescHeadingStr=You're done",
         .description = "$$$/Coachline/BounceBack/HandleDoneStep/DescStr=You're done.",
         .picture = "E_Done.png",
         .views = {&WSP::kShareViewID},
         .onNext = &E::NextAtDone,
         .onBack = &E::BackLeavingTitleBar},
    };
    return kSteps;
}

// Covers an edit destroyed without End. The selection station was given this object as its
// listener, so it must be left before the object goes away. After a normal End this is a second
// call.
GEBounceBack::~GEBounceBack() { LeaveAllStations(); }

// The entry flag is reset before BeginSteps, so no value from an earlier run reaches the first
// step.
void GEBounceBack::Start() {
    Coachline::Start();
    mEvaluatingOnEntry = false;
    // The usage of this edit's command decides between the two possible openings, the switch to
    // classic view or the introduction.
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEBounceBack), BounceStep::kIntroduction,
                                                  BounceStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), BounceStep::kDone, GE::Steps::AddMedia::kSpan);
}

void GEBounceBack::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

// Looks for the step in kBounceBackLandings first and falls back to the step before. From
// kCopyClip the table gives kTimeStretchFirst, so kChangeSpeed is passed over; kTrimRight is not a
// first member of any pair and takes the fallback. A new step that Back must not land on needs a
// pair here.
GEBounceBack::StepID GEBounceBack::BackLandsOn(StepID from) const {
    for (const auto& [start, landing] : kBounceBackLandings)
        if (from == start) return landing;
    // Relies on step ids being numbered in step order without holes, as NextPassingDialogStep does
    // with its + 1.
    return from - 1;
}

// Returns false on both paths, because the step has been dealt with here: either the Add Media
// child workflow was started, or ShowStep has already put up the text. The table row itself has
// nothing to show.
bool GEBounceBack::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return false;
    }
    // Stays empty when there is no current workspace, since neither branch below then picks a
    // text; ShowStep gets a default PlatformString in that case.
    const char* description = "";
    // Asked before HasCurrentWorkspace, because Expert is a workspace too and would otherwise get
    // the text that offers to switch to Expert mode.
    if (EditSteps::IsExpertCurrent())
        description =
            "$$$/Coachline/BounceBack/Step0/DescStrExpert=Learn to make a Bounce Back effect that plays a moment "
            "forwards and then backwards, as a loop.\n\nIt works best on a single clip. Click \'Next\' to start.";
    else if (EditSteps::HasCurrentWorkspace())
        description =
            "$$$/Coachline/BounceBack/Step0/DescStr=Learn to make a Bounce Back effect that plays a moment forwards "
            "and then backwards, as a loop. It works best on a single clip.\n\nThis Guided Edit only works in "
            "\'Expert\' mode. Click \'Next\' to switch to \'Expert\' mode and start.";
    // Back is on only when HasChild() holds, since there is no earlier step of this edit to go
    // back to.
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/BounceBack/Step0/DescHeadingStr=Create Bounce Back Effect"),
         .description = *description ? EditSteps::Text(description) : EditSteps::PlatformString(),
         .step = BounceStep::kIntroduction,
         .picture = "E_BounceBackIntro.png",
         .next = true,
         .back = HasChild()});
    return false;
}

// Runs before the clip step is shown, so the edit is already listening when the user first clicks
// a clip. DecideSelectionOnEntry follows once the step is up.
bool GEBounceBack::JoinSelectionAtClipStep() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        // Nothing to choose from: the step still says what it wants, with
        // Next off, so the user cannot pass it without a clip.
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return true;
    }
    // The station belongs to the sequence that is active now. Nothing in the later steps leaves
    // it, so selection messages keep coming after this step and DecideSelection has to filter them
    // by step.
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(BounceStep::kSelectClip);
    return true;
}

// Runs the decision on what is already selected, but with the flag up an accepted clip neither
// moves the playhead nor posts step-done. Without the flag, coming Back to this step with the clip
// still selected would push the user straight on again.
void GEBounceBack::DecideSelectionOnEntry() {
    mEvaluatingOnEntry = true;
    if (const auto sequence = Dravo::GetActiveSequence()) DecideSelection(sequence);
    mEvaluatingOnEntry = false;
}

// Turns Next on only after three checks: there is a selection, it holds no audio item, and none of
// its video clips is linked. On any other outcome the button stays as the row set it, which is
// off.
void GEBounceBack::OfferNextWithoutSound() {
    // A chosen clip without sound (taken off before Back came here, or
    // footage without any) leaves nothing to delete: Next goes on instead.
    const auto sequence = Dravo::GetActiveSequence();
    // Both arms of the conditional must have one type, hence the empty selection reference; it
    // turns into an empty group reference, which the next test catches.
    const BE::Ref<BE::ITrackItemGroup> items{sequence ? sequence->GetCurrentSelection()
                                                      : BE::Ref<BE::ITrackItemSelection>()};
    if (!items || !items->GetItems(BE::kMediaType_Audio).empty()) return;
    // A linked clip counts as still having sound even when no audio item is selected with it. One
    // selected video clip that is linked therefore leaves Next off.
    for (const auto& item : items->GetItems(BE::kMediaType_Video))
        if (const BE::Ref<BE::IClipTrackItem> clip{item}; clip && clip->IsLinked()) return;
    if (auto info = EditSteps::Info()) info->SetNextButtonState(true, true);
}

// Reads CurrentStep() instead of naming a step because several rows share it. Returning true lets
// the table go on to show the row.
bool GEBounceBack::TellTimeline() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

// Besides telling the timeline, wipes an error left by an earlier step, so it does not stay up
// beside the new instructions.
bool GEBounceBack::TellTimelineClearingError() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    EditSteps::ClearError();
    return true;
}

// The filter strip counterpart of TellTimelineClearingError. The error is cleared even when there
// is no workspace and so no strip to tell.
bool GEBounceBack::TellFilterClearingError() {
    BounceTellFilter(CurrentStep());
    EditSteps::ClearError();
    return true;
}

bool GEBounceBack::TellTitleBar() {
    BounceTellTitleBar(CurrentStep());
    return true;
}

// Expert has to be opened before step-done is posted, because the clip step that follows addresses
// the Expert timeline. When Quick is not current the switch is skipped and the edit just moves on.
void GEBounceBack::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

// The strip is told that its step is over before the message that moves the edit on is posted.
void GEBounceBack::NextAtFitToScreen() {
    BounceLeaveFilter(BounceStep::kFitToScreen, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// Jumps onto the dialog step and then reports that one as done, so the edit carries on behind it.
// From kTimeStretchFirst the jump goes to kChangeSpeed and the edit continues at kCopyClip; from
// kTimeStretchSecond it goes to kReverseSpeed and continues at kExportToAnimated.
void GEBounceBack::NextPassingDialogStep() {
    // The speed and reverse settings live in the Time Stretch dialog.
    JumpTo(CurrentStep() + 1);
    EditSteps::PostStepDone();
}

// Names kCopyClip outright, as only that row uses it; the timeline is told before the edit moves
// on.
void GEBounceBack::NextAtCopy() {
    EditSteps::LeaveView(WSP::kTimelineViewID, BounceStep::kCopyClip, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GEBounceBack::NextAtPreview() {
    // The title bar opens the share panel, which moves the edit on.
    BounceLeaveTitleBar(BounceStep::kExportToAnimated, GE::kGEWorkflowMoveNext);
}

// Only tells the share view that the step is left with Next. No step-done is posted from here,
// unlike in NextAtCopy.
void GEBounceBack::NextAtPublishPanel() {
    EditSteps::LeaveView(WSP::kShareViewID, BounceStep::kOpenPublishPanel, GE::kGEWorkflowMoveNext);
}

void GEBounceBack::NextAtSave() {
    // Nothing: the share panel moves the edit on once the export is saved.
}

// Posts the message that completes the whole workflow instead of a step-done, as no step follows
// kDone. The timeline is told first, while the edit is still running.
void GEBounceBack::NextAtDone() {
    EditSteps::LeaveTimelineInExpert(BounceStep::kDone, GE::kGEWorkflowMoveNext);
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

void GEBounceBack::BackAtFitToScreen() { BounceLeaveFilter(BounceStep::kFitToScreen, GE::kGEWorkflowMoveBack); }

// Shared by the export, publish panel and done rows, so the step has to come from CurrentStep().
void GEBounceBack::BackLeavingTitleBar() { BounceLeaveTitleBar(CurrentStep(), GE::kGEWorkflowMoveBack); }

// Unlike the neighbouring export steps, which go Back through the title bar, this one tells the
// share view.
void GEBounceBack::BackAtSave() {
    EditSteps::LeaveView(WSP::kShareViewID, BounceStep::kStartExport, GE::kGEWorkflowMoveBack);
}

// Reached from two sides: DecideSelectionOnEntry with the flag up, and ListenToMessage on each
// selection change. Only the second can move the edit on.
void GEBounceBack::DecideSelection(const BE::Ref<BE::ISequence>& sequence) {
    // Drops selection changes that belong to a later step or happen while the child workflow runs.
    // Without this, clicking a clip during trimming would post a step-done and skip a step.
    if (CurrentStep() != BounceStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kBounceBackClipRules);
    if (decision.verdict != ClipSelection::Verdict::kAccepted || mEvaluatingOnEntry) return;
    // The playhead goes into the chosen clip before the edit moves on, so the steps that follow
    // start with it there.
    ClipSelection::MovePlayheadInto(decision.clip);
    EditSteps::PostStepDone();
}

// Messages that are not selection changes give a null pointer here and are ignored.
void GEBounceBack::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) DecideSelection(*sequence);
}

// A false answer makes ShowIntroduction start the Add Media child workflow. Expert mode is judged
// by ExpertSequenceVideo, another workspace by the clips on the first video track.
bool GEBounceBack::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    // Only kMissing counts as no media; any other answer lets the introduction be shown.
    if (EditSteps::IsExpertCurrent()) return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return true;
    const auto track = group->GetTrack(0);
    if (!track) return true;
    // The gaps between and after the clips are no media to work on.
    std::size_t clips = 0;
    // The listing returns gaps along with clips, so each item's type is tested and empty
    // references are skipped. A track with clip, gap, clip counts 2, not 3.
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) ++clips;
    return clips >= 2;
}

}  // namespace GEW
