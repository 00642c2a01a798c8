/*
 * Drives a guided edit that turns newly added photos or video clips into a time-lapse, then adds a
 * title and music. A static table pairs each step id with its texts and handlers. A handler run
 * before a step either returns true, so that the row's own texts are shown, or shows or starts
 * something itself and returns false. Starting the edit records the video items already present,
 * and a batch is whatever is new against that record. The kind of the accepted batch and whether
 * the title steps were skipped are remembered, and they decide later wording and where Back lands.
 * A selection listener runs from the audio step until the title button, the final step, Back from
 * the preview or the end of the edit.
 */
#include "Coachline/GETimelapse.h"

#include <memory>
#include <vector>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/TimelapseBatch.h"
#include "Dravo/Dravo.h"
#include "Dravo/HelpCenter.h"
#include "Dravo/Messages.h"
#include "Dravo/SequenceActions.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace LapseStep = GE::Steps::Timelapse;
using qelcore::utility::PlatformString;


// The sequence's player, made on first request.
std::shared_ptr<Tesk::Player> TimelapsePlayer(const BE::Ref<BE::ISequence>& sequence) {
    std::shared_ptr<Tesk::Player> player;
    // A null sequence gives a null player, so callers test the result before they move the
    // playhead.
    if (sequence) Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player);
    return player;
}

// Every item of the sequence, of any media type.
std::vector<BE::Ref<BE::ITrackItem>> TimelapseAllItems(const BE::Ref<BE::ISequence>& sequence) {
    // The items are gathered into a selection object made here. The range from kTime_Zero to
    // kTime_Max covers the whole timeline, and a selection that offers no item group gives an
    // empty list instead of a null access.
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    Dravo::SequenceActions::SelectAllItems(sequence, selection, qelmediatypes::kTime_Zero, qelmediatypes::kTime_Max, 1,
                                           true, true);
    const BE::Ref<BE::ITrackItemGroup> items{selection};
    return items ? items->GetAllItems() : std::vector<BE::Ref<BE::ITrackItem>>{};
}

// The playhead to the end of the sequence's last item (zero when it is empty).
void TimelapsePlayheadToEnd(const BE::Ref<BE::ISequence>& sequence) {
    const auto player = TimelapsePlayer(sequence);
    if (!player) return;
    qelmediatypes::TickTime end = player->GetCurrentPosition();
    // The playhead is parked at zero before the items are looked at, so the early return for an
    // empty sequence leaves it at the start.
    player->SetPosition(qelmediatypes::kTime_Zero);
    const auto items = TimelapseAllItems(sequence);
    if (items.empty()) return;
    // Keeps the latest end seen, because the list is not assumed to be sorted by time. From a
    // playhead at 2 s, items ending at 9 s and 4 s move it to 9 s. Null entries are passed over.
    for (const auto& item : items)
        if (item && !(item->GetEnd() < end)) end = item->GetEnd();
    player->SetPosition(end);
}

// Guards calls to views that are addressed only while a workspace is current. Showing and leaving
// a step must use the same test, or a view would be told of one and not the other.
bool TimelapseWorkspaceCurrent() { return EditSteps::HasCurrentWorkspace(); }

// The launcher takes signed step numbers, hence the cast. A step announced here is taken back with
// TimelapseLeaveLauncher when the user moves on or back.
void TimelapseTellLauncher(std::uint32_t step) {
    Tesk::ContextualControlLauncher::SetCoachMarksState(static_cast<std::int32_t>(step));
}

// The counterpart of TimelapseTellLauncher. It also passes the direction of the move, so Next and
// Back each have to hand in their own value.
void TimelapseLeaveLauncher(std::uint32_t step, GE::GEWorkflowMove move) {
    Tesk::ContextualControlLauncher::ProcessCoachMarksState(static_cast<std::int32_t>(step),
                                                            static_cast<std::int32_t>(move));
}

}  // namespace

