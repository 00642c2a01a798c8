#include "Coachline/GETimeRemapping.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/IsPlainVideoClip.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

namespace SloMoStep = GE::Steps::SloMo;
namespace SloMoChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kSloMoUsage = GE::UsageActions::kSloMo;

constexpr const char* kSloMoSelectHeading = "$$$/Coachline/SloMo/Step2/DescHeadingStr=Select a Clip";
constexpr const char* kSloMoSelectDescription =
    "$$$/Coachline/SloMo/Step2/DescStr=Select the clip which contains the moment you want to highlight.";

// One plain video clip; a clip selected with its effects mask is the clip
// under the mask.
const ClipSelection::Rules kSloMoClipRules{.acceptEffectsMasked = true, .plainVideoOnly = true, .oneVideoItem = true};

struct SloMoScreen {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
};

// The steps after the clip step, each with its texts, picture and Next.
constexpr SloMoScreen kSloMoScreens[] = {
    {SloMoStep::kHighlightToolsButton, "$$$/Coachline/SloMo/Step3/DescHeadingStr=Launch Time Remapping Tool",
     "$$$/Coachline/SloMo/Step3/DescStr=Click on 'Tools' panel in Action Bar.", "ClickTools.png", true},
    {SloMoStep::kHighlightTRButton, "$$$/Coachline/SloMo/Step4/DescHeadingStr=Launch Time Remapping Tool",
     "$$$/Coachline/SloMo/Step4/DescStr=Select the Time Remapping Tool from the Tools panel.",
     "LaunchTimeRemapping.png", true},
    {SloMoStep::kCreateTZButton, "$$$/Coachline/SloMo/Step5/DescHeadingStr=Add a TimeZone",
     "$$$/Coachline/SloMo/Step5/DescStr=Move the Playhead to where you want to start changing the speed of the clip.",
     "MoveCTI.png", true},
    {SloMoStep::kCreateTZ2Button, "$$$/Coachline/SloMo/Step5/DescHeadingStr=Add a TimeZone",
     "$$$/Coachline/SloMo/Step5-2/DescStr=Click on 'Add TimeZone' button from Action Bar.\nAlternatively you can "
     "click on the + icon on Playhead to add TimeZone.",
     "AddTimezone.png", false},
    {SloMoStep::kEditTZ, "$$$/Coachline/SloMo/Step6/DescHeadingStr=Adjust your TimeZone",
     "$$$/Coachline/SloMo/Step6/DescStr=Drag the handles on the sides of the zone to adjust the selection of your "
     "TimeZone.",
     "AdjustTimezone.png", true},
    {SloMoStep::kChangeTZSpeed, "$$$/Coachline/SloMo/Step7/DescHeadingStr=Modify the Play Speed",
     "$$$/Coachline/SloMo/Step7/DescStr=For the selected zone, choose a Play Speed of \'Slow\' or \'1/2x\'.\nYou can "
     "select ease in and out options.",
     "PlaySpeed.png", true},
    {SloMoStep::kDone, "$$$/Coachline/SloMo/Step8/DescHeadingStr=You're Done!",
     "$$$/Coachline/SloMo/Step8/DescStr=Click on Done & Watch your Moment play in a beautiful slow motion.",
     "E_Done.png", true},
};

const SloMoScreen* SloMoScreenOf(std::uint32_t step) {
    for (const auto& screen : kSloMoScreens)
        if (screen.step == step) return &screen;
    return nullptr;
}

bool IsToolsStep(std::uint32_t step) {
    return step == SloMoStep::kHighlightToolsButton || step == SloMoStep::kHighlightTRButton;
}

// The steps the time-remapping tool itself shows.
bool IsToolStep(std::uint32_t step) { return step >= SloMoStep::kCreateTZButton && step <= SloMoStep::kDone; }

}  // namespace

GETimeRemapping::~GETimeRemapping() { LeaveAllStations(); }

void GETimeRemapping::Start() {
    Coachline::Start();
    mMovingBack = false;
    BeginSteps(EditSteps::ChooseFirstStep(kSloMoUsage, SloMoStep::kIntroduction, SloMoStep::kWelcome),
               SloMoStep::kDone, SloMoChildStep::kHighlightAddMediaButton, SloMoChildStep::kDone);
}

void GETimeRemapping::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    mSelectionSequence = {};
    if (EditSteps::HasCurrentWorkspace()) EditSteps::EndViewGuidedEdit(WSP::kTRViewID);
    Coachline::End();
}

void GETimeRemapping::ShowCurrentStep() {
    switch (currentStep) {
        case SloMoStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/SloMo/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/SloMo/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick \'Next\' to "
                "switch to Classic view and get started.",
                "TimeRemappingIntro.png");
            break;
        case SloMoStep::kIntroduction: ShowIntroduction(); break;
        case SloMoStep::kSelectClip: ShowSelectClip(); break;
        default:
            if (IsToolsStep(currentStep))
                ShowToolsStep(currentStep);
            else if (IsToolStep(currentStep))
                ShowToolStep(currentStep);
            break;
    }
    mMovingBack = false;
}

