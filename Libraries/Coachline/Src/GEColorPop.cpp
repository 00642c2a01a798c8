/*
 * Guides the user through leaving one colour in a clip by applying an effect and lowering the
 * saturation of the others. Steps() lists the rows and their hooks, and Start picks the opening
 * step and hands the range to BeginSteps. A clip is accepted in DecideSelection, reached both when
 * the clip step is shown and through selection messages. Going Back raises mSuppressStepDone,
 * which keeps a clip that is still selected from sending the user forward again; ShowCurrentStep
 * lowers it. Later steps mostly talk to the clip options view, and a drop there moves the edit on.
 */
#include "Coachline/GEColorPop.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace ColorPopStep = GE::Steps::ColorPop;

// Used twice, in the clip row and by DecideSelection when it refuses a clip, so both places show
// the same text.
constexpr const char* kColorPopSelectHeading = "$$$/Coachline/ColorPop/Step2/DescHeadingStr=Select a Clip";
constexpr const char* kColorPopSelectDescription =
    "$$$/Coachline/ColorPop/Step2/DescStr=Select a clip in which you want to pop out star color.";
// Shared by the two tuner rows, which differ only in their description and picture as far as the
// user sees.
constexpr const char* kColorPopTunerHeading = "$$$/Coachline/ColorPop/Step7/DescHeadingStr=Make your Color Pop.";

const ClipSelection::Rules kColorPopClipRules{
    .acceptEffectsMasked = true, .plainVideoOnly = false, .oneVideoItem = true};

}  // namespace

std::span<const StepRow<GEColorPop>> GEColorPop::Steps() {
    using E = GEColorPop;
    // Static storage keeps the rows alive behind the returned span, which does not own them.
    static const StepRow<E> kSteps[] = {
        {.id = ColorPopStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/ColorPop/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/ColorPop/Welcome/DescStr=This guided edit works best in the Classic view of the "
                        "timeline. Click Next to switch to it.",
         .picture = "IntroColorpop.png"},
        {.id = ColorPopStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = "$$$/Coachline/ColorPop/Step0/DescHeadingStr=Switch to Expert mode",
         .description = "$$$/Coachline/ColorPop/Step0/DescStr=This Guided Edit only works in 'Expert' mode.\n\nClick "
                        "\'Next\' to switch to 'Expert' mode and get started.",
         .picture = "IntroColorpop.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutVideo,
         .onNext = &E::NextAtIntroduction},
        {.id = ColorPopStep::kSelectClip,
         .heading = kColorPopSelectHeading,
         .description = kColorPopSelectDescription,
         .picture = "SelectClip.png",
         .next = false,
         .beforeShow = &E::JoinSelectionAtClipStep,
         .afterShow = &E::DecideSelectionAtClipStep},
        {.id = ColorPopStep::kHighlightEffectsButton,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/ColorPop/Step4/DescHeadingStr=Open Effects",
         .description = "$$$/Coachline/ColorPop/Step4/DescStr=Click on 'Effects' in the Action Bar.",
         .picture = "Effects_Panel.png",
         .back = BackButton::kWhenChild,
         .onNext = &E::NextAtEffectsButton},
        {.id = ColorPopStep::kOpenEffectsPanel,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/ColorPop/Step5/DescHeadingStr=Apply Crimson Mono Effect",
         .description = "$$$/Coachline/ColorPop/Step5/DescStr=Pick the Crimson Mono effect in the Glitzmoor Looks "
                        "category and drag it onto the video clip. It pops out the red colour.",
         .picture = "ApplyCrimsonMono.png",
         .next = false,
         .onBack = &E::BackAtEffectsPanel,
         .onDrop = &E::DropAtEffectsPanel},
        {.id = ColorPopStep::kHighlightHSLTuner,
         .kind = StepKind::kClipStep,
         .heading = kColorPopTunerHeading,
         .description = "$$$/Coachline/ColorPop/Step7/DescStr=Click the hue/saturation/lightness tuner section to open "
                        "it.",
         .picture = "Effects_Panel.png",
         .beforeShow = &E::ClearError,
         .onBack = &E::BackLeavingClipOptions},
        {.id = ColorPopStep::kTweakHSLTuner,
         .kind = StepKind::kClipStep,
         .heading = kColorPopTunerHeading,
         .description = "$$$/Coachline/ColorPop/Step4/DescStr1=Expand Saturation in the hue/saturation/lightness tuner "
                        "and lower the saturation of every colour but the one you want to pop out.",
         .picture = "HSLTuner.png",
         .beforeShow = &E::ClearError,
         .onNext = &E::NextAtTuner,
         .onBack = &E::BackLeavingClipOptions},
        {.id = ColorPopStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/ColorPop/Step7/DescHeadingStr1=You're Done!",
         .description = "$$$/Coachline/ColorPop/Step7/DescStr1=Your stylized Color Pop video is ready. Click the play "
                        "button to see the results.",
         .picture = "E_Done.png",
         .beforeShow = &E::PointAtTimelineForDone,
         .onNext = &E::NextAtDone,
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

// The selection station holds this object as a listener, so it is left here as well, for an edit
// that is destroyed without End.
GEColorPop::~GEColorPop() { LeaveAllStations(); }

// Both state fields are reset before BeginSteps, so a Back from an earlier run cannot hold up the
// clip step of this one.
void GEColorPop::Start() {
    Coachline::Start();
    mSuppressStepDone = false;
    infoPanelState = 0;
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEColorPop), ColorPopStep::kIntroduction, ColorPopStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), ColorPopStep::kDone, GE::Steps::AddMedia::kSpan);
}