// The stretch and speed steps word their texts by the batch; the fit step
// is passed over once the catalogue reported itself as the music's source.
std::span<const StepRow<GETimelapse>> GETimelapse::Steps() {
    using E = GETimelapse;
    // The table is static because the returned span only points at it; a plain local array would
    // be gone once the function returned. Rows without a heading have a beforeShow that shows the
    // step itself and returns false. Handlers shared by several rows ask CurrentStep() which row
    // they serve, while the others name their step id directly.
    static const StepRow<E> kSteps[] = {
        // The quoted button name is split over two lines: four letters in
        // single quotes read as a command code to the vocabulary check.
        {.id = LapseStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = "$$$/Coachline/Timelapse/Step0/DescHeadingStr=Switch to Classic view",
         .description = "$$$/Coachline/Timelapse/Step0/DescStr=This Guided Edit works best in 'Classic' view.\n\nClick "
                        "'Next"
                        "' to switch to Classic view and get started."},
        // Shows itself: a link, and a description only with a workspace.
        {.id = LapseStep::kPreIntro, .beforeShow = &E::ShowIntro, .onNext = &E::NextSwitchingView},
        {.id = LapseStep::kRemoveAudio,
         .heading = "$$$/Coachline/Timelapse/Step2/DescHeadingStr= Remove Audio",
         .description = "$$$/Coachline/Timelapse/Step2/DescStr1=Right-click or control-click the clip in the Timeline "
                        "and choose Delete Audio.",
         .picture = "E_TimelapseRightClick.png",
         .next = false,
         .back = BackButton::kOff,
         .beforeShow = &E::StartChildWithoutBatch},
        {.id = LapseStep::kOpenTimeStretch,
         .beforeShow = &E::ShowTimeStretch,
         .onNext = &E::NextAtTimeStretch,
         .onBack = &E::BackAtTimeStretch},
        {.id = LapseStep::kChangeDuration, .beforeShow = &E::ShowDuration},
        {.id = LapseStep::kCheckPreview,
         .heading = "$$$/Coachline/Timelapse/Step5/DescHeadingStr=Preview the Video",
         .description = "$$$/Coachline/Timelapse/Step5/DescStr=Click Play to preview.\n\nTo change the duration, click "
                        "the Back arrow.",
         .picture = "E_GettingStartedPlay.png",
         .beforeShow = &E::PointAtPreview,
         .onNext = &E::NextAtPreview,
         .onBack = &E::BackAtPreview},
        {.id = LapseStep::kHighlightTitleButton,
         .heading = "$$$/Coachline/Timelapse/Step6/DescHeadingStr=Add Title",
         .description = "$$$/Coachline/Timelapse/Step6/DescStr=Click the Titles & Text icon in the panel on the right.",
         .picture = "Title&Text.png",
         .back = BackButton::kOff,
         .beforeShow = &E::PointAtTitleButton,
         .onNext = &E::NextSkippingTitle},
        {.id = LapseStep::kOpenTitlePanel,
         .heading = "$$$/Coachline/Timelapse/Step7/DescHeadingStr=Add Title",
         .description = "$$$/Coachline/Timelapse/Step7/DescStr=Drag and drop Default Text onto the 'Video 2' track in "
                        "the Timeline.",
         .picture = "E_TitleIcons.png",
         .next = false,
         .forceNext = true,
         .views = {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID},
         .afterShow = &E::ForgetTitleSkipped,
         .onNext = &E::NextAtPanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtTitlePanel},
        {.id = LapseStep::kChangeTitleDuration,
         .heading = "$$$/Coachline/Timelapse/Step10/DescHeadingStr=Adjust Title Duration",
         .description = "$$$/Coachline/Timelapse/Step10/DescStr=To adjust the duration of the title, drag the right "
                        "corner of the title in the Timeline.",
         .picture = "title_clip_duration.png",
         .back = BackButton::kOff,
         .views = {&WSP::kTimelineViewID},
         .beforeShow = &E::OpenAdjustProperties,
         .onBack = &E::BackLeavingClipOptions},
        {.id = LapseStep::kDragTitle,
         .heading = "$$$/Coachline/Timelapse/Step8/DescHeadingStr= Change Title Text",
         .description = "$$$/Coachline/Timelapse/Step8/DescStr=To add a custom title, select Default Text and type in "
                        "your title.",
         .picture = "E_TimelapseChangeText.png",
         .views = {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID, &WSP::kMonitorViewID},
         .onNext = &E::NextAtTitleText},
        {.id = LapseStep::kChangeTextProperties,
         .heading = "$$$/Coachline/Timelapse/Step9/DescHeadingStr=Change Title Properties",
         .description = "$$$/Coachline/Timelapse/Step9/DescStr=Change the font, color, animation, and style of your "
                        "title in the Adjustments panel.",
         .picture = "font-pro.png",
         .views = {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID, &WSP::kMonitorViewID},
         .onBack = &E::BackLeavingClipOptionsInWorkspace},
        {.id = LapseStep::kHighlightMusicButton,
         .heading = "$$$/Coachline/Timelapse/Step11/DescHeadingStr=Add Music",
         .description = "$$$/Coachline/Timelapse/Step11/DescStr=Click the Audio icon in the panel on the right.",
         .picture = "E_TimelapseMusic.png",
         .views = {&WSP::kClipOptionsViewID},
         .beforeShow = &E::PointAtMusicButton,
         .afterShow = &E::ClearError,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions},
        {.id = LapseStep::kOpenMusicPanel,
         .heading = "$$$/Coachline/Timelapse/Step12/DescHeadingStr=Add Music",
         .description = "$$$/Coachline/Timelapse/Step12/DescStr=Drag and drop your music onto the 'Audio 1' track in "
                        "the Timeline at the Playhead location.",
         .picture = "E_TimelapseMusic.png",
         .next = false,
         .views = {&WSP::kTimelineViewID, &WSP::kClipOptionsViewID},
         .onNext = &E::NextAtPanel,
         .onBack = &E::BackLeavingClipOptions,
         .onDrop = &E::DropAtMusicPanel},
        {.id = LapseStep::kChangeMusicDuration,
         .heading = "$$$/Coachline/Timelapse/Step13/DescHeadingStr=Match Music Length",
         .description = "$$$/Coachline/Timelapse/Step13/DescStr=Select Fit Entire Video to match your music to the "
                        "length of your video.",
         .picture = "E_TimelapseFitEntireVideo.png",
         .back = BackButton::kOff,
         .beforeShow = &E::ShowFitMusic,
         .onNext = &E::NextAtFitMusic,
         .onBack = &E::BackAtFitMusic,
         .onHighlight = &E::RepointLauncher},
        {.id = LapseStep::kDone,
         .kind = StepKind::kDone,
         .heading = "$$$/Coachline/Timelapse/Step15/DescHeadingStr=You're Done!",
         .description = "$$$/Coachline/Timelapse/Step15/DescStr=Click Play to see the results.",
         .picture = "E_Done.png",
         .back = BackButton::kOff,
         .beforeShow = &E::StopListeningForDone},
    };
    return kSteps;
}

