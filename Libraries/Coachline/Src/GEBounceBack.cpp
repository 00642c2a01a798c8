#include "Coachline/GEBounceBack.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

namespace BounceStep = GE::Steps::BounceBack;
namespace BounceChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kBounceBackUsage = GE::UsageActions::kBounceBack;

const ClipSelection::Rules kBounceBackClipRules{
    .acceptEffectsMasked = true, .plainVideoOnly = false, .oneVideoItem = true};

struct BounceStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
    bool forceNext;
};

constexpr const char* kBounceTimeStretchHeading =
    "$$$/Coachline/BounceBack/HandleTimeStretch_FirstStep/DescHeadingStr=Open \"Time Stretch\"";
constexpr const char* kBouncePreviewHeading =
    "$$$/Coachline/BounceBack/HandleOpenPublishPanelStep/DescHeadingStrWin=Preview & export";

constexpr BounceStepText kBounceStepTexts[] = {
    {BounceStep::kSelectClip, "$$$/Coachline/BounceBack/HandleSelectClipStep/DescHeadingStr=Choose a clip",
     "$$$/Coachline/BounceBack/HandleSelectClipStep/DescStr=Choose a clip for your Bounce Back effect.",
     "SelectClip.png", false, false},
    {BounceStep::kDeleteAudio,
     "$$$/Coachline/BounceBack/HandleDeleteAudioStep/DescHeadingStr=Remove audio from the clip",
     "$$$/Coachline/BounceBack/HandleDeleteAudioStep/DescStr=Right-click the clip in the Timeline and choose "
     "\'Delete Audio\'.",
     "E_RemoveAudio.png", false, true},
    {BounceStep::kTrimLeft, "$$$/Coachline/BounceBack/HandleTrimLeftStep/DescHeadingStr=Choose the starting point",
     "$$$/Coachline/BounceBack/HandleTrimLeftStep/DescStr=Move the playhead to where the effect should begin, then "
     "drag the left edge of the clip to the playhead.",
     "E_TrimLeft.png", true, false},
    {BounceStep::kTrimRight, "$$$/Coachline/BounceBack/HandleTrimRightStep/DescHeadingStr=Choose the ending point",
     "$$$/Coachline/BounceBack/HandleTrimRightStep/DescStr=Move the playhead to where the effect should end, then "
     "drag the right edge of the clip to the playhead. The moment for your effect is ready.",
     "E_TrimRight.png", true, false},
    {BounceStep::kFitToScreen, "$$$/Coachline/BounceBack/HandleFitToScreenStep/DescHeadingStr=Fit to Timeline",
     "$$$/Coachline/BounceBack/HandleFitToScreenStep/DescStr=Click the Fit to Visible Timeline button to zoom the "
     "timeline to your clip.",
     "E_FitToTimeline.png", true, false},
    {BounceStep::kTimeStretchFirst, kBounceTimeStretchHeading,
     "$$$/Coachline/BounceBack/HandleTimeStretch_FirstStep/DescStr=Right-click the clip and select Clip > Time "
     "Stretch.",
     "E_UseTimeStretch.png", false, true},
    {BounceStep::kChangeSpeed,
     "$$$/Coachline/BounceBack/HandleChangeSpeedStep/DescHeadingStr=Change the speed of the clip",
     "$$$/Coachline/BounceBack/HandleChangeSpeedStep/DescStr=Raise the speed of the clip, for example to 200 or "
     "300, and click OK.",
     "E_changespeed.png", true, false},
    {BounceStep::kCopyClip, "$$$/Coachline/BounceBack/HandleCopyClipStep/DescHeadingStr=Copy the clip",
     "$$$/Coachline/BounceBack/HandleCopyClipStep/DescStrWin=Right-click the clip, click Copy (Ctrl+C) and then move "
     "the Playhead to the end of the clip.",
     "E_CopyClip.png", false, false},
    {BounceStep::kPasteClip, "$$$/Coachline/BounceBack/HandlePasteClipStep/DescHeadingStr=Paste the clip",
     "$$$/Coachline/BounceBack/HandlePasteClipStep/DescStrWin=Select the clip & press Ctrl+V to create a copy of your "
     "clip.",
     "E_Paste.png", false, false},
    {BounceStep::kTimeStretchSecond,
     "$$$/Coachline/BounceBack/HandleTimeStretch_SecondStep/DescHeadingStr=Open \"Time Stretch\"",
     "$$$/Coachline/BounceBack/HandleTimeStretch_SecondStep/DescStr=Right-click the second clip and select Clip > "
     "Time Stretch.",
     "E_UseTimeStretch.png", false, true},
    {BounceStep::kReverseSpeed,
     "$$$/Coachline/BounceBack/HandleReverseSpeedStep/DescHeadingStr=Reverse the second clip",
     "$$$/Coachline/BounceBack/HandleReverseSpeedStep/DescStr=Click the \'Reverse Speed\' checkbox.",
     "E_ReverseClip.png", false, false},
    {BounceStep::kExportToAnimated,
     "$$$/Coachline/BounceBack/HandleExportToAnimatedStep/DescHeadingStrWin=Preview & export",
     "$$$/Coachline/BounceBack/HandleExportToAnimatedStep/DescStrWin=Preview your Bounce Back effect with the Play "
     "button, then click Export & Share to export it as an animated GIF.",
     "E_Publish.png", true, false},
    {BounceStep::kOpenPublishPanel, kBouncePreviewHeading,
     "$$$/Coachline/BounceBack/HandleOpenPublishPanelStep/DescStrWin=Click Export & Share to export the result as "
     "an animated GIF. You can also export a short video clip with Quick Export.",
     "E_Postable.png", false, false},
    {BounceStep::kStartExport, "$$$/Coachline/BounceBack/HandleExportStep/DescHeadingStrWin=Export as GIF",
     "$$$/Coachline/BounceBack/HandleExportStep/DescStrWin=Click Save to export the animated GIF to your computer. "
     "You can also export a short video clip with Quick Export.",
     "E_Postable.png", false, true},
    {BounceStep::kDone, "$$$/Coachline/BounceBack/HandleDoneStep/DescHeadingStr=You're done",
     "$$$/Coachline/BounceBack/HandleDoneStep/DescStr=You're done.", "E_Done.png", true, false},
};

