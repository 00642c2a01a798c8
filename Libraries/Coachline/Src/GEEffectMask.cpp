/*
 * Guides the user through putting an effects mask on a clip, placing its rectangle and dropping an
 * effect onto it. Steps() is the table of rows and hooks, and Start chooses between the welcome
 * and introduction steps before BeginSteps runs them. The introduction first makes sure there is
 * video, or starts the Add Media child workflow. The remaining hooks tell the timeline, monitor
 * and clip options views which step is current or being left. A successful drop on the effects
 * step broadcasts the move to the next step.
 */
#include "Coachline/GEEffectMask.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW {

namespace {

namespace MaskStep = GE::Steps::EffectMask;

}  // namespace

// The span points into a static array, so the rows outlive the call. Rows without their own hook
// for showing, Next or Back leave that field at its StepRow default.
std::span<const StepRow<GEEffectMask>> GEEffectMask::Steps() {
    using E = GEEffectMask;
    static const StepRow<E> kSteps[] = {
        {.id = MaskStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/EffectMask/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/EffectMask/Welcome/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick \'Next\' to switch to Classic view and get started.",
         .picture = ""},
        {.id = MaskStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = "$$$/Coachline/EffectMask/Step0/DescHeadingStr=Switch to Expert mode",
         .description = "$$$/Coachline/EffectMask/Step0/DescStr=This Guided Edit only works in 'Expert' "
                        "mode.\n\nClick \'Next\' to switch to 'Expert' mode and get started.",
         .picture = "",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::MediaOrChild,
         .onNext = &E::NextIntoExpert},
        {.id = MaskStep::kEffectMask,
         .heading = "$$$/Coachline/EffectMask/Step2/DescHeadingStr=Add Effects Mask",
         .description = "$$$/Coachline/EffectMask/Step2/DescStr1=Right-click on the video clip and select \'Clip\' > "
                        "'Effects Mask'.\n\nClick on 'Apply' or \'Edit\'.",
         .picture = "effectmask.png",
         .next = false,
         .back = BackButton::kWhenChild,
         .views = {&WSP::kTimelineViewID}},
        {.id = MaskStep::kAdjustMask,
         .heading = "$$$/Coachline/EffectMask/Step3/DescHeadingStr=Adjust Mask Rectangle",
         .description = "$$$/Coachline/EffectMask/Step3/DescStr=Drag the mask rectangle over the area you would like "
                        "to apply the effect to.\nResize it as needed by dragging its corners, then click Next.",
         .picture = "adjustposition.png",
         .beforeShow = &E::TellMaskViews,
         .onHighlight = &E::RepointMonitor},
        {.id = MaskStep::kHighlightEffectsButton,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/EffectMask/Step4/DescHeadingStr=Open Effects",
         .description = "$$$/Coachline/EffectMask/Step4/DescStr=Click on 'Effects' in the Action Bar.",
         .picture = "Effects_Panel.png",
         .onNext = &E::NextAtEffectsButton},
        {.id = MaskStep::kOpenEffectsPanel,
         .heading = "$$$/Coachline/EffectMask/Step5/DescHeadingStr=Select and Apply Effect",
         .description = "$$$/Coachline/EffectMask/Step5/DescStr=Select 'Extract' or any other Effect and drag and drop "
                        "it onto your video clip.",
         .next = false,
         .views = {&WSP::kTimelineViewID, &WSP::kMonitorViewID, &WSP::kClipOptionsViewID},
         .onNext = &E::NextAtEffectsPanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtEffectsPanel},
        {.id = MaskStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/EffectMask/Step7/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/EffectMask/Step7/DescStr=The effect now covers a part of your video. Click the "
                        "play button to see it.\n\nYou can edit or remove the effects mask at any time, and change "
                        "the effect's settings in the Applied Effects panel. Click Done.",
         .picture = "E_Done.png",
         .beforeShow = &E::TellDoneViews,
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

// The usage of this edit's command selects the welcome or the introduction step as the first one,
// and kDone closes the range.
void GEEffectMask::Start() {
    Coachline::Start();
    infoPanelState = 0;
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEEffectMask), MaskStep::kIntroduction, MaskStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), MaskStep::kDone, GE::Steps::AddMedia::kSpan);
}

// Looks for video only while the introduction is current and answers true at any other step. Only
// kMissing counts as having none.
bool GEEffectMask::HasRequiredMedia() {
    if (CurrentStep() != MaskStep::kIntroduction) return true;
    return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
}

// The result decides whether the introduction is shown: false means the Add Media child workflow
// was started in its place.
bool GEEffectMask::MediaOrChild() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

// Tells both views first and deals with the arrow last, so an arrow put up for this step is
// already there to be hidden. On the first visit the arrow stays and only the flag is set; when
// the user comes Back to the step, or returns to it later, the arrow is hidden.
bool GEEffectMask::TellMaskViews() {
    EditSteps::TellView(WSP::kTimelineViewID, MaskStep::kAdjustMask);
    EditSteps::TellView(WSP::kMonitorViewID, MaskStep::kAdjustMask);
    if (mMaskStepShown) {
        // Seen once: the arrow would only cover the rectangle being moved.
        auto manager = GE::CoachMarksManager::Instance();
        // The manager and the arrow window may each be null, and both cases end up skipping the
        // call. The visibility test keeps an arrow that is already down from being hidden twice.
        if (auto arrow = manager ? manager->GetArrowWindow() : nullptr; arrow && arrow->IsArrowVisible())
            arrow->HideArrowWindow();
    } else {
        mMaskStepShown = true;
    }
    return true;
}

// Clears an error left over from the effects step, so it does not stand next to the closing text.
bool GEEffectMask::TellDoneViews() {
    EditSteps::TellClipViews(MaskStep::kDone);
    EditSteps::ClearError();
    return true;
}

// Opens Expert when Quick is current and only then posts step-done, because the mask steps that
// follow need the Expert workspace.
void GEEffectMask::NextIntoExpert() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

// Posts no step-done of its own. The clip options view is only told that the user pressed Next.
void GEEffectMask::NextAtEffectsButton() {
    // The Effects panel moves the edit on once the user opens it.
    EditSteps::LeaveView(WSP::kClipOptionsViewID, MaskStep::kHighlightEffectsButton, GE::kGEWorkflowMoveNext);
}

// Reached through the broadcast in DropAtEffectsPanel, since the row keeps its Next button off.
// The view is left only by way of the validity check.
void GEEffectMask::NextAtEffectsPanel() {
    EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, MaskStep::kOpenEffectsPanel);
}

// Serves the effects panel row and the done row, so the step is read from CurrentStep().
void GEEffectMask::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

// A drop reported with any value but zero moves the edit on. With zero the edit stays, and the
// clip options view is told the same step again so that the user can try once more.
void GEEffectMask::DropAtEffectsPanel(std::uint32_t value) {
    // Broadcast: the manager runs Next at once, before the report returns.
    if (value != 0)
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
    else
        EditSteps::TellView(WSP::kClipOptionsViewID, MaskStep::kOpenEffectsPanel);
}

// Hook for highlighting on the mask rectangle's row. Of the two views that row tells, only the
// monitor, where the rectangle is dragged, is pointed at again.
void GEEffectMask::RepointMonitor() { EditSteps::RepointView(WSP::kMonitorViewID, MaskStep::kAdjustMask); }

}  // namespace GEW
