#include "Coachline/GEBackgroundFadeEffect.h"

#include <algorithm>

#include "BE/ISelection.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/FrameShape.h"
#include "Coachline/SharedValues.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Coachline/Playhead.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace FillStep = GE::Steps::BackgroundFade;
namespace FillChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kFillFrameUsage = GE::UsageActions::kFillFrame;

struct FillStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
    bool back;
};

constexpr FillStepText kFillStepTexts[] = {
    {FillStep::kDragProjectAsset, "$$$/Coachline/BackgroundFade/Step4/DescHeadingStr=Add Media to timeline",
     "$$$/Coachline/BackgroundFade/Step4/DescStr=Drag the same media from Project Assets onto the 'Video 2' track "
     "and line it up with the clip on the 'Video 1' track.",
     "E_GlassPaneDragOnTrack2.png", false, false},
    {FillStep::kSelectTrackItem, "$$$/Coachline/BackgroundFade/Step5/DescHeadingStr=Select Media in Timeline",
     "$$$/Coachline/BackgroundFade/Step5/DescStr=Select your media on the 'Video 1' track..",
     "E_AnimateHighlightAppliedEffectsButton.png", false, false},
    {FillStep::kHighlightAppliedEffectsButton, "$$$/Coachline/BackgroundFade/Step5_1/DescHeadingStr=Apply Effect",
     "$$$/Coachline/BackgroundFade/Step5_1/DescStr=Open the Applied Effects panel.",
     "E_AnimateHighlightAppliedEffectsButton.png", true, true},
    {FillStep::kAdjustScale, "$$$/Coachline/BackgroundFade/Step6/DescHeadingStr=Increase Scale",
     "$$$/Coachline/BackgroundFade/Step6/DescStr=Move the Scale slider up until the black bars are filled. About "
     "300 suits vertical (portrait) media and about 150 horizontal (landscape) media.",
     "E_AnimateOpenAppliedEffectsPanel.png", true, true},
    {FillStep::kHighlightEffectsButtonBlur, "$$$/Coachline/BackgroundFade/Step7/DescHeadingStr=Add Gaussian Blur Effect",
     "$$$/Coachline/BackgroundFade/Step7/DescStr=Click 'Effects' in the panel on the right.", "Effects_Panel.png",
     true, true},
    {FillStep::kOpenEffectsPanelBlur, "$$$/Coachline/BackgroundFade/Step8/DescHeadingStr=Add Gaussian Blur Effect",
     "$$$/Coachline/BackgroundFade/Step8/DescStr=Pick the Gaussian Blur effect in the Blur & Sharpen category and "
     "drag it onto the media on the 'Video 1' track.",
     "SelectClip.png", false, true},
    {FillStep::kAdjustEffectBlur, "$$$/Coachline/BackgroundFade/Step9/DescHeadingStr=Adjust Effect",
     "$$$/Coachline/BackgroundFade/Step9/DescStr=Use the Blurriness slider to adjust the effect. A value of 30.0 "
     "works best for most media.",
     "Effects_Panel.png", true, true},
    {FillStep::kDone, "$$$/Coachline/BackgroundFade/Step10/DescHeadingStr=You're Done",
     "$$$/Coachline/BackgroundFade/Step10/DescStr=Click the checkmark and hit playback to preview your effect.",
     "E_Done.png", true, false},
};

const FillStepText* FillTextOf(std::uint32_t step) {
    for (const auto& entry : kFillStepTexts)
        if (entry.step == step) return &entry;
    return nullptr;
}

void FillShow(std::uint32_t step) {
    const auto* text = FillTextOf(step);
    if (!text) return;
    EditSteps::ShowStep({.heading = EditSteps::Text(text->heading),
                         .description = EditSteps::Text(text->description),
                         .step = step,
                         .picture = text->picture,
                         .next = text->next,
                         .back = text->back});
}

void FillTellClipViews(std::uint32_t step) {
    EditSteps::TellView(WSP::kClipOptionsViewID, step);
    EditSteps::TellView(WSP::kTimelineViewID, step);
    EditSteps::TellView(WSP::kMonitorViewID, step);
}

void FillLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

void GEBackgroundFadeEffect::Start() {
    Coachline::Start();
    sFillFrameAspectMatch = false;
    BeginSteps(EditSteps::ChooseFirstStep(kFillFrameUsage, FillStep::kPreIntro, FillStep::kWelcome), FillStep::kDone,
               FillChildStep::kHighlightAddMediaButton, FillChildStep::kDone);
}

void GEBackgroundFadeEffect::ShowCurrentStep() {
    switch (currentStep) {
        case FillStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                FillStep::kWelcome, "$$$/Coachline/BackgroundFade/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/BackgroundFade/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\n"
                "Click Next to switch to Classic view and get started.",
                "IntroColorpop.png");
            break;
        case FillStep::kPreIntro: ShowIntroduction(); break;
        case FillStep::kHighlightProjectAssetsButton: ShowMediaStep(); break;
        case FillStep::kDragProjectAsset: ShowDropOnVideo2(); break;
        default: ShowPlainStep(currentStep); break;
    }
}

void GEBackgroundFadeEffect::ShowIntroduction() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/BackgroundFade/Step1_5/DescHeadingStr=Fill Frame"),
         .description = EditSteps::HasCurrentWorkspace()
                            ? EditSteps::Text("$$$/Coachline/BackgroundFade/Step1_5Expert/DescStr=Fill in the black "
                                              "bars at the edges to match your video frame.")
                            : EditSteps::PlatformString(),
         .step = FillStep::kPreIntro,
         .picture = "E_FillBlackBarsIntro.png",
         .next = true,
         .back = false});
}

