#include "Coachline/GEAdjustColorContrast.h"

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "ClipSelectionDecider.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"

namespace GEW {

namespace {

namespace AdjustStep = GE::Steps::AdjustColorContrast;
namespace AdjustChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAdjustColorContrastUsage = GE::UsageActions::kAdjustColorContrast;

// The texts of the select-clip step and of its refusal.
constexpr const char* kAdjustSelectHeading =
    "$$$/Coachline/AdjustColorContrast/DefaultStep1/DescHeadingStr=Brightness, Contrast and Color";
constexpr const char* kAdjustSelectDescription =
    "$$$/Coachline/AdjustColorContrast/DefaultStep1/DescStr=Select the clip you want to fix by clicking it once in "
    "the Timeline. The Playhead moves to the clip once it is selected.";
constexpr const char* kAdjustRefusalHeading =
    "$$$/Coachline/AdjustColorContrast/Step1/DescHeadingStr=Adjusting Brightness+Contrast & Color";
constexpr const char* kAdjustRefusalDescription =
    "$$$/Coachline/AdjustColorContrast/Step1/DescStr=This guided edit is meant to fix only one clip at a "
    "time.\n\nSelect a single video clip.";

const ClipSelection::Rules kAdjustClipRules{.acceptEffectsMasked = true, .plainVideoOnly = false, .oneVideoItem = true};

struct AdjustStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
};

// The Adjust panel's steps, which the clip options panel ends.
constexpr AdjustStepText kAdjustPanelSteps[] = {
    {AdjustStep::kHighlightAdjust, "$$$/Coachline/AdjustColorContrast/Step2/DescHeadingStr=Open the Adjust Panel",
     "$$$/Coachline/AdjustColorContrast/Step2/DescStr=The Adjust panel holds the tools for fixing a clip. Click "
     "'Adjust' at the top right of the screen.",
     "E_AdjustEffect.png"},
    {AdjustStep::kHighlightLighting, "$$$/Coachline/AdjustColorContrast/Step3/DescHeadingStr=Open Lighting Section",
     "$$$/Coachline/AdjustColorContrast/Step3/DescStr=The Lighting section adjusts brightness and contrast. Click "
     "'Lighting'.",
     "E_AdjustLighting.png"},
    {AdjustStep::kTweakLighting,
     "$$$/Coachline/AdjustColorContrast/Step4/DescHeadingStr=Adjusting the Brightness/Contrast",
     "$$$/Coachline/AdjustColorContrast/Step4/DescStr=Each thumbnail shows the clip at another brightness: click the "
     "one that looks best. 'Contrast' and 'Exposure' work the same way, and the More button gives precise control.",
     "E_TweakLighting.png"},
    {AdjustStep::kHighlightColor, "$$$/Coachline/AdjustColorContrast/Step5/DescHeadingStr=Adjusting Color",
     "$$$/Coachline/AdjustColorContrast/Step5/DescStr=Click on 'Color' in the adjustments panel to open the Color "
     "section.",
     "E_AdjustColor.png"},
    {AdjustStep::kTweakColor, "$$$/Coachline/AdjustColorContrast/Step6/DescHeadingStr=Adjusting Color",
     "$$$/Coachline/AdjustColorContrast/Step6/DescStr=The Hue, Lightness, Saturation and Vibrance tabs each work "
     "on one part of the colour spectrum: try each of them. 'Auto Color' fixes the colours for you.",
     "E_TweakColor.png"},
};

const AdjustStepText* AdjustPanelStep(std::uint32_t step) {
    for (const auto& entry : kAdjustPanelSteps)
        if (entry.step == step) return &entry;
    return nullptr;
}

void ShowAdjustTexts(const char* heading, const char* description) {
    if (auto info = EditSteps::Info()) info->SetDescriptionText(EditSteps::Text(heading), EditSteps::Text(description));
}

// Neither a title nor a motion title: a clip whose colours can be fixed.
bool IsAdjustableVideoItem(const BE::Ref<BE::ITrackItem>& item) {
    if (!item || item->GetType() != BE::kTrackItemType_Clip) return false;
    const BE::Ref<BE::IClipTrackItem> clipItem{item};
    const auto child = clipItem ? clipItem->GetChildClip() : BE::Ref<BE::IChildClip>();
    const auto master = child ? child->GetMasterClip() : BE::Ref<BE::IMasterClip>();
    if (!master) return false;
    if (const auto media = BE::MasterClipUtils::GetMedia(master, 0))
        if (BE::Ref<BE::ITitleSource>{media->GetSource()}) return false;
    return !Dravo::RichTitles::IsRichTitlesTrackItem(item);
}

}  // namespace

GEAdjustColorContrast::~GEAdjustColorContrast() { LeaveAllStations(); }

void GEAdjustColorContrast::Start() {
    Coachline::Start();
    mCheckingOnEntry = false;
    // The child's range is set when the introduction starts it.
    BeginSteps(EditSteps::ChooseFirstStep(kAdjustColorContrastUsage, AdjustStep::kIntroduction, AdjustStep::kWelcome),
               AdjustStep::kDone);
    // The edit begins with nothing selected.
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    if (const auto selection = sequence->GetCurrentSelection(); selection && !selection->IsEmpty()) selection->Clear();
}

void GEAdjustColorContrast::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

