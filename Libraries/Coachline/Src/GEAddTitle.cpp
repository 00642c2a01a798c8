/*
 * Runs the guided edit that teaches adding a title to a movie. A static table ties each step to
 * its texts, picture and handlers, and Start picks the step to begin with and hands the range to
 * the Coachline base. The handlers hold no data of their own: they pass a step ID and a direction
 * to the clip options view, the monitor or the timeline through EditSteps. Some Next handlers only
 * tell the panel to leave and wait for it to move the edit on, while others post the finished step
 * themselves, so the two kinds are not interchangeable.
 */
#include "Coachline/GEAddTitle.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace TitleStep = GE::Steps::AddTitle;

// The clip options view shows Titles & Text; leaving its steps is told
// only while a workspace holds it.
void LeaveTitlePanel(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

// The returned span points into a function-level static array, so it stays valid after the call.
// The rows hold member function pointers rather than objects, which lets one table serve each
// instance of the class.
std::span<const StepRow<GEAddTitle>> GEAddTitle::Steps() {
    using E = GEAddTitle;
    // Designated initializers must follow the order in which StepRow declares its fields, so a
    // field added to a row has to keep that order or the table won't compile. Fields left out take
    // their defaults.
    static const StepRow<E> kSteps[] = {
        {.id = TitleStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AddTitle/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/AddTitle/Welcome/DescStr=This guided edit works best in the Classic view of "
                        "the timeline. Click Next to switch to it."},
        {.id = TitleStep::kIntroduction,
         .heading = "$$$/Coachline/AddTitle/Step0/DescHeadingStr=Adding Titles to your videos",
         .description = "$$$/Coachline/AddTitle/Step0/DescStr=This guided edit shows you how to add titles to your "
                        "movie, choose their fonts and colours, and animate them.",
         .picture = "E_TitleIntroduction.png",
         .back = BackButton::kOff},
        {.id = TitleStep::kHighlightTitleButton,
         .heading = "$$$/Coachline/AddTitle/Step1/DescHeadingStr=Adding Titles to your videos",
         .description = "$$$/Coachline/AddTitle/Step1/DescStr=To get started, Open the Titles & Text from the right "
                        "panel.",
         .picture = "E_GeneralTitle.png",
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtTitleButton},
        {.id = TitleStep::kOpenTitlePanel,
         .heading = "$$$/Coachline/AddTitle/Step2/DescHeadingStr=Working with the Titles panel",
         .description = "$$$/Coachline/AddTitle/Step2/DescStr=Pick one of the templates with predefined text and drag "
                        "it onto the timeline.",
         .picture = "E_TitleIcons.png",
         .next = false,
         .views = {&WSP::kClipOptionsViewID},
         .beforeShow = &E::ClearRefusedDrop,
         .onNext = &E::NextAtTemplates,
         .onBack = &E::BackAtTemplates,
         .onDrop = &E::DropAtTemplates},
        {.id = TitleStep::kDragDropTitle,
         .heading = "$$$/Coachline/AddTitle/Step3/DescHeadingStr=Changing the Text",
         .description = "$$$/Coachline/AddTitle/Step3/DescStr=Select the default text in the Monitor and type your "
                        "own. If the text is not selected, double-click it.",
         .afterShow = &E::TellTextViews,
         .onNext = &E::NextAtText,
         .onBack = &E::BackAtText},
        // The monitor is told first, so the arrow ends on the panel's part.
        {.id = TitleStep::kApplyTitleStyle,
         .heading = "$$$/Coachline/AddTitle/Step4/DescHeadingStr=Applying Styles to your text",
         .description = "$$$/Coachline/AddTitle/Step4/DescStr=Click one of the predefined text styles. It replaces "
                        "the font and the colour of your text.",
         .picture = "E_TitleEditStyle.png",
         .views = {&WSP::kClipOptionsViewID},
         .beforeShow = &E::TellMonitorOfText,
         .onBack = &E::BackAtEditing,
         .onHighlight = &E::RepointPanel},
        {.id = TitleStep::kApplyTitleTextProperties,
         .heading = "$$$/Coachline/AddTitle/Step5/DescHeadingStr=Adjusting Text Properties",
         .description = "$$$/Coachline/AddTitle/Step5/DescStr=In the Adjustments panel, you can change the font and "
                        "color of your text.",
         .picture = "E_TitleEditTextProperties.png",
         .views = {&WSP::kClipOptionsViewID},
         .beforeShow = &E::TellMonitorOfText,
         .onBack = &E::BackAtEditing},
        {.id = TitleStep::kApplyTitleAnimation,
         .heading = "$$$/Coachline/AddTitle/Step6/DescHeadingStr=Applying animation to your text",
         .description = "$$$/Coachline/AddTitle/Step6/DescStr=Click an animation, then Apply. Animations apply only "
                        "to a single line of text.",
         .picture = "E_TitleEditAnimation.png",
         .views = {&WSP::kClipOptionsViewID},
         .beforeShow = &E::TellMonitorOfText,
         .onNext = &E::NextAtAnimation,
         .onBack = &E::BackToTextProperties,
         .onHighlight = &E::RepointPanel},
        {.id = TitleStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/AddTitle/Step7/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/AddTitle/Step7/DescStr=You have completed adding titles to your video.",
         .picture = "E_Done.png",
         .onBack = &E::BackToTextProperties},
    };
    return kSteps;
}

void GEAddTitle::Start() {
    Coachline::Start();
    // Both possible entry points are passed in: the introduction, and the welcome row whose kind
    // is kSwitchView. The usage record of this command goes with them.
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAddTitle), TitleStep::kIntroduction, TitleStep::kWelcome);
    // kDone closes the range of steps. No child range is passed, since no row here starts a child
    // workflow.
    BeginSteps(first, TitleStep::kDone);
}