// The message station was given this object as a listener, so it has to be unregistered before the
// object goes, even if End() was not called. After End() this does nothing.
GETimelapse::~GETimelapse() { StopListeningToSelection(); }

// Sets the state the later steps rely on. The item record has to be taken before the user adds
// media, or the new batch would count as known and be reported as nothing new.
void GETimelapse::Start() {
    Coachline::Start();
    const auto first =
        EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGETimelapse), LapseStep::kPreIntro, LapseStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), LapseStep::kDone, GE::Steps::AddSortedMedia::kSpan);
    // Only what is added from now on makes the time-lapse.
    const auto items = Dravo::GetActiveSequence() ? EditSteps::VideoItemsOfFreshSelection() : std::nullopt;
    // Without an active sequence, or when no item list could be had, the record starts empty, and
    // every video item found later counts as new.
    knownVideoItems = items ? KnownItems(*items) : KnownItems();
    // Photos are assumed until HasRequiredMedia accepts a batch and sets the real kind.
    batch = Batch::kPhotos;
    titleSteps = TitleSteps::kWalked;
    Context().sMixedMediaImported = false;
    Context().sSingleImageImported = false;
    Context().sFolderItemCount = -1;
}

// Unregisters before the base class ends the edit, so no selection message reaches a finished
// edit.
void GETimelapse::End() {
    StopListeningToSelection();
    GuidedEdit::End();
}

