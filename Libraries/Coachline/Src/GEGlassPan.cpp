#include "Coachline/GEGlassPan.h"

#include "BE/ISelection.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "ClipSelectionDecider.h"
#include "Coachline/BlackVideo.h"
#include "Dravo/Dravo.h"
#include "Coachline/Playhead.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace GlassStep = GE::Steps::GlassPan;
namespace GlassChildStep = GE::Steps::AddMedia;

constexpr std::int32_t kGlassPaneUsage = GE::UsageActions::kGlassPane;
// The track-matte settings the properties step reports, and their withdrawals.
constexpr std::int32_t kGlassMatteChosen = 1;
constexpr std::int32_t kGlassMatteSpoiled = 2;
constexpr std::int32_t kGlassCompositeChosen = 3;
// The step the clip options are told when the black video is not selected.
constexpr std::uint32_t kGlassNotBlackVideoState = 2;
// The same clip on 'Video 1' twice over is enough outside Expert.
constexpr std::size_t kGlassClipsOnVideo1 = 2;

constexpr const char* kGlassMediaHeading = "$$$/Coachline/GlassPan/Step4/DescHeadingStr=Add Media to timeline";
constexpr const char* kGlassMediaDescription =
    "$$$/Coachline/GlassPan/Step4/DescStr=Drag the same video clip from Project Assets to the 'Video 2' track and line "
    "it up with the clip on the 'Video 1' track.";
constexpr const char* kGlassOverlayError =
    "$$$/Coachline/GlassPan/ErrorStr=Please select the Graphic Object or Drop a new one!";

struct GlassStepText {
    std::uint32_t step;
    const char* heading;
    const char* description;
    const char* picture;
    bool next;
    bool back;
};

constexpr GlassStepText kGlassStepTexts[] = {
    {GlassStep::kHighlightGraphicsButton, "$$$/Coachline/GlassPan/Step5/DescHeadingStr=Add overlay",
     "$$$/Coachline/GlassPan/Step5/DescStr=Now, click on the 'Graphics' Icon in right panel",
     "E_GlassPaneHighlightOverlay.png", true, true},
    {GlassStep::kOpenGraphicsPanel, "$$$/Coachline/GlassPan/Step6/DescHeadingStr=Add overlay",
     "$$$/Coachline/GlassPan/Step6/DescStr=Drag one of the matte overlay clips onto the 'Video 3' track, just above "
     "the clip on the 'Video 2' track.\n\nYou can place several overlays one after another.",
     "E_GlassPaneDragOverlay.png", false, true},
    {GlassStep::kHighlightEffectsButtonMatte, "$$$/Coachline/GlassPan/Step7/DescHeadingStr=Track matte effect",
     "$$$/Coachline/GlassPan/Step7/DescStr=Click on 'Effects' icon in Right Panel.", "Effects_Panel.png", true, true},
    {GlassStep::kHighlightEffectsButtonBlur, "$$$/Coachline/GlassPan/Step10/DescHeadingStr=Add Blur effect",
     "$$$/Coachline/GlassPan/Step10/DescStr=For a variation, blur the clip below: open the Effects panel and choose "
     "Blur & Sharpen, then Fast Blur.",
     "Effects_Panel.png", true, true},
    {GlassStep::kOpenEffectsPanelBlur, "$$$/Coachline/GlassPan/Step11/DescHeadingStr=Add Blur effect",
     "$$$/Coachline/GlassPan/Step11/DescStr=Drag & drop the effect onto the video clip on 'Video 1' track.",
     "E_GlassPaneDragBlur.png", true, true},
    {GlassStep::kAdjustEffectBlur, "$$$/Coachline/GlassPan/Step12/DescHeadingStr=Add Blur effect",
     "$$$/Coachline/GlassPan/Step12/DescStr=Change the 'Blurriness' properties from Applied Effects > Fast Blur panel "
     "to get different effect.",
     "Effects_Panel.png", true, true},
    {GlassStep::kHighlightAdjustmentButton, "$$$/Coachline/GlassPan/Step13/DescHeadingStr=Add Adjustments",
     "$$$/Coachline/GlassPan/Step13/DescStr=Select the clip on the 'Video 1' track, then click the 'Adjustment' icon "
     "in the right panel.",
     "E_AddMedia.png", true, true},
    {GlassStep::kHighlightTempTint, "$$$/Coachline/GlassPan/Step14/DescHeadingStr=Add Adjustments",
     "$$$/Coachline/GlassPan/Step14/DescStr=Expand 'Temperature and Tint' section.", "E_AdjustTemperature.png", true,
     true},
    {GlassStep::kOpenAdjustmentPanel, "$$$/Coachline/GlassPan/Step15/DescHeadingStr=Add Adjustments",
     "$$$/Coachline/GlassPan/Step15/DescStr=Select any adjustment under 'Temperature and Tint' category.",
     "E_TweakTempTint.png", false, true},
    {GlassStep::kDone, "$$$/Coachline/GlassPan/Step16/DescHeadingStr=You're Done",
     "$$$/Coachline/GlassPan/Step16/DescStr=Click the Play button to see the results.", "E_Done.png", true, false},
};

