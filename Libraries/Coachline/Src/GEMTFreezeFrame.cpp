/*
 * Leads the user through freezing a moment of a video and putting a motion title over it. A table
 * of step rows names the texts and handlers; Start chooses the opening row, and the introduction
 * runs the add-media child workflow first if the video is missing. After that the handlers tell
 * views about the current step, leave them on Next or Back, and post the message that moves the
 * edit on. Expert takes a shorter path that passes over the split step, so NextAtPlayhead and
 * BackLandsOn have to agree on it.
 */
#include "Coachline/GEMTFreezeFrame.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/TitleSelection.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace FreezeStep = GE::Steps::MTFreezeFrame;

// Shared by the button step and the panel step, so the heading stays the same while the user goes
// from one to the other.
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

// The steps before the title exists tell their views first, since those
// point at the control the step is about; the title's editing steps show the
// information window first, so that the title tool panels, told afterwards,
// have the last word on its buttons.
std::span<const StepRow<GEMTFreezeFrame>> GEMTFreezeFrame::Steps() {
    using E = GEMTFreezeFrame;
    // Static, because the span handed back only points at the rows. Rows with `beforeShow` act
    // ahead of the information window and those with `afterShow` behind it, so moving a handler
    // between the two fields changes which of them has the last word.
    static const StepRow<E> kSteps[] = {
        {.id = FreezeStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/MTFreezeFrame/WelcomeStep/DescHeadingStr=Switch to classic view",
         .description = "$$$/Coachline/MTFreezeFrame/WelcomeStep/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick \'Next\' to switch to Classic view and get started.",
         .picture = "E_Welcome.png"},
        {.id = FreezeStep::kIntroduction,
         .heading = "$$$/Coachline/MTFreezeFrame/HandleIntroductionStep/DescHeadingStr=Create a freeze frame with a "
                    "motion title",
         .description = "$$$/Coachline/MTFreezeFrame/HandleIntroductionStep/DescStr=Learn how to freeze the moment "
                        "and add a fun motion title.",
         .picture = "E_MotionTitleIntro.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutVideo},
        {.id = FreezeStep::kHighlightCTI,
         .heading = "$$$/Coachline/MTFreezeFrame/HandleHighlightCTIStep/DescHeadingStr=Choose the starting point",
         .description = "$$$/Coachline/MTFreezeFrame/HandleHighlightCTIStep/DescStr=Move the Playhead to the place "
                        "where you want the motion title to begin.",
         .picture = "E_SocialPostableCTI.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextAtPlayhead},
        {.id = FreezeStep::kHighlightSplitIcon,
         .heading = "$$$/Coachline/MTFreezeFrame/HandleHighlightSplitIconStep/DescHeadingStr=Split the video",
         .description = "$$$/Coachline/MTFreezeFrame/HandleHighlightSplitIconStep/DescStr=Click the Split button to "
                        "split the video.",
         .picture = "E_Splitting.png",
         .next = false,
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextAtSplit},
        {.id = FreezeStep::kHighlightTitleButton,
         .heading = kFreezeTitleButtonHeading,
         .description = "$$$/Coachline/MTFreezeFrame/HandleHighlightTitleButtonStep/DescStr=Open the Titles & Text "
                        "panel.",
         .picture = "E_GeneralTitle.png",
         .views = {&WSP::kClipOptionsViewID},
         .onNext = &E::NextAtTitleButton,
         .onBack = &E::BackAtTitleButton},
        {.id = FreezeStep::kOpenTitlePanel,
         .heading = kFreezeTitleButtonHeading,
         .description = "$$$/Coachline/MTFreezeFrame/HandleOpenTitleStep/DescStr=Choose a template and drag and drop "
                        "it at the Playhead position on your timeline.",
         .picture = "E_DragDropMotionTitle.png",
         .next = false,
         .beforeShow = &E::PointAtTitleTemplates,
         .onNext = &E::NextAtTitlePanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtTitlePanel},
        {.id = FreezeStep::kDragDropTitle,
         .heading = kFreezeBackgroundHeading,
         .description = "$$$/Coachline/MTFreezeFrame/HandleHighlightBGStep/DescStr=To select the background for your "
                        "title, click the highlighted area.\n\nSee background options in the right panel.",
         .picture = "E_SocialPostableBGmakeTransparent.png",
         .next = false,
         .back = BackButton::kOff,
         .afterShow = &E::TellTitleEditingViews,
         .onBack = &E::BackLeavingClipOptions},
        {.id = FreezeStep::kSelectFreezeFrame,
         .heading = kFreezeBackgroundHeading,
         .description = "$$$/Coachline/MTFreezeFrame/HandleSelectFreezeFrame/DescStr=Click the drop-down menu and "
                        "select \"Freeze Frame\" from the list.",
         .picture = "E_Freeze.png",
         .next = false,
         .afterShow = &E::TellTitleEditingViews},
        {.id = FreezeStep::kCustomizeText,
         .heading = "$$$/Coachline/MTFreezeFrame/HandleCustomizeTextStep/DescHeadingStr=Customize the text",
         .description = "$$$/Coachline/MTFreezeFrame/HandleCustomizeTextStep/DescStr=Type your text into the default "
                        "text box, and add styles and animation if you wish.\n\nSelect other text layers in the "
                        "monitor to customize them too.",
         .picture = "E_SocialPostableCustomizeText.png",
         .afterShow = &E::TellTitleEditingViews,
         .onNext = &E::NextAtCustomizeText},
        // Its texts follow the selection (kFreezeDoneTexts).
        {.id = FreezeStep::kDone,
         .kind = StepKind::kDone,
         .beforeShow = &E::ShowDone,
         .onNext = &E::NextAtDone,
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

// ChooseFirstStep settles between the introduction and the switch to Classic view, using the usage
// entry of this command.
void GEMTFreezeFrame::Start() {
    Coachline::Start();
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEMTFreezeFrame), FreezeStep::kIntroduction,
                                                  FreezeStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), FreezeStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Tests against kMissing alone, so each other answer of ExpertSequenceVideo lets the edit go on
// without the add-media workflow.
bool GEMTFreezeFrame::HasRequiredMedia() {
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

// Mirrors the jump in NextAtPlayhead. In Expert the split step was passed over, so Back from the
// title button returns to the playhead step; plain subtraction would land on a split step the user
// never saw. Other cases go to the ID one lower, which relies on neighbouring steps having
// consecutive IDs.
GEMTFreezeFrame::StepID GEMTFreezeFrame::BackLandsOn(StepID from) const {
    if (from == FreezeStep::kHighlightTitleButton && EditSteps::IsExpertCurrent()) return FreezeStep::kHighlightCTI;
    return from - 1;
}

// Returning false keeps the introduction from showing while the child workflow brings in the
// video.
bool GEMTFreezeFrame::StartChildWithoutVideo() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

bool GEMTFreezeFrame::TellTimeline() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

bool GEMTFreezeFrame::PointAtTitleTemplates() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep());
    // A refused drop may have left its message.
    EditSteps::ClearError();
    return true;
}

// Serves three steps with a shrinking set of views. All three tell the timeline (in Expert), the
// clip options and the title's main view. Customizing the text stops there, selecting the freeze
// frame adds the monitor, and the background step adds the filter view as well.
void GEMTFreezeFrame::TellTitleEditingViews() {
    const auto step = CurrentStep();
    EditSteps::TellTimelineInExpert(step);
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellView(WSP::kRichTitleMainViewID, step);
    if (step == FreezeStep::kCustomizeText) return;
    EditSteps::TellView(WSP::kMonitorViewID, step);
    if (step == FreezeStep::kDragDropTitle) EditSteps::TellView(WSP::kFilterViewID, step);
}

// Returns false because ShowTitleSelectionStep has already put up the heading and text; the row
// itself has none to show.
bool GEMTFreezeFrame::ShowDone() {
    // The step asks for Play: the titler's panel, over the monitor and the
    // timeline's transport bar, goes as its Done takes it.
    EditSteps::HidePanel(WSP::kRichTitleMainViewID);
    EditSteps::TellTimelineInExpert(FreezeStep::kDone);
    ShowTitleSelectionStep(FreezeStep::kDone, kFreezeDoneTexts, "E_Done.png");
    return false;
}

void GEMTFreezeFrame::NextAtPlayhead() {
    // In Expert the timeline's own scissors are not part of the plan: the
    // split step is passed over.
    if (EditSteps::IsExpertCurrent()) {
        EditSteps::LeaveView(WSP::kTimelineViewID, FreezeStep::kHighlightCTI, GE::kGEWorkflowMoveNext);
        // Makes the split step the current one without showing it, so that the step-done message
        // below finishes that step and the edit arrives at the title button. The timeline is left
        // first, while the playhead step is still the one it was told about.
        JumpTo(FreezeStep::kHighlightSplitIcon);
    }
    EditSteps::PostStepDone();
}

void GEMTFreezeFrame::NextAtSplit() {
    EditSteps::LeaveTimelineInExpert(FreezeStep::kHighlightSplitIcon, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GEMTFreezeFrame::NextAtTitleButton() {
    // The panel moves the edit on once the user opens Titles & Text.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, FreezeStep::kHighlightTitleButton, GE::kGEWorkflowMoveNext);
}

void GEMTFreezeFrame::NextAtTitlePanel() {
    // Only a move the overlay takes: the drop report moves the step on.
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, FreezeStep::kOpenTitlePanel);
}

void GEMTFreezeFrame::NextAtCustomizeText() {
    // Without a workspace there is no title being edited: the step stays.
    if (!EditSteps::HasCurrentWorkspace()) return;
    // Both views are left before the step is reported done, so they still hear the step they were
    // told about. The pop-ups of the clip options close last.
    EditSteps::LeaveView(WSP::kTimelineViewID, FreezeStep::kCustomizeText, GE::kGEWorkflowMoveNext);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, FreezeStep::kCustomizeText, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
    EditSteps::CloseClipOptionsPopups();
}

void GEMTFreezeFrame::NextAtDone() {
    EditSteps::LeaveTimelineInExpert(FreezeStep::kDone, GE::kGEWorkflowMoveNext);
    // No step follows, so the whole workflow is reported complete instead of a single step.
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

void GEMTFreezeFrame::BackAtTitleButton() {
    // Expert leaves the timeline as well as the clip options; elsewhere the clip options are the
    // only view to leave.
    if (EditSteps::IsExpertCurrent())
        EditSteps::LeaveView(WSP::kTimelineViewID, FreezeStep::kHighlightTitleButton, GE::kGEWorkflowMoveBack);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, FreezeStep::kHighlightTitleButton, GE::kGEWorkflowMoveBack);
}

// The title panel, background and done rows share this handler, hence CurrentStep().
void GEMTFreezeFrame::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// A value of 0 leaves the user at the step to try again; any other value finishes it. The row
// starts with Next off, so the drop is the usual way forward.
void GEMTFreezeFrame::DropAtTitlePanel(std::uint32_t value) {
    if (value != 0) EditSteps::PostStepDone();
}

}  // namespace GEW