const BounceStepText* BounceTextOf(std::uint32_t step) {
    for (const auto& entry : kBounceStepTexts)
        if (entry.step == step) return &entry;
    return nullptr;
}

void BounceTellTitleBar(std::uint32_t step) {
    if (const auto bar = EditSteps::TitleBar()) bar->SetCoachMarksState(step);
}

void BounceLeaveTitleBar(std::uint32_t step, GE::GEWorkflowMove move) {
    if (const auto bar = EditSteps::TitleBar()) bar->ProcessCoachMarksState(step, move);
}

// The filter strip above the timeline is there only inside a workspace.
void BounceTellFilter(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kFilterViewID, step);
}

void BounceLeaveFilter(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kFilterViewID, step, move);
}

}  // namespace

GEBounceBack::~GEBounceBack() { LeaveAllStations(); }

void GEBounceBack::Start() {
    Coachline::Start();
    mEvaluatingOnEntry = false;
    BeginSteps(EditSteps::ChooseFirstStep(kBounceBackUsage, BounceStep::kIntroduction, BounceStep::kWelcome),
               BounceStep::kDone, BounceChildStep::kHighlightAddMediaButton, BounceChildStep::kDone);
}

void GEBounceBack::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

void GEBounceBack::ShowCurrentStep() {
    switch (currentStep) {
        case BounceStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/BounceBack/WelcomeStep/DescHeadingStr=Switch to classic view",
                "$$$/Coachline/BounceBack/WelcomeStep/DescStr=This Guided Edit works best in \'Classic\' "
                "view.\n\nClick \'Next\' to switch to Classic view and get started.",
                "E_Welcome.png");
            break;
        case BounceStep::kIntroduction: ShowIntroduction(); break;
        case BounceStep::kSelectClip: ShowSelectClip(); break;
        case BounceStep::kDeleteAudio:
        case BounceStep::kTrimLeft:
        case BounceStep::kTrimRight:
        case BounceStep::kCopyClip:
        case BounceStep::kPasteClip:
        case BounceStep::kTimeStretchSecond:
            EditSteps::TellTimelineInExpert(currentStep);
            ShowTexts(currentStep);
            break;
        case BounceStep::kFitToScreen:
            BounceTellFilter(currentStep);
            EditSteps::ClearError();
            ShowTexts(currentStep);
            break;
        case BounceStep::kTimeStretchFirst:
            EditSteps::TellTimelineInExpert(currentStep);
            EditSteps::ClearError();
            ShowTexts(currentStep);
            break;
        case BounceStep::kChangeSpeed:
        case BounceStep::kReverseSpeed: ShowTexts(currentStep); break;
        case BounceStep::kExportToAnimated:
            BounceTellTitleBar(currentStep);
            ShowTexts(currentStep);
            break;
        case BounceStep::kOpenPublishPanel:
        case BounceStep::kStartExport:
        case BounceStep::kDone:
            EditSteps::TellView(WSP::kShareViewID, currentStep);
            ShowTexts(currentStep);
            break;
        default: break;
    }
}

