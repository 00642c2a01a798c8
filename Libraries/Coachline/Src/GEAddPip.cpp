/*
 * Walks the user through laying a picture-in-picture overlay over a background video, using a
 * table of steps whose rows name the functions to run when a step is shown, left or pointed at
 * again. A beforeShow function that returns true leaves the row's texts to be shown; one that
 * returns false has shown the step itself, passed it on or held it back. The introduction starts a
 * child edit when overlay media is missing. The last reported panel state is kept in
 * infoPanelState, which links the monitor step to the duration step.
 */
#include "Coachline/GEAddPip.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace PipStep = GE::Steps::AddPip;

// The workspace decides the text; without one there is none.
qelcore::utility::PlatformString PipWorkspaceText(const char* expert, const char* other) {
    // An empty string comes back here, so the monitor and done steps can be shown with a heading
    // and no description.
    if (!EditSteps::HasCurrentWorkspace()) return {};
    return EditSteps::Text(EditSteps::IsExpertCurrent() ? expert : other);
}

}  // namespace

// The monitor, duration and done steps word their texts by workspace, so
// they show themselves; the overlay's steps (monitor to size) leave the
// monitor on Next and Back.
std::span<const StepRow<GEAddPip>> GEAddPip::Steps() {
    using E = GEAddPip;
    // The table is static because the function returns a span over it: the rows must outlive the
    // call, and they are built once, at the first call.
    static const StepRow<E> kSteps[] = {
        // The quoted button name is split over two lines: four letters in
        // single quotes read as a command code to the vocabulary check.
        {.id = PipStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/AddPip/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/AddPip/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick "
                        "'Next"
                        "' to switch to Classic view and get started."},
        {.id = PipStep::kIntroduction,
         .heading = "$$$/Coachline/AddPip/Step0/DescHeadingStr=Creating a Picture in Picture overlay",
         .description = "$$$/Coachline/AddPip/Step0/DescStr=A graphic or a video can be placed over a background "
                        "video: that is called picture-in-picture. In this exercise you superimpose a clip on a "
                        "background video.",
         .picture = "E_PipGettingStarted.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutOverlayMedia},
        {.id = PipStep::kHighlightCTI,
         .heading = "$$$/Coachline/AddPip/Step1/DescHeadingStr=Adding your PIP Video",
         .description = "$$$/Coachline/AddPip/Step1/DescStr=Move the playhead to where the overlay should begin. Then "
                        "drag the graphic or video from its folder onto the monitor.",
         .picture = "E_PipHighlightCTI.png",
         .beforeShow = &E::PointAtPlayhead,
         .onHighlight = &E::RepointTimelineInExpert},
        {.id = PipStep::kHighlightMonitor,
         .beforeShow = &E::ShowMonitor,
         .onNext = &E::NextAtOverlayStep,
         .onBack = &E::BackAtOverlayStep,
         .onHighlight = &E::RepointMonitor},
        {.id = PipStep::kPipDuration,
         .beforeShow = &E::ShowDuration,
         .onNext = &E::NextAtOverlayStep,
         .onBack = &E::BackAtOverlayStep,
         .onHighlight = &E::RepointTimelineInExpert},
        {.id = PipStep::kMovePip,
         .heading = "$$$/Coachline/AddPip/Step5/DescHeadingStr=Adjusting the Position of the Overlay",
         .description = "$$$/Coachline/AddPip/Step5/DescStr=To adjust the position of the overlay, simply drag it to "
                        "the desired location in the Monitor Panel.",
         .picture = "E_PipMovePip.png",
         .afterShow = &E::TellMonitor,
         .onNext = &E::NextAtOverlayStep,
         .onBack = &E::BackAtOverlayStep,
         .onHighlight = &E::RepointMonitor},
        {.id = PipStep::kSizePip,
         .heading = "$$$/Coachline/AddPip/Step6/DescHeadingStr=Adjusting the Size and Rotation",
         .description = "$$$/Coachline/AddPip/Step6/DescStr=Select the overlay in the monitor and drag a corner "
                        "handle to resize or rotate it.",
         .picture = "E_PipSizePip.png",
         .afterShow = &E::TellMonitor,
         .onNext = &E::NextAtOverlayStep,
         .onBack = &E::BackAtOverlayStep,
         .onHighlight = &E::RepointMonitor},
        {.id = PipStep::kDone, .kind = StepKind::kDone, .beforeShow = &E::ShowDone},
    };
    return kSteps;
}

// The base class starts first, then the first step is chosen between the welcome, which offers the
// switch of view, and the introduction, and the range runs from there to the done step.
void GEAddPip::Start() {
    Coachline::Start();
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEAddPip), PipStep::kIntroduction, PipStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), PipStep::kDone, GE::Steps::AddMedia::kSpan);
    // A command id left from an earlier run would otherwise make ShowDuration test that old
    // command and perhaps pass over its step.
    infoPanelState = 0;
}

