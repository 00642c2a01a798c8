/*
 * Walks the user through repairing an action cam clip: choosing it, picking its best scenes,
 * removing lens distortion and adjusting color. A static table holds the texts of the steps and
 * names the member functions to run before and after a step shows and on Next, Back or a drop. The
 * introduction first checks the sequence for usable video and detours into the add-media child
 * edit when there is none. From the clip step on, selection messages arrive through the sequence's
 * station and can advance the edit. Some Next handlers post the step as done, while others only
 * leave a view, which moves the edit on itself.
 */
#include "Coachline/GEActionCam.h"

#include "ClipSelectionDecider.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/IsPlainVideoClip.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace CamStep = GE::Steps::ActionCam;

const ClipSelection::Rules kActionCamClipRules{
    .acceptEffectsMasked = false, .plainVideoOnly = true, .oneVideoItem = false};

// The adjustments' steps speak as the adjustment-layer edit does.
constexpr const char* kCamAdjustHeading =
    "$$$/Coachline/AdjustmentLayer/HandleHighlightAdjustmentButtonStep/DescHeadingStr=Adjust color";

// Without a current workspace the view is not looked up at all, so these steps stay harmless while
// no workspace is open.
void CamTellMomentTrimming(std::uint32_t step) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellView(WSP::kMTViewID, step);
}

void CamLeaveMomentTrimming(std::uint32_t step, GE::GEWorkflowMove move) {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveView(WSP::kMTViewID, step, move);
}

void CamLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

