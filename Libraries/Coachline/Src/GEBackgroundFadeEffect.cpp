/*
 * Guides the user through filling black bars: the same media lies on two tracks, and the lower
 * copy is scaled up and blurred behind the upper one. The project assets step is never drawn; it
 * judges the selected clip and either starts the Add Media child or passes straight on. Two flags
 * steer the flow: mediaCheckPending asks for that child, and blurDropPending keeps the blur
 * adjustment hidden until a drop has been reported. The shared context also records whether the
 * clip was turned down because its shape already matches the project.
 */
#include "Coachline/GEBackgroundFadeEffect.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/FrameShape.h"
#include "Coachline/Playhead.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace FillStep = GE::Steps::BackgroundFade;

}  // namespace

std::span<const StepRow<GEBackgroundFadeEffect>> GEBackgroundFadeEffect::Steps() {
    using E = GEBackgroundFadeEffect;
    // Rows with a beforeShow hook are shown only if it returns true. ShowMediaStep() returns false
    // on every path, which is why its row needs no texts.
    static const StepRow<E> kSteps[] = {
        {.id = FillStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/BackgroundFade/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/BackgroundFade/Welcome/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick Next to switch to Classic view and get started.",
         .picture = "IntroColorpop.png"},
        {.id = FillStep::kPreIntro,
         .heading = "$$$/Coachline/BackgroundFade/Step1_5/DescHeadingStr=Fill Frame",
         .description = "$$$/Coachline/BackgroundFade/Step1_5Expert/DescStr=Fill in the black bars at the edges to "
                        "match your video frame.",
         .picture = "E_FillBlackBarsIntro.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowHeadingOnlyWithoutWorkspace,
         .onNext = &E::NextAtPreIntroduction},
        // Never shown: it judges the selection and brings media in, or moves on.
        {.id = FillStep::kHighlightProjectAssetsButton,
         .beforeShow = &E::ShowMediaStep,
         .onNext = &E::NextAtProjectAssetsButton},
        // Shown in Expert only; elsewhere Back passes over it.
        {.id = FillStep::kDragProjectAsset,
         .heading = "$$$/Coachline/BackgroundFade/Step4/DescHeadingStr=Add Media to timeline",
         .description = "$$$/Coachline/BackgroundFade/Step4/DescStr=Drag the same media from Project Assets onto the "
                        "'Video 2' track and line it up with the clip on the 'Video 1' track.",
         .picture = "E_GlassPaneDragOnTrack2.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::ShowDropOnVideo2,
         .onBack = &E::BackAtDropOnVideo2},
        {.id = FillStep::kSelectTrackItem,
         .heading = "$$$/Coachline/BackgroundFade/Step5/DescHeadingStr=Select Media in Timeline",
         .description = "$$$/Coachline/BackgroundFade/Step5/DescStr=Select your media on the 'Video 1' track..",
         .picture = "E_AnimateHighlightAppliedEffectsButton.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::ClearPanelsAndSlideToStart,
         .afterShow = &E::TellTimeline},
        {.id = FillStep::kHighlightAppliedEffectsButton,
         .heading = "$$$/Coachline/BackgroundFade/Step5_1/DescHeadingStr=Apply Effect",
         .description = "$$$/Coachline/BackgroundFade/Step5_1/DescStr=Open the Applied Effects panel.",
         .picture = "E_AnimateHighlightAppliedEffectsButton.png",
         .beforeShow = &E::ClearPanelsAndSlideToStart,
         .afterShow = &E::TellTimelineAndClipOptions,
         .onNext = &E::NextLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        {.id = FillStep::kAdjustScale,
         .heading = "$$$/Coachline/BackgroundFade/Step6/DescHeadingStr=Increase Scale",
         .description = "$$$/Coachline/BackgroundFade/Step6/DescStr=Move the Scale slider up until the black bars are "
                        "filled. About 300 suits vertical (portrait) media and about 150 horizontal (landscape) "
                        "media.",
         .picture = "E_AnimateOpenAppliedEffectsPanel.png",
         .afterShow = &E::TellScaleViews},
        {.id = FillStep::kHighlightEffectsButtonBlur,
         .heading = "$$$/Coachline/BackgroundFade/Step7/DescHeadingStr=Add Gaussian Blur Effect",
         .description = "$$$/Coachline/BackgroundFade/Step7/DescStr=Click 'Effects' in the panel on the right.",
         .picture = "Effects_Panel.png",
         .afterShow = &E::TellClipViews,
         .onNext = &E::NextLeavingClipOptions},
        {.id = FillStep::kOpenEffectsPanelBlur,
         .heading = "$$$/Coachline/BackgroundFade/Step8/DescHeadingStr=Add Gaussian Blur Effect",
         .description = "$$$/Coachline/BackgroundFade/Step8/DescStr=Pick the Gaussian Blur effect in the Blur & "
                        "Sharpen category and drag it onto the media on the 'Video 1' track.",
         .picture = "SelectClip.png",
         .next = false,
         .afterShow = &E::TellClipViews,
         .onNext = &E::NextAtBlurDrop,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtEffectsPanel},
        {.id = FillStep::kAdjustEffectBlur,
         .heading = "$$$/Coachline/BackgroundFade/Step9/DescHeadingStr=Adjust Effect",
         .description = "$$$/Coachline/BackgroundFade/Step9/DescStr=Use the Blurriness slider to adjust the effect. A "
                        "value of 30.0 works best for most media.",
         .picture = "Effects_Panel.png",
         .beforeShow = &E::SkipBlurAdjustUntilDropped,
         .onNext = &E::NextAtBlurAdjust,
         .onBack = &E::BackLeavingClipOptions},
        {.id = FillStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/BackgroundFade/Step10/DescHeadingStr=You're Done",
         .description = "$$$/Coachline/BackgroundFade/Step10/DescStr=Click the checkmark and hit playback to preview "
                        "your effect.",
         .picture = "E_Done.png",
         .back = BackButton::kOff,
         .afterShow = &E::TellTimeline},
    };
    return kSteps;
}

// The match flag lives in the shared context, so it is cleared here to keep a verdict from an
// earlier run out of this one.
void GEBackgroundFadeEffect::Start() {
    Coachline::Start();
    Context().sFillFrameAspectMatch = false;
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEBackgroundFade), FillStep::kPreIntro, FillStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), FillStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Back normally goes to the step with the next lower id, which relies on the ids being
// consecutive. From the Effects button step it skips the scale step and lands on the Applied
// Effects button, where the user can open that panel again.
GEBackgroundFadeEffect::StepID GEBackgroundFadeEffect::BackLandsOn(StepID from) const {
    if (from == FillStep::kHighlightEffectsButtonBlur) return FillStep::kHighlightAppliedEffectsButton;
    return from - 1;
}