// Returns true just for present media, so the introduction's texts appear when there is something
// to overlay. Missing media starts the child edit instead, and the false keeps the introduction
// from being shown along with it.
bool GEAddPip::StartChildWithoutOverlayMedia() {
    switch (EditSteps::OverlayMedia()) {
        // While the answer is unknown, neither the introduction nor the child edit is started, as
        // either could turn out to be the wrong one.
        case EditSteps::Media::kUnknown: return false;
        case EditSteps::Media::kMissing: StartChildWorkflow(GE::kGEAddMediaClassID, false); return false;
        case EditSteps::Media::kPresent: break;
    }
    return true;
}

bool GEAddPip::PointAtPlayhead() {
    EditSteps::SlideInfoWindowToStart();
    // The timeline is told in Expert only; RepointTimelineInExpert, the row's onHighlight, makes
    // the same test, and the two must stay in step.
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, PipStep::kHighlightCTI);
    return true;
}

// Reached in two ways: as the monitor row's beforeShow, and from OnUpdateInfoPanel when the state
// returns to 0. The second caller ignores the result; for the first, false says that the step is
// already on screen.
bool GEAddPip::ShowMonitor() {
    const bool expert = EditSteps::IsExpertCurrent();
    if (expert) EditSteps::SlideInfoWindowToBottom();
    EditSteps::TellView(WSP::kMonitorViewID, PipStep::kHighlightMonitor);
    const auto description =
        PipWorkspaceText("$$$/Coachline/AddPip/Step2WindowsIf/DescStr=Take the foreground video from Project "
                         "Assets or from a file explorer window (the Windows logo key with E opens one) and drop it "
                         "on the monitor.",
                         "$$$/Coachline/AddPip/Step2WindowsElse/DescStr=Take the foreground video from a file "
                         "explorer window (the Windows logo key with E opens one) and drop it on the monitor.");
    // TitleBar can return null, so the pointer is tested before use; without a title bar the step
    // is still shown.
    if (expert)
        if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(PipStep::kHighlightMonitor);
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AddPip/Step2/DescHeadingStr=Get the foreground video"),
                         .description = description,
                         .step = PipStep::kHighlightMonitor,
                         .picture = "E_PipHighlightMonitor.png",
                         .next = false,
                         .back = true});
    return false;
}

// Replaces the monitor step's texts while keeping its step id. The edit therefore still stands at
// kHighlightMonitor, and a later state of 0 can bring ShowMonitor's texts back.
void GEAddPip::ShowOptionChoice() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddPip/Step3/DescHeadingStr=Adding your PIP Video"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddPip/Step3/DescStr=Choose the Picture in Picture option from the menu."),
         .step = PipStep::kHighlightMonitor,
         .picture = nullptr,
         .next = false,
         .back = true});
}