std::span<const StepRow<GEActionCam>> GEActionCam::Steps() {
    using E = GEActionCam;
    // Static because the returned span only points at the rows, which must outlive the call. A
    // hook in beforeShow answers true to have the row's texts shown, and false when it has shown
    // the step itself or nothing should show.
    static const StepRow<E> kSteps[] = {
        {.id = CamStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/ActionCam/WelcomeStep/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/ActionCam/WelcomeStep/DescStr=This Guided Edit works best in \'Classic\' "
                        "view.\n\nClick \'Next\' to switch to Classic view and get started.",
         .picture = "E_Welcome.png"},
        // Its description follows the workspace.
        {.id = CamStep::kIntroduction, .beforeShow = &E::ShowIntroduction, .onNext = &E::NextAtIntroduction},
        {.id = CamStep::kSelectClip,
         .heading = "$$$/Coachline/ActionCam/HandleSelectClipStep/DescHeadingStr=Select a clip",
         .description = "$$$/Coachline/ActionCam/HandleSelectClipStep/DescStr=Select the video clip on the Timeline "
                        "that you would like to fix.",
         .picture = "SelectClip.png",
         .next = false,
         .beforeShow = &E::JoinSelectionAtClipStep,
         .afterShow = &E::DecideSelectionOnEntry},
        {.id = CamStep::kHighlightToolsButton,
         .heading = "$$$/Coachline/ActionCam/HandleHighlightToolsButtonStep/DescHeadingStr=Find the best scenes in "
                    "the clip",
         .description = "$$$/Coachline/ActionCam/HandleHighlightToolsButtonStep/DescStr=Open the Tools panel to the "
                        "right.",
         .picture = "ClickTools.png",
         .beforeShow = &E::TellToolViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = CamStep::kHighlightFMButton,
         .heading = "$$$/Coachline/ActionCam/HandleHighlightFMButtonStep/DescHeadingStr=Find the best scenes in the "
                    "clip",
         .description = "$$$/Coachline/ActionCam/HandleHighlightFMButtonStep/DescStr=Select 'Trimwise' tool.",
         .picture = "LaunchZodazEvors.png",
         .beforeShow = &E::TellToolViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        // Shows itself: marking the scenes keeps the Next state choosing the
        // tool left.
        {.id = CamStep::kMarkZodazEvors,
         .heading = "$$$/Coachline/ActionCam/HandleMarkZodazEvorsButtonStep/DescHeadingStr=Modify selected scenes",
         .description = "$$$/Coachline/ActionCam/HandleMarkZodazEvorsButtonStep/DescStr=Trimwise analyses the clip "
                        "and selects its best scenes for the video style you chose. Fine-tune the selection with the "
                        "slider or the Mark Manually button. The analysis may take some time.",
         .picture = "E_MarkZodazEvors.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowMarkScenes,
         .onNext = &E::NextAtScenes},
        {.id = CamStep::kPreviewZodazEvors,
         .heading = "$$$/Coachline/ActionCam/HandlePreviewZodazEvorsButtonStep/DescHeadingStr=Preview the best "
                    "scenes",
         .description = "$$$/Coachline/ActionCam/HandlePreviewZodazEvorsButtonStep/DescStr=Click on 'Preview' to see "
                        "the result.",
         .picture = "E_ActionCamPreview.png",
         .beforeShow = &E::TellMomentTrimming,
         .onNext = &E::NextAtScenes,
         .onBack = &E::BackAtPreview},
        {.id = CamStep::kHighlightDoneButton,
         .heading = "$$$/Coachline/ActionCam/HandleHighlightDoneButtonStep/DescHeadingStr=Export clips to the "
                    "Timeline",
         .description = "$$$/Coachline/ActionCam/HandleHighlightDoneButtonStep/DescStr=Click on 'Export Merged' to "
                        "move the selected scenes on timeline.",
         .picture = "E_ActionCamCutpickDone.png",
         .beforeShow = &E::TellMomentTrimming,
         .onNext = &E::NextAtExportMerged},
        {.id = CamStep::kHighlightEffectsButton,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/ActionCam/HandleHighlightEffectsButtonStep/DescHeadingStr=Remove lens distortion",
         .description = "$$$/Coachline/ActionCam/HandleHighlightEffectsButtonStep/DescStr=To fix the lens distortion "
                        "in the clip, click on Effects (FX) to the right.",
         .picture = "Effects_Panel.png",
         .back = BackButton::kOff,
         .afterShow = &E::SlideInfoWindowToStart,
         .onNext = &E::NextAtEffectsButton},
        {.id = CamStep::kOpenEffectsPanel,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/ActionCam/HandleOpenEffectsPanelStep/DescHeadingStr=Remove lens distortion",
         .description = "$$$/Coachline/ActionCam/HandleOpenEffectsPanelStep/DescStr=Drag and drop the Lens Distortion "
                        "effect onto the clip.",
         .picture = "ApplyLensDistort.png",
         .next = false,
         .onBack = &E::BackAtEffectsPanel,
         .onDrop = &E::DropAtEffectsPanel},
        {.id = CamStep::kHighlightLensDistortion,
         .heading = "$$$/Coachline/ActionCam/HandleHighLightLensDistortionStep/DescHeadingStr=Remove lens distortion",
         .description = "$$$/Coachline/ActionCam/HandleHighLightLensDistortionStep/DescStr=Move the curvature slider "
                        "to the left (negative) to remove the fish eye effect that is common in action cam footage.",
         .picture = "HighlightLensDistort.png",
         .beforeShow = &E::TellClipViewsClearingError,
         .onNext = &E::NextAtLensDistortion,
         .onBack = &E::BackLeavingClipOptions},
        {.id = CamStep::kHighlightAdjustmentButton,
         .heading = kCamAdjustHeading,
         .description = "$$$/Coachline/AdjustmentLayer/HandleHighlightAdjustmentButtonStep/DescStr=Click adjustments "
                        "to the right.",
         .picture = "E_AdjustEffect.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = CamStep::kHighlightColor,
         .heading = kCamAdjustHeading,
         .description = "$$$/Coachline/AdjustmentLayer/HandleHighlightColorStep/DescStr=Click on 'Color'.",
         .picture = "E_AdjustColor.png",
         .beforeShow = &E::LeaveSelectionForColor,
         .onNext = &E::NextLeavingClipOptions},
        {.id = CamStep::kOpenAdjustmentPanel,
         .heading = kCamAdjustHeading,
         .description = "$$$/Coachline/AdjustmentLayer/HandleOpenAdjustmentPanelStep/DescStr=Choose the Hue, "
                        "Lightness and Saturation values that suit the clip from the presets.",
         .picture = "E_TweakTempTint.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextAtPresets,
         .onBack = &E::BackLeavingClipOptions},
        {.id = CamStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/ActionCam/HandleDoneStep/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/ActionCam/HandleDoneStep/DescStr=Click Play to view your movie.\n\nNote: Try "
                        "'Shake Reduction' to reduce shakiness of your video.",
         .picture = "E_Done.png",
         .beforeShow = &E::TellTimeline,
         .onNext = &E::NextAtDone,
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

// Covers an edit destroyed without End: a station that still held this listener would send
// messages to a dead object.
GEActionCam::~GEActionCam() { LeaveAllStations(); }

void GEActionCam::Start() {
    Coachline::Start();
    // The flag mutes advancing in DecideSelection, so a new run must begin with it off or an
    // accepted clip would never move the edit on.
    mCheckingOnEntry = false;
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEActionCam), CamStep::kIntroduction, CamStep::kWelcome);
    // Begins at kWelcome when ChooseFirstStep asks for the switch to Classic view, otherwise at
    // kIntroduction.
    BeginSteps(static_cast<StepID>(first), CamStep::kDone, GE::Steps::AddMedia::kSpan);
}

void GEActionCam::End() {
    // No selection change reaches an ended edit.
    LeaveAllStations();
    Coachline::End();
}

// Shows the introduction by hand because its description depends on the workspace. The media check
// comes first: when it fails, the add-media child starts and nothing of this step is shown.
bool GEActionCam::ShowIntroduction() {
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        return false;
    }
    // Stays null when there is no current workspace, and the window then gets an empty description
    // instead of a promise about switching.
    const char* description = nullptr;
    if (EditSteps::IsExpertCurrent())
        description =
            "$$$/Coachline/ActionCam/HandleIntroductionStep/DescStr=Find the best scenes, adjust color and "
            "remove lens distortion from an action cam clip.\n\nClick \'Next\' to get started.";
    else if (EditSteps::HasCurrentWorkspace())
        description =
            "$$$/Coachline/ActionCam/HandleIntroductionStep/DescStr1=Find the best scenes, adjust color "
            "and remove lens distortion from an action cam clip.\n\nThis guided edit works only in the "
            "Expert mode: click \'Next\' to switch to it and get started.";
    // Back is on only when HasChild() answers true. In Expert with no child, the user sees the
    // first description with Next on and Back off.
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/ActionCam/HandleIntroductionStep/DescHeadingStr=Fix an action cam "
                                    "clip"),
         .description = description ? EditSteps::Text(description) : EditSteps::PlatformString(),
         .step = CamStep::kIntroduction,
         .picture = "E_ActionCamIntro.png",
         .next = true,
         .back = HasChild()});
    return false;
}