void GlassShow(std::uint32_t step, const char* title = nullptr) {
    for (const auto& text : kGlassStepTexts)
        if (text.step == step) {
            EditSteps::ShowStep({.title = title ? EditSteps::Text(title) : EditSteps::PlatformString(),
                                 .heading = EditSteps::Text(text.heading),
                                 .description = EditSteps::Text(text.description),
                                 .step = step,
                                 .picture = text.picture,
                                 .next = text.next,
                                 .back = text.back});
            return;
        }
}

void GlassTellClipOptions(std::uint32_t step) { EditSteps::TellView(WSP::kClipOptionsViewID, step); }

void GlassLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

// The timeline in Expert, the storyboard in another workspace, nothing
// without one.
void GlassTellEditingView(std::uint32_t step) {
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::TellView(EditSteps::IsExpertCurrent() ? WSP::kTimelineViewID : WSP::kStoryrailViewID, step);
}



}  // namespace

GEGlassPan::~GEGlassPan() { LeaveAllStations(); }

void GEGlassPan::Start() {
    Coachline::Start();
    BeginSteps(EditSteps::ChooseFirstStep(kGlassPaneUsage, GlassStep::kPreIntro, GlassStep::kWelcome), GlassStep::kDone,
               GlassChildStep::kHighlightAddMediaButton, GlassChildStep::kDone);
    matteSecondSet = false;
    matteFirstSet = false;
    matteBlocked = false;
}

void GEGlassPan::End() {
    LeaveSequenceStation();
    Coachline::End();
}

void GEGlassPan::ShowCurrentStep() {
    switch (currentStep) {
        case GlassStep::kWelcome:
            EditSteps::ShowSwitchViewStep(
                GlassStep::kWelcome, "$$$/Coachline/GlassPan/Welcome/DescHeadingStr=Switch to Classic view",
                "$$$/Coachline/GlassPan/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick Next "
                "to switch to Classic view and get started.",
                "IntroColorpop.png");
            break;
        case GlassStep::kPreIntro: ShowIntroduction(); break;
        case GlassStep::kIntroduction: ShowExpertSwitch(); break;
        case GlassStep::kHighlightProjectAssetsButton: ShowMediaStep(); break;
        case GlassStep::kDragProjectAsset: ShowDropOnVideo2(); break;
        case GlassStep::kTweakTrackMatte: ShowTrackMatteProperties(); break;
        case GlassStep::kAdjustEffectBlur: ShowBlurProperties(); break;
        case GlassStep::kDragDropEffects: ShowBlackVideoStep(); break;
        default: ShowPlainStep(currentStep); break;
    }
}

void GEGlassPan::ShowIntroduction() {
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/GlassPan/Step1_5/DescHeadingStr=Glass Pane"),
         .description = EditSteps::HasCurrentWorkspace()
                            ? EditSteps::Text("$$$/Coachline/GlassPan/Step1_5Expert/DescStr=Matte overlays give a "
                                              "video or photo the look of being seen through a glass pane.\n\nClick "
                                              "Next to get started.\n\nNote: this Guided Edit works best on an empty "
                                              "timeline.")
                            : EditSteps::PlatformString(),
         .step = GlassStep::kPreIntro,
         .picture = "E_GlassPaneIntro.png",
         .next = true,
         .back = false});
}

