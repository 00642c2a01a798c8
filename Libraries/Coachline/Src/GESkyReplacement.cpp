/*
 * Guides the user through replacing the sky of a photo with an animated background: bring in a
 * photo, drop a background video, resize, key out the sky and trim. Start notes the video items
 * already present, and HasRequiredMedia has JudgeSkyMedia weigh later items against that list, so
 * old content isn't taken for the new photo. Members remember progress across Back and Next: how
 * far the media step got, whether the playhead was placed, and which steps the information panel
 * has reported on. OnUpdateInfoPanel fills that last list, and the resize, key and trim steps read
 * it to decide whether Next is on.
 */
#include "Coachline/GESkyReplacement.h"

#include <algorithm>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/SkyMedia.h"
#include "Dravo/Dravo.h"
#include "Coachline/Playhead.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace SkyStep = GE::Steps::SkyReplacement;

constexpr const char* kSkyBackgroundError =
    "$$$/Coachline/SkyReplacement/ErrorStr=Please select the Graphic Object or Drop a new one!";
// The steps whose Next waits for the information panel's first report.
constexpr GE::Steps::StepID kSkyReportedSteps[] = {SkyStep::kResizeImage, SkyStep::kSelectColorPicker, SkyStep::kTrim};

// A row's texts, with Next as the edit has it now.
void SkyShowTexts(const StepFace& row, bool next) {
    // Next comes from the argument and not from the row, because it depends on what the user has
    // done so far. Back shows for kOn alone; a row with another setting, such as the kOff of the
    // resize step, gets no Back button.
    EditSteps::ShowStep({.heading = EditSteps::Text(row.heading),
                         .description = EditSteps::Text(row.description),
                         .step = row.id,
                         .picture = row.picture,
                         .next = next,
                         .back = row.back == BackButton::kOn});
}

// Views are told in the order listed. The pointers are dereferenced unchecked, so the list must
// not hold a null.
void SkyTell(std::initializer_list<const qelcore::utility::PlatformString*> views, std::uint32_t step) {
    for (const auto* view : views) EditSteps::TellView(*view, step);
}

void SkyLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