void GETimeRemapping::ShowIntroduction() {
    // Without an active sequence the media cannot be looked at: reported,
    // and the step stays as it is (the edit can be closed).
    if (EditSteps::IsExpertCurrent() && !Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/SloMo/Step1/DescHeadingNewStr=Creating a Slow or Fast Motion Effect"),
         .description = EditSteps::Text("$$$/Coachline/SloMo/Step1/Desc2Str=Add a dramatic effect in your video using "
                                        "the 'Time Remapping' tool.\n\nClick Next to get started."),
         .step = SloMoStep::kIntroduction,
         .picture = "TimeRemappingIntro.png",
         .next = true,
         .back = false});
}

void GETimeRemapping::ShowSelectClip() {
    const auto sequence = Dravo::GetActiveSequence();
    if (sequence) {
        // One subscription at a time, to the sequence the user works on.
        if (mSelectionSequence) ClipSelection::LeaveSelectionStation(mSelectionSequence, *this);
        mSelectionSequence = ClipSelection::JoinSelectionStation(sequence, *this) ? sequence : BE::Ref<BE::ISequence>();
    }
    EditSteps::TellTimelineInExpert(SloMoStep::kSelectClip);
    EditSteps::ShowStep({.title = EditSteps::Text("$$$/Coachline/SloMo/TitleStr=Slow Motion Effect"),
                         .heading = EditSteps::Text(kSloMoSelectHeading),
                         .description = EditSteps::Text(kSloMoSelectDescription),
                         .step = SloMoStep::kSelectClip,
                         .picture = "SelectClip.png",
                         .next = false,
                         .back = false});
    CheckClipSelection(sequence);
}

void GETimeRemapping::ShowToolsStep(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) {
        EditSteps::TellTimelineInExpert(step);
        EditSteps::TellView(WSP::kClipOptionsViewID, step);
    }
    const auto* screen = SloMoScreenOf(step);
    EditSteps::ShowStep({.heading = EditSteps::Text(screen->heading),
                         .description = EditSteps::Text(screen->description),
                         .step = step,
                         .picture = screen->picture,
                         .next = screen->next,
                         .back = false});
}

void GETimeRemapping::ShowToolStep(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kTRViewID, step);
    const auto* screen = SloMoScreenOf(step);
    EditSteps::ShowStep({.heading = EditSteps::Text(screen->heading),
                         .description = EditSteps::Text(screen->description),
                         .step = step,
                         .picture = screen->picture,
                         .next = screen->next,
                         .back = false});
}

void GETimeRemapping::CheckClipSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (currentStep != SloMoStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kSloMoClipRules);
    if (decision.verdict == ClipSelection::Verdict::kRefused) {
        if (auto info = EditSteps::Info())
            info->SetDescriptionText(EditSteps::Text(kSloMoSelectHeading), EditSteps::Text(kSloMoSelectDescription));
        return;
    }
    if (decision.verdict == ClipSelection::Verdict::kAccepted && !mMovingBack) EditSteps::PostStepDone();
}

void GETimeRemapping::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckClipSelection(*sequence);
}

void GETimeRemapping::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case SloMoStep::kWelcome: EditSteps::NextAtSwitchViewStep(SloMoStep::kWelcome); break;
        case SloMoStep::kIntroduction:
        case SloMoStep::kSelectClip: EditSteps::PostStepDone(); break;
        default:
            // From here on the clip options and the tool move the edit on.
            if (IsToolsStep(currentStep))
                EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            else if (IsToolStep(currentStep) && EditSteps::HasCurrentWorkspace())
                EditSteps::LeaveView(WSP::kTRViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
    }
}

void GETimeRemapping::OnBack() {
    mMovingBack = true;
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    // Back from the tool's steps goes to the clip options, not to the tool.
    if (currentStep >= SloMoStep::kHighlightToolsButton && currentStep < SloMoStep::kDone)
        EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
}

void GETimeRemapping::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == SloMoStep::kWelcome) {
        EditSteps::RepointView(WSP::kTimelineViewID, currentStep);
    } else if (currentStep == SloMoStep::kSelectClip) {
        if (EditSteps::IsExpertCurrent()) EditSteps::RepointView(WSP::kTimelineViewID, currentStep);
    } else if (IsToolsStep(currentStep)) {
        if (EditSteps::IsExpertCurrent()) EditSteps::RepointView(WSP::kTimelineViewID, currentStep);
        EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
    } else if (IsToolStep(currentStep)) {
        EditSteps::RepointView(WSP::kTRViewID, currentStep);
    }
}

bool GETimeRemapping::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    // No user command reaches another workspace during a run.
    if (!EditSteps::IsExpertCurrent()) return false;
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return true;
    for (const auto& item : *items)
        if (item && item->GetType() == BE::kTrackItemType_Clip && IsPlainVideoClip(item)) return true;
    return false;
}

}  // namespace GEW