void GEGlassPan::ShowExpertSwitch() {
    if (EditSteps::IsExpertCurrent()) {
        // Already there: on the way the user goes, without showing anything.
        if (EditSteps::IsMovingBack())
            EditSteps::Post(GE::GEMoveToPrevStepMessage());
        else
            EditSteps::Post(GE::GEMoveToNextStepMessage());
        return;
    }
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/GlassPan/Step2/DescHeadingStr=Switch to Expert Edit view"),
         .description = EditSteps::HasCurrentWorkspace()
                            ? EditSteps::Text("$$$/Coachline/GlassPan/Step2Expert/DescStr=This Guided Edit works best "
                                              "in 'Expert' Edit view.\n\nClick Next to switch to Expert Edit view.")
                            : EditSteps::PlatformString(),
         .step = GlassStep::kIntroduction,
         .picture = "E_AnimateGettingStarted.png",
         .next = true,
         .back = false});
}

void GEGlassPan::ShowMediaStep() {
    // The clip the user brings in goes behind everything already there.
    if (mediaStepFirstVisit) PlayheadPastContent();
    if (mediaStepFirstVisit || !HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        mediaStepFirstVisit = false;
        return;
    }
    EditSteps::HideAllPanels();
    EditSteps::PostStepDone();
    EditSteps::ShowStep({.heading = EditSteps::Text(kGlassMediaHeading),
                         .description = EditSteps::Text(kGlassMediaDescription),
                         .step = GlassStep::kHighlightProjectAssetsButton,
                         .picture = "E_GlassPaneProjectAssets.png",
                         .next = true,
                         .back = static_cast<bool>(child)});
}

void GEGlassPan::ShowDropOnVideo2() {
    EditSteps::LeaveView(WSP::kAddMediaViewID, GlassStep::kDragProjectAsset, GE::kGEWorkflowMoveNext);
    EditSteps::HidePanel(WSP::kAddMediaViewID);
    if (!EditSteps::HasCurrentWorkspace()) return;
    if (EditSteps::IsExpertCurrent()) {
        EditSteps::OpenPanel(WSP::kProjectViewID);
        EditSteps::TellView(WSP::kProjectViewID, GlassStep::kDragProjectAsset);
        EditSteps::ShowStep({.heading = EditSteps::Text(kGlassMediaHeading),
                             .description = EditSteps::Text(kGlassMediaDescription),
                             .step = GlassStep::kDragProjectAsset,
                             .picture = "E_GlassPaneDragOnTrack2.png",
                             .next = false,
                             .back = false});
        return;
    }
    // The copy goes on 'Video 2' only in Expert: Back passes over.
    if (EditSteps::IsMovingBack()) EditSteps::Post(GE::GEMoveToPrevStepMessage());
}

void GEGlassPan::ShowTrackMatteProperties() {
    if (!trackMatteStepArmed) {
        // Reached again before the matte was dropped anew (Back from the step
        // after it): back to the drop at once, inside this move.
        trackMatteStepArmed = true;
        EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
        return;
    }
    trackMatteStepArmed = false;
    GlassTellClipOptions(GlassStep::kTweakTrackMatte);
    EditSteps::TellView(WSP::kTimelineViewID, GlassStep::kTweakTrackMatte);
    EditSteps::ShowStep(
        {.heading = EditSteps::Text("$$$/Coachline/GlassPan/Step9/DescHeadingStr=Trackmatte effect"),
         .description = EditSteps::Text("$$$/Coachline/GlassPan/Step9/DescStr=In Applied Effects, choose 'Video 3' "
                                        "for 'Matte' and 'Matte Luma' for 'Composite Using' in their drop-down "
                                        "lists."),
         .step = GlassStep::kTweakTrackMatte,
         .picture = "E_GlassPaneTrackMatteProperty.png",
         .next = TrackMatteReady(),
         .back = true,
         .forceNext = !TrackMatteReady()});
}