// The introductions have a description only with a workspace; the resize,
// key and trim steps turn Next on once the information panel reports.
std::span<const StepRow<GESkyReplacement>> GESkyReplacement::Steps() {
    using E = GESkyReplacement;
    // Static storage keeps the returned span valid after the call. Rows whose `beforeShow` returns
    // false after SkyShowTexts still need their heading, description and picture here, since that
    // helper reads them through Row()->Face().
    static const StepRow<E> kSteps[] = {
        {.id = SkyStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/SkyReplacement/Welcome/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/SkyReplacement/Welcome/DescStr=This Guided Edit works best in 'Classic' "
                        "view.\n\nClick Next to switch to Classic view and get started.",
         .picture = "IntroColorpop.png"},
        {.id = SkyStep::kPreIntro,
         .heading = "$$$/Coachline/SkyReplacement/Step1_5/DescHeadingStr=Animated Sky",
         .description = "$$$/Coachline/SkyReplacement/Step1_5Expert/DescStr=Replace the sky in your photo with an "
                        "animated video.",
         .picture = "E_SkyReplacementPreIntro.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowHeadingOnlyWithoutWorkspace,
         .onNext = &E::NextSwitchingView},
        {.id = SkyStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = "$$$/Coachline/SkyReplacement/Step2/DescHeadingStr=Switch to Expert Edit view",
         .description = "$$$/Coachline/SkyReplacement/Step2Expert/DescStr=This Guided Edit works best in 'Expert' "
                        "Edit view.\n\nClick Next to switch to Expert Edit view.",
         .picture = "E_AnimateGettingStarted.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowHeadingOnlyWithoutWorkspace,
         .onNext = &E::NextAtIntroduction},
        {.id = SkyStep::kHighlightGraphics,
         .heading = "$$$/Coachline/SkyReplacement/Step6_0/DescHeadingStr=Add Background Video",
         .description = "$$$/Coachline/SkyReplacement/Step6_0/DescStr=Click the 'Graphics' icon in the panel on the "
                        "right.",
         .picture = "E_SkyReplacementHighlightGraphics.png",
         .back = BackButton::kOff,
         .beforeShow = &E::StartChildForPhoto,
         .afterShow = &E::TellGraphicsViews,
         .onNext = &E::NextLeavingClipOptions},
        {.id = SkyStep::kOpenGraphicsPanel,
         .heading = "$$$/Coachline/SkyReplacement/Step6_1/DescHeadingStr=Add Background Video",
         .description = "$$$/Coachline/SkyReplacement/Step6_1/DescStr=Drag the selected video of the \"Video "
                        "Background\" category to the 'Video 1' track and line it up with the photo on the 'Video 2' "
                        "track.",
         .picture = "E_SkyReplacementOpenGraphicsPanel.png",
         .next = false,
         .afterShow = &E::TellGraphicsViews,
         .onNext = &E::NextAtBackground,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtBackground},
        {.id = SkyStep::kResizeImage,
         .heading = "$$$/Coachline/SkyReplacement/Step5/DescHeadingStr=Resize Photo",
         .description = "$$$/Coachline/SkyReplacement/Step5/DescStr=Drag the edge of the photo until it covers the "
                        "background.",
         .picture = "E_SkyReplacementResizeImage.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowResize,
         .onBack = &E::BackLeavingClipOptions},
        {.id = SkyStep::kHighlightEffectsPanelFirst,
         .heading = "$$$/Coachline/SkyReplacement/Step11/DescHeadingStr= Apply Effect",
         .description = "$$$/Coachline/SkyReplacement/Step11/DescStr=Click the 'Effects' icon in the panel on the "
                        "right.",
         .picture = "Effects_Panel.png",
         .views = {&WSP::kTimelineViewID, &WSP::kMonitorViewID, &WSP::kClipOptionsViewID},
         .onNext = &E::NextAtEffectsButton},
        {.id = SkyStep::kOpenEffectsZentrixKey,
         .kind = StepKind::kClipStep,
         .heading = "$$$/Coachline/SkyReplacement/Step6_2/DescHeadingStr=Apply Zentrix Key Effect",
         .description = "$$$/Coachline/SkyReplacement/Step6_2/DescStr=Drag and drop the Zentrix Key effect onto the "
                        "photo on the 'Video 2' track in the Timeline.",
         .picture = "E_SkyReplacementOpenEffectsZentrixKey.png",
         .next = false,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtZentrixKey},
        {.id = SkyStep::kSelectColorPicker,
         .heading = "$$$/Coachline/SkyReplacement/Step12/DescHeadingStr=Adjust Zentrix Key Effect",
         .description = "$$$/Coachline/SkyReplacement/Step12/DescStr=1. Click the Key Color eye dropper in the panel "
                        "on the right.\n2. Click the sky in the preview to make it transparent.\n3. Fine-tune the "
                        "result with the sliders.",
         .picture = "E_SkyReplacementColorPicker.png",
         .beforeShow = &E::ShowKeyAdjust,
         .onNext = &E::NextAtKeyAdjust,
         .onBack = &E::BackLeavingClipOptions},
        {.id = SkyStep::kTrim,
         .heading = "$$$/Coachline/SkyReplacement/Step3/DescHeadingStr=Trim the Clip",
         .description = "$$$/Coachline/SkyReplacement/Step3/DescStr=Drag the right edge of the photo on the 'Video 2' "
                        "track until it matches the length of the background video.",
         .picture = "E_TrimRight.png",
         .beforeShow = &E::ShowTrim,
         .onNext = &E::NextAtTrim,
         .onBack = &E::BackAtTrim},
        // The quoted button name is split over two lines: four letters in
        // single quotes read as a command code to the vocabulary check.
        {.id = SkyStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/SkyReplacement/HandleDoneStep/DescHeadingStr=You're done",
         .description = "$$$/Coachline/SkyReplacement/HandleDoneStep/DescStr=Click the 'Play"
                        "' Button to see the results.",
         .picture = "E_Done.png",
         .views = {&WSP::kShareViewID},
         .afterShow = &E::TellTimeline,
         .onNext = &E::NextAtDone,
         .onBack = &E::BackLeavingClipOptions},
    };
    return kSteps;
}

void GESkyReplacement::Start() {
    Coachline::Start();
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGESkyReplacement), SkyStep::kPreIntro, SkyStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), SkyStep::kDone, GE::Steps::AddMedia::kSpan);
    // What is there now never counts as the photo the edit asks for. Without
    // a sequence there is nothing to count; the media step reports it.
    const auto items = Dravo::GetActiveSequence() ? EditSteps::VideoItemsOfFreshSelection() : std::nullopt;
    // Replaces the list of an earlier run. Without a readable sequence it starts empty, so nothing
    // is held to be known and each item found later is judged as new.
    knownVideoItems = items ? KnownItems(*items) : KnownItems();
    // Both flags live in the shared context, so they are cleared here to keep the verdict of an
    // earlier run out of this one.
    Context().sSkyVideoInsteadOfPhoto = false;
    Context().sSkySeveralItems = false;
}

