#include "Coachline/GESkyReplacement.h"

#include <limits>

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/SharedValues.h"
#include "Coachline/SkyMedia.h"
#include "Dravo/Dravo.h"
#include "Coachline/Playhead.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace SkyStep = GE::Steps::SkyReplacement;
namespace SkyChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kAnimatedSkyUsage = GE::UsageActions::kAnimatedSky;
constexpr const char* kSkyBackgroundError =
    "$$$/Coachline/SkyReplacement/ErrorStr=Please select the Graphic Object or Drop a new one!";

struct SkyStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool back;
};

// Next of each step is decided where it is shown.
constexpr SkyStepText kSkyStepTexts[] = {
    {SkyStep::kHighlightGraphics, "$$$/Coachline/SkyReplacement/Step6_0/DescHeadingStr=Add Background Video",
     "$$$/Coachline/SkyReplacement/Step6_0/DescStr=Click the 'Graphics' icon in the panel on the right.",
     "E_SkyReplacementHighlightGraphics.png", false},
    {SkyStep::kOpenGraphicsPanel, "$$$/Coachline/SkyReplacement/Step6_1/DescHeadingStr=Add Background Video",
     "$$$/Coachline/SkyReplacement/Step6_1/DescStr=Drag the selected video of the \"Video Background\" category to "
     "the 'Video 1' track and line it up with the photo on the 'Video 2' track.",
     "E_SkyReplacementOpenGraphicsPanel.png", true},
    {SkyStep::kResizeImage, "$$$/Coachline/SkyReplacement/Step5/DescHeadingStr=Resize Photo",
     "$$$/Coachline/SkyReplacement/Step5/DescStr=Drag the edge of the photo until it covers the background.",
     "E_SkyReplacementResizeImage.png", false},
    {SkyStep::kHighlightEffectsPanelFirst, "$$$/Coachline/SkyReplacement/Step11/DescHeadingStr= Apply Effect",
     "$$$/Coachline/SkyReplacement/Step11/DescStr=Click the 'Effects' icon in the panel on the right.",
     "Effects_Panel.png", true},
    {SkyStep::kOpenEffectsZentrixKey, "$$$/Coachline/SkyReplacement/Step6_2/DescHeadingStr=Apply Zentrix Key Effect",
     "$$$/Coachline/SkyReplacement/Step6_2/DescStr=Drag and drop the Zentrix Key effect onto the photo on the 'Video "
     "2' track in the Timeline.",
     "E_SkyReplacementOpenEffectsZentrixKey.png", true},
    {SkyStep::kSelectColorPicker, "$$$/Coachline/SkyReplacement/Step12/DescHeadingStr=Adjust Zentrix Key Effect",
     "$$$/Coachline/SkyReplacement/Step12/DescStr=1. Click the Key Color eye dropper in the panel on the right.\n2. "
     "Click the sky in the preview to make it transparent.\n3. Fine-tune the result with the sliders.",
     "E_SkyReplacementColorPicker.png", true},
    {SkyStep::kTrim, "$$$/Coachline/SkyReplacement/Step3/DescHeadingStr=Trim the Clip",
     "$$$/Coachline/SkyReplacement/Step3/DescStr=Drag the right edge of the photo on the 'Video 2' track until it "
     "matches the length of the background video.",
     "E_TrimRight.png", true},
    {SkyStep::kDone, "$$$/Coachline/SkyReplacement/HandleDoneStep/DescHeadingStr=You're done",
     "$$$/Coachline/SkyReplacement/HandleDoneStep/DescStr=Click the 'Play"
     "' Button to see the results.",
     "E_Done.png",
     true},
};

void SkyShow(std::uint32_t step, bool next) {
    for (const auto& text : kSkyStepTexts)
        if (text.step == step) {
            EditSteps::ShowStep({.heading = EditSteps::Text(text.heading),
                                 .description = EditSteps::Text(text.description),
                                 .step = step,
                                 .picture = text.picture,
                                 .next = next,
                                 .back = text.back});
            return;
        }
}

void SkyTell(std::initializer_list<const qelcore::utility::PlatformString*> views, std::uint32_t step) {
    for (const auto* view : views) EditSteps::TellView(*view, step);
}

void SkyLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

std::int32_t SkyCount(std::size_t count) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(count > kMax ? kMax : count);
}

}  // namespace

