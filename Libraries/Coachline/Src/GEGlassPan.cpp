/*
 * Guides the user through a glass-pane look: the same clip on two video tracks, a matte overlay
 * above them, a track matte effect, an optional blur and a temperature and tint adjustment. The
 * step table drives the run, and its hooks tell the clip options, the timeline and other views
 * which step is shown or left. Small state members carry what happened in one hook over to a later
 * one, so that a step reached again can pass itself over or step back. A dropped effect broadcasts
 * step-done, so state read by the next step must be set before the broadcast.
 */
#include "Coachline/GEGlassPan.h"

#include "BE/ISelection.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "ClipSelectionDecider.h"
#include "Coachline/BlackVideo.h"
#include "Dravo/Dravo.h"
#include "Coachline/Playhead.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace GlassStep = GE::Steps::GlassPan;

// The track-matte settings the properties step reports, and their withdrawals.
constexpr std::int32_t kGlassMatteChosen = 1;
// Works against the other two: while it is set, Next stays off even with both settings chosen.
constexpr std::int32_t kGlassMatteSpoiled = 2;
// A report is withdrawn by its negative, so the values must be nonzero and differ in magnitude: 3
// sets the composite choice and -3 clears it.
constexpr std::int32_t kGlassCompositeChosen = 3;
// The step the clip options are told when the black video is not selected.
constexpr std::uint32_t kGlassNotBlackVideoState = 2;
// The same clip on 'Video 1' twice over is enough outside Expert.
constexpr std::size_t kGlassClipsOnVideo1 = 2;

// Heading and description are shared by the Project Assets button step and the drag step, so the
// text stays put between them and only the picture and buttons change.
constexpr const char* kGlassMediaHeading = "$$$/Coachline/GlassPan/Step4/DescHeadingStr=Add Media to timeline";
constexpr const char* kGlassMediaDescription =
    "$$$/Coachline/GlassPan/Step4/DescStr=Drag the same video clip from Project Assets to the 'Video 2' track and line "
    "it up with the clip on the 'Video 1' track.";
// Shown by NextAtOverlay when Next is pressed without a usable selection.
constexpr const char* kGlassOverlayError =
    "$$$/Coachline/GlassPan/ErrorStr=Please select the Graphic Object or Drop a new one!";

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

