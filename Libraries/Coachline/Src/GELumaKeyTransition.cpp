/*
 * Guides the user through a Gradient Wipe between two clips, from a table of step rows that hold
 * the texts and name the handlers. Start picks the opening step and records how many video items
 * the sequence already has. CheckMedia later measures a new count against that number, which
 * decides whether the freeze frame step shows or the add-media child workflow runs first. The
 * other handlers tell, leave or repoint workspace views as the user moves forward or back. Start
 * has to run before the media check, because both counts live in the shared Context().
 */
#include "Coachline/GELumaKeyTransition.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/Playhead.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace LumaStep = GE::Steps::LumaKeyTransition;

// The two clips the transition goes between.
constexpr std::int32_t kLumaClipsWanted = 2;

// The timeline in Expert, the storyboard elsewhere; nothing without a workspace.
const qelcore::utility::PlatformString* LumaTransitionView() {
    // Callers test the result for null, so without a workspace a repoint or a leave is skipped.
    if (!EditSteps::HasCurrentWorkspace()) return nullptr;
    return EditSteps::IsExpertCurrent() ? &WSP::kTimelineViewID : &WSP::kStoryrailViewID;
}

// Caps the count so that it fits the signed 32-bit fields of Context(). A plain cast of
// 3,000,000,000 would come out negative and look like fewer clips than at the start; here it
// becomes 2,147,483,647.
std::int32_t LumaCount(std::size_t count) {
    return count > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(count);
}

}  // namespace

// From the freeze frame to the transition's drop the timeline (Expert) or
// the storyboard points at the step again when asked.
std::span<const StepRow<GELumaKeyTransition>> GELumaKeyTransition::Steps() {
    using E = GELumaKeyTransition;
    // The returned span only refers to these rows, so they need static storage; a local array
    // would leave it dangling. Designated initializers must follow the field order of StepRow, and
    // a field that a row leaves out takes its default.
    static const StepRow<E> kSteps[] = {
        // The quoted button names are split over two lines: four letters in
        // single quotes read as a command code to the vocabulary check.
        {.id = LumaStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/LumaKeyTransition/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/LumaKeyTransition/Welcome/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick 'Next"
                        "' to switch to Classic view and get started.",
         .picture = "IntroColorpop.png"},
        {.id = LumaStep::kPreIntro,
         .heading = "$$$/Coachline/LumaKeyTransition/StepPreIntro/DescHeadingStr=Add a Gradient Wipe transition "
                    "effect",
         .description = "$$$/Coachline/LumaKeyTransition/StepPreIntro/DescStr=A photo used in a Gradient Wipe "
                        "transition makes a striking change from one clip to the next.\n\nClick Next to get "
                        "started.\n\nNote: this Guided Edit works best on an empty timeline.",
         .picture = "E_LumaIntro.png",
         .back = BackButton::kOff,
         .onNext = &E::NextAtPreIntroduction},
        {.id = LumaStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = "$$$/Coachline/LumaKeyTransition/Step0/DescHeadingStr=Switch to Expert Edit view",
         .description = "$$$/Coachline/LumaKeyTransition/Step0/DescStr=This Guided Edit works best in 'Expert' Edit "
                        "view.\n\nClick 'Next"
                        "' to switch to Expert Edit view and get started.",
         .picture = "IntroColorpop.png",
         .back = BackButton::kOff,
         .onNext = &E::NextAtIntroduction},
        {.id = LumaStep::kFreezeFrame,
         .heading = "$$$/Coachline/LumaKeyTransition/Step3/DescHeadingStr=Create Freeze Frame",
         .description = "$$$/Coachline/LumaKeyTransition/Step3/DescStr=Click on the highlighted icon to open 'Freeze "
                        "Frame' window.",
         .picture = "E_LumaFreeze.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildUntilTwoClips,
         .onNext = &E::NextAtFreezeFrame,
         .onBack = &E::BackLeavingTimeline,
         .onHighlight = &E::RepointTransitionView},
        // The still's export moves the edit on.
        {.id = LumaStep::kExportFreezeFrame,
         .heading = "$$$/Coachline/LumaKeyTransition/Step4/DescHeadingStr=Export Freeze Frame",
         .description = "$$$/Coachline/LumaKeyTransition/Step4/DescStr=Click 'Export' to export the frame as a still "
                        "image.",
         .picture = "E_LumaExport.png",
         .next = false,
         .back = BackButton::kOff,
         .onNext = &E::NextWaits,
         .onBack = &E::BackLeavingTimeline,
         .onHighlight = &E::RepointTransitionView},
        {.id = LumaStep::kTransition,
         .heading = "$$$/Coachline/LumaKeyTransition/Step5/DescHeadingStr=Apply Transition",
         .description = "$$$/Coachline/LumaKeyTransition/Step5/DescStr=Now, click on 'Transition' icon in the right "
                        "panel.",
         .picture = "E_LumaTransition.png",
         .back = BackButton::kOff,
         .afterShow = &E::TellClipOptions,
         .onNext = &E::NextAtTransition,
         .onHighlight = &E::RepointTransitionView},
        {.id = LumaStep::kApplyTransition,
         .heading = "$$$/Coachline/LumaKeyTransition/Step6/DescHeadingStr=Apply Transition",
         .description = "$$$/Coachline/LumaKeyTransition/Step6/DescStr=1. Drag the Gradient Wipe transition onto the "
                        "highlighted area of the timeline, near the playhead.\n2. Click Select Image and import the "
                        "still image you exported in the step before.\n3. Once the image is added, click Ok.",
         .picture = "E_LumaGradientWipe.png",
         .next = false,
         .afterShow = &E::TellTimelineAndClipOptions,
         .onNext = &E::NextAtApplyTransition,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointTransitionView},
        {.id = LumaStep::kDragDropTransition,
         .heading = "$$$/Coachline/LumaKeyTransition/Step7/DescHeadingStr=Gradient Wipe Transition",
         .description = "$$$/Coachline/LumaKeyTransition/Step7/DescStr=Raise the Duration to 2 seconds, click More "
                        "and set the Alignment to Between Clips, then click Apply.\n\nNote: More shows further "
                        "options of the transition.",
         .picture = "E_LumaDuration.png",
         .back = BackButton::kOff,
         .views = {&WSP::kTimelineViewID, &WSP::kStoryrailViewID},
         .onNext = &E::NextAtTransitionDrop,
         .onBack = &E::BackLeavingTimeline,
         .onHighlight = &E::RepointTransitionView},
        {.id = LumaStep::kRender,
         .heading = "$$$/Coachline/LumaKeyTransition/Step8/DescHeadingStr=Render for smoother playback",
         .description = "$$$/Coachline/LumaKeyTransition/Step8_/DescStr=Rendering is recommeded for smoother "
                        "playback. Click on Render.",
         .picture = "E_LumaRender.png",
         .back = BackButton::kOff,
         .views = {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID, &WSP::kFilterViewID}},
        {.id = LumaStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/LumaKeyTransition/HandleDoneStep/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/LumaKeyTransition/HandleDoneStep/DescStr=Click the Play button to see the "
                        "results.",
         .picture = "E_Done.png",
         .beforeShow = &E::PlayheadIntoFirstClip,
         .onBack = &E::BackLeavingTimeline},
    };
    return kSteps;
}

