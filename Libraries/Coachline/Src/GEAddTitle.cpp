#include "Coachline/GEAddTitle.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TitleStep = GE::Steps::AddTitle;

constexpr std::int32_t kAddTitleUsage = GE::UsageActions::kAddTitle;

// The clip options view shows Titles & Text; leaving its steps is told
// only while a workspace holds it.
void LeaveTitlePanel(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

void GEAddTitle::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAddTitleUsage, TitleStep::kIntroduction, TitleStep::kWelcome),
               TitleStep::kDone);
}

void GEAddTitle::ShowCurrentStep() {
    switch (currentStep) {
        case TitleStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/AddTitle/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/AddTitle/Welcome/DescStr=This guided edit works best in the Classic view of the "
                "timeline. Click Next to switch to it.");
            break;
        case TitleStep::kIntroduction:
            EditSteps::ShowStep(
                {.heading = EditSteps::Text("$$$/Coachline/AddTitle/Step0/DescHeadingStr=Adding Titles to your videos"),
                 .description = EditSteps::Text(
                     "$$$/Coachline/AddTitle/Step0/DescStr=This guided edit shows you how to add titles to your "
                     "movie, choose their fonts and colours, and animate them."),
                 .step = TitleStep::kIntroduction,
                 .picture = "E_TitleIntroduction.png",
                 .next = true,
                 .back = false});
            break;
        case TitleStep::kHighlightTitleButton:
            EditSteps::TellView(WSP::kClipOptionsViewID, TitleStep::kHighlightTitleButton);
            EditSteps::ShowStep(
                {.heading = EditSteps::Text("$$$/Coachline/AddTitle/Step1/DescHeadingStr=Adding Titles to your videos"),
                 .description = EditSteps::Text(
                     "$$$/Coachline/AddTitle/Step1/DescStr=To get started, Open the Titles & Text from the right "
                     "panel."),
                 .step = TitleStep::kHighlightTitleButton,
                 .picture = "E_GeneralTitle.png",
                 .next = true,
                 .back = true});
            break;
        case TitleStep::kOpenTitlePanel: ShowTemplates(); break;
        case TitleStep::kDragDropTitle: ShowChangeText(); break;
        case TitleStep::kApplyTitleStyle:
            ShowTitleEditing(TitleStep::kApplyTitleStyle,
                             "$$$/Coachline/AddTitle/Step4/DescHeadingStr=Applying Styles to your text",
                             "$$$/Coachline/AddTitle/Step4/DescStr=Click one of the predefined text styles. It "
                             "replaces the font and the colour of your text.",
                             "E_TitleEditStyle.png");
            break;
        case TitleStep::kApplyTitleTextProperties:
            ShowTitleEditing(TitleStep::kApplyTitleTextProperties,
                             "$$$/Coachline/AddTitle/Step5/DescHeadingStr=Adjusting Text Properties",
                             "$$$/Coachline/AddTitle/Step5/DescStr=In the Adjustments panel, you can change the font "
                             "and color of your text.",
                             "E_TitleEditTextProperties.png");
            break;
        case TitleStep::kApplyTitleAnimation:
            ShowTitleEditing(TitleStep::kApplyTitleAnimation,
                             "$$$/Coachline/AddTitle/Step6/DescHeadingStr=Applying animation to your text",
                             "$$$/Coachline/AddTitle/Step6/DescStr=Click an animation, then Apply. Animations apply "
                             "only to a single line of text.",
                             "E_TitleEditAnimation.png");
            break;
        case TitleStep::kDone:
            EditSteps::ShowStep(
                {.heading = EditSteps::Text("$$$/Coachline/AddTitle/Step7/DescHeadingStr=You're Done!"),
                 .description = EditSteps::Text(
                     "$$$/Coachline/AddTitle/Step7/DescStr=You have completed adding titles to your video."),
                 .step = TitleStep::kDone,
                 .picture = "E_Done.png",
                 .next = true,
                 .back = true});
            break;
        default: break;
    }
}

