/*
 * Runs the guided edit that teaches fixing the brightness, contrast and colour of one video clip.
 * Start clears the selection, and the introduction hands over to the add-media edit when no
 * suitable clip is found. The select-clip step then joins the selection station, so that later
 * selection changes arrive in ListenToMessage and are judged by CheckSelection, which shows a
 * refusal or moves the edit on. The steps in the Adjust panel share one set of handlers that work
 * from CurrentStep. The station must be left again before the object goes away, which End and the
 * destructor both see to.
 */
#include "Coachline/GEAdjustColorContrast.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "ClipSelectionDecider.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

namespace AdjustStep = GE::Steps::AdjustColorContrast;

// The texts of the select-clip step and of its refusal.
constexpr const char* kAdjustSelectHeading =
    "$$$/Coachline/AdjustColorContrast/DefaultStep1/DescHeadingStr=Brightness, Contrast and Color";
constexpr const char* kAdjustSelectDescription =
    "$$$/Coachline/AdjustColorContrast/DefaultStep1/DescStr=Select the clip you want to fix by clicking it once in "
    "the Timeline. The Playhead moves to the clip once it is selected.";
constexpr const char* kAdjustRefusalHeading =
    "$$$/Coachline/AdjustColorContrast/Step1/DescHeadingStr=Adjusting Brightness+Contrast & Color";
constexpr const char* kAdjustRefusalDescription =
    "$$$/Coachline/AdjustColorContrast/Step1/DescStr=This guided edit is meant to fix only one clip at a "
    "time.\n\nSelect a single video clip.";

// Passed to ClipSelection::Decide by CheckSelection. A change here should be matched in the
// refusal texts above, which tell the user to select a single video clip.
const ClipSelection::Rules kAdjustClipRules{.acceptEffectsMasked = true, .plainVideoOnly = false, .oneVideoItem = true};

// Sets heading and description together, so a refusal is never mixed with the step's normal texts.
// Does nothing when there is no info window.
void ShowAdjustTexts(const char* heading, const char* description) {
    if (auto info = EditSteps::Info()) info->SetDescriptionText(EditSteps::Text(heading), EditSteps::Text(description));
}

// Neither a title nor a motion title: a clip whose colours can be fixed.
bool IsAdjustableVideoItem(const BE::Ref<BE::ITrackItem>& item) {
    // Rejects a null item as well as track items that are not clips.
    if (!item || item->GetType() != BE::kTrackItemType_Clip) return false;
    // Each link from track item to child clip to master clip may be null. A missing link carries a
    // null forward to the test on the master, so one check covers the whole chain.
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    if (!master) return false;
    // Building a Ref to ITitleSource from the media's source serves as a type test: it is non-null
    // only for a title. A master clip without media skips this test and is still put to the rich
    // title test below.
    if (const auto media = BE::MasterClipUtils::GetMedia(master, 0))
        if (BE::Ref<BE::ITitleSource>{media->GetSource()}) return false;
    return !Dravo::RichTitles::IsRichTitlesTrackItem(item);
}

}  // namespace