bool GEGlassPan::TrackMatteReady() const { return matteFirstSet && matteSecondSet && !matteBlocked; }

void GEGlassPan::SetTrackMatteNext() {
    const bool ready = TrackMatteReady();
    if (auto info = EditSteps::Info()) info->SetNextButtonState(ready, !ready);
}

void GEGlassPan::ShowBlurProperties() {
    if (blurDropPending && blurDirection == 1) {
        // No blur was dropped: its settings have nothing to show.
        EditSteps::PostStepDone();
        return;
    }
    if (blurBackPending && blurDirection == 0) {
        EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
        return;
    }
    if (blurDropPending || blurBackPending) return;
    EditSteps::TellClipViews(GlassStep::kAdjustEffectBlur);
    EditSteps::ClearError();
    GlassShow(GlassStep::kAdjustEffectBlur);
}

void GEGlassPan::ShowBlackVideoStep() {
    JoinSequenceStation();
    if (!step1967Seen) {
        step1967Seen = true;
        EditSteps::PostStepDone();
        return;
    }
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/GlassPan/Step77/DescHeadingStr=Trackmatte effect"),
                         .description = EditSteps::Text("$$$/Coachline/GlassPan/Step77/DescStr=Click on the Black "
                                                        "Video."),
                         .step = currentStep,
                         .picture = "applied_effects.png",
                         .next = true,
                         .back = true});
    const bool fits = IsBlackVideoSelected(Dravo::GetActiveSequence());
    const auto info = EditSteps::Info();
    if (info) info->SetNextButtonState(fits, true);
    if (fits) {
        if (info)
            info->SetDescriptionText(
                EditSteps::Text("$$$/Coachline/GlassPan/Step8B/DescHeadingStr=Change Effect Properties"),
                EditSteps::Text("$$$/Coachline/GlassPan/Step8B/DescStr=Click on 'Applied Effects'."));
        GlassTellClipOptions(GlassStep::kDragDropEffects);
    } else {
        if (info)
            info->SetDescriptionText(
                EditSteps::Text("$$$/Coachline/GlassPan/Step8A/DescHeadingStr=Change Effect Properties"),
                EditSteps::Text("$$$/Coachline/GlassPan/Step8Error/DescStr=Click on the black video."));
        GlassTellClipOptions(kGlassNotBlackVideoState);
    }
    if (info) info->SetBackButtonState(true);
}

void GEGlassPan::ShowPlainStep(std::uint32_t step) {
    switch (step) {
        case GlassStep::kHighlightGraphicsButton:
            EditSteps::HideAllPanels();
            EditSteps::SlideInfoWindowToStart();
            GlassShow(step);
            GlassTellClipOptions(step);
            EditSteps::TellView(WSP::kTimelineViewID, step);
            break;
        case GlassStep::kOpenGraphicsPanel:
            GlassShow(step);
            GlassTellClipOptions(step);
            break;
        case GlassStep::kHighlightEffectsButtonMatte:
            EditSteps::CloseClipOptionsPopups();
            GlassTellClipOptions(step);
            EditSteps::ClearError();
            GlassShow(step);
            break;
        case GlassStep::kOpenEffectsPanelMatte:
            matteSecondSet = false;
            matteFirstSet = false;
            matteBlocked = false;
            if (EditSteps::HasCurrentWorkspace()) GlassTellClipOptions(step);
            EditSteps::ShowStep(
                {.heading = EditSteps::Text("$$$/Coachline/GlassPan/Step8/DescHeadingStr=Track matte effect"),
                 .description = EditSteps::Text(
                     "$$$/Coachline/GlassPan/Step8/DescStr=Pick the 'Track Matte Key' effect in the \"Keying\" "
                     "category and drag it onto the clip on the 'Video 2' track."),
                 .step = step,
                 .picture = "Mate_Effect.png",
                 .next = false,
                 .back = true,
                 .forceNext = true});
            break;
        case GlassStep::kHighlightEffectsButtonBlur:
            EditSteps::TellClipViews(step);
            GlassShow(step);
            break;
        case GlassStep::kOpenEffectsPanelBlur:
            EditSteps::TellView(WSP::kTimelineViewID, step);
            EditSteps::TellView(WSP::kMonitorViewID, step);
            GlassTellClipOptions(step);
            GlassShow(step);
            break;
        case GlassStep::kHighlightAdjustmentButton:
            GlassTellClipOptions(step);
            EditSteps::TellTimelineInExpert(step);
            GlassShow(step, "$$$/Coachline/GlassPan/Step7/TitleStr13=Add Adjustments");
            break;
        case GlassStep::kHighlightTempTint:
            LeaveSequenceStation();
            GlassTellClipOptions(step);
            EditSteps::TellTimelineInExpert(step);
            GlassShow(step);
            break;
        case GlassStep::kOpenAdjustmentPanel:
            GlassTellClipOptions(step);
            GlassTellEditingView(step);
            GlassShow(step);
            break;
        case GlassStep::kDone:
            GlassShow(step);
            EditSteps::TellTimelineInExpert(step);
            break;
        default: break;
    }
}