// A selected clip of another shape than the project, with the overlay media present, leaves the
// flag down: the panels are hidden and the step-done is posted. In all other cases the Add Media
// child starts. The match flag is cleared on each visit, so it reflects the latest verdict only.
bool GEBackgroundFadeEffect::ShowMediaStep() {
    Context().sFillFrameAspectMatch = false;
    // A flag that is already up starts the child without looking at the selection.
    if (!mediaCheckPending) JudgeSelection();
    // The flag is tested again because JudgeSelection() may just have raised it. The playhead is
    // moved before the child starts.
    if (mediaCheckPending) PlayheadPastContent();
    // Missing overlay media starts the child even with the flag down, and the playhead is then
    // left alone. The flag is lowered once the child has started, so the next visit judges the new
    // selection afresh.
    if (!HasRequiredMedia() || mediaCheckPending) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        mediaCheckPending = false;
        return false;
    }
    EditSteps::HideAllPanels();
    EditSteps::PostStepDone();
    return false;
}

// Only ever raises the flag; lowering it is left to ShowMediaStep(). Exactly one clip must be
// selected, so none, or two, ask for media again.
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
    // Has three outcomes: no value when either frame is unknown or they cannot be compared, true
    // for the same shape, false for a different one. Only false lets the edit go on, since a clip
    // of the project's own shape leaves no bars to fill.
    const auto same = clip && project ? SameDisplayAspect(*clip, *project) : std::nullopt;
    // Tests for a missing value, not for a false one; the verdict itself is read through *same
    // below.
    if (!same) {
        mediaCheckPending = true;
        return;
    }
    // With square pixels, a 1920x1080 clip in a 3840x2160 project has the same ratio of about 1.78
    // and is asked for again. A 1080x1920 clip there has about 0.56, so neither flag is raised.
    if (*same) {
        Context().sFillFrameAspectMatch = true;
        mediaCheckPending = true;
    }
}

