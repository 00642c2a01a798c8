#include "Coachline/GETrimClips.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TrimStep = GE::Steps::TrimClips;
namespace TrimChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kTrimClipsUsage = GE::UsageActions::kTrimClips;

// The trim and split steps point at the clip on the Expert timeline only.
void TellExpertTimeline(std::uint32_t step) {
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, step);
}

void LeaveExpertTimeline(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::IsExpertCurrent()) EditSteps::LeaveView(WSP::kTimelineViewID, step, move);
}

}  // namespace

void GETrimClips::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kTrimClipsUsage, TrimStep::kIntroduction, TrimStep::kWelcome),
               TrimStep::kDone, TrimChildStep::kHighlightAddMediaButton, TrimChildStep::kDone);
}

void GETrimClips::ShowCurrentStep() {
    switch (currentStep) {
        case TrimStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/TrimClips/WelcomeStep/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/TrimClips/WelcomeStep/DescStr=This guided edit works best in the Classic view of the "
                "timeline. Click Next to switch to it.");
            break;
        case TrimStep::kIntroduction: ShowIntroduction(); break;
        case TrimStep::kTrimFromBeginning:
            ShowTimelineStep(TrimStep::kTrimFromBeginning,
                             "$$$/Coachline/TrimClips/Step1/DescHeadingStr=Trim from the Beginning",
                             "$$$/Coachline/TrimClips/Step1/DescStr=Drag the left edge of the clip to the right. The "
                             "Monitor shows the frame you are trimming to.",
                             "E_TrimLeft.png");
            break;
        case TrimStep::kTrimFromEnd:
            ShowTimelineStep(TrimStep::kTrimFromEnd, "$$$/Coachline/TrimClips/Step2/DescHeadingStr=Trim from the End",
                             "$$$/Coachline/TrimClips/Step2/DescStr=Drag the right edge of the clip to the left. The "
                             "Monitor shows the frame you are trimming to.",
                             "E_TrimRight.png");
            break;
        case TrimStep::kHighlightSplitIcon: ShowSplit(); break;
        case TrimStep::kTrimFromMiddle:
            ShowTimelineStep(TrimStep::kTrimFromMiddle,
                             "$$$/Coachline/TrimClips/Step4/DescHeadingStr=Trim from the Middle",
                             "$$$/Coachline/TrimClips/Step4/DescStr=The unwanted section is highlighted. Select it "
                             "and press Delete. Hold Shift to select several sections.",
                             "E_TrimMiddle.png");
            break;
        case TrimStep::kDone:
            EditSteps::ShowStep(
                {.heading = EditSteps::Text("$$$/Coachline/TrimClips/Step5/DescHeadingStr=You're Done!"),
                 .description = EditSteps::Text("$$$/Coachline/TrimClips/Step5/DescStr=You're Done!"),
                 .step = TrimStep::kDone,
                 .picture = "E_Done.png",
                 .next = true,
                 .back = true});
            break;
        default: break;
    }
}

void GETrimClips::ShowIntroduction() {
    switch (EditSteps::ExpertSequenceVideo()) {
        case EditSteps::Media::kUnknown: return;
        case EditSteps::Media::kMissing: StartChildWorkflow(GE::kGEAddMediaClassID, false); return;
        case EditSteps::Media::kPresent: break;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/TrimClips/Step0/DescHeadingStr=Trimming Unwanted Frames"),
         .description = EditSteps::Text(
             "$$$/Coachline/TrimClips/Step0/DescStr=Clips often hold sections you would rather leave out. This "
             "guided edit shows you how to remove them."),
         .step = TrimStep::kIntroduction,
         .picture = "E_TrimLeft.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GETrimClips::ShowTimelineStep(std::uint32_t step, const char* heading, const char* description,
                                   const char* picture) {
    TellExpertTimeline(step);
    EditSteps::ShowStep({.heading = EditSteps::Text(heading),
                         .description = EditSteps::Text(description),
                         .step = step,
                         .picture = picture,
                         .next = true,
                         .back = true});
}

void GETrimClips::ShowSplit() {
    switch (EditSteps::ExpertSequenceVideo()) {
        case EditSteps::Media::kUnknown: return;
        case EditSteps::Media::kMissing:
            // Nothing left to split: the edit starts over and brings media in
            // at its new first step.
            Start();
            StartChildWorkflow(GE::kGEAddMediaClassID, false);
            return;
        case EditSteps::Media::kPresent: break;
    }
    ShowTimelineStep(TrimStep::kHighlightSplitIcon, "$$$/Coachline/TrimClips/Step3/DescHeadingStr=Trim from the Middle",
                     "$$$/Coachline/TrimClips/Step3/DescStr=To remove a section from the middle, move the playhead to "
                     "its beginning and click the scissors icon on the playhead. Then do the same at its end.",
                     "E_SplitClip.png");
}

void GETrimClips::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case TrimStep::kWelcome: EditSteps::NextAtSwitchViewStep(TrimStep::kWelcome); break;
        case TrimStep::kIntroduction: EditSteps::PostStepDone(); break;
        case TrimStep::kTrimFromBeginning:
        case TrimStep::kTrimFromEnd:
        case TrimStep::kTrimFromMiddle:
            LeaveExpertTimeline(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TrimStep::kHighlightSplitIcon:
            // Without splitting there is no section to delete: past it at once.
            EditSteps::PostStepDone();
            EditSteps::PostStepDone();
            break;
        case TrimStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GETrimClips::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case TrimStep::kTrimFromBeginning:
        case TrimStep::kTrimFromEnd:
        case TrimStep::kHighlightSplitIcon:
        case TrimStep::kTrimFromMiddle: LeaveExpertTimeline(currentStep, GE::kGEWorkflowMoveBack); break;
        case TrimStep::kDone:
            // The delete step is reached only by splitting: back over it too.
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
            break;
        default: break;
    }
}

bool GETrimClips::HasRequiredMedia() { return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing; }

}  // namespace GEW