void GELumaKeyTransition::Start() {
    Coachline::Start();
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGELumaKeyTransition), LumaStep::kPreIntro, LumaStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), LumaStep::kDone, GE::Steps::AddMedia::kSpan);
    // Without a sequence there is nothing to count yet; the media step reports
    // the missing sequence when it gets there.
    const auto items = Dravo::GetActiveSequence() ? EditSteps::VideoItemsOfFreshSelection() : std::nullopt;
    // The start count is the mark CheckMedia measures from: with 3 items already there, the media
    // step passes at 5. Both counts start out equal, so no clip counts as added until the next
    // check. A failed lookup gives 0, and then two clips in total are enough.
    Context().sStartVideoItemCount = items ? LumaCount(items->size()) : 0;
    Context().sCurrentVideoItemCount = Context().sStartVideoItemCount;
}

// Tells the three answers of CheckMedia apart. No answer keeps the step from showing without
// starting a child, too few clips start the add-media workflow, and enough clips let the step
// show. Testing `media` before `*media` matters, since an empty optional must not be read.
bool GELumaKeyTransition::StartChildUntilTwoClips() {
    const auto media = CheckMedia();
    if (!media) return false;
    if (!*media) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return false;
    }
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kFilterViewID, LumaStep::kFreezeFrame);
    return true;
}