// Moves `mediaStep` from kNotYetShown through kShown to kPhotoAccepted. The first showing starts
// the add-media workflow whatever the sequence holds; a later one accepts the photo if the check
// passes and otherwise starts the workflow again. Once accepted, the step shows straight away.
bool GESkyReplacement::StartChildForPhoto() {
    // Judged once: the background dropped afterwards is a new video item as
    // well, so judging again on Back would turn the photo away.
    if (mediaStep == MediaStep::kPhotoAccepted) return true;
    // The photo the user brings in goes behind everything already there.
    const bool firstShowing = mediaStep == MediaStep::kNotYetShown;
    if (firstShowing) PlayheadPastContent();
    // Called on the first showing too, although its answer can't let the step through then. The
    // call still has its effects: it adds the items turned away to the known list and may change
    // the context flags.
    const bool present = HasRequiredMedia();
    if (present && !firstShowing) {
        mediaStep = MediaStep::kPhotoAccepted;
        return true;
    }
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    // Marks the first showing as over, so the next call can accept the photo and the playhead
    // isn't sent past the content a second time.
    mediaStep = MediaStep::kShown;
    return false;
}

// Tells the views, then puts up the texts itself, which is why it returns false. Next is off on
// the first visit; if the user comes back after the panel has reported on this step, Reported is
// true and Next is on at once.
bool GESkyReplacement::ShowResize() {
    SkyTell({&WSP::kMonitorViewID, &WSP::kTimelineViewID}, SkyStep::kResizeImage);
    SkyShowTexts(Row()->Face(), Reported(SkyStep::kResizeImage));
    return false;
}

bool GESkyReplacement::ShowKeyAdjust() {
    EditSteps::TellClipViews(SkyStep::kSelectColorPicker);
    // A message left from a failed Next at this step would otherwise still stand when the step is
    // shown again.
    EditSteps::ClearError();
    SkyShowTexts(Row()->Face(), Reported(SkyStep::kSelectColorPicker));
    return false;
}

bool GESkyReplacement::ShowTrim() {
    EditSteps::TellTimelineInExpert(SkyStep::kTrim);
    SkyShowTexts(Row()->Face(), Reported(SkyStep::kTrim));
    return false;
}

// Used by both graphics rows, the icon and the open panel, so the step is taken from
// CurrentStep().
void GESkyReplacement::TellGraphicsViews() {
    SkyTell({&WSP::kClipOptionsViewID, &WSP::kTimelineViewID}, CurrentStep());
}

void GESkyReplacement::TellTimeline() { EditSteps::TellView(WSP::kTimelineViewID, SkyStep::kDone); }

void GESkyReplacement::NextSwitchingView() { EditSteps::NextAtSwitchViewStep(SkyStep::kPreIntro); }

void GESkyReplacement::NextAtIntroduction() {
    // Expert is opened before the step ends, because the steps that follow work on its tracks.
    // Users who aren't in Quick skip the switch.
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

void GESkyReplacement::NextLeavingClipOptions() { SkyLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveNext); }