// Needs an active sequence, since the station belongs to it. Joining is what makes later selection
// changes reach ListenToMessage; the edit stays joined until the color step, End or destruction.
bool GEActionCam::JoinSelectionAtClipStep() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return false;
    }
    ClipSelection::JoinSelectionStation(sequence, *this);
    EditSteps::TellTimelineInExpert(CamStep::kSelectClip);
    return true;
}

// Checks whatever is selected as the step opens, without advancing. Otherwise a user who comes
// Back here with the clip still selected would be sent forward again at once. The flag is cleared
// on the way out even without a sequence, so the next selection change counts.
void GEActionCam::DecideSelectionOnEntry() {
    mCheckingOnEntry = true;
    if (const auto sequence = Dravo::GetActiveSequence()) DecideSelection(sequence);
    mCheckingOnEntry = false;
}

// Shared by the Tools and Trimwise steps, so the step number comes from CurrentStep() and not from
// a constant.
bool GEActionCam::TellToolViews() {
    if (EditSteps::HasCurrentWorkspace()) {
        EditSteps::TellTimelineInExpert(CurrentStep());
        EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep());
    }
    return true;
}

bool GEActionCam::TellMomentTrimming() {
    CamTellMomentTrimming(CurrentStep());
    return true;
}

// Sets the window piece by piece instead of through ShowStep, which would also set Next. Answers
// false so that the common code does not show the row over it. The trimming view is told the step
// first, even when there is no information window.
bool GEActionCam::ShowMarkScenes() {
    CamTellMomentTrimming(CamStep::kMarkZodazEvors);
    const auto row = Row()->Face();
    const auto info = EditSteps::Info();
    if (!info) return false;
    info->SetDescriptionText(EditSteps::Text(row.heading), EditSteps::Text(row.description));
    info->SetCurrrentStepNumber(static_cast<std::int32_t>(row.id));
    info->SetBitmap(EditSteps::Picture(row.picture));
    info->SetBackButtonState(false);
    return false;
}