void GEAddTitle::ShowTemplates() {
    // A refused drop may have left its message.
    EditSteps::ClearError();
    EditSteps::TellView(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddTitle/Step2/DescHeadingStr=Working with the Titles panel"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddTitle/Step2/DescStr=Pick one of the templates with predefined text and drag it onto "
             "the timeline."),
         .step = TitleStep::kOpenTitlePanel,
         .picture = "E_TitleIcons.png",
         .next = false,
         .back = true});
}

void GEAddTitle::ShowChangeText() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddTitle/Step3/DescHeadingStr=Changing the Text"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddTitle/Step3/DescStr=Select the default text in the Monitor and type your own. If the "
             "text is not selected, double-click it."),
         .step = TitleStep::kDragDropTitle,
         .picture = nullptr,
         .next = true,
         .back = true});
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, TitleStep::kDragDropTitle);
    EditSteps::TellView(WSP::kClipOptionsViewID, TitleStep::kDragDropTitle);
    EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
}

void GEAddTitle::ShowTitleEditing(std::uint32_t step, const char* heading, const char* description,
                                  const char* picture) {
    // The monitor first, so the arrow ends on the panel's part.
    EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::ShowStep({.heading = EditSteps::Text(heading),
                         .description = EditSteps::Text(description),
                         .step = step,
                         .picture = picture,
                         .next = true,
                         .back = true});
}

void GEAddTitle::OnNext() {
    switch (currentStep) {
        case TitleStep::kWelcome: EditSteps::NextAtSwitchViewStep(TitleStep::kWelcome); break;
        case TitleStep::kIntroduction:
        case TitleStep::kApplyTitleStyle:
        case TitleStep::kApplyTitleTextProperties: EditSteps::PostStepDone(); break;
        case TitleStep::kHighlightTitleButton:
            // The panel moves the edit on once the user opens Titles & Text.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kHighlightTitleButton, GE::kGEWorkflowMoveNext);
            break;
        case TitleStep::kOpenTitlePanel:
            if (auto info = EditSteps::Info(); info && info->IsValidNextMove()) {
                EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel, GE::kGEWorkflowMoveNext);
                EditSteps::PostStepDone();
            }
            break;
        case TitleStep::kDragDropTitle:
            // Without a workspace there is no title to edit: the step stays.
            if (!EditSteps::HasCurrentWorkspace()) break;
            if (EditSteps::IsExpertCurrent())
                EditSteps::LeaveView(WSP::kTimelineViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TitleStep::kApplyTitleAnimation:
            LeaveTitlePanel(TitleStep::kApplyTitleAnimation, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case TitleStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEAddTitle::OnBack() {
    switch (currentStep) {
        case TitleStep::kOpenTitlePanel:
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel, GE::kGEWorkflowMoveBack);
            break;
        case TitleStep::kDragDropTitle:
            if (!EditSteps::HasCurrentWorkspace()) break;
            if (EditSteps::IsExpertCurrent())
                EditSteps::LeaveView(WSP::kTimelineViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveBack);
            EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveBack);
            break;
        case TitleStep::kApplyTitleStyle:
        case TitleStep::kApplyTitleTextProperties: LeaveTitlePanel(currentStep, GE::kGEWorkflowMoveBack); break;
        case TitleStep::kApplyTitleAnimation:
        case TitleStep::kDone:
            // The panel goes back to the text properties, which these steps build on.
            LeaveTitlePanel(TitleStep::kApplyTitleTextProperties, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GEAddTitle::OnDragAndDropDone(std::uint32_t value) {
    // A failed drop points the user at the templates again.
    if (currentStep == TitleStep::kOpenTitlePanel && value == 0)
        EditSteps::TellView(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel);
}

void GEAddTitle::UpdateHighlight() {
    if (currentStep == TitleStep::kApplyTitleStyle || currentStep == TitleStep::kApplyTitleAnimation)
        EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
}

}  // namespace GEW