// The introductions have a description only with a workspace; the
// track-matte settings turn Next on once their report is complete.
std::span<const StepRow<GEGlassPan>> GEGlassPan::Steps() {
    using E = GEGlassPan;
    // Rows with Next off wait for something other than the button. DropAtOverlay turns Next on for
    // the overlay step, while DropAtMatte advances past the matte step by itself.
    static const StepRow<E> kSteps[] = {
        {.id = GlassStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/GlassPan/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/GlassPan/Welcome/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick "
                        "Next to switch to Classic view and get started.",
         .picture = "IntroColorpop.png"},
        {.id = GlassStep::kPreIntro,
         .heading = "$$$/Coachline/GlassPan/Step1_5/DescHeadingStr=Glass Pane",
         .description = "$$$/Coachline/GlassPan/Step1_5Expert/DescStr=Matte overlays give a video or photo the look of "
                        "being seen through a glass pane.\n\nClick Next to get started.\n\nNote: this Guided Edit "
                        "works best on an empty timeline.",
         .picture = "E_GlassPaneIntro.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowHeadingOnlyWithoutWorkspace,
         .onNext = &E::NextSwitchingView},
        {.id = GlassStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = "$$$/Coachline/GlassPan/Step2/DescHeadingStr=Switch to Expert Edit view",
         .description = "$$$/Coachline/GlassPan/Step2Expert/DescStr=This Guided Edit works best in 'Expert' Edit "
                        "view.\n\nClick Next to switch to Expert Edit view.",
         .picture = "E_AnimateGettingStarted.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowHeadingOnlyWithoutWorkspace,
         .onNext = &E::NextAtIntroduction},
        {.id = GlassStep::kHighlightProjectAssetsButton,
         .heading = kGlassMediaHeading,
         .description = kGlassMediaDescription,
         .picture = "E_GlassPaneProjectAssets.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildForClip,
         .onNext = &E::NextAtProjectAssets},
        {.id = GlassStep::kDragProjectAsset,
         .heading = kGlassMediaHeading,
         .description = kGlassMediaDescription,
         .picture = "E_GlassPaneDragOnTrack2.png",
         .next = false,
         .back = BackButton::kOff,
         .views = {&WSP::kProjectViewID},
         .beforeShow = &E::OpenProjectAssetsForDrop,
         .onBack = &E::BackAtDrop},
        {.id = GlassStep::kHighlightGraphicsButton,
         .heading = "$$$/Coachline/GlassPan/Step5/DescHeadingStr=Add overlay",
         .description = "$$$/Coachline/GlassPan/Step5/DescStr=Now, click on the 'Graphics' Icon in right panel",
         .picture = "E_GlassPaneHighlightOverlay.png",
         .beforeShow = &E::PointAtGraphics,
         .afterShow = &E::TellGraphicsViews,
         .onNext = &E::NextLeavingClipOptions},
        {.id = GlassStep::kOpenGraphicsPanel,
         .heading = "$$$/Coachline/GlassPan/Step6/DescHeadingStr=Add overlay",
         .description = "$$$/Coachline/GlassPan/Step6/DescStr=Drag one of the matte overlay clips onto the 'Video 3' "
                        "track, just above the clip on the 'Video 2' track.\n\nYou can place several overlays one "
                        "after another.",
         .picture = "E_GlassPaneDragOverlay.png",
         .next = false,
         .afterShow = &E::TellClipOptions,
         .onNext = &E::NextAtOverlay,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtOverlay},
        {.id = GlassStep::kHighlightEffectsButtonMatte,
         .heading = "$$$/Coachline/GlassPan/Step7/DescHeadingStr=Track matte effect",
         .description = "$$$/Coachline/GlassPan/Step7/DescStr=Click on 'Effects' icon in Right Panel.",
         .picture = "Effects_Panel.png",
         .beforeShow = &E::PointAtEffects,
         .onNext = &E::NextAtEffectsButton,
         .onBack = &E::BackLeavingClipOptions},
        {.id = GlassStep::kOpenEffectsPanelMatte,
         .heading = "$$$/Coachline/GlassPan/Step8/DescHeadingStr=Track matte effect",
         .description = "$$$/Coachline/GlassPan/Step8/DescStr=Pick the 'Track Matte Key' effect in the \"Keying\" "
                        "category and drag it onto the clip on the 'Video 2' track.",
         .picture = "Mate_Effect.png",
         .next = false,
         .forceNext = true,
         .beforeShow = &E::ForgetMatteSettings,
         .onNext = &E::NextAtPanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtMatte},
        {.id = GlassStep::kTweakTrackMatte,
         .heading = "$$$/Coachline/GlassPan/Step9/DescHeadingStr=Trackmatte effect",
         .description = "$$$/Coachline/GlassPan/Step9/DescStr=In Applied Effects, choose 'Video 3' for 'Matte' and "
                        "'Matte Luma' for 'Composite Using' in their drop-down lists.",
         .picture = "E_GlassPaneTrackMatteProperty.png",
         .beforeShow = &E::ShowTrackMatteSettings,
         .onBack = &E::BackAtTrackMatte},
        {.id = GlassStep::kHighlightEffectsButtonBlur,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/GlassPan/Step10/DescHeadingStr=Add Blur effect",
         .description = "$$$/Coachline/GlassPan/Step10/DescStr=For a variation, blur the clip below: open the Effects "
                        "panel and choose Blur & Sharpen, then Fast Blur.",
         .picture = "Effects_Panel.png",
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = GlassStep::kOpenEffectsPanelBlur,
         .heading = "$$$/Coachline/GlassPan/Step11/DescHeadingStr=Add Blur effect",
         .description = "$$$/Coachline/GlassPan/Step11/DescStr=Drag & drop the effect onto the video clip on 'Video 1' "
                        "track.",
         .picture = "E_GlassPaneDragBlur.png",
         .views = {&WSP::kTimelineViewID, &WSP::kMonitorViewID, &WSP::kClipOptionsViewID},
         .onNext = &E::NextAtPanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtBlur},
        {.id = GlassStep::kAdjustEffectBlur,
         .heading = "$$$/Coachline/GlassPan/Step12/DescHeadingStr=Add Blur effect",
         .description = "$$$/Coachline/GlassPan/Step12/DescStr=Change the 'Blurriness' properties from Applied Effects "
                        "> Fast Blur panel to get different effect.",
         .picture = "Effects_Panel.png",
         .beforeShow = &E::ShowBlurSettings,
         .onBack = &E::BackAtBlurSettings},
        {.id = GlassStep::kHighlightAdjustmentButton,
         .title = "$$$/Coachline/GlassPan/Step7/TitleStr13=Add Adjustments",
         .heading = "$$$/Coachline/GlassPan/Step13/DescHeadingStr=Add Adjustments",
         .description = "$$$/Coachline/GlassPan/Step13/DescStr=Select the clip on the 'Video 1' track, then click the "
                        "'Adjustment' icon in the right panel.",
         .picture = "E_AddMedia.png",
         .beforeShow = &E::TellAdjustViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackAtAdjustmentButton,
         .onDrop = &E::DropAtAdjustmentButton},
        {.id = GlassStep::kHighlightTempTint,
         .heading = "$$$/Coachline/GlassPan/Step14/DescHeadingStr=Add Adjustments",
         .description = "$$$/Coachline/GlassPan/Step14/DescStr=Expand 'Temperature and Tint' section.",
         .picture = "E_AdjustTemperature.png",
         .beforeShow = &E::LeaveSelectionForTint,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = GlassStep::kOpenAdjustmentPanel,
         .heading = "$$$/Coachline/GlassPan/Step15/DescHeadingStr=Add Adjustments",
         .description = "$$$/Coachline/GlassPan/Step15/DescStr=Select any adjustment under 'Temperature and Tint' "
                        "category.",
         .picture = "E_TweakTempTint.png",
         .next = false,
         .beforeShow = &E::TellPresetViews,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = GlassStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/GlassPan/Step16/DescHeadingStr=You're Done",
         .description = "$$$/Coachline/GlassPan/Step16/DescStr=Click the Play button to see the results.",
         .picture = "E_Done.png",
         .back = BackButton::kOff,
         .afterShow = &E::TellTimeline},
        // Past the last step: no run reaches it. Its texts follow the selection.
        {.id = GlassStep::kDragDropEffects,
         .beforeShow = &E::ShowBlackVideoStep,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
    };
    return kSteps;
}

// The object hands itself to stations by reference, so it has to leave them before it is gone.
GEGlassPan::~GEGlassPan() { LeaveAllStations(); }

// The usage of this edit's command goes into the choice between the pre-introduction and the view
// switch. The Add Media span is passed because StartChildForClip runs that workflow as a child.
void GEGlassPan::Start() {
    Coachline::Start();
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEGlassPan), GlassStep::kPreIntro, GlassStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), GlassStep::kDone, GE::Steps::AddMedia::kSpan);
    // Reports left over from an earlier run would otherwise count as settings already chosen.
    matteSettings = {};
}