void GEActionCam::SlideInfoWindowToStart() { EditSteps::SlideInfoWindowToStart(); }

// The error is cleared before the row's texts appear, since answering true lets them show
// afterwards.
bool GEActionCam::TellClipViewsClearingError() {
    EditSteps::TellClipViews(CamStep::kHighlightLensDistortion);
    EditSteps::ClearError();
    return true;
}

bool GEActionCam::TellAdjustViews() {
    EditSteps::TellView(WSP::kClipOptionsViewID, CurrentStep());
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

// Between the clip step and this one the edit is still joined, but DecideSelection ignores
// messages there by its step check. Going Back to the clip step joins again.
bool GEActionCam::LeaveSelectionForColor() {
    // Past the clip step: selection changes no longer concern the edit.
    ClipSelection::LeaveSelectionStation(Dravo::GetActiveSequence(), *this);
    return TellAdjustViews();
}

bool GEActionCam::TellTimeline() {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::TellTimelineInExpert(CamStep::kDone);
    return true;
}

// The Expert workspace is opened before the step is reported done. The report is posted, so it is
// handled after this function returns and the clip step finds Expert already in place.
void GEActionCam::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

void GEActionCam::NextLeavingClipOptions() {
    // The clip options move the edit on once the user has done the step.
    CamLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveNext);
}