// If the helper returns false, the project view is not told and the step is not shown.
bool GEBackgroundFadeEffect::ShowDropOnVideo2() {
    if (!EditSteps::OpenProjectAssetsForVideo2(FillStep::kDragProjectAsset)) return false;
    EditSteps::TellView(WSP::kProjectViewID, FillStep::kDragProjectAsset);
    return true;
}

bool GEBackgroundFadeEffect::ClearPanelsAndSlideToStart() {
    EditSteps::HideAllPanels();
    EditSteps::SlideInfoWindowToStart();
    return true;
}

// Returning false after posting the step-done makes the edit pass over this step without drawing
// it.
bool GEBackgroundFadeEffect::SkipBlurAdjustUntilDropped() {
    // Shown only once the blur's drop was reported.
    if (blurDropPending) {
        EditSteps::PostStepDone();
        return false;
    }
    // Once a drop has been reported, the clip views are told and any error left by the drop step
    // is cleared before the texts appear.
    EditSteps::TellClipViews(FillStep::kAdjustEffectBlur);
    EditSteps::ClearError();
    return true;
}

void GEBackgroundFadeEffect::TellTimeline() { EditSteps::TellTimelineInExpert(CurrentStep()); }

void GEBackgroundFadeEffect::TellTimelineAndClipOptions() {
    EditSteps::TellTimelineInExpert(CurrentStep());
    EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep());
}

void GEBackgroundFadeEffect::TellScaleViews() {
    EditSteps::TellView(WSP::kClipOptionsViewID, FillStep::kAdjustScale);
    EditSteps::TellView(WSP::kMonitorViewID, FillStep::kAdjustScale);
    EditSteps::TellTimelineInExpert(FillStep::kAdjustScale);
}

void GEBackgroundFadeEffect::TellClipViews() { EditSteps::TellClipViews(CurrentStep()); }

void GEBackgroundFadeEffect::NextAtPreIntroduction() { EditSteps::NextAtSwitchViewStep(FillStep::kPreIntro); }

// Without a title bar nothing happens, as no step-done is posted in its place.
void GEBackgroundFadeEffect::NextAtProjectAssetsButton() {
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(FillStep::kHighlightProjectAssetsButton, GE::kGEWorkflowMoveNext);
}

// Leaves the moving on to the clip options; NextAtBlurAdjust() differs in posting the step-done
// itself.
void GEBackgroundFadeEffect::NextLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

void GEBackgroundFadeEffect::NextAtBlurDrop() {
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, FillStep::kOpenEffectsPanelBlur);
}

void GEBackgroundFadeEffect::NextAtBlurAdjust() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, FillStep::kAdjustEffectBlur, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// The other panels go and Add Media stays, and then the title bar is told of the move back. This
// hook posts no step message.
void GEBackgroundFadeEffect::BackAtDropOnVideo2() {
    EditSteps::HideAllPanels(WSP::kAddMediaViewID);
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(FillStep::kDragProjectAsset, GE::kGEWorkflowMoveBack);
}

void GEBackgroundFadeEffect::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// Zero is a drop that was not taken: the flag stays up and the edit waits at the same step.
void GEBackgroundFadeEffect::DropAtEffectsPanel(std::uint32_t value) {
    if (value == 0) return;
    // Cleared first: the overlay shows the next step inside the broadcast.
    blurDropPending = false;
    // The adjustment step is prepared during this call, and SkipBlurAdjustUntilDropped() reads the
    // flag then. Lowering it afterwards would make that step pass itself over.
    EditSteps::Broadcast(GE::GEStepDoneMessage());
}

void GEBackgroundFadeEffect::RepointClipOptions() { EditSteps::RepointView(WSP::kClipOptionsViewID, CurrentStep()); }

// Has no test of the current step, so it gives the same kind of answer wherever it is asked.
// ShowMediaStep() combines it with the pending flag.
bool GEBackgroundFadeEffect::HasRequiredMedia() {
    return EditSteps::OverlayMedia() != EditSteps::Media::kMissing;
}

}  // namespace GEW