// The station is left before the base class ends the run, so that selection changes no longer
// reach an ended edit. Without a joined station the call does nothing.
void GEGlassPan::End() {
    LeaveSequenceStation();
    Coachline::End();
}

// The Add Media child runs on the first showing in any case, and on later ones only while media is
// missing. Otherwise the step counts as done and the run moves on.
bool GEGlassPan::StartChildForClip() {
    // The clip the user brings in goes behind everything already there.
    const bool firstShowing = mediaStep == MediaStep::kNotYetShown;
    // Done once only, so that coming back to this step leaves the playhead where the user put it.
    if (firstShowing) PlayheadPastContent();
    // With the needed clips already in place, the first showing still starts the child, while the
    // second falls through to the lines below.
    if (firstShowing || !HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddMediaClassID, false);
        mediaStep = MediaStep::kShown;
        // The child has taken over, so this step is not shown.
        return false;
    }
    EditSteps::HideAllPanels();
    // Nothing is left to bring in, so the message moves the run on, while the result still lets
    // the row be shown.
    EditSteps::PostStepDone();
    return true;
}

// The helper's result decides whether the row is shown.
bool GEGlassPan::OpenProjectAssetsForDrop() {
    return EditSteps::OpenProjectAssetsForVideo2(GlassStep::kDragProjectAsset);
}