void GEAdjustColorContrast::ShowCurrentStep() {
    switch (currentStep) {
        case AdjustStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                currentStep, "$$$/Coachline/AdjustColorContrast/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/AdjustColorContrast/Welcome/DescStr=This guided edit works best in the Classic view "
                "of the timeline. Click Next to switch to it.");
            break;
        case AdjustStep::kIntroduction: ShowIntroduction(); break;
        case AdjustStep::kSelectClip: ShowSelectClip(); break;
        case AdjustStep::kHighlightAdjust:
        case AdjustStep::kHighlightLighting:
        case AdjustStep::kTweakLighting:
        case AdjustStep::kHighlightColor:
        case AdjustStep::kTweakColor: ShowAdjustStep(currentStep); break;
        case AdjustStep::kDone: ShowDone(); break;
        default: break;
    }
}

void GEAdjustColorContrast::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        childFirstStep = static_cast<std::int32_t>(AdjustChildStep::kHighlightAddMediaButton);
        childLastStep = static_cast<std::int32_t>(AdjustChildStep::kDone);
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(
             "$$$/Coachline/AdjustColorContrast/DefaultStep0/DescHeadingStr=Brightness, Contrast and Color"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustColorContrast/DefaultStep0/DescStr=This guided edit will help you in fixing the "
             "lighting & colors in your video clip.\n\nClick Next to get started."),
         .step = AdjustStep::kIntroduction,
         .picture = "E_SelectClip.png",
         .next = true,
         .back = static_cast<bool>(child)});
}

void GEAdjustColorContrast::ShowSelectClip() {
    EditSteps::CloseClipOptionsPopups();
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(AdjustStep::kSelectClip);
    if (auto info = EditSteps::Info()) {
        info->SetCurrrentStepNumber(static_cast<std::int32_t>(AdjustStep::kSelectClip));
        info->SetBitmap(EditSteps::Picture("E_SelectClip.png"));
        info->SetNextButtonState(true, false);
        info->SetBackButtonState(true);
    }
    mCheckingOnEntry = true;
    CheckSelection(sequence);
    mCheckingOnEntry = false;
    // The step's own texts, also over a refusal the check just showed.
    ShowAdjustTexts(kAdjustSelectHeading, kAdjustSelectDescription);
}

void GEAdjustColorContrast::ShowAdjustStep(std::uint32_t step) {
    if (step == AdjustStep::kHighlightLighting) ClipSelection::LeaveSelectionStation(Dravo::GetActiveSequence(), *this);
    const auto* text = AdjustPanelStep(step);
    if (!text) return;
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellTimelineInExpert(step);
    EditSteps::ShowStep({.heading = EditSteps::Text(text->heading),
                         .description = EditSteps::Text(text->description),
                         .step = step,
                         .picture = text->picture,
                         .next = true,
                         .back = true});
}

void GEAdjustColorContrast::ShowDone() {
    EditSteps::HideArrow();
    EditSteps::TellTimelineInExpert(AdjustStep::kDone);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/AdjustColorContrast/Step7/DescHeadingStr=You're Done!"),
         .description = EditSteps::Text(
             "$$$/Coachline/AdjustColorContrast/Step7/DescStr=You have learnt the basic colour fixes. Click 'More "
             "Info' to learn more."),
         .step = AdjustStep::kDone,
         .picture = "E_Done.png",
         .next = true,
         .back = true});
}

void GEAdjustColorContrast::CheckSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (currentStep != AdjustStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kAdjustClipRules);
    switch (decision.verdict) {
        case ClipSelection::Verdict::kRefused: ShowAdjustTexts(kAdjustRefusalHeading, kAdjustRefusalDescription); break;
        case ClipSelection::Verdict::kAccepted:
            // Entered with the clip selected: the user presses Next.
            if (mCheckingOnEntry) break;
            ClipSelection::MovePlayheadInto(decision.clip);
            EditSteps::PostStepDone();
            break;
        case ClipSelection::Verdict::kNothing: break;
    }
}

void GEAdjustColorContrast::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckSelection(*sequence);
}

void GEAdjustColorContrast::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case AdjustStep::kWelcome: EditSteps::NextAtSwitchViewStep(AdjustStep::kWelcome); break;
        case AdjustStep::kIntroduction:
        case AdjustStep::kSelectClip: EditSteps::PostStepDone(); break;
        case AdjustStep::kHighlightAdjust:
        case AdjustStep::kHighlightLighting:
        case AdjustStep::kTweakLighting:
        case AdjustStep::kHighlightColor:
        case AdjustStep::kTweakColor:
            // The Adjust panel moves the edit on once the user has done the step.
            EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveNext);
            break;
        case AdjustStep::kDone:
            EditSteps::CloseClipOptionsPopups();
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GEAdjustColorContrast::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    if (AdjustPanelStep(currentStep) || currentStep == AdjustStep::kDone)
        EditSteps::LeaveView(WSP::kClipOptionsViewID, currentStep, GE::kGEWorkflowMoveBack);
}

void GEAdjustColorContrast::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (AdjustPanelStep(currentStep)) EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
}

bool GEAdjustColorContrast::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    // Another workspace asks first to leave a running guided edit, so no
    // run reaches the introduction there.
    if (!EditSteps::IsExpertCurrent()) return false;
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return true;
    for (const auto& item : *items)
        if (IsAdjustableVideoItem(item)) return true;
    return false;
}

}  // namespace GEW