void GESkyReplacement::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kAnimatedSkyUsage, SkyStep::kPreIntro, SkyStep::kWelcome), SkyStep::kDone,
               SkyChildStep::kHighlightAddMediaButton, SkyChildStep::kDone);
    // What is there now never counts as the photo the edit asks for. Without
    // a sequence there is nothing to count; the media step reports it.
    const auto items = Dravo::GetActiveSequence() ? EditSteps::VideoItemsOfFreshSelection() : std::nullopt;
    knownVideoItemCount = items ? SkyCount(items->size()) : 0;
    sSkyVideoInsteadOfPhoto = false;
    sSkySeveralItems = false;
}

void GESkyReplacement::ShowCurrentStep() {
    switch (currentStep) {
        case SkyStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                SkyStep::kWelcome, "$$$/Coachline/SkyReplacement/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/SkyReplacement/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\n"
                "Click Next to switch to Classic view and get started.",
                "IntroColorpop.png");
            break;
        case SkyStep::kPreIntro: ShowIntroduction(); break;
        case SkyStep::kIntroduction: ShowExpertSwitch(); break;
        case SkyStep::kHighlightGraphics: ShowMediaStep(); break;
        default: ShowPlainStep(currentStep); break;
    }
}

void GESkyReplacement::ShowIntroduction() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/SkyReplacement/Step1_5/DescHeadingStr=Animated Sky"),
         .description = EditSteps::HasCurrentWorkspace()
                            ? EditSteps::Text("$$$/Coachline/SkyReplacement/Step1_5Expert/DescStr=Replace the sky in "
                                              "your photo with an animated video.")
                            : EditSteps::PlatformString(),
         .step = SkyStep::kPreIntro,
         .picture = "E_SkyReplacementPreIntro.png",
         .next = true,
         .back = false});
}

void GESkyReplacement::ShowExpertSwitch() {
    if (EditSteps::IsExpertCurrent()) {
        // Already there: on the way the user goes, without showing anything.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/SkyReplacement/Step2/DescHeadingStr=Switch to Expert Edit view"),
         .description = EditSteps::HasCurrentWorkspace()
                            ? EditSteps::Text("$$$/Coachline/SkyReplacement/Step2Expert/DescStr=This Guided Edit "
                                              "works best in 'Expert' Edit view.\n\nClick Next to switch to Expert "
                                              "Edit view.")
                            : EditSteps::PlatformString(),
         .step = SkyStep::kIntroduction,
         .picture = "E_AnimateGettingStarted.png",
         .next = true,
         .back = false});
}

void GESkyReplacement::ShowMediaStep() {
    // The photo the user brings in goes behind everything already there.
    if (mediaStepFirstVisit) PlayheadPastContent();
    const bool present = HasRequiredMedia();
    if (!present || mediaStepFirstVisit) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        mediaStepFirstVisit = false;
        return;
    }
    SkyShow(SkyStep::kHighlightGraphics, true);
    SkyTell({&WSP::kClipOptionsViewID, &WSP::kTimelineViewID}, SkyStep::kHighlightGraphics);
}

void GESkyReplacement::ShowPlainStep(std::uint32_t step) {
    switch (step) {
        case SkyStep::kOpenGraphicsPanel:
            SkyShow(step, false);
            SkyTell({&WSP::kClipOptionsViewID, &WSP::kTimelineViewID}, step);
            break;
        case SkyStep::kResizeImage:
            SkyTell({&WSP::kMonitorViewID, &WSP::kTimelineViewID}, step);
            SkyShow(step, resizeReported);
            break;
        case SkyStep::kHighlightEffectsPanelFirst:
            SkyTell({&WSP::kTimelineViewID, &WSP::kMonitorViewID, &WSP::kClipOptionsViewID}, step);
            SkyShow(step, true);
            break;
        case SkyStep::kOpenEffectsZentrixKey:
            SkyTell({&WSP::kClipOptionsViewID, &WSP::kTimelineViewID, &WSP::kMonitorViewID}, step);
            SkyShow(step, false);
            break;
        case SkyStep::kSelectColorPicker:
            SkyTell({&WSP::kClipOptionsViewID, &WSP::kTimelineViewID, &WSP::kMonitorViewID}, step);
            EditSteps::ClearError();
            SkyShow(step, keyAdjustReported);
            break;
        case SkyStep::kTrim:
            EditSteps::TellTimelineInExpert(step);
            SkyShow(step, trimReported);
            break;
        case SkyStep::kDone:
            EditSteps::TellView(WSP::kShareViewID, step);
            SkyShow(step, true);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            break;
        default: break;
    }
}