bool GEGlassPan::PointAtGraphics() {
    EditSteps::HideAllPanels();
    EditSteps::SlideInfoWindowToStart();
    return true;
}

// Runs once the step is up, whereas PointAtGraphics clears the panels beforehand; the order keeps
// the views from being told and then hidden.
void GEGlassPan::TellGraphicsViews() {
    GlassTellClipOptions(GlassStep::kHighlightGraphicsButton);
    EditSteps::TellView(WSP::kTimelineViewID, GlassStep::kHighlightGraphicsButton);
}

void GEGlassPan::TellClipOptions() { GlassTellClipOptions(CurrentStep()); }

// Popups are closed before the clip options get the step, and an error from an earlier step is
// taken down.
bool GEGlassPan::PointAtEffects() {
    EditSteps::CloseClipOptionsPopups();
    GlassTellClipOptions(GlassStep::kHighlightEffectsButtonMatte);
    EditSteps::ClearError();
    return true;
}

// Every entry to the drop step starts with no settings chosen. Stale ones would make
// TrackMatteReady() true and turn Next on as soon as the settings step opens.
bool GEGlassPan::ForgetMatteSettings() {
    matteSettings = {};
    if (EditSteps::HasCurrentWorkspace()) GlassTellClipOptions(GlassStep::kOpenEffectsPanelMatte);
    return true;
}

// Shows the step itself, because the state of Next depends on the reports so far, and returns
// false so that the row is not shown a second time.
bool GEGlassPan::ShowTrackMatteSettings() {
    // Example: the first showing sets kStepsBack and the user goes on to the blur button. Back
    // from there enters here again, resets to kShows and returns to the drop, after which a new
    // drop shows the settings again.
    if (matteStep == MatteStep::kStepsBack) {
        // Reached again before the matte was dropped anew (Back from the step
        // after it): back to the drop at once, inside this move.
        matteStep = MatteStep::kShows;
        EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
        return false;
    }
    // Remembered for the next entry; BackAtTrackMatte undoes it when the user leaves by Back.
    matteStep = MatteStep::kStepsBack;
    GlassTellClipOptions(GlassStep::kTweakTrackMatte);
    EditSteps::TellView(WSP::kTimelineViewID, GlassStep::kTweakTrackMatte);
    const auto row = Row()->Face();
    // Next and forceNext are always opposites here. With no settings reported yet, next is false
    // and forceNext is true.
    EditSteps::ShowStep({.heading = EditSteps::Text(row.heading),
                         .description = EditSteps::Text(row.description),
                         .step = row.id,
                         .picture = row.picture,
                         .next = TrackMatteReady(),
                         .back = true,
                         .forceNext = !TrackMatteReady()});
    return false;
}

// Reports of 1 and 3 make this true, a following 2 makes it false, and -2 makes it true again.
bool GEGlassPan::TrackMatteReady() const {
    return matteSettings.matte && matteSettings.composite && !matteSettings.spoiled;
}