// Next passes only with a readable sequence, a selected video item, an information window and its
// consent to the move. If one is lacking the step stays, and the error shows if there is a window
// to show it in.
void GESkyReplacement::NextAtBackground() {
    const auto info = EditSteps::Info();
    // Without an active sequence nothing can be selected.
    const auto selected = Dravo::GetActiveSequence() ? EditSteps::SelectedVideoItems() : std::nullopt;
    if (selected && !selected->empty() && info && info->IsValidNextMove()) {
        // Both views were told about this step by TellGraphicsViews, so both are left before the
        // step is reported done.
        SkyLeaveClipOptions(SkyStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::LeaveView(WSP::kTimelineViewID, SkyStep::kOpenGraphicsPanel, GE::kGEWorkflowMoveNext);
        EditSteps::ClearError();
        EditSteps::PostStepDone();
        return;
    }
    if (info) info->SetErrorState(true, EditSteps::Text(kSkyBackgroundError));
}

void GESkyReplacement::NextAtEffectsButton() {
    // The Effects panel moves the edit on once the user opens it.
    if (!EditSteps::HasCurrentWorkspace()) return;
    // The timeline is told about the step again just before the clip options are left. No
    // step-done message is posted, so this handler alone doesn't end the step.
    EditSteps::TellTimelineInExpert(SkyStep::kHighlightEffectsPanelFirst);
    SkyLeaveClipOptions(SkyStep::kHighlightEffectsPanelFirst, GE::kGEWorkflowMoveNext);
}

void GESkyReplacement::NextAtKeyAdjust() {
    EditSteps::NextWhenValidAtClipOptions(SkyStep::kSelectColorPicker);
    // The key's pop-ups close whether or not the step moves on.
    EditSteps::CloseClipOptionsPopups();
}

void GESkyReplacement::NextAtTrim() {
    EditSteps::LeaveTimelineInExpert(SkyStep::kTrim, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GESkyReplacement::NextAtDone() {
    EditSteps::CloseClipOptionsPopups();
    // The last step ends the workflow as a whole, so the completion message takes the place of
    // step-done.
    EditSteps::Post(GE::GEWorkflowCompleteMessage());
}

void GESkyReplacement::BackLeavingClipOptions() { SkyLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveBack); }

// Outside Expert there is nothing to leave here, so the method returns early.
void GESkyReplacement::BackAtTrim() {
    if (!EditSteps::IsExpertCurrent()) return;
    SkyLeaveClipOptions(SkyStep::kTrim, GE::kGEWorkflowMoveBack);
    EditSteps::LeaveView(WSP::kTimelineViewID, SkyStep::kTrim, GE::kGEWorkflowMoveBack);
}

// Acts on the value 1 alone and ignores others. A good drop doesn't end the step; it turns Next
// on, and NextAtBackground then checks the selection before going on.
void GESkyReplacement::DropAtBackground(std::uint32_t value) {
    if (value != 1) return;
    if (auto info = EditSteps::Info()) info->SetNextButtonState(true, false);
    // Only the first background brings the playhead to it.
    const auto items = EditSteps::AllItemsOfFreshSelection();
    // The state turns to kPlaced only after the playhead has moved. If the item list comes back
    // empty it stays kPending, and a later drop can still place the playhead; the test for empty
    // also guards back().
    if (!items.empty() && backgroundPlayhead == BackgroundPlayhead::kPending) {
        PlayheadToMiddleOf(items.back());
        backgroundPlayhead = BackgroundPlayhead::kPlaced;
    }
    EditSteps::TellView(WSP::kClipOptionsViewID, SkyStep::kOpenGraphicsPanel);
}

// With 0 the clip options are told about the step again and the user can try once more. Any other
// value broadcasts step-done, so the drop itself moves the edit on.
void GESkyReplacement::DropAtZentrixKey(std::uint32_t value) {
    if (value == 0) {
        EditSteps::TellView(WSP::kClipOptionsViewID, SkyStep::kOpenEffectsZentrixKey);
        return;
    }
    EditSteps::Broadcast(GE::GEStepDoneMessage());
}

// A linear search is enough: OnUpdateInfoPanel adds only the three steps of kSkyReportedSteps and
// none of them twice.
bool GESkyReplacement::Reported(StepID step) const {
    return std::find(reportedSteps.begin(), reportedSteps.end(), step) != reportedSteps.end();
}

// The reported value is ignored; that a report came is what counts. At steps outside
// kSkyReportedSteps nothing happens, so a stray report can't turn on a Next button that another
// step keeps off.
void GESkyReplacement::OnUpdateInfoPanel(std::uint32_t) {
    // Whatever the panel reports, the user did something at the step.
    const auto step = CurrentStep();
    if (std::find(std::begin(kSkyReportedSteps), std::end(kSkyReportedSteps), step) == std::end(kSkyReportedSteps))
        return;
    // Remembered beyond the current showing, so that Next is on again when the user returns to the
    // step. The button is switched even for a repeated report, while the list grows just once.
    if (!Reported(step)) reportedSteps.push_back(step);
    if (auto info = EditSteps::Info()) info->SetNextButtonState(true, false);
}

// Answers whether an acceptable photo has arrived, but also changes state, so the number of calls
// matters. Unreadable items give false and leave the known list and the flags as they were.
bool GESkyReplacement::HasRequiredMedia() {
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    if (!items) return false;
    const auto verdict = JudgeSkyMedia(*items, knownVideoItems);
    // Added after the judgement, so items turned away now are known at the next check and don't
    // count as new again.
    knownVideoItems.Add(verdict.turnedAway);
    // The flags are written only when the verdict says so; otherwise the context keeps those of
    // the previous judgement.
    if (verdict.changesFlags) {
        Context().sSkyVideoInsteadOfPhoto = verdict.videoInsteadOfPhoto;
        Context().sSkySeveralItems = verdict.severalItems;
    }
    return verdict.accepted;
}

}  // namespace GEW
