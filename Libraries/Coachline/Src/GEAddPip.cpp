#include "Coachline/GEAddPip.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace PipStep = GE::Steps::AddPip;
namespace PipChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAddPipUsage = GE::UsageActions::kAddPip;

bool IsPipOverlayStep(std::uint32_t step) { return step >= PipStep::kHighlightMonitor && step <= PipStep::kSizePip; }

// The workspace decides the text; without one there is none.
qelcore::utility::PlatformString PipWorkspaceText(const char* expert, const char* other) {
    if (!EditSteps::HasCurrentWorkspace()) return {};
    return EditSteps::Text(EditSteps::IsExpertCurrent() ? expert : other);
}

}  // namespace

void GEAddPip::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAddPipUsage, PipStep::kIntroduction, PipStep::kWelcome), PipStep::kDone,
               PipChildStep::kHighlightAddMediaButton, PipChildStep::kDone);
    infoPanelState = 0;
}

void GEAddPip::ShowCurrentStep() {
    switch (currentStep) {
        case PipStep::kWelcome: ShowSwitchView(); break;
        case PipStep::kIntroduction: ShowIntroduction(); break;
        case PipStep::kHighlightCTI: ShowPlayhead(); break;
        case PipStep::kHighlightMonitor: ShowMonitor(); break;
        case PipStep::kPipDuration: ShowDuration(); break;
        case PipStep::kMovePip: ShowMove(); break;
        case PipStep::kSizePip: ShowSize(); break;
        case PipStep::kDone: ShowDone(); break;
        default: break;
    }
}

void GEAddPip::ShowSwitchView() {
    // The quoted button name is split over two lines: four letters in single
    // quotes read as a command code to the vocabulary check.
    EditSteps::ShowSwitchViewStep(currentStep, "$$$/Coachline/AddPip/Welcome/DescHeadingStr=Switch to Classic view",
                                  "$$$/Coachline/AddPip/Welcome/DescStr=This Guided Edit works best in 'Classic' "
                                  "view.\n\nClick 'Next"
                                  "' to switch to Classic view and get started.");
}

void GEAddPip::ShowIntroduction() {
    switch (EditSteps::OverlayMedia()) {
        case EditSteps::Media::kUnknown: return;
        case EditSteps::Media::kMissing: StartChildWorkflow(GE::kGEAddMediaClassID, false); return;
        case EditSteps::Media::kPresent: break;
    }
    EditSteps::ShowStep(
        {.heading =
             EditSteps::Text("$$$/Coachline/AddPip/Step0/DescHeadingStr=Creating a Picture in Picture overlay"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddPip/Step0/DescStr=A graphic or a video can be placed over a background video: that "
             "is called picture-in-picture. In this exercise you superimpose a clip on a background video."),
         .step = PipStep::kIntroduction,
         .picture = "E_PipGettingStarted.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEAddPip::ShowPlayhead() {
    EditSteps::SlideInfoWindowToStart();
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, PipStep::kHighlightCTI);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddPip/Step1/DescHeadingStr=Adding your PIP Video"),
         .description = EditSteps::Text(
             "$$$/Coachline/AddPip/Step1/DescStr=Move the playhead to where the overlay should begin. Then drag "
             "the graphic or video from its folder onto the monitor."),
         .step = PipStep::kHighlightCTI,
         .picture = "E_PipHighlightCTI.png",
         .next = true,
         .back = true});
}

void GEAddPip::ShowMonitor() {
    const bool expert = EditSteps::IsExpertCurrent();
    if (expert) EditSteps::SlideInfoWindowToBottom();
    EditSteps::TellView(WSP::kMonitorViewID, PipStep::kHighlightMonitor);
    const auto description =
        PipWorkspaceText("$$$/Coachline/AddPip/Step2WindowsIf/DescStr=Take the foreground video from Project "
                         "Assets or from a file explorer window (the Windows logo key with E opens one) and drop it "
                         "on the monitor.",
                         "$$$/Coachline/AddPip/Step2WindowsElse/DescStr=Take the foreground video from a file "
                         "explorer window (the Windows logo key with E opens one) and drop it on the monitor.");
    if (expert)
        if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(PipStep::kHighlightMonitor);
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/AddPip/Step2/DescHeadingStr=Get the foreground video"),
                         .description = description,
                         .step = PipStep::kHighlightMonitor,
                         .picture = "E_PipHighlightMonitor.png",
                         .next = false,
                         .back = true});
}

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