// The Adjust panel's steps, from Adjust to Color, are ended by the clip
// options panel: Next only tells it to leave.
std::span<const StepRow<GEAdjustColorContrast>> GEAdjustColorContrast::Steps() {
    using E = GEAdjustColorContrast;
    // The five rows from kHighlightAdjust to kTweakColor carry the same four handlers, so a
    // further panel step can reuse them without new code. The kSelectClip row has no texts or
    // picture because ShowSelectClip fills the info window itself.
    static const StepRow<E> kSteps[] = {
        {.id = AdjustStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AdjustColorContrast/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/AdjustColorContrast/Welcome/DescStr=This guided edit works best in the Classic "
                        "view of the timeline. Click Next to switch to it."},
        {.id = AdjustStep::kIntroduction,
         .heading = "$$$/Coachline/AdjustColorContrast/DefaultStep0/DescHeadingStr=Brightness, Contrast and Color",
         .description = "$$$/Coachline/AdjustColorContrast/DefaultStep0/DescStr=This guided edit will help you in "
                        "fixing the lighting & colors in your video clip.\n\nClick Next to get started.",
         .picture = "E_SelectClip.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutMedia},
        // Its texts (kAdjustSelectHeading) go over any refusal its check shows.
        {.id = AdjustStep::kSelectClip, .beforeShow = &E::ShowSelectClip},
        {.id = AdjustStep::kHighlightAdjust,
         .heading = "$$$/Coachline/AdjustColorContrast/Step2/DescHeadingStr=Open the Adjust Panel",
         .description = "$$$/Coachline/AdjustColorContrast/Step2/DescStr=The Adjust panel holds the tools for fixing "
                        "a clip. Click 'Adjust' at the top right of the screen.",
         .picture = "E_AdjustEffect.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = AdjustStep::kHighlightLighting,
         .heading = "$$$/Coachline/AdjustColorContrast/Step3/DescHeadingStr=Open Lighting Section",
         .description = "$$$/Coachline/AdjustColorContrast/Step3/DescStr=The Lighting section adjusts brightness and "
                        "contrast. Click 'Lighting'.",
         .picture = "E_AdjustLighting.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = AdjustStep::kTweakLighting,
         .heading = "$$$/Coachline/AdjustColorContrast/Step4/DescHeadingStr=Adjusting the Brightness/Contrast",
         .description = "$$$/Coachline/AdjustColorContrast/Step4/DescStr=Each thumbnail shows the clip at another "
                        "brightness: click the one that looks best. 'Contrast' and 'Exposure' work the same way, and "
                        "the More button gives precise control.",
         .picture = "E_TweakLighting.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = AdjustStep::kHighlightColor,
         .heading = "$$$/Coachline/AdjustColorContrast/Step5/DescHeadingStr=Adjusting Color",
         .description = "$$$/Coachline/AdjustColorContrast/Step5/DescStr=Click on 'Color' in the adjustments panel to "
                        "open the Color section.",
         .picture = "E_AdjustColor.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = AdjustStep::kTweakColor,
         .heading = "$$$/Coachline/AdjustColorContrast/Step6/DescHeadingStr=Adjusting Color",
         .description = "$$$/Coachline/AdjustColorContrast/Step6/DescStr=The Hue, Lightness, Saturation and Vibrance "
                        "tabs each work on one part of the colour spectrum: try each of them. 'Auto Color' fixes the "
                        "colours for you.",
         .picture = "E_TweakColor.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = AdjustStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AdjustColorContrast/Step7/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/AdjustColorContrast/Step7/DescStr=You have learnt the basic colour fixes. Click "
                        "'More Info' to learn more.",
         .picture = "E_Done.png",
         .beforeShow = &E::PointAtTimelineForDone,
         .onNext = &E::NextAtDone,
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

// Covers an edit destroyed without End having run. A station must not be left holding a listener
// that no longer exists.
GEAdjustColorContrast::~GEAdjustColorContrast() { LeaveAllStations(); }

void GEAdjustColorContrast::Start() {
    Coachline::Start();
    // Reset so that a new run doesn't begin with the entry check marked as under way, which would
    // keep an accepted clip from advancing the edit.
    mCheckingOnEntry = false;
    // The child's range is set when the introduction starts it.
    BeginSteps(EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAdjustColorContrast), AdjustStep::kIntroduction,
                                          AdjustStep::kWelcome),
               AdjustStep::kDone);
    // The edit begins with nothing selected.
    const auto sequence = Dravo::GetActiveSequence();
    // The steps have already begun at this point. Without a sequence there is no selection to
    // clear, so the problem is reported and the edit goes on.
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    // An empty selection is left alone, which avoids a needless clear.
    if (const auto selection = sequence->GetCurrentSelection(); selection && !selection->IsEmpty()) selection->Clear();
}

void GEAdjustColorContrast::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

// Returns true when a usable clip exists, so the introduction is shown as usual. Otherwise the
// add-media child takes over, and false keeps the introduction from being shown over it.
bool GEAdjustColorContrast::StartChildWithoutMedia() {
    if (HasRequiredMedia()) return true;
    // The range has to be in place before the child starts, because BeginSteps was given none.
    SetChildRange(GE::Steps::AddMedia::kSpan);
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

// Returns false on both paths: either there is no sequence to work with, or the window has been
// filled here and the row has nothing to add.
bool GEAdjustColorContrast::ShowSelectClip() {
    EditSteps::CloseClipOptionsPopups();
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return false;
    }
    // Joined before the check below, so changes made after the step is entered reach
    // ListenToMessage.
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(AdjustStep::kSelectClip);
    if (auto info = EditSteps::Info()) {
        info->SetCurrrentStepNumber(static_cast<std::int32_t>(AdjustStep::kSelectClip));
        info->SetBitmap(EditSteps::Picture("E_SelectClip.png"));
        info->SetNextButtonState(true, false);
        info->SetBackButtonState(true);
    }
    // Marks only the check made on entry. If the clip is already selected, the verdict is
    // kAccepted but the step stays, giving the user time to read it. Once the flag is false again,
    // selecting a clip moves the playhead and posts the step as done.
    mCheckingOnEntry = true;
    CheckSelection(sequence);
    mCheckingOnEntry = false;
    // The step's own texts, also over a refusal the check just showed.
    ShowAdjustTexts(kAdjustSelectHeading, kAdjustSelectDescription);
    return false;
}

// Called before each Adjust panel step is shown. The true result lets the row supply the texts and
// picture.
bool GEAdjustColorContrast::TellAdjustViews() {
    const auto step = CurrentStep();
    // The selection no longer matters from the lighting step on. During kHighlightAdjust the
    // station may still be joined, but CheckSelection ignores its messages because the step is no
    // longer kSelectClip.
    if (step == AdjustStep::kHighlightLighting) ClipSelection::LeaveSelectionStation(Dravo::GetActiveSequence(), *this);
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellTimelineInExpert(step);
    return true;
}

bool GEAdjustColorContrast::PointAtTimelineForDone() {
    // Hidden before the timeline is told. In the reverse order, an arrow placed by the timeline
    // would be removed again.
    EditSteps::HideArrow();
    EditSteps::TellTimelineInExpert(AdjustStep::kDone);
    return true;
}

void GEAdjustColorContrast::NextLeavingClipOptions() {
    // The Adjust panel moves the edit on once the user has done the step.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

// The last step has nothing to advance to, so this posts the completion of the whole workflow
// instead of a finished step. Popups of the clip options are closed first.
void GEAdjustColorContrast::NextAtDone() {
    EditSteps::CloseClipOptionsPopups();
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

// Also serves the done row, where the view is told that kDone is being left.
void GEAdjustColorContrast::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GEAdjustColorContrast::RepointClipOptions() { EditSteps::RepointView(WSP::kClipOptionsViewID, CurrentStep()); }

// Reached from ShowSelectClip on entry and from ListenToMessage on later changes. Changes that
// arrive on another step or while a child edit runs are ignored, so they can't alter the texts or
// advance the edit.
void GEAdjustColorContrast::CheckSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (CurrentStep() != AdjustStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kAdjustClipRules);
    switch (decision.verdict) {
        // On entry this refusal is replaced at once by the step's own texts, so the user sees it
        // only after a later selection change.
        case ClipSelection::Verdict::kRefused: ShowAdjustTexts(kAdjustRefusalHeading, kAdjustRefusalDescription); break;
        case ClipSelection::Verdict::kAccepted:
            // Entered with the clip selected: the user presses Next.
            if (mCheckingOnEntry) break;
            // The playhead is moved before the step is posted as done, while the clip from this
            // decision is at hand.
            ClipSelection::MovePlayheadInto(decision.clip);
            EditSteps::PostStepDone();
            break;
        // An emptied selection changes no texts, so a refusal already on show stays until the next
        // verdict or step.
        case ClipSelection::Verdict::kNothing: break;
    }
}

void GEAdjustColorContrast::ListenToMessage(const qelcore::messaging::Message& message) {
    // A null pointer means that the message is not about a selection, and it is dropped.
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckSelection(*sequence);
}

// Decides whether StartChildWithoutMedia has to start the add-media edit. One adjustable clip is
// enough.
bool GEAdjustColorContrast::HasRequiredMedia() {
    // With no workspace there is nothing to examine, and true keeps the child edit from starting.
    if (!EditSteps::HasCurrentWorkspace()) return true;
    // Another workspace asks first to leave a running guided edit, so no
    // run reaches the introduction there.
    if (!EditSteps::IsExpertCurrent()) return false;
    // A null result and an empty list differ: null counts as having media, while an empty list
    // falls through the loop to false.
    const auto items = EditSteps::VideoItemsOfFreshSelection(EditSteps::VideoItemQuery::kLeadingForm);
    if (!items) return true;
    // Stops at the first match. A title followed by a plain video clip gives true on the second
    // item, while a list of titles alone gives false.
    for (const auto& item : *items)
        if (IsAdjustableVideoItem(item)) return true;
    return false;
}

}  // namespace GEW