void GESkyReplacement::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case SkyStep::kWelcome:
        case SkyStep::kPreIntro: EditSteps::NextAtSwitchViewStep(currentStep); break;
        case SkyStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case SkyStep::kHighlightGraphics: SkyLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext); break;
        case SkyStep::kOpenGraphicsPanel: NextAtBackground(); break;
        case SkyStep::kResizeImage: EditSteps::PostStepDone(); break;
        case SkyStep::kHighlightEffectsPanelFirst:
            if (!EditSteps::HasCurrentWorkspace()) break;
            EditSteps::TellTimelineInExpert(currentStep);
            SkyLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case SkyStep::kOpenEffectsZentrixKey: EditSteps::NextWhenValidAtClipOptions(currentStep); break;
        case SkyStep::kSelectColorPicker:
            EditSteps::NextWhenValidAtClipOptions(currentStep);
            // The key's pop-ups close whether or not the step moves on.
            EditSteps::CloseClipOptionsPopups();
            break;
        case SkyStep::kTrim:
            EditSteps::LeaveTimelineInExpert(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case SkyStep::kDone:
            EditSteps::CloseClipOptionsPopups();
            EditSteps::Post(GE::GEWorkflowCompleteMessage());
            break;
        default: break;
    }
}

void GESkyReplacement::NextAtBackground() {
    const auto info = EditSteps::Info();
    // Without an active sequence nothing can be selected.
    const auto selected = Dravo::GetActiveSequence() ? EditSteps::SelectedVideoItems() : std::nullopt;
    if (selected && !selected->empty() && info && info->IsValidNextMove()) {
        SkyLeaveClipOptions(SkyStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::LeaveView(WSP::kTimelineViewID, SkyStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info) info->SetErrorState(true, EditSteps::Text(kSkyBackgroundError));
}

void GESkyReplacement::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case SkyStep::kOpenGraphicsPanel:
        case SkyStep::kResizeImage:
        case SkyStep::kOpenEffectsZentrixKey:
        case SkyStep::kSelectColorPicker:
        case SkyStep::kDone: SkyLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack); break;
        case SkyStep::kTrim:
            if (!EditSteps::IsExpertCurrent()) break;
            SkyLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            EditSteps::LeaveView(WSP::kTimelineViewID, currentStep, GE::kGEWorkflowMoveBack);
            break;
        default: break;
    }
}

void GESkyReplacement::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    if (currentStep == SkyStep::kOpenGraphicsPanel && value == 1) {
        if (auto info = EditSteps::Info()) info->SetNextButtonState(true, false);
        // Only the first background brings the playhead to it.
        const auto items = EditSteps::AllItemsOfFreshSelection();
        if (!items.empty() && overlayPlayheadPending) {
            PlayheadToMiddleOf(items.back());
            overlayPlayheadPending = false;
        }
        EditSteps::TellView(WSP::kClipOptionsViewID, SkyStep::kOpenGraphicsPanel);
        return;
    }
    if (currentStep != SkyStep::kOpenEffectsZentrixKey) return;
    if (value == 0) {
        EditSteps::TellView(WSP::kClipOptionsViewID, SkyStep::kOpenEffectsZentrixKey);
        return;
    }
    EditSteps::Broadcast(GE::GEStepDoneMessage());
}

void GESkyReplacement::OnUpdateInfoPanel(std::uint32_t) {
    // Whatever the panel reports, the user did something at the step.
    switch (currentStep) {
        case SkyStep::kResizeImage: resizeReported = true; break;
        case SkyStep::kSelectColorPicker: keyAdjustReported = true; break;
        case SkyStep::kTrim: trimReported = true; break;
        default: return;
    }
    if (auto info = EditSteps::Info()) info->SetNextButtonState(true, false);
}

bool GESkyReplacement::HasRequiredMedia() {
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return false;
    const auto verdict = JudgeSkyMedia(*items, knownVideoItemCount);
    knownVideoItemCount = verdict.knownVideoItems;
    if (verdict.changesFlags) {
        sSkyVideoInsteadOfPhoto = verdict.videoInsteadOfPhoto;
        sSkySeveralItems = verdict.severalItems;
    }
    return verdict.accepted;
}

}  // namespace GEW