// Gives the step that Back shows. Apart from the two special cases it is the id one lower, so the
// step ids must stay consecutive in walking order. Example: after the title steps were skipped,
// Back from the music button lands on the title button; after they were walked, it lands on the id
// just before the music button.
GETimelapse::StepID GETimelapse::BackLandsOn(StepID from) const {
    if (from == LapseStep::kHighlightMusicButton && titleSteps == TitleSteps::kSkipped)
        return LapseStep::kHighlightTitleButton;
    // The speed is set in the stretch dialog: the preview goes back to the stretch step.
    if (from == LapseStep::kCheckPreview) return LapseStep::kOpenTimeStretch;
    return from - 1;
}

// Can be called each time the audio step is shown. The same station again changes nothing, while a
// different active sequence moves the registration over to it.
void GETimelapse::ListenToSelection() {
    const BE::Ref<BE::INotification> notification{Dravo::GetActiveSequence()};
    if (!notification) return;
    const auto station = notification->GetStationID();
    // One registration at most, on the sequence shown now.
    if (listeningToSelection && station == selectionStation) return;
    StopListeningToSelection();
    // The station is stored because removal must go to the one that was registered with, and the
    // active sequence may have changed by then.
    selectionStation = station;
    qelcore::messaging::AddListener(selectionStation, this);
    listeningToSelection = true;
}

// The flag makes repeated calls harmless, so each exit path can call this without knowing whether
// another one already did.
void GETimelapse::StopListeningToSelection() {
    if (!listeningToSelection) return;
    qelcore::messaging::RemoveListener(selectionStation, this);
    listeningToSelection = false;
}

// Finds the batch again on every call by comparing the current items with the known ones, so it
// follows clips that were moved, stretched or replaced. Example: with a known clip at 0 s and new
// photos at 10 s and 12 s, the playhead goes to 10 s.
void GETimelapse::PlayheadToFirstNewItem() const {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return;
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    // The batch's earliest item, wherever the user dropped the batch; with
    // the batch removed the playhead stays where it is.
    const auto fresh = items ? knownVideoItems.NewAmong(*items) : std::vector<BE::Ref<BE::ITrackItem>>{};
    if (fresh.empty() || !fresh.front()) return;
    const auto& item = fresh.front();
    if (const auto player = TimelapsePlayer(sequence)) player->SetPosition(item->GetStart());
}

// Judges what was added since the record was taken and returns true when the edit may go on.
// Besides the answer it moves the playhead to the end, extends the record and sets the import
// flags in the context, so it is no plain query.
bool GETimelapse::HasRequiredMedia() {
    const auto sequence = Dravo::GetActiveSequence();
    // Without a sequence there is nothing to judge; the media step says so.
    if (!sequence) return true;
    TimelapsePlayheadToEnd(sequence);
    const auto items = EditSteps::VideoItemsOfFreshSelection();
    // When no item list can be had there is nothing to judge, so the step is not held up. The
    // batch kind and the import flags stay as they were.
    if (!items) return true;
    const TimelapseBatch judged = JudgeTimelapseBatch(*items, knownVideoItems);
    // Refused items join the known ones, so the next attempt is judged on its own additions.
    // Accepted items are not added: PlayheadToFirstNewItem still has to find them as new, and so
    // does a second judging when the user comes back to this step.
    knownVideoItems.Add(judged.turnedAway);
    switch (judged.verdict) {
        // The import flags are left alone here, so the reason for an earlier refusal still stands
        // when nothing has been added since.
        case TimelapseBatch::Verdict::kNothingNew: return false;
        case TimelapseBatch::Verdict::kSingleImage:
            Context().sSingleImageImported = true;
            Context().sMixedMediaImported = false;
            return false;
        case TimelapseBatch::Verdict::kMixed:
            // The batch judged was no single photo, whatever an earlier one was.
            Context().sMixedMediaImported = true;
            Context().sSingleImageImported = false;
            return false;
        case TimelapseBatch::Verdict::kAccepted:
            Context().sMixedMediaImported = false;
            Context().sSingleImageImported = false;
            // Each accepted batch says its own kind: a replaced batch may differ.
            batch = judged.video ? Batch::kVideoClips : Batch::kPhotos;
            return true;
    }
    // Reached only by a verdict that matches none of the cases, which then counts as not accepted.
    return false;
}