// Passes the same opposite pair as ShowTrackMatteSettings, so the buttons follow one rule when the
// step opens and after each report.
void GEGlassPan::SetTrackMatteNext() {
    const bool ready = TrackMatteReady();
    if (auto info = EditSteps::Info()) info->SetNextButtonState(ready, !ready);
}

// The blur is optional, so the way this step is reached decides what happens: with a fresh drop it
// is shown, without one it is passed over, and on the way back it steps back once more.
bool GEGlassPan::ShowBlurSettings() {
    switch (blur) {
        case Blur::kNotDropped:
            // No blur was dropped: its settings have nothing to show.
            EditSteps::PostStepDone();
            return false;
        // Coming back from the adjustments goes past the settings to the blur drop, whether or not
        // a blur had been dropped.
        case Blur::kBackFromAdjustments: EditSteps::Broadcast(GE::GEMoveToPrevStepMessage()); return false;
        case Blur::kDropped: break;
    }
    EditSteps::TellClipViews(GlassStep::kAdjustEffectBlur);
    EditSteps::ClearError();
    return true;
}

// Also called by LeaveSelectionForTint, hence CurrentStep(). The timeline is told in Expert only.
bool GEGlassPan::TellAdjustViews() {
    GlassTellClipOptions(CurrentStep());
    EditSteps::TellTimelineInExpert(CurrentStep());
    return true;
}

// From this step on the selection is no longer followed. Leaving is harmless if the station was
// never joined.
bool GEGlassPan::LeaveSelectionForTint() {
    LeaveSequenceStation();
    return TellAdjustViews();
}

// Unlike TellAdjustViews, this also tells the storyboard when the workspace is not Expert.
bool GEGlassPan::TellPresetViews() {
    GlassTellClipOptions(GlassStep::kOpenAdjustmentPanel);
    GlassTellEditingView(GlassStep::kOpenAdjustmentPanel);
    return true;
}

void GEGlassPan::TellTimeline() { EditSteps::TellTimelineInExpert(GlassStep::kDone); }

// The first entry after a matte drop only marks the step as entered and moves on; a later entry
// shows it, with texts that follow the selection.
bool GEGlassPan::ShowBlackVideoStep() {
    // Joined even when the step is passed over just below. A repeated call returns at once, so
    // later entries do not join twice.
    JoinSequenceStation();
    if (blackVideoStep == BlackVideoStep::kNotEntered) {
        blackVideoStep = BlackVideoStep::kEntered;
        EditSteps::PostStepDone();
        return false;
    }
    // Has to come before the selection is looked at: the Next state and the texts set below
    // replace the ones given here.
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/GlassPan/Step77/DescHeadingStr=Trackmatte effect"),
                         .description = EditSteps::Text("$$$/Coachline/GlassPan/Step77/DescStr=Click on the Black "
                                                        "Video."),
                         .step = GlassStep::kDragDropEffects,
                         .picture = "applied_effects.png",
                         .next = true,
                         .back = true});
    const bool fits = IsBlackVideoSelected(Dravo::GetActiveSequence());
    const auto info = EditSteps::Info();
    // Next is on only while the black video is selected. The second argument stays true in both
    // cases, unlike in SetTrackMatteNext.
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
    // The step is already on screen, so the caller must not show the row, which has no texts of
    // its own.
    return false;
}

void GEGlassPan::NextSwitchingView() { EditSteps::NextAtSwitchViewStep(GlassStep::kPreIntro); }

// Only Quick is switched to Expert. In another workspace Next simply moves on, since the message
// is posted either way.
void GEGlassPan::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

// The title bar handles the move and nothing is posted here; without a title bar the hook does
// nothing.
void GEGlassPan::NextAtProjectAssets() {
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(GlassStep::kHighlightProjectAssetsButton, GE::kGEWorkflowMoveNext);
}