// Shared by the marking and preview steps. The view is left first, while CurrentStep() still names
// the step being left; the posted report moves the edit on later.
void GEActionCam::NextAtScenes() {
    CamLeaveMomentTrimming(CurrentStep(), GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GEActionCam::NextAtExportMerged() {
    // Export Merged moves the edit on.
    CamLeaveMomentTrimming(CamStep::kHighlightDoneButton, GE::kGEWorkflowMoveNext);
}

// The timeline is told the step before the clip options leave it. Nothing is posted here, and
// without a current workspace Next does nothing.
void GEActionCam::NextAtEffectsButton() {
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::TellTimelineInExpert(CamStep::kHighlightEffectsButton);
    CamLeaveClipOptions(CamStep::kHighlightEffectsButton, GE::kGEWorkflowMoveNext);
}

// Asks the overlay before touching the view. If the move were refused after leaving, the clip
// options would be past the step while the edit still stood on it.
void GEActionCam::NextAtLensDistortion() {
    const auto info = EditSteps::Info();
    if (!info || !info->IsValidNextMove()) return;
    CamLeaveClipOptions(CamStep::kHighlightLensDistortion, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// Pop-ups opened while choosing presets are closed here, after the view has been left, so that
// they do not stay over the final step.
void GEActionCam::NextAtPresets() {
    CamLeaveClipOptions(CamStep::kOpenAdjustmentPanel, GE::kGEWorkflowMoveNext);
    EditSteps::CloseClipOptionsPopups();
}

// The timeline is left before completion is announced. Completion is posted, not broadcast, so the
// edit is not finished from inside its own Next handler.
void GEActionCam::NextAtDone() {
    if (EditSteps::HasCurrentWorkspace()) EditSteps::LeaveTimelineInExpert(CamStep::kDone, GE::kGEWorkflowMoveNext);
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

void GEActionCam::BackLeavingClipOptions() { CamLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveBack); }

void GEActionCam::BackAtPreview() {
    CamLeaveMomentTrimming(CamStep::kPreviewZodazEvors, GE::kGEWorkflowMoveBack);
}

// Turns Back off by hand because the step before, the effects button, has Back off in the table
// too.
void GEActionCam::BackAtEffectsPanel() {
    CamLeaveClipOptions(CamStep::kOpenEffectsPanel, GE::kGEWorkflowMoveBack);
    if (auto info = EditSteps::Info()) info->SetBackButtonState(false);
}

// A nonzero value means the drop counts and the edit moves on. Zero keeps the edit on this step
// and tells the clip options the step again, so the user can try once more.
void GEActionCam::DropAtEffectsPanel(std::uint32_t value) {
    // Broadcast: the manager runs Next at once, before the report returns.
    if (value != 0)
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
    else
        EditSteps::TellView(WSP::kClipOptionsViewID, CamStep::kOpenEffectsPanel);
}

// Reached from selection messages and from the check on entry. Messages can arrive at other steps
// or while the add-media child runs, and neither may advance this edit, so both are turned away
// before the selection is judged. Only an accepted selection made after entry posts the step done.
void GEActionCam::DecideSelection(const BE::Ref<BE::ISequence>& sequence) {
    if (CurrentStep() != CamStep::kSelectClip || IsInChildWorkflow()) return;
    const auto decision = ClipSelection::Decide(sequence, kActionCamClipRules);
    if (decision.verdict == ClipSelection::Verdict::kAccepted && !mCheckingOnEntry) EditSteps::PostStepDone();
}

// Messages of other kinds give a null sequence and are ignored.
void GEActionCam::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) DecideSelection(*sequence);
}

// Answers false only when media is known to be missing, because false starts the add-media child.
// No workspace or no active sequence counts as having it. Expert needs one plain video clip
// anywhere in the sequence; other workspaces need two clips on the first video track, at least one
// of them plain.
bool GEActionCam::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    std::vector<BE::Ref<BE::ITrackItem>> items;
    if (EditSteps::IsExpertCurrent()) {
        auto video = EditSteps::VideoItemsOfFreshSelection();
        // No value means no active sequence, which the query has already reported; an empty list
        // means a sequence without video.
        if (!video) return true;
        items = std::move(*video);
        if (items.empty()) return false;
    } else {
        // Tested separately because FirstVideoTrackItems gives an empty list without a sequence
        // too, which would read as missing media.
        if (!Dravo::GetActiveSequence()) {
            qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
            return true;
        }
        // The track lists its gaps and the empty stretch after its end too:
        // two items means two clips.
        for (const auto& item : EditSteps::FirstVideoTrackItems())
            if (item && item->GetType() == BE::kTrackItemType_Clip) items.push_back(item);
        // A track holding clip, gap, clip keeps two items and passes on to the plain-video check;
        // clip and gap keeps one and asks for media.
        if (items.size() < 2) return false;
    }
    // The type is tested again because the Expert list was not filtered to clips above. One plain
    // clip is enough, so the search stops at the first.
    for (const auto& item : items)
        if (item && item->GetType() == BE::kTrackItemType_Clip && IsPlainVideoClip(item)) return true;
    return false;
}

}  // namespace GEW