// Runs before the templates step is shown, so a message left from an earlier try is gone when the
// user comes back to it. The true result lets the step be shown from its row.
bool GEAddTitle::ClearRefusedDrop() {
    // A refused drop may have left its message.
    EditSteps::ClearError();
    return true;
}

// Shared by the style, text properties and animation rows. The monitor is given kDragDropTitle
// whichever of them is current: at kApplyTitleAnimation, for example, it still hears the text
// step, while the clip options view named in the row is the one meant for the animation.
bool GEAddTitle::TellMonitorOfText() {
    EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
    return true;
}

// This row lists no views, so the telling is done here. The monitor comes last because the view
// told last keeps the arrow, and the text is edited in the monitor.
void GEAddTitle::TellTextViews() {
    EditSteps::TellTimelineInExpert(TitleStep::kDragDropTitle);
    EditSteps::TellView(WSP::kClipOptionsViewID, TitleStep::kDragDropTitle);
    EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
}

// Nothing is posted here. A PostStepDone would advance the edit without waiting for the panel.
void GEAddTitle::NextAtTitleButton() {
    // The panel moves the edit on once the user opens Titles & Text.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kHighlightTitleButton, GE::kGEWorkflowMoveNext);
}

// The row turns its Next button off, and this handler goes through NextWhenValidLeaving instead of
// a plain LeaveView, so moving on from the templates stays conditional.
void GEAddTitle::NextAtTemplates() {
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel);
}

void GEAddTitle::NextAtText() {
    // Without a workspace there is no title to edit: the step stays.
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::LeaveTimelineInExpert(TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
    // Posted after both views have been told to leave, so they hear of the old step before the
    // edit advances.
    EditSteps::PostStepDone();
}

// Differs from NextAtText when there is no workspace: LeaveTitlePanel then tells nobody, but the
// step is still posted as done and the edit moves on.
void GEAddTitle::NextAtAnimation() {
    LeaveTitlePanel(TitleStep::kApplyTitleAnimation, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GEAddTitle::BackAtTemplates() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel, GE::kGEWorkflowMoveBack);
}

// Mirrors NextAtText with the Back move, but posts nothing itself.
void GEAddTitle::BackAtText() {
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::LeaveTimelineInExpert(TitleStep::kDragDropTitle, GE::kGEWorkflowMoveBack);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveBack);
}

// Reads the current step, so one handler serves both the style and the text properties rows.
void GEAddTitle::BackAtEditing() { LeaveTitlePanel(CurrentStep(), GE::kGEWorkflowMoveBack); }

// Used by the animation and done rows. The step is fixed rather than current: Back at kDone tells
// the panel kApplyTitleTextProperties, not kDone.
void GEAddTitle::BackToTextProperties() {
    // The panel goes back to the text properties, which these steps build on.
    LeaveTitlePanel(TitleStep::kApplyTitleTextProperties, GE::kGEWorkflowMoveBack);
}

// Only zero is acted on. Any other value leaves the views as they are.
void GEAddTitle::DropAtTemplates(std::uint32_t value) {
    // A failed drop points the user at the templates again.
    if (value == 0) EditSteps::TellView(WSP::kClipOptionsViewID, TitleStep::kOpenTitlePanel);
}

// Takes the step from CurrentStep, so the style and animation rows can share it.
void GEAddTitle::RepointPanel() { EditSteps::RepointView(WSP::kClipOptionsViewID, CurrentStep()); }

}  // namespace GEW
