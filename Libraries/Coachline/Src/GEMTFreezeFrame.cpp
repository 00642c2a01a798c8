#include "Coachline/GEMTFreezeFrame.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/TitleSelection.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace FreezeStep = GE::Steps::MTFreezeFrame;
namespace FreezeChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kFreezeFrameUsage = GE::UsageActions::kFreezeFrame;

constexpr const char* kFreezeTitleButtonHeading =
    "$$$/Coachline/MTFreezeFrame/HandleHighlightTitleButtonStep/DescHeadingStr=Add a motion title";
constexpr const char* kFreezeBackgroundHeading =
    "$$$/Coachline/MTFreezeFrame/HandleHighlightBGStep/DescHeadingStr=Change the background";

constexpr TitleSelectionTexts kFreezeDoneTexts{
    "$$$/Coachline/MTFreezeFrame/HandleDone/DescHeadingStr=You're done",
    "$$$/Coachline/MTFreezeFrame/HandleDone/DescStr=Click the Play button to see the results.",
    "$$$/Coachline/MTFreezeFrame/HandleDone/DescStr1=Click the Play button to see the results.\n\n\n\nSelect the "
    "title to go back and edit."};

}  // namespace

void GEMTFreezeFrame::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kFreezeFrameUsage, FreezeStep::kIntroduction, FreezeStep::kWelcome),
               FreezeStep::kDone, FreezeChildStep::kHighlightAddMediaButton, FreezeChildStep::kDone);
}

void GEMTFreezeFrame::ShowCurrentStep() {
    switch (currentStep) {
        case FreezeStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/MTFreezeFrame/WelcomeStep/DescHeadingStr=Switch to classic view",
                "$$$/Coachline/MTFreezeFrame/WelcomeStep/DescStr=This Guided Edit works best in 'Classic' view.\n\n"
                "Click \'Next\' to switch to Classic view and get started.",
                "E_Welcome.png");
            break;
        case FreezeStep::kIntroduction: ShowIntroduction(); break;
        case FreezeStep::kHighlightCTI:
        case FreezeStep::kHighlightSplitIcon:
        case FreezeStep::kHighlightTitleButton:
        case FreezeStep::kOpenTitlePanel: ShowTitleSteps(currentStep); break;
        case FreezeStep::kDragDropTitle:
        case FreezeStep::kSelectFreezeFrame:
        case FreezeStep::kCustomizeText: ShowTitleEditing(currentStep); break;
        case FreezeStep::kDone:
            EditSteps::TellTimelineInExpert(currentStep);
            ShowTitleSelectionStep(currentStep, kFreezeDoneTexts, "E_Done.png");
            break;
        default: break;
    }
}

void GEMTFreezeFrame::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(
             "$$$/Coachline/MTFreezeFrame/HandleIntroductionStep/DescHeadingStr=Create a freeze frame with a motion "
             "title"),
         .description = EditSteps::Text("$$$/Coachline/MTFreezeFrame/HandleIntroductionStep/DescStr=Learn how to "
                                        "freeze the moment and add a fun motion title."),
         .step = FreezeStep::kIntroduction,
         .picture = "E_MotionTitleIntro.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

// The steps before the title exists: the views are told first, since they
// point at the control the step is about.
void GEMTFreezeFrame::ShowTitleSteps(std::uint32_t step) {
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case FreezeStep::kHighlightCTI:
            EditSteps::TellTimelineInExpert(step);
            content.heading = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleHighlightCTIStep/DescHeadingStr=Choose the starting point");
            content.description =
                EditSteps::Text("$$$/Coachline/MTFreezeFrame/HandleHighlightCTIStep/DescStr=Move the Playhead to the "
                                "place where you want the motion title to begin.");
            content.picture = "E_SocialPostableCTI.png";
            break;
        case FreezeStep::kHighlightSplitIcon:
            EditSteps::TellTimelineInExpert(step);
            content.heading = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleHighlightSplitIconStep/DescHeadingStr=Split the video");
            content.description = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleHighlightSplitIconStep/DescStr=Click the Split button to split "
                "the video.");
            content.picture = "E_Splitting.png";
            content.next = false;
            break;
        case FreezeStep::kHighlightTitleButton:
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            content.heading = EditSteps::Text(kFreezeTitleButtonHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleHighlightTitleButtonStep/DescStr=Open the Titles & Text panel.");
            content.picture = "E_GeneralTitle.png";
            break;
        default:
            EditSteps::TellTimelineInExpert(step);
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            // A refused drop may have left its message.
            EditSteps::ClearError();
            content.heading = EditSteps::Text(kFreezeTitleButtonHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleOpenTitleStep/DescStr=Choose a template and drag and drop it at "
                "the Playhead position on your timeline.");
            content.picture = "E_DragDropMotionTitle.png";
            content.next = false;
            break;
    }
    EditSteps::ShowStep(content);
}