void GEColorPop::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

// The flag is lowered only after the base has shown the step. Lowering it first would let the
// selection check that belongs to showing the clip step post a step-done, and Back would bounce
// forward at once.
void GEColorPop::ShowCurrentStep() {
    TableEdit::ShowCurrentStep();
    mSuppressStepDone = false;
}

// Raises the flag before the base handles Back, so it is already up when the earlier step is
// shown.
void GEColorPop::OnBack() {
    mSuppressStepDone = true;
    TableEdit::OnBack();
}

// Checks the media at the introduction only; at any other step the answer is true, so a later step
// never sends the user to add media.
bool GEColorPop::HasRequiredMedia() {
    if (CurrentStep() != ColorPopStep::kIntroduction) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

// Returns true to let the introduction be shown. Without video it starts the Add Media child
// workflow and returns false, since the child then has the screen.
bool GEColorPop::StartChildWithoutVideo() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

bool GEColorPop::JoinSelectionAtClipStep() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return false;
    }
    // Joined before the step is shown and not left when it is passed; End and the destructor do
    // that. DecideSelection therefore checks the current step itself.
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(ColorPopStep::kSelectClip);
    return true;
}

// Judges what is already selected. A user who arrives here with Next and has a fitting clip
// selected goes on without clicking it again; one who arrives with Back stays.
void GEColorPop::DecideSelectionAtClipStep() {
    if (const auto sequence = Dravo::GetActiveSequence()) DecideSelection(sequence);
}

// Wraps the EditSteps call as a beforeShow hook; the true lets the row be shown.
bool GEColorPop::ClearError() {
    EditSteps::ClearError();
    return true;
}

// The arrow of the last tuner step is taken down first, since the done step points at nothing in
// the clip options view.
bool GEColorPop::PointAtTimelineForDone() {
    EditSteps::HideArrow();
    EditSteps::TellTimelineInExpert(ColorPopStep::kDone);
    return true;
}

// Switches to Expert before posting step-done, because the clip step that follows works with the
// Expert timeline.
void GEColorPop::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

void GEColorPop::NextAtEffectsButton() {
    // The Effects panel moves the edit on once the user opens it.
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::TellTimelineInExpert(ColorPopStep::kHighlightEffectsButton);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, ColorPopStep::kHighlightEffectsButton, GE::kGEWorkflowMoveNext);
}

// The popups are closed whatever the validity check finds, as its outcome is not looked at here.
void GEColorPop::NextAtTuner() {
    EditSteps::NextWhenValidAtClipOptions(CurrentStep());
    EditSteps::CloseClipOptionsPopups();
}

// Closes the popups that the tuner steps may have left open before the workflow is completed.
void GEColorPop::NextAtDone() {
    EditSteps::CloseClipOptionsPopups();
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

// Also turns the Back button off after telling the view, if the info window exists.
void GEColorPop::BackAtEffectsPanel() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
    if (auto info = EditSteps::Info()) info->SetBackButtonState(false);
}

// Shared by both tuner rows and the done row, hence CurrentStep() and no fixed step.
void GEColorPop::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// A value other than zero moves the edit on. Zero keeps it on this step and tells the clip options
// view about the step again, so the user can repeat the drop.
void GEColorPop::DropAtEffectsPanel(std::uint32_t value) {
    // Broadcast: the manager runs Next at once, before the report returns.
    if (value != 0)
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
    else
        EditSteps::TellView(WSP::kClipOptionsViewID, ColorPopStep::kOpenEffectsPanel);
}

// Sorts the verdict three ways: a refused clip puts the step's own text back, an accepted one
// moves the playhead and normally the edit, and any other verdict changes nothing. Selection
// changes at other steps or during the child workflow are dropped first.
void GEColorPop::DecideSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (CurrentStep() != ColorPopStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kColorPopClipRules);
    if (decision.verdict == ClipSelection::Verdict::kRefused) {
        if (auto info = EditSteps::Info())
            info->SetDescriptionText(EditSteps::Text(kColorPopSelectHeading),
                                     EditSteps::Text(kColorPopSelectDescription));
        return;
    }
    if (decision.verdict != ClipSelection::Verdict::kAccepted) return;
    ClipSelection::MovePlayheadInto(decision.clip);
    // After Back the playhead still moves into the clip, but the edit stays, so the user can
    // choose another one.
    if (!mSuppressStepDone) EditSteps::PostStepDone();
}

// A null pointer means the message was no selection change, and nothing happens.
void GEColorPop::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) DecideSelection(*sequence);
}

}  // namespace GEW