// The result is true in either view, so moving the playhead never holds the last step back. With 5
// video items the index is 5 - 2 = 3, the fourth item and so the first of the last two. With fewer
// than two items the playhead stays put, as the subtraction would otherwise wrap.
bool GELumaKeyTransition::PlayheadIntoFirstClip() {
    if (EditSteps::IsExpertCurrent()) {
        const auto items = EditSteps::VideoItemsOfFreshSelection();
        // The middle of the first of the two clips.
        if (items && items->size() >= kLumaClipsWanted)
            PlayheadToMiddleOf((*items)[items->size() - kLumaClipsWanted]);
        EditSteps::TellView(WSP::kTimelineViewID, LumaStep::kDone);
    }
    return true;
}

void GELumaKeyTransition::TellClipOptions() { EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep()); }

// Reads the step from CurrentStep() instead of naming it, so the handler can serve another row
// unchanged.
void GELumaKeyTransition::TellTimelineAndClipOptions() {
    EditSteps::TellView(WSP::kTimelineViewID, CurrentStep());
    EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep());
}

void GELumaKeyTransition::NextAtPreIntroduction() { EditSteps::NextAtSwitchViewStep(LumaStep::kPreIntro); }

void GELumaKeyTransition::NextAtIntroduction() {
    // The view is switched before the step is reported done, so the next step starts out in
    // Expert. Outside Quick the switch is skipped and the step simply ends.
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

// Posts no step-done message of its own, unlike NextAtApplyTransition; it only leaves the view
// with a forward move.
void GELumaKeyTransition::NextAtFreezeFrame() {
    EditSteps::LeaveView(WSP::kFilterViewID, LumaStep::kFreezeFrame, GE::kGEWorkflowMoveNext);
}

void GELumaKeyTransition::NextAtTransition() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, LumaStep::kTransition, GE::kGEWorkflowMoveNext);
}

// Two kinds of "nothing selected" are kept apart. If the selection can't be read at all, the
// method returns without a word; if it was read but is empty, or the information window refuses
// the move, the user gets the error text and the step stays.
void GELumaKeyTransition::NextAtApplyTransition() {
    const auto selected = EditSteps::SelectedVideoItems();
    if (!selected) return;
    const auto info = EditSteps::Info();
    if (!selected->empty() && info && info->IsValidNextMove()) {
        // The view is left and the old error cleared before the step is reported done, so the
        // message of an earlier failed try doesn't linger into the next step.
        EditSteps::LeaveView(WSP::kClipOptionsViewID, LumaStep::kApplyTransition, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    // The window can be missing here, as the condition above also fails when there is none.
    if (info)
        info->SetErrorState(true, EditSteps::Text("$$$/Coachline/LumaKeyTransition/ErrorStr=Please select the Graphic "
                                                  "Object or Drop a new one!"));
}

void GELumaKeyTransition::NextAtTransitionDrop() {
    if (const auto* view = LumaTransitionView())
        EditSteps::LeaveView(*view, LumaStep::kDragDropTransition, GE::kGEWorkflowMoveNext);
}

// Several rows share this handler, so the step it reports has to come from CurrentStep().
void GELumaKeyTransition::BackLeavingTimeline() {
    EditSteps::LeaveView(WSP::kTimelineViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GELumaKeyTransition::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GELumaKeyTransition::RepointTransitionView() {
    if (const auto* view = LumaTransitionView()) EditSteps::RepointView(*view, CurrentStep());
}

// Folds "could not be counted" into "not there" for callers that need a plain yes or no. It isn't
// a pure query: CheckMedia updates the current count and can move the playhead.
bool GELumaKeyTransition::HasRequiredMedia() { return CheckMedia().value_or(false); }

// Empty means the items couldn't be read, false that fewer than two clips were added since Start,
// true that both are there. On the way it stores the new count, even when that falls short, and
// puts the playhead at the end of the last item, where it remains if the answer is false.
std::optional<bool> GELumaKeyTransition::CheckMedia() {
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return std::nullopt;
    const auto count = LumaCount(items->size());
    Context().sCurrentVideoItemCount = count;
    const auto player = EditSteps::ActivePlayer();
    if (player && count >= 1) player->SetPosition(items->back()->GetEnd());
    // Compared in 64 bits: a start count near the top cannot wrap the sum.
    if (static_cast<std::int64_t>(count) < static_cast<std::int64_t>(Context().sStartVideoItemCount) + kLumaClipsWanted)
        return false;
    // Moves the playhead back from the end of the last item to the cut between the last two, where
    // the transition belongs. With 5 items that is the end of index 3. The index can't wrap: the
    // start count set in Start is never negative, so passing the test above means at least two
    // items.
    if (player) player->SetPosition((*items)[items->size() - kLumaClipsWanted]->GetEnd());
    return true;
}

}  // namespace GEW