// The title's editing steps: the information window first, so that the
// title tool panels, told afterwards, have the last word on its buttons.
void GEMTFreezeFrame::ShowTitleEditing(std::uint32_t step) {
    EditSteps::StepContent content{.step = step, .next = true, .back = true};
    switch (step) {
        case FreezeStep::kDragDropTitle:
            content.heading = EditSteps::Text(kFreezeBackgroundHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleHighlightBGStep/DescStr=To select the background for your title, "
                "click the highlighted area.\n\nSee background options in the right panel.");
            content.picture = "E_SocialPostableBGmakeTransparent.png";
            content.next = false;
            content.back = false;
            break;
        case FreezeStep::kSelectFreezeFrame:
            content.heading = EditSteps::Text(kFreezeBackgroundHeading);
            content.description = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleSelectFreezeFrame/DescStr=Click the drop-down menu and select "
                "\"Freeze Frame\" from the list.");
            content.picture = "E_Freeze.png";
            content.next = false;
            break;
        default:
            content.heading = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleCustomizeTextStep/DescHeadingStr=Customize the text");
            content.description = EditSteps::Text(
                "$$$/Coachline/MTFreezeFrame/HandleCustomizeTextStep/DescStr=Type your text into the default text "
                "box, and add styles and animation if you wish.\n\nSelect other text layers in the monitor to "
                "customize them too.");
            content.picture = "E_SocialPostableCustomizeText.png";
            break;
    }
    EditSteps::ShowStep(content);
    EditSteps::TellTimelineInExpert(step);
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellView(WSP::kRichTitleMainViewID, step);
    if (step == FreezeStep::kCustomizeText) return;
    EditSteps::TellView(WSP::kMonitorViewID, step);
    if (step == FreezeStep::kDragDropTitle) EditSteps::TellView(WSP::kFilterViewID, step);
}

void GEMTFreezeFrame::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case FreezeStep::kWelcome: EditSteps::NextAtSwitchViewStep(FreezeStep::kWelcome); break;
        case FreezeStep::kIntroduction:
        case FreezeStep::kDragDropTitle:
        case FreezeStep::kSelectFreezeFrame: EditSteps::PostStepDone(); break;
        case FreezeStep::kHighlightCTI:
            // In Expert the timeline's own scissors are not part of the plan:
            // the split step is passed over.
            if (EditSteps::IsExpertCurrent()) {
                EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
                ++currentStep;
            }
            EditSteps::PostStepDone();
            break;
        case FreezeStep::kHighlightSplitIcon:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case FreezeStep::kHighlightTitleButton:
            // The panel moves the edit on once the user opens Titles & Text.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case FreezeStep::kOpenTitlePanel: {
            // Only a move the overlay takes: the drop report moves the step on.
            const auto info = EditSteps::Info();
            if (!info || !info->IsValidNextMove()) break;
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        }
        case FreezeStep::kCustomizeText:
            // Without a workspace there is no title being edited: the step stays.
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            EditSteps::CloseClipOptionsPopups();
            break;
        case FreezeStep::kDone:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GEMTFreezeFrame::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case FreezeStep::kHighlightTitleButton:
            if (EditSteps::IsExpertCurrent()) {
                EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveBack);
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
                // The split step is passed over backwards too.
                --currentStep;
            } else {
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            }
            break;
        case FreezeStep::kOpenTitlePanel:
        case FreezeStep::kDragDropTitle:
        case FreezeStep::kDone:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEMTFreezeFrame::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    if (currentStep == FreezeStep::kOpenTitlePanel && value != 0) EditSteps::PostStepDone();
}

bool GEMTFreezeFrame::HasRequiredMedia() {
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

}  // namespace GEW