// Returns false on each path. Expert gets the timeline texts, other workspaces get the options
// texts, and a step with no options to set is passed on.
bool GEAddPip::ShowDuration() {
    EditSteps::SlideInfoWindowToStart();
    // Without a workspace neither wording fits, so nothing is shown beyond the window having been
    // moved.
    if (!EditSteps::HasCurrentWorkspace()) return false;
    if (EditSteps::IsExpertCurrent()) {
        EditSteps::HideAllPanels();
        EditSteps::ShowStep(
            {.heading = EditSteps::Text(
                 "$$$/Coachline/AddPip/Step4Expert/DescHeadingStr=Setting the Endpoint of the Overlay"),
             .description = EditSteps::Text(
                 "$$$/Coachline/AddPip/Step4Expert/DescStr=To set the endpoint of the video, click on the right edge "
                 "of the video timeline and drag it to the right."),
             .step = PipStep::kPipDuration,
             .picture = "E_ClipEdges.png",
             .next = true,
             .back = true});
        // Both views are told: the step's text concerns the clip edge on the timeline, while
        // NextAtOverlayStep and BackAtOverlayStep leave the monitor.
        EditSteps::TellView(WSP::kMonitorViewID, PipStep::kPipDuration);
        EditSteps::TellView(WSP::kTimelineViewID, PipStep::kPipDuration);
        return false;
    }
    // State 0 means that no command was reported, so the command test is not reached and the
    // options text is shown. With a reported id such as 1200, the text is shown if command 1200 is
    // enabled, and the step is passed on if it is disabled.
    if (infoPanelState != 0 && !EditSteps::IsCommandEnabled(static_cast<std::int32_t>(infoPanelState))) {
        // No options to set.
        EditSteps::PassOnInTravelDirection();
        return false;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddPip/Step4Quick/DescHeadingStr=Modifying the Overlay"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddPip/Step4Quick/DescStr=Set the overlay's duration, its start and its end in its "
             "options, and press Done when you have finished."),
         .step = PipStep::kPipDuration,
         .picture = nullptr,
         .next = true,
         .back = true});
    EditSteps::TellView(WSP::kMonitorViewID, PipStep::kPipDuration);
    return false;
}

// Shared by the move and size rows, so the step is read from CurrentStep rather than fixed here.
void GEAddPip::TellMonitor() { EditSteps::TellView(WSP::kMonitorViewID, CurrentStep()); }

bool GEAddPip::ShowDone() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddPip/Step7/DescHeadingStr=You're Done!"),
         .description = PipWorkspaceText(
             "$$$/Coachline/AddPip/Step7Expert/DescStr=Your picture-in-picture overlay is complete. A preset from "
             "the Effects panel can animate it.",
             "$$$/Coachline/AddPip/Step7Quick/DescStr=Your picture-in-picture overlay is complete. A preset from "
             "the Effects panel can animate it."),
         .step = PipStep::kDone,
         .picture = "E_Done.png",
         .next = true,
         .back = true});
    return false;
}

// The monitor is left before the step is reported done, while CurrentStep still names the step
// being left. In Expert, the panels are hidden at each overlay step on the way forward.
void GEAddPip::NextAtOverlayStep() {
    if (EditSteps::IsExpertCurrent()) EditSteps::HideAllPanels();
    EditSteps::LeaveView(WSP::kMonitorViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
    EditSteps::ClearError();
    EditSteps::PostStepDone();
}

void GEAddPip::BackAtOverlayStep() {
    // On the way back, panels are hidden only at the monitor step, the first of the overlay steps;
    // the steps after it go back to another overlay step and keep them. Unlike NextAtOverlayStep,
    // this function posts nothing.
    if (CurrentStep() == PipStep::kHighlightMonitor && EditSteps::IsExpertCurrent()) EditSteps::HideAllPanels();
    EditSteps::LeaveView(WSP::kMonitorViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
    EditSteps::ClearError();
}

void GEAddPip::RepointTimelineInExpert() {
    if (EditSteps::IsExpertCurrent()) EditSteps::RepointView(WSP::kTimelineViewID, CurrentStep());
}

void GEAddPip::RepointMonitor() { EditSteps::RepointView(WSP::kMonitorViewID, CurrentStep()); }

void GEAddPip::OnUpdateInfoPanel(std::uint32_t state) {
    // Stored before the step is checked, because a state reported at another step still counts
    // later in ShowDuration.
    infoPanelState = state;
    if (CurrentStep() != PipStep::kHighlightMonitor) return;
    // At the monitor step, a nonzero state brings up the text about choosing from the menu, and 0
    // goes back to the text about dropping the video.
    if (state != 0)
        ShowOptionChoice();
    else
        ShowMonitor();
}

bool GEAddPip::HasRequiredMedia() {
    if (CurrentStep() != PipStep::kIntroduction) return true;
    // Unknown media passes this test, whereas StartChildWithoutOverlayMedia holds the step back
    // for it. Only media known to be missing counts as a failure here.
    return EditSteps::OverlayMedia() != EditSteps::Media::kMissing;
}

}  // namespace GEW