void GEBackgroundFadeEffect::ShowMediaStep() {
    sFillFrameAspectMatch = false;
    if (!mediaCheckPending) JudgeSelection();
    if (mediaCheckPending) PlayheadPastContent();
    if (!HasRequiredMedia() || mediaCheckPending) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        mediaCheckPending = false;
        return;
    }
    EditSteps::HideAllPanels();
    EditSteps::PostStepDone();
}

void GEBackgroundFadeEffect::JudgeSelection() {
    const auto selected = EditSteps::SelectedVideoItems();
    if (!selected || selected->size() != 1) {
        mediaCheckPending = true;
        return;
    }
    // A clip whose frame cannot be read or judged is asked for again, as one
    // of the project's shape is (without the advice: its shape is unknown).
    const auto clip = FrameShapeOf(selected->front());
    const auto project = ProjectFrameShape();
    const auto same = clip && project ? SameDisplayAspect(*clip, *project) : std::nullopt;
    if (!same) {
        mediaCheckPending = true;
        return;
    }
    if (*same) {
        sFillFrameAspectMatch = true;
        mediaCheckPending = true;
    }
}

void GEBackgroundFadeEffect::ShowDropOnVideo2() {
    EditSteps::LeaveView(WSP::kAddMediaViewID, FillStep::kDragProjectAsset, GE::kGEWorkflowMoveNext);
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    if (!EditSteps::HasCurrentWorkspace()) return;
    if (EditSteps::IsExpertCurrent()) {
        EditSteps::OpenPanel(WSP::kProjectViewID);
        EditSteps::TellView(WSP::kProjectViewID, FillStep::kDragProjectAsset);
        FillShow(FillStep::kDragProjectAsset);
        return;
    }
    // The same media goes on 'Video 2' only in Expert: Back passes over.
    if (EditSteps::IsMovingBack()) EditSteps::Post(GE::GEMoveToPrevStepMessage());
}

void GEBackgroundFadeEffect::ShowPlainStep(std::uint32_t step) {
    switch (step) {
        case FillStep::kSelectTrackItem:
        case FillStep::kHighlightAppliedEffectsButton:
            EditSteps::HideAllPanels();
            EditSteps::SlideInfoWindowToStart();
            FillShow(step);
            EditSteps::TellTimelineInExpert(step);
            if (step == FillStep::kHighlightAppliedEffectsButton) EditSteps::TellView(WSP::kClipOptionsViewID, step);
            break;
        case FillStep::kAdjustScale:
            FillShow(step);
            EditSteps::TellView(WSP::kClipOptionsViewID, step);
            EditSteps::TellView(WSP::kMonitorViewID, step);
            EditSteps::TellTimelineInExpert(step);
            break;
        case FillStep::kHighlightEffectsButtonBlur:
        case FillStep::kOpenEffectsPanelBlur:
            FillShow(step);
            FillTellClipViews(step);
            break;
        case FillStep::kAdjustEffectBlur:
            // Shown only once the blur's drop was reported.
            if (blurDropPending) {
                EditSteps::PostStepDone();
                break;
            }
            FillTellClipViews(step);
            EditSteps::ClearError();
            FillShow(step);
            break;
        case FillStep::kDone:
            FillShow(step);
            EditSteps::TellTimelineInExpert(step);
            break;
        default: break;
    }
}

void GEBackgroundFadeEffect::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case FillStep::kWelcome:
        case FillStep::kPreIntro: EditSteps::NextAtSwitchViewStep(currentStep); break;
        case FillStep::kHighlightProjectAssetsButton:
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(FillStep::kHighlightProjectAssetsButton, GE::kGEWorkflowMoveNext);
            break;
        case FillStep::kDragProjectAsset:
        case FillStep::kSelectTrackItem:
        case FillStep::kAdjustScale: EditSteps::PostStepDone(); break;
        case FillStep::kHighlightAppliedEffectsButton:
        case FillStep::kHighlightEffectsButtonBlur:
            FillLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case FillStep::kOpenEffectsPanelBlur:
            if (auto info = EditSteps::Info(); info && info->IsValidNextMove()) {
                FillLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
                EditSteps::PostStepDone();
            }
            break;
        case FillStep::kAdjustEffectBlur:
            FillLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            EditSteps::PostStepDone();
            break;
        case FillStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEBackgroundFadeEffect::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case FillStep::kDragProjectAsset:
            EditSteps::HideAllPanels(WSP::kAddMediaViewID);
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(FillStep::kDragProjectAsset, GE::kGEWorkflowMoveBack);
            break;
        case FillStep::kHighlightEffectsButtonBlur:
            // Back from the blur goes to the panel, over the scale.
            currentStep = FillStep::kAdjustScale;
            break;
        case FillStep::kOpenEffectsPanelBlur:
        case FillStep::kAdjustEffectBlur: FillLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack); break;
        default: break;
    }
}

void GEBackgroundFadeEffect::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow() || currentStep != FillStep::kOpenEffectsPanelBlur || value == 0) return;
    // Cleared first: the overlay shows the next step inside the broadcast.
    blurDropPending = false;
    EditSteps::Broadcast(GE::GEStepDoneMessage());
}

void GEBackgroundFadeEffect::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == FillStep::kHighlightAppliedEffectsButton)
        EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
}

bool GEBackgroundFadeEffect::HasRequiredMedia() {
    return EditSteps::OverlayMedia() != EditSteps::Media::kMissing;
}

}  // namespace GEW