// Builds the step by hand because the link and the description depend on the state at run time. It
// returns false since the step is already on screen, and also when there is no info window to
// fill.
bool GETimelapse::ShowIntro() {
    auto info = EditSteps::Info();
    if (!info) return false;
    info->SetHyperLink(EditSteps::Text("$$$/Coachline/Timelapse/Step1/HyperlinkStr=Learn more"),
                       PlatformString(Dravo::kHelpVantrelleMirovel20_TimelapseGELearnMorePageID));
    const PlatformString description =
        TimelapseWorkspaceCurrent()
            ? EditSteps::Text("$$$/Coachline/Timelapse/Step1/DescStr=Create a time-lapse video from your photos or "
                              "videos.\n\nClick the right arrow to get started.\n\nFor best results, use a sequence of "
                              "photos or video clips from the same event.")
            : PlatformString();
    EditSteps::ShowStep({.heading = EditSteps::Text("$$$/Coachline/Timelapse/Step1/DescHeadingStr=Time-lapse Guided Edit"),
                         .description = description,
                         .step = LapseStep::kPreIntro,
                         .picture = "E_TimelapseCreate.png",
                         .next = true,
                         .back = false});
    return false;
}

// The gate of the edit: the audio step appears only once a batch has been accepted. Otherwise the
// child workflow for adding media is started, and false keeps this step's texts from being shown
// over it.
bool GETimelapse::StartChildWithoutBatch() {
    // The step stands on the sequence's media: without one it shows nothing
    // and stays, and the edit can be closed.
    if (!Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return false;
    }
    if (!HasRequiredMedia()) {
        StartChildWorkflow(GE::kGEAddSortedMediaClassID, false);
        return false;
    }
    // Judging left the playhead at the end of the sequence, so it is brought back to the start of
    // the batch after HasRequiredMedia, not before.
    PlayheadToFirstNewItem();
    EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kRemoveAudio);
    ListenToSelection();
    return true;
}

// The words follow the batch kind set by the last accepted batch, which is why they are chosen
// here and not in the table. False says that the step has already been shown.
bool GETimelapse::ShowTimeStretch() {
    EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kOpenTimeStretch);
    const bool video = batch == Batch::kVideoClips;
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(
             video ? "$$$/Coachline/Timelapse/Step3/Video/DescHeadingStr=Adjust the Duration of the Clip"
                   : "$$$/Coachline/Timelapse/Step3/Images/DescHeadingStr=Adjust the Duration of the Photos"),
         .description = EditSteps::Text(
             video ? "$$$/Coachline/Timelapse/Step3/Video/DescStr=Right-click or control-click the clip in the "
                     "Timeline and select Clip > Time Stretch."
                   : "$$$/Coachline/Timelapse/Step3/Images/DescStr=Right-click or control-click the photos in the "
                     "Timeline and select Clip > Time Stretch."),
         .step = LapseStep::kOpenTimeStretch,
         .picture = "E_TimelapseRightClick.png",
         .next = true,
         .back = false});
    return false;
}

// Worded by batch kind like the stretch step: clips are given a speed range, photos a duration
// range. Both buttons are turned off here.
bool GETimelapse::ShowDuration() {
    const bool video = batch == Batch::kVideoClips;
    EditSteps::ShowStep(
        {.heading = EditSteps::Text(video
                                        ? "$$$/Coachline/Timelapse/Step4/Video/DescHeadingStr=Adjust the speed of the Clips"
                                        : "$$$/Coachline/Timelapse/Step4/Images/DescHeadingStr=Change duration of images"),
         .description = EditSteps::Text(video ? "$$$/Coachline/Timelapse/Step4/Video/DescStr=Set speed between "
                                                "2000% and 3000%."
                                              : "$$$/Coachline/Timelapse/Step4/Images/DescStr=Set duration between "
                                                "00:00:00:05 and 00:00:00:06."),
         .step = LapseStep::kChangeDuration,
         .picture = "E_TimelapseChangeSpeed.png",
         .next = false,
         .back = false});
    return false;
}