// Shared by several rows, so the step is read from CurrentStep(). No step-done message is posted,
// which leaves the advance to the clip options.
void GEGlassPan::NextLeavingClipOptions() { GlassLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveNext); }

// Next needs a selected video item as well as a valid move, because the following steps work on
// the overlay.
void GEGlassPan::NextAtOverlay() {
    const auto info = EditSteps::Info();
    // Without an active sequence nothing can be selected.
    const auto selected = Dravo::GetActiveSequence() ? EditSteps::SelectedVideoItems() : std::nullopt;
    // An unknown selection and an empty one end the same way. If the user drops an overlay and
    // then deselects everything, Next shows the error and the step stays.
    if (selected && !selected->empty() && info && info->IsValidNextMove()) {
        // The clip options are left and the error is cleared before the message goes out, so that
        // the next step starts without either.
        GlassLeaveClipOptions(GlassStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info) info->SetErrorState(true, EditSteps::Text(kGlassOverlayError));
}

// PointAtEffects tells only the clip options, so the editing view first hears of this step here,
// just before the clip options are left.
void GEGlassPan::NextAtEffectsButton() {
    if (!EditSteps::HasCurrentWorkspace()) return;
    GlassTellEditingView(GlassStep::kHighlightEffectsButtonMatte);
    GlassLeaveClipOptions(GlassStep::kHighlightEffectsButtonMatte, GE::kGEWorkflowMoveNext);
}

// Serves both effect drop steps, so the view is left with the ID of whichever one is current.
void GEGlassPan::NextAtPanel() { EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, CurrentStep()); }

void GEGlassPan::BackAtDrop() {
    EditSteps::HideAllPanels(WSP::kAddMediaViewID);
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(GlassStep::kDragProjectAsset, GE::kGEWorkflowMoveBack);
}

void GEGlassPan::BackLeavingClipOptions() { GlassLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveBack); }

void GEGlassPan::BackAtTrackMatte() {
    // Back leads to the matte drop, so the next arrival comes from a new drop and must show the
    // settings. Leaving kStepsBack here would send it straight back.
    matteStep = MatteStep::kShows;
    if (EditSteps::HasCurrentWorkspace()) GlassLeaveClipOptions(GlassStep::kTweakTrackMatte, GE::kGEWorkflowMoveBack);
}

void GEGlassPan::BackAtBlurSettings() {
    // The earlier drop no longer counts: pressing Next at the drop step without dropping again
    // passes the settings over.
    blur = Blur::kNotDropped;
    GlassLeaveClipOptions(GlassStep::kAdjustEffectBlur, GE::kGEWorkflowMoveBack);
}

// The state is set before the move back reaches ShowBlurSettings, which reads it to step back past
// the settings.
void GEGlassPan::BackAtAdjustmentButton() {
    blur = Blur::kBackFromAdjustments;
    GlassLeaveClipOptions(GlassStep::kHighlightAdjustmentButton, GE::kGEWorkflowMoveBack);
}

// Only a value of exactly 1 counts as a placed overlay, whereas the two effect drops accept any
// nonzero value.
void GEGlassPan::DropAtOverlay(std::uint32_t value) {
    if (value != 1) return;
    // The row starts with Next off, and this is what turns it on. The step is not advanced,
    // because more overlays may follow.
    if (auto info = EditSteps::Info()) info->SetNextButtonState(true, false);
    // Only the first overlay brings the playhead to it; later ones leave it
    // where the user put it.
    const auto items = EditSteps::AllItemsOfFreshSelection();
    // With an empty selection the state stays pending, so a later drop can still bring the
    // playhead to its overlay.
    if (!items.empty() && overlayPlayhead == OverlayPlayhead::kPending) {
        PlayheadToMiddleOf(items.back());
        overlayPlayhead = OverlayPlayhead::kPlaced;
    }
    GlassTellClipOptions(GlassStep::kOpenGraphicsPanel);
}

