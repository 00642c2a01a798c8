/*
 * Runs the guided edit that teaches trimming a clip from its left edge, its right edge and its
 * middle. Steps() is a table whose rows bind the texts and pictures of a step to member functions
 * that run before it shows and on Next or Back, and Start() picks the row to enter by. Around the
 * trim steps those functions tell the Expert timeline which step it serves and, later, in which
 * direction the step is left. The delete step makes sense only after a split, so Next at the split
 * step and Back at the last step both jump over it.
 */
#include "Coachline/GETrimClips.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "EditDescriptions.h"
#include "EditSteps.h"

namespace GEW {

namespace {

namespace TrimStep = GE::Steps::TrimClips;

}  // namespace

std::span<const StepRow<GETrimClips>> GETrimClips::Steps() {
    using E = GETrimClips;
    // The trim and split steps point at the clip on the Expert timeline only.
    static const StepRow<E> kSteps[] = {
        {.id = TrimStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/TrimClips/WelcomeStep/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/TrimClips/WelcomeStep/DescStr=This guided edit works best in the Classic view "
                        "of the timeline. Click Next to switch to it."},
        {.id = TrimStep::kIntroduction,
         .kind = StepKind::kMediaChild,
         .heading = "$$$/Coachline/TrimClips/Step0/DescHeadingStr=Trimming Unwanted Frames",
         .description = "$$$/Coachline/TrimClips/Step0/DescStr=Clips often hold sections you would rather leave out. "
                        "This guided edit shows you how to remove them.",
         .picture = "E_TrimLeft.png",
         .back = BackButton::kWhenChild},
        {.id = TrimStep::kTrimFromBeginning,
         .heading = "$$$/Coachline/TrimClips/Step1/DescHeadingStr=Trim from the Beginning",
         .description = "$$$/Coachline/TrimClips/Step1/DescStr=Drag the left edge of the clip to the right. The "
                        "Monitor shows the frame you are trimming to.",
         .picture = "E_TrimLeft.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline},
        {.id = TrimStep::kTrimFromEnd,
         .heading = "$$$/Coachline/TrimClips/Step2/DescHeadingStr=Trim from the End",
         .description = "$$$/Coachline/TrimClips/Step2/DescStr=Drag the right edge of the clip to the left. The "
                        "Monitor shows the frame you are trimming to.",
         .picture = "E_TrimRight.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline},
        {.id = TrimStep::kHighlightSplitIcon,
         .heading = "$$$/Coachline/TrimClips/Step3/DescHeadingStr=Trim from the Middle",
         .description = "$$$/Coachline/TrimClips/Step3/DescStr=To remove a section from the middle, move the playhead "
                        "to its beginning and click the scissors icon on the playhead. Then do the same at its end.",
         .picture = "E_SplitClip.png",
         .beforeShow = &E::SplitOrStartOver,
         .onNext = &E::NextPastDelete,
         .onBack = &E::BackLeavingTimeline},
        {.id = TrimStep::kTrimFromMiddle,
         .heading = "$$$/Coachline/TrimClips/Step4/DescHeadingStr=Trim from the Middle",
         .description = "$$$/Coachline/TrimClips/Step4/DescStr=The unwanted section is highlighted. Select it and "
                        "press Delete. Hold Shift to select several sections.",
         .picture = "E_TrimMiddle.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextLeavingTimeline,
         .onBack = &E::BackLeavingTimeline},
        {.id = TrimStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/TrimClips/Step5/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/TrimClips/Step5/DescStr=You're Done!",
         .picture = "E_Done.png",
         .onBack = &E::BackPastDelete},
    };
    // The table is static, so the span stays valid after the call.
    return kSteps;
}

void GETrimClips::Start() {
    Coachline::Start();
    // The choice is between the introduction and the welcome step that first switches the view,
    // with the usage recorded for this edit's command as input.
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGETrimClips), TrimStep::kIntroduction, TrimStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), TrimStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Only a definite kMissing counts as lacking media; kUnknown passes here, while SplitOrStartOver()
// holds the step back on it.
bool GETrimClips::HasRequiredMedia() { return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing; }

bool GETrimClips::TellTimeline() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

// Looks at the media again, because the clips present at the start may be gone by the time the
// user reaches this step. Only kPresent goes on to tell the timeline and return true.
bool GETrimClips::SplitOrStartOver() {
    switch (EditSteps::ExpertSequenceVideo()) {
        // Without a clear answer the edit neither shows the split step nor throws away the user's
        // progress by starting over.
        case EditSteps::Media::kUnknown: return false;
        case EditSteps::Media::kMissing:
            // Nothing left to split: the edit starts over and brings media in
            // at its new first step.
            Start();
            StartChildWorkflow(GE::kGEAddMediaClassID, false);
            return false;
        case EditSteps::Media::kPresent: break;
    }
    return TellTimeline();
}

// The timeline is told before the step is posted as done, so that CurrentStep() still names the
// step being left.
void GETrimClips::NextLeavingTimeline() {
    EditSteps::LeaveTimelineInExpert(CurrentStep(), GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// Posts no move, unlike its Next counterpart: it only lets the timeline leave the step.
void GETrimClips::BackLeavingTimeline() { EditSteps::LeaveTimelineInExpert(CurrentStep(), GE::kGEWorkflowMoveBack); }

void GETrimClips::NextPastDelete() {
    // Without splitting there is no section to delete: past it at once.
    EditSteps::PostStepDone();
    // The first message finishes the split step, this one the delete step that follows it in the
    // table.
    EditSteps::PostStepDone();
}

// Other Back handlers here post no move for their own step, so the single move posted here is the
// extra one that crosses the delete step.
void GETrimClips::BackPastDelete() {
    // The delete step is reached only by splitting: back over it too.
    EditSteps::Post(GE::GEMoveToPrevStepMessage());
}

}  // namespace GEW