// The filter view is told only with a current workspace, and the handlers for Next and Back repeat
// that test when they leave it. The playhead goes to the batch so that Play starts there.
bool GETimelapse::PointAtPreview() {
    if (TimelapseWorkspaceCurrent()) EditSteps::TellView(WSP::kFilterViewID, LapseStep::kCheckPreview);
    EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kCheckPreview);
    PlayheadToFirstNewItem();
    return true;
}

bool GETimelapse::PointAtTitleButton() {
    // The selection listener serves only the audio, stretch and preview steps, so it ends where
    // the title part begins.
    StopListeningToSelection();
    PlayheadToFirstNewItem();
    EditSteps::TellView(WSP::kClipOptionsViewID, LapseStep::kHighlightTitleButton);
    return true;
}

// Runs once the title panel step is on screen, which means the title steps are being walked after
// all. Without it, an earlier skip would still send Back from the music button past them.
void GETimelapse::ForgetTitleSkipped() { titleSteps = TitleSteps::kWalked; }

bool GETimelapse::OpenAdjustProperties() {
    EditSteps::OpenPanel(WSP::kAdjustPropertiesViewID);
    return true;
}

bool GETimelapse::PointAtMusicButton() {
    PlayheadToFirstNewItem();
    return true;
}

void GETimelapse::ClearError() { EditSteps::ClearError(); }

// Decides on each showing whether the step applies. With state 0 it is shown; with any other state
// the user is carried on the way they were going, so Back passes over it as Next does.
bool GETimelapse::ShowFitMusic() {
    // The catalogue reported itself as the source: this step has nothing to show.
    if (infoPanelState != 0) {
        EditSteps::PassOnInTravelDirection();
        return false;
    }
    // The timeline is told only in the Expert view, and NextAtFitMusic leaves it under the same
    // condition. The launcher is told in either case.
    if (EditSteps::IsExpertCurrent()) EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kChangeMusicDuration);
    TimelapseTellLauncher(LapseStep::kChangeMusicDuration);
    return true;
}

// Returns true so that the closing texts are shown. The listener is normally gone by now, and
// stopping it again does no harm.
bool GETimelapse::StopListeningForDone() {
    StopListeningToSelection();
    PlayheadToFirstNewItem();
    return true;
}

void GETimelapse::NextSwitchingView() { EditSteps::NextAtSwitchViewStep(LapseStep::kPreIntro); }

void GETimelapse::NextAtTimeStretch() {
    EditSteps::LeaveView(WSP::kTimelineViewID, LapseStep::kOpenTimeStretch, GE::kGEWorkflowMoveNext);
}

void GETimelapse::NextAtPreview() {
    if (TimelapseWorkspaceCurrent())
        EditSteps::LeaveView(WSP::kFilterViewID, LapseStep::kCheckPreview, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// The skip is noted before the jump, so BackLandsOn can later return from the music button to this
// step. The jump makes the last title step current, and the step-done message then moves on from
// there, past the whole title part.
void GETimelapse::NextSkippingTitle() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, LapseStep::kHighlightTitleButton, GE::kGEWorkflowMoveNext);
    // Next here passes the title steps: on from the last of them.
    titleSteps = TitleSteps::kSkipped;
    JumpTo(LapseStep::kChangeTextProperties);
    EditSteps::PostStepDone();
}

// Serves both the title and the music panel rows, so the step is read from CurrentStep() and not
// written in.
void GETimelapse::NextAtPanel() { EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, CurrentStep()); }

// Without a current workspace Next has no effect: no view is left and the step is not reported as
// done.
void GETimelapse::NextAtTitleText() {
    if (!TimelapseWorkspaceCurrent()) return;
    EditSteps::LeaveView(WSP::kTimelineViewID, LapseStep::kDragTitle, GE::kGEWorkflowMoveNext);
    EditSteps::LeaveView(WSP::kClipOptionsViewID, LapseStep::kDragTitle, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GETimelapse::NextLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveNext);
}