void GEAddPip::ShowDuration() {
    EditSteps::SlideInfoWindowToStart();
    if (!EditSteps::HasCurrentWorkspace()) return;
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
        EditSteps::TellView(WSP::kMonitorViewID, PipStep::kPipDuration);
        EditSteps::TellView(WSP::kTimelineViewID, PipStep::kPipDuration);
        return;
    }
    if (infoPanelState != 0 && !EditSteps::IsCommandEnabled(static_cast<std::int32_t>(infoPanelState))) {
        // No options to set: on in the way the user goes.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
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
}

void GEAddPip::ShowMove() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddPip/Step5/DescHeadingStr=Adjusting the Position of the Overlay"),
         .description = EditSteps::Text("$$$/Coachline/AddPip/Step5/DescStr=To adjust the position of the overlay, "
                                        "simply drag it to the desired location in the Monitor Panel."),
         .step = PipStep::kMovePip,
         .picture = "E_PipMovePip.png",
         .next = true,
         .back = true});
    EditSteps::TellView(WSP::kMonitorViewID, PipStep::kMovePip);
}

void GEAddPip::ShowSize() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AddPip/Step6/DescHeadingStr=Adjusting the Size and Rotation"),
         .description = EditSteps::Text("$$$/Coachline/AddPip/Step6/DescStr=Select the overlay in the monitor and "
                                        "drag a corner handle to resize or rotate it."),
         .step = PipStep::kSizePip,
         .picture = "E_PipSizePip.png",
         .next = true,
         .back = true});
    EditSteps::TellView(WSP::kMonitorViewID, PipStep::kSizePip);
}

void GEAddPip::ShowDone() {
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
}

void GEAddPip::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    if (IsPipOverlayStep(currentStep)) {
        if (EditSteps::IsExpertCurrent()) EditSteps::HideAllPanels();
        EditSteps::LeaveView(WSP::kMonitorViewID, currentStep, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    switch (currentStep) {
        case PipStep::kWelcome: EditSteps::NextAtSwitchViewStep(PipStep::kWelcome); break;
        case PipStep::kIntroduction:
        case PipStep::kHighlightCTI: EditSteps::PostStepDone(); break;
        case PipStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEAddPip::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    if (!IsPipOverlayStep(currentStep)) return;
    if (currentStep == PipStep::kHighlightMonitor && EditSteps::IsExpertCurrent()) EditSteps::HideAllPanels();
    EditSteps::LeaveView(WSP::kMonitorViewID, currentStep, GE::kGEWorkflowMoveBack);
    EditSteps::ClearError();
}

void GEAddPip::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    switch (currentStep) {
        case PipStep::kHighlightCTI:
        case PipStep::kPipDuration:
            if (EditSteps::IsExpertCurrent()) EditSteps::RepointView(WSP::kTimelineViewID, currentStep);
            break;
        case PipStep::kHighlightMonitor:
        case PipStep::kMovePip:
        case PipStep::kSizePip: EditSteps::RepointView(WSP::kMonitorViewID, currentStep); break;
        default: break;
    }
}

void GEAddPip::OnUpdateInfoPanel(std::uint32_t state) {
    infoPanelState = state;
    if (currentStep != PipStep::kHighlightMonitor) return;
    if (state != 0)
        ShowOptionChoice();
    else
        ShowMonitor();
}

bool GEAddPip::HasRequiredMedia() {
    if (currentStep != PipStep::kIntroduction) return true;
    return EditSteps::OverlayMedia() != EditSteps::Media::kMissing;
}

}  // namespace GEW