// A value of 0 leaves the step as it is.
void GEGlassPan::DropAtMatte(std::uint32_t value) {
    if (value == 0) return;
    // Set before the broadcast, during which the next step may already be shown; it makes the
    // black video step pass itself over on its next entry.
    blackVideoStep = BlackVideoStep::kNotEntered;
    EditSteps::Broadcast(GE::GEStepDoneMessage());
}

void GEGlassPan::DropAtBlur(std::uint32_t value) {
    if (value == 0) return;
    // Set first: the overlay shows the blur settings inside the broadcast.
    blur = Blur::kDropped;
    EditSteps::Broadcast(GE::GEStepDoneMessage());
}

// Only a failed drop is handled, by pointing at the Adjustment button again.
void GEGlassPan::DropAtAdjustmentButton(std::uint32_t value) {
    if (value == 0) GlassTellClipOptions(GlassStep::kHighlightAdjustmentButton);
}

void GEGlassPan::RepointClipOptions() { EditSteps::RepointView(WSP::kClipOptionsViewID, GlassStep::kDragDropEffects); }

// Reports count only while the settings step is current, so a late one cannot change the state of
// another step. An unsigned 4294967295, for example, becomes -1 and withdraws the matte choice.
void GEGlassPan::OnUpdateInfoPanel(std::uint32_t state) {
    if (CurrentStep() != GlassStep::kTweakTrackMatte) return;
    // The settings report signed states in an unsigned value.
    switch (static_cast<std::int32_t>(state)) {
        case kGlassMatteChosen: matteSettings.matte = true; break;
        case -kGlassMatteChosen: matteSettings.matte = false; break;
        case kGlassCompositeChosen: matteSettings.composite = true; break;
        case -kGlassCompositeChosen: matteSettings.composite = false; break;
        case kGlassMatteSpoiled: matteSettings.spoiled = true; break;
        case -kGlassMatteSpoiled: matteSettings.spoiled = false; break;
        default: break;
    }
    // Also reached for a state that is not known, in which case the buttons get the same values
    // again.
    SetTrackMatteNext();
}

// What is required depends on the workspace: nothing without one, a sequence not known to lack
// video in Expert, and two clips on the first video track elsewhere.
bool GEGlassPan::HasRequiredMedia() {
    if (!EditSteps::HasCurrentWorkspace()) return true;
    // An unknown state counts as having media, so the child is not started on a mere guess.
    if (EditSteps::IsExpertCurrent()) return EditSteps::ExpertSequenceVideo() != EditSteps::Media::kMissing;
    // Elsewhere: the clip twice on 'Video 1'; a sequence without a first
    // video track asks for nothing.
    const auto sequence = Dravo::GetActiveSequence();
    const auto group = sequence ? sequence->GetTrackGroup(BE::kMediaType_Video) : BE::Ref<BE::ITrackGroup>();
    if (!group || group->GetTrackCount() < 1) return true;
    std::size_t clips = 0;
    // Other kinds of track item are passed over: two clips with a transition between them count as
    // 2, which is enough, while one clip with a transition counts as 1.
    for (const auto& item : EditSteps::FirstVideoTrackItems())
        if (item && item->GetType() == BE::kTrackItemType_Clip) ++clips;
    return clips >= kGlassClipsOnVideo1;
}

// joinedSequence is both the mark of membership and the sequence to leave later. It is set only
// after a successful join, so a failed one is tried again on the next call.
void GEGlassPan::JoinSequenceStation() {
    if (joinedSequence) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (sequence && ClipSelection::JoinSelectionStation(sequence, *this)) joinedSequence = sequence;
}

// Leaves the remembered sequence and not the active one, as the user may have switched sequences
// since joining.
void GEGlassPan::LeaveSequenceStation() {
    if (!joinedSequence) return;
    ClipSelection::LeaveSelectionStation(joinedSequence, *this);
    // Cleared so that a second call, such as End() after the tint step, does nothing and a later
    // join is possible.
    joinedSequence = {};
}

}  // namespace GEW