void GEGlassPan::OnNext() {
    if (IsInChildWorkflow()) {
        Coachline::OnNext();
        return;
    }
    switch (currentStep) {
        case GlassStep::kWelcome:
        case GlassStep::kPreIntro: EditSteps::NextAtSwitchViewStep(currentStep); break;
        case GlassStep::kIntroduction:
            if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
            EditSteps::PostStepDone();
            break;
        case GlassStep::kHighlightProjectAssetsButton:
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case GlassStep::kDragProjectAsset:
        case GlassStep::kTweakTrackMatte:
        case GlassStep::kAdjustEffectBlur: EditSteps::PostStepDone(); break;
        case GlassStep::kOpenGraphicsPanel: NextAtOverlay(); break;
        case GlassStep::kHighlightEffectsButtonMatte:
            if (!EditSteps::HasCurrentWorkspace()) break;
            GlassTellEditingView(currentStep);
            GlassLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext);
            break;
        case GlassStep::kOpenEffectsPanelMatte:
        case GlassStep::kOpenEffectsPanelBlur:
            EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, currentStep);
            break;
        case GlassStep::kHighlightGraphicsButton:
        case GlassStep::kHighlightEffectsButtonBlur:
        case GlassStep::kHighlightAdjustmentButton:
        case GlassStep::kHighlightTempTint:
        case GlassStep::kOpenAdjustmentPanel:
        case GlassStep::kDragDropEffects: GlassLeaveClipOptions(currentStep, GE::kGEWorkflowMoveNext); break;
        case GlassStep::kDone: EditSteps::Post(GE::GEWorkflowCompleteMessage()); break;
        default: break;
    }
}

void GEGlassPan::NextAtOverlay() {
    const auto info = EditSteps::Info();
    // Without an active sequence nothing can be selected.
    const auto selected = Dravo::GetActiveSequence() ? EditSteps::SelectedVideoItems() : std::nullopt;
    if (selected && !selected->empty() && info && info->IsValidNextMove()) {
        GlassLeaveClipOptions(GlassStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info) info->SetErrorState(true, EditSteps::Text(kGlassOverlayError));
}

void GEGlassPan::OnBack() {
    if (IsInChildWorkflow()) {
        Coachline::OnBack();
        return;
    }
    switch (currentStep) {
        case GlassStep::kDragProjectAsset:
            EditSteps::HideAllPanels(WSP::kAddMediaViewID);
            if (auto titleBar = EditSteps::TitleBar())
                titleBar->ProcessCoachMarksState(currentStep, GE::kGEWorkflowMoveBack);
            break;
        case GlassStep::kTweakTrackMatte:
            trackMatteStepArmed = true;
            if (EditSteps::HasCurrentWorkspace()) GlassLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            break;
        case GlassStep::kAdjustEffectBlur:
            blurDirection = 1;
            blurDropPending = true;
            blurBackPending = true;
            GlassLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            break;
        case GlassStep::kHighlightAdjustmentButton:
            blurDirection = 0;
            blurBackPending = true;
            GlassLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack);
            break;
        case GlassStep::kOpenGraphicsPanel:
        case GlassStep::kHighlightEffectsButtonMatte:
        case GlassStep::kOpenEffectsPanelMatte:
        case GlassStep::kHighlightEffectsButtonBlur:
        case GlassStep::kOpenEffectsPanelBlur:
        case GlassStep::kHighlightTempTint:
        case GlassStep::kOpenAdjustmentPanel:
        case GlassStep::kDragDropEffects: GlassLeaveClipOptions(currentStep, GE::kGEWorkflowMoveBack); break;
        default: break;
    }
}