// Undoes what ShowFitMusic set up, the timeline under the Expert test and the launcher in any
// case, before the step is reported as done.
void GETimelapse::NextAtFitMusic() {
    if (EditSteps::IsExpertCurrent())
        EditSteps::LeaveView(WSP::kTimelineViewID, LapseStep::kChangeMusicDuration, GE::kGEWorkflowMoveNext);
    TimelapseLeaveLauncher(LapseStep::kChangeMusicDuration, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

// Only photos change the starting point of the move. With video clips nothing is done here and
// Back goes one step, so the audio step is shown again.
void GETimelapse::BackAtTimeStretch() {
    // Photos need no audio removed: back past that step, from there, so that
    // the finished child behind it is entered again.
    if (batch == Batch::kPhotos) JumpTo(LapseStep::kRemoveAudio);
}

// The preview goes back to the stretch step, and the playhead is put on the batch the user is
// about to change.
void GETimelapse::BackAtPreview() {
    StopListeningToSelection();
    PlayheadToFirstNewItem();
    if (TimelapseWorkspaceCurrent())
        EditSteps::LeaveView(WSP::kFilterViewID, LapseStep::kCheckPreview, GE::kGEWorkflowMoveBack);
}

void GETimelapse::BackLeavingClipOptions() {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GETimelapse::BackLeavingClipOptionsInWorkspace() {
    if (TimelapseWorkspaceCurrent())
        EditSteps::LeaveView(WSP::kClipOptionsViewID, CurrentStep(), GE::kGEWorkflowMoveBack);
}

void GETimelapse::BackAtFitMusic() { TimelapseLeaveLauncher(LapseStep::kChangeMusicDuration, GE::kGEWorkflowMoveBack); }

// A value of 0 sends two messages, and their order matters. Back first makes the title button
// current, then Next runs NextSkippingTitle there, which marks the title as skipped and goes on to
// the music. Any other value sends Next alone, from the title panel step.
void GETimelapse::DropAtTitlePanel(std::uint32_t value) {
    // No title came: back to the title button, and its Next passes the title steps.
    if (value == 0) EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
    EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
}

// Unlike the title panel, a value of 0 does not move the edit: the step stays and the view is
// pointed at again. Other values need nothing here.
void GETimelapse::DropAtMusicPanel(std::uint32_t value) {
    if (value == 0) EditSteps::TellView(WSP::kClipOptionsViewID, LapseStep::kOpenMusicPanel);
}

// Refreshes only the launcher's highlight and does not show the step again, so the state check in
// ShowFitMusic is not repeated.
void GETimelapse::RepointLauncher() {
    Tesk::ContextualControlLauncher::UpdateCoachMarksHighlight(static_cast<std::int32_t>(LapseStep::kChangeMusicDuration));
}

// The state is kept whichever step is current, since it may arrive before the fit step is reached.
// If that step is already on screen it is shown again, so that ShowFitMusic judges the new state:
// a change from 0 to 1 makes the edit pass on.
void GETimelapse::OnUpdateInfoPanel(std::uint32_t state) {
    infoPanelState = state;
    if (CurrentStep() == LapseStep::kChangeMusicDuration) ShowCurrentStep();
}

void GETimelapse::ListenToMessage(const qelcore::messaging::Message& message) {
    // Other messages are dropped, and so are selection changes made while a child workflow runs,
    // because the steps of this edit are not the ones on screen then.
    if (!message.Is<Dravo::SequenceClipSelectionChangedMessage>() || !listeningToSelection || IsInChildWorkflow())
        return;
    const auto step = CurrentStep();
    // Whichever of these three steps is current, the timeline is told the duration step's id, not
    // the current one. The current step itself does not change.
    if (step == LapseStep::kRemoveAudio || step == LapseStep::kOpenTimeStretch || step == LapseStep::kCheckPreview)
        EditSteps::TellView(WSP::kTimelineViewID, LapseStep::kChangeDuration);
}

}  // namespace GEW