void GEBounceBack::ShowTexts(std::uint32_t step) {
    const auto* text = BounceTextOf(step);
    if (!text) return;
    EditSteps::ShowStep({.heading = EditSteps::Text(text->heading),
                         .description = EditSteps::Text(text->description),
                         .step = step,
                         .picture = text->picture,
                         .next = text->next,
                         .back = true,
                         .forceNext = text->forceNext});
}

void GEBounceBack::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    const char* description = "";
    if (EditSteps::IsExpertCurrent())
        description =
            "$$$/Coachline/BounceBack/Step0/DescStrExpert=Learn to make a Bounce Back effect that plays a moment "
            "forwards and then backwards, as a loop.\n\nIt works best on a single clip. Click \'Next\' to start.";
    else if (EditSteps::HasCurrentWorkspace())
        description =
            "$$$/Coachline/BounceBack/Step0/DescStr=Learn to make a Bounce Back effect that plays a moment forwards "
            "and then backwards, as a loop. It works best on a single clip.\n\nThis Guided Edit only works in "
            "\'Expert\' mode. Click \'Next\' to switch to \'Expert\' mode and start.";
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/BounceBack/Step0/DescHeadingStr=Create Bounce Back Effect"),
         .description = *description ? EditSteps::Text(description) : EditSteps::PlatformString(),
         .step = BounceStep::kIntroduction,
         .picture = "E_BounceBackIntro.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEBounceBack::ShowSelectClip() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(BounceStep::kSelectClip);
    ShowTexts(BounceStep::kSelectClip);
    mEvaluatingOnEntry = true;
    DecideSelection(sequence);
    mEvaluatingOnEntry = false;
}

void GEBounceBack::DecideSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (currentStep != BounceStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kBounceBackClipRules);
    if (decision.verdict != ClipSelection::Verdict::kAccepted || mEvaluatingOnEntry) return;
    ClipSelection::MovePlayheadInto(decision.clip);
    EditSteps::PostStepDone();
}

void GEBounceBack::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) DecideSelection(*sequence);
}

void GEBounceBack::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case BounceStep::kWelcome: EditSteps::NextAtSwitchViewStep(BounceStep::kWelcome); break;
        case BounceStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case BounceStep::kFitToScreen:
            BounceLeaveFilter(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case BounceStep::kTimeStretchFirst:
        case BounceStep::kTimeStretchSecond:
            // The speed and reverse settings live in the Time Stretch dialog.
            ++currentStep;
            EditSteps::PostStepDone();
            break;
        case BounceStep::kCopyClip:
            EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case BounceStep::kExportToAnimated:
            // The title bar opens the share panel, which moves the edit on.
            BounceLeaveTitleBar(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case BounceStep::kOpenPublishPanel:
            EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case BounceStep::kStartExport: break;
        case BounceStep::kDone:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: EditSteps::PostStepDone(); break;
    }
}

void GEBounceBack::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    // The base steps back once more after this: the jumps pass over the
    // steps that only exist inside a dialog or the share panel.
    switch (currentStep) {
        case BounceStep::kTrimLeft: currentStep = BounceStep::kSelectClip; break;
        case BounceStep::kCopyClip: currentStep = BounceStep::kChangeSpeed; break;
        case BounceStep::kFitToScreen: BounceLeaveFilter(currentStep, GE::kGEWorkflowMoveBack); break;
        case BounceStep::kExportToAnimated:
            BounceLeaveTitleBar(currentStep, GE::kGEWorkflowMoveBack);
            currentStep = BounceStep::kReverseSpeed;
            break;
        case BounceStep::kOpenPublishPanel: BounceLeaveTitleBar(currentStep, GE::kGEWorkflowMoveBack); break;
        case BounceStep::kStartExport:
            EditSteps::LeaveView(WSP::kShareViewID, currentStep, GE::kGEWorkflowMoveBack);
            currentStep = BounceStep::kOpenPublishPanel;
            break;
        case BounceStep::kDone: BounceLeaveTitleBar(currentStep, GE::kGEWorkflowMoveBack); break;
        default: break;
    }
}

bool GEBounceBack::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    if (EditSteps::IsExpertCurrent()) return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return true;
    const auto track = group->GetTrack(0);
    if (!track) return true;
    // The gaps between and after the clips are no media to work on.
    std::size_t clips = 0;
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip) ++clips;
    return clips >= 2;
}

}  // namespace GEW