void GEGlassPan::OnDragAndDropDone(std::uint32_t value) {
    if (IsInChildWorkflow()) return;
    switch (currentStep) {
        case GlassStep::kOpenGraphicsPanel: {
            if (value != 1) return;
            if (auto info = EditSteps::Info()) info->SetNextButtonState(true, false);
            // Only the first overlay brings the playhead to it; later ones
            // leave it where the user put it.
            const auto items = EditSteps::AllItemsOfFreshSelection();
            if (!items.empty() && overlayPlayheadPending) {
                PlayheadToMiddleOf(items.back());
                overlayPlayheadPending = false;
            }
            GlassTellClipOptions(GlassStep::kOpenGraphicsPanel);
            return;
        }
        case GlassStep::kOpenEffectsPanelMatte:
            if (value == 0) return;
            step1967Seen = false;
            EditSteps::Broadcast(GE::GEStepDoneMessage());
            return;
        case GlassStep::kOpenEffectsPanelBlur:
            if (value == 0) return;
            // Set first: the overlay shows the blur settings inside the broadcast.
            blurDirection = 1;
            blurDropPending = false;
            blurBackPending = false;
            EditSteps::Broadcast(GE::GEStepDoneMessage());
            return;
        case GlassStep::kHighlightAdjustmentButton:
            if (value == 0) GlassTellClipOptions(GlassStep::kHighlightAdjustmentButton);
            return;
        default: return;
    }
}

void GEGlassPan::UpdateHighlight() {
    if (IsInChildWorkflow()) {
        Coachline::UpdateHighlight();
        return;
    }
    if (currentStep == GlassStep::kDragDropEffects) EditSteps::RepointView(WSP::kClipOptionsViewID, currentStep);
}

void GEGlassPan::OnUpdateInfoPanel(std::uint32_t state) {
    if (currentStep != GlassStep::kTweakTrackMatte) return;
    // The settings report signed states in an unsigned value.
    switch (static_cast<std::int32_t>(state)) {
        case kGlassMatteChosen: matteFirstSet = true; break;
        case -kGlassMatteChosen: matteFirstSet = false; break;
        case kGlassCompositeChosen: matteSecondSet = true; break;
        case -kGlassCompositeChosen: matteSecondSet = false; break;
        case kGlassMatteSpoiled: matteBlocked = true; break;
        case -kGlassMatteSpoiled: matteBlocked = false; break;
        default: break;
    }
    SetTrackMatteNext();
}

bool GEGlassPan::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    if (EditSteps::IsExpertCurrent()) return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
    // Elsewhere: the clip twice on 'Video 1'; a sequence without a first
    // video track asks for nothing.
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return true;
    std::size_t clips = 0;
    for (const auto& item : EditSteps::FirstVideoTrackItems())
        if (item && item->GetType() == BE::kTrackItemType_Clip) ++clips;
    return clips >= kGlassClipsOnVideo1;
}

void GEGlassPan::JoinSequenceStation() {
    if (joinedSequence) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (sequence && ClipSelection::JoinSelectionStation(sequence, *this)) joinedSequence = sequence;
}

void GEGlassPan::LeaveSequenceStation() {
    if (!joinedSequence) return;
    ClipSelection::LeaveSelectionStation(joinedSequence, *this);
    joinedSequence = {};
}

}  // namespace GEW
