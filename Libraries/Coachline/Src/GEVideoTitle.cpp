/*
 * Guides the user through building a video title from a black video, a title and a track matte
 * effect. The table in Steps() drives it: functions bound to each row open panels and tell the
 * timeline, clip options and monitor which step they serve, and the Next and Back functions let
 * those views leave again. Three flags carry state between steps: whether the applied-effects step
 * was already passed over, and whether each of the two matte settings is reported as set. From the
 * applied-effects step on, the edit also listens to the sequence's selection messages, until End()
 * leaves that station.
 */
#include "Coachline/GEVideoTitle.h"

#include <algorithm>

#include "BE/ISequence.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarks/InfoWindow.h"
#include "ClipSelectionDecider.h"
#include "Coachline/BlackVideo.h"
#include "Dravo/Dravo.h"
#include "EditDescriptions.h"
#include "EditSteps.h"
#include "VideoTitleTexts.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace GEW {

namespace {

namespace TitleStep = GE::Steps::VideoTitle;

// The Track Matte Key settings report 'Matte' as one pair of states and
// 'Reverse' as the other; the negative state withdraws the setting.
constexpr std::int32_t kVideoTitleMatteFirst = 1;
// The two values must differ in magnitude, since the sign is what tells set from withdrawn in
// OnUpdateInfoPanel().
constexpr std::int32_t kVideoTitleMatteSecond = 2;
// The step the clip options are told when the black video is not selected.
constexpr std::uint32_t kVideoTitleNotBlackVideoState = 2;
// Two clips on 'Video 1': enough to work with; fewer bring media in first.
constexpr std::size_t kVideoTitleItemsOnVideo1 = 2;

constexpr const char* kVideoTitleEffectsHeading =
    "$$$/Coachline/VideoTitle/Step13/DescHeadingStr=Change Effect Properties";

// The row with its step's texts, picture and Next from VideoTitleTexts (the
// texts quote the editor's buttons, so they are kept apart).
constexpr StepRow<GEVideoTitle> VideoTitleRowWithTexts(StepRow<GEVideoTitle> row) {
    // The step id is the key: a row without an entry in VideoTitleTexts comes back unchanged, and
    // a row with one has its heading, description, picture and Next overwritten, whatever the
    // table gave. Its views and bound functions are kept.
    for (const auto& text : VideoTitleTexts::kSteps)
        if (text.step == row.id) {
            row.heading = text.heading;
            row.description = text.description;
            row.picture = text.picture;
            row.next = text.next;
        }
    return row;
}

// A row's texts, with Next as the edit has it now.
void VideoTitleShowTexts(const StepFace& row, bool next) {
    // For steps that show themselves instead of leaving it to the table; the caller decides Next,
    // because the row's own value cannot follow what the user has done so far.
    EditSteps::ShowStep({.heading = EditSteps::Text(row.heading),
                         .description = EditSteps::Text(row.description),
                         .step = row.id,
                         .picture = row.picture,
                         .next = next,
                         .back = true});
}

void VideoTitleTellClipOptions(std::uint32_t step) { EditSteps::TellView(WSP::kClipOptionsViewID, step); }

void VideoTitleLeaveClipOptions(std::uint32_t step, GE::GEWorkflowMove move) {
    EditSteps::LeaveView(WSP::kClipOptionsViewID, step, move);
}

}  // namespace

// The steps of 'Video 2' and 'Video 3' show VideoTitleTexts' screens; Back is
// on at every one of them.
std::span<const StepRow<GEVideoTitle>> GEVideoTitle::Steps() {
    using E = GEVideoTitle;
    // Rows stand in the order the user meets them, and some functions rely on their neighbours:
    // DropAtPanel() goes one step back and forward again, and the step after the effects panel is
    // passed over on the first visit.
    static const StepRow<E> kSteps[] = {
        // "": the texts show before the timeline is told.
        {.id = TitleStep::kWelcome,
         .kind = StepKind::kSwitchView,
         .heading = VideoTitleTexts::kWelcomeHeading,
         .description = VideoTitleTexts::kWelcomeDescription,
         .picture = ""},
        {.id = TitleStep::kIntroduction,
         .kind = StepKind::kExpertSwitch,
         .heading = VideoTitleTexts::kIntroductionHeading,
         .description = VideoTitleTexts::kIntroductionDescription,
         .back = BackButton::kWhenChild,
         .beforeShow = &E::StartChildWithoutClips,
         .onNext = &E::NextAtIntroduction},
        {.id = TitleStep::kHighlightAssetsButton,
         .heading = "$$$/Coachline/VideoTitle/Step1/DescHeadingStr=Add a Black Video",
         .description = "$$$/Coachline/VideoTitle/Step1/DescStr=Click on 'Project "
                        "Assets'.",
         .picture = "black_video.png",
         .back = BackButton::kWhenChild,
         .beforeShow = &E::PointAtProjectAssets,
         .onNext = &E::NextAtAssetsButton,
         .onBack = &E::BackAtAssetsButton,
         .onHighlight = &E::RepointTitleBar},
        VideoTitleRowWithTexts({.id = TitleStep::kPanelOptions,
                   .views = {&WSP::kProjectViewID},
                   .beforeShow = &E::OpenProjectAssets}),
        VideoTitleRowWithTexts({.id = TitleStep::kDragBlackVideo, .beforeShow = &E::PointAtTimelineForBlackVideo}),
        VideoTitleRowWithTexts({.id = TitleStep::kBlackVideoDuration, .views = {&WSP::kTimelineViewID}}),
        VideoTitleRowWithTexts({.id = TitleStep::kHighlightTitleButton,
                   .views = {&WSP::kClipOptionsViewID},
                   .onNext = &E::NextLeavingClipOptions}),
        VideoTitleRowWithTexts({.id = TitleStep::kOpenTitlePanel,
                   .views = {&WSP::kClipOptionsViewID},
                   .beforeShow = &E::HideAdjustProperties,
                   .onNext = &E::NextAtPanel,
                   .onBack = &E::BackLeavingClipOptions,
                   .onDrop = &E::DropAtPanel}),
        VideoTitleRowWithTexts({.id = TitleStep::kTitleDuration,
                   .beforeShow = &E::PrepareTitleDuration,
                   .onBack = &E::BackLeavingClipOptions}),
        VideoTitleRowWithTexts({.id = TitleStep::kDragDropTitle,
                   .afterShow = &E::TellTitleTextViews,
                   .onNext = &E::NextAtTitleText}),
        VideoTitleRowWithTexts({.id = TitleStep::kApplyTitleTextProperties,
                   .afterShow = &E::TellTitlePropertiesViews,
                   .onBack = &E::BackLeavingClipOptionsInWorkspace}),
        VideoTitleRowWithTexts({.id = TitleStep::kHighlightEffectsButton,
                   .beforeShow = &E::PointAtEffects,
                   .onNext = &E::NextLeavingClipOptions}),
        VideoTitleRowWithTexts({.id = TitleStep::kOpenEffectsPanel,
                   .beforeShow = &E::TellClipOptionsInWorkspace,
                   .onNext = &E::NextAtPanel,
                   .onBack = &E::BackLeavingClipOptions,
                   .onDrop = &E::DropAtPanel}),
        // Passed over right after the drop; then it follows the selection.
        {.id = TitleStep::kDragDropEffects,
         .beforeShow = &E::ShowAppliedEffects,
         .onNext = &E::NextLeavingClipOptions,
         .onBack = &E::BackLeavingClipOptions,
         .onHighlight = &E::RepointClipOptions},
        // Shows itself: Next is on once both settings are reported.
        VideoTitleRowWithTexts({.id = TitleStep::kTweakTrackMatte,
                   .beforeShow = &E::ShowTrackMatteSettings,
                   .onBack = &E::BackLeavingClipOptionsInWorkspace}),
        VideoTitleRowWithTexts({.id = TitleStep::kDone, .kind = StepKind::kDone, .views = {&WSP::kTimelineViewID}}),
    };
    return kSteps;
}

GEVideoTitle::~GEVideoTitle() { LeaveAllStations(); }

// Enters at the introduction or at the welcome step, depending on the usage recorded for this
// edit's command.
void GEVideoTitle::Start() {
    const auto first = EditSteps::ChooseFirstStep(UsageOf(GE::kCmdGEVideoTitle), TitleStep::kIntroduction,
                                                  TitleStep::kWelcome);
    BeginSteps(static_cast<StepID>(first), TitleStep::kDone, GE::Steps::AddMedia::kSpan);
    // A new run must not inherit matte settings reported in an earlier one, or Next would be on at
    // the matte step before the user has set anything.
    matteFirstSet = false;
    matteSecondSet = false;
}

// The station is left before the base class ends the edit, so no selection message reaches an edit
// that has ended.
void GEVideoTitle::End() {
    LeaveSequenceStation();
    Coachline::End();
}

// Too few clips start the child edit that adds media, and false keeps the introduction from going
// on underneath it.
bool GEVideoTitle::StartChildWithoutClips() {
    if (HasRequiredMedia()) return true;
    StartChildWorkflow(GE::kGEAddMediaClassID, false);
    return false;
}

// Panels are hidden first, so that none of them covers the title bar's button or is already open
// when the user is asked to click it.
bool GEVideoTitle::PointAtProjectAssets() {
    EditSteps::HideAllPanels();
    // The title bar lights its Project Assets button and brings the
    // information window and the arrow to it.
    if (auto titleBar = EditSteps::TitleBar()) titleBar->SetCoachMarksState(TitleStep::kHighlightAssetsButton);
    return true;
}

bool GEVideoTitle::OpenProjectAssets() {
    EditSteps::OpenPanel(WSP::kProjectViewID);
    return true;
}

// The user drags from the assets to the timeline here, so the panels give way and the information
// window slides to its start position.
bool GEVideoTitle::PointAtTimelineForBlackVideo() {
    EditSteps::HideAllPanels();
    EditSteps::TellView(WSP::kTimelineViewID, TitleStep::kDragBlackVideo);
    EditSteps::SlideInfoWindowToStart();
    return true;
}

bool GEVideoTitle::HideAdjustProperties() {
    EditSteps::HidePanel(WSP::kAdjustPropertiesViewID);
    return true;
}

// Reopens the Adjust Properties panel that HideAdjustProperties() hid at the title panel step, and
// clears an error left over from before.
bool GEVideoTitle::PrepareTitleDuration() {
    EditSteps::OpenPanel(WSP::kAdjustPropertiesViewID);
    EditSteps::TellView(WSP::kTimelineViewID, TitleStep::kTitleDuration);
    EditSteps::ClearError();
    return true;
}

// Three views take part in this step: NextAtTitleText() later lets the timeline and the clip
// options leave it.
void GEVideoTitle::TellTitleTextViews() {
    EditSteps::TellView(WSP::kTimelineViewID, TitleStep::kDragDropTitle);
    VideoTitleTellClipOptions(TitleStep::kDragDropTitle);
    EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
}

// The two views are deliberately told different steps: the clip options get the current one, the
// monitor the previous one.
void GEVideoTitle::TellTitlePropertiesViews() {
    VideoTitleTellClipOptions(TitleStep::kApplyTitleTextProperties);
    // The monitor keeps the text editing of the step before.
    EditSteps::TellView(WSP::kMonitorViewID, TitleStep::kDragDropTitle);
}

bool GEVideoTitle::PointAtEffects() {
    EditSteps::CloseClipOptionsPopups();
    VideoTitleTellClipOptions(TitleStep::kHighlightEffectsButton);
    EditSteps::ClearError();
    return true;
}

// The clip options are told only when there is a workspace, but the step shows either way.
bool GEVideoTitle::TellClipOptionsInWorkspace() {
    if (EditSteps::HasCurrentWorkspace()) VideoTitleTellClipOptions(CurrentStep());
    return true;
}

// Serves two visits. On the first after a successful drop it posts the step as done and shows
// nothing; when the user comes back from the matte settings, it shows the texts and follows the
// selection. It returns false both times, since the table row has no texts of its own to show.
bool GEVideoTitle::ShowAppliedEffects() {
    // Joined even when the step is passed over; a repeated call changes nothing once joined.
    JoinSequenceStation();
    if (!appliedEffectsPassed) {
        // Right after the drop the user is still where the settings are:
        // straight on to them.
        appliedEffectsPassed = true;
        EditSteps::PostStepDone();
        return false;
    }
    EditSteps::ShowStep({.heading = EditSteps::Text(kVideoTitleEffectsHeading),
                         .description = EditSteps::Text("$$$/Coachline/VideoTitle/Step13A/DescStr=Click on the Black "
                                                        "Video."),
                         .step = TitleStep::kDragDropEffects,
                         .picture = "applied_effects.png",
                         .next = true,
                         .back = false});
    // No selection message need arrive on entering the step, so the present selection is checked
    // at once to set Next and the description.
    CheckBlackVideoSelection(Dravo::GetActiveSequence());
    // ShowStep() was given Back as off; it goes on only now, after the selection check.
    if (auto info = EditSteps::Info()) info->SetBackButtonState(true);
    return false;
}

// Shows the texts itself and returns false, because Next depends on the flags: a user who returns
// with both settings still reported as set finds it on.
bool GEVideoTitle::ShowTrackMatteSettings() {
    VideoTitleTellClipOptions(TitleStep::kTweakTrackMatte);
    EditSteps::TellView(WSP::kTimelineViewID, TitleStep::kTweakTrackMatte);
    VideoTitleShowTexts(Row()->Face(), matteFirstSet && matteSecondSet);
    return false;
}

// Brings the information window, the clip options and, if needed, the timeline in line with the
// selection. With the black video selected, Next is on and the user is sent to 'Applied Effects';
// with anything else Next is off and the text asks for the black video.
void GEVideoTitle::CheckBlackVideoSelection(const BE::Ref<BE::ISequence>& sequence) {
    // The station stays joined after this step is left, so selection changes made at later steps
    // or in a child edit arrive here too and must not touch the window.
    if (IsInChildWorkflow() || CurrentStep() != TitleStep::kDragDropEffects) return;
    if (!Dravo::GetActiveSequence()) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return;
    }
    const bool fits = IsBlackVideoSelected(sequence);
    if (auto info = EditSteps::Info()) {
        info->SetNextButtonState(fits, true);
        info->SetDescriptionText(
            EditSteps::Text(kVideoTitleEffectsHeading),
            EditSteps::Text(fits ? "$$$/Coachline/VideoTitle/Step13B/DescStr=Click on 'Applied Effects'."
                                 : "$$$/Coachline/VideoTitle/Step13Error/DescStr=Click on the black video."));
    }
    // The clip options get a different step for a wrong selection, so that they do not point at
    // effects of another clip.
    VideoTitleTellClipOptions(fits ? TitleStep::kDragDropEffects : kVideoTitleNotBlackVideoState);
    // Without the black video selected, the timeline frames it.
    if (!fits) EditSteps::TellView(WSP::kTimelineViewID, TitleStep::kDragDropEffects);
}

// Messages that carry no selection yield a null sequence and are ignored.
void GEVideoTitle::ListenToMessage(const qelcore::messaging::Message& message) {
    if (const auto* sequence = ClipSelection::SelectionMessageSequence(message)) CheckBlackVideoSelection(*sequence);
}

// The later steps work in the Expert view, so a user still in Quick is switched before the step is
// posted as done.
void GEVideoTitle::NextAtIntroduction() {
    if (EditSteps::IsQuickCurrent()) EditSteps::OpenExpertForGuidedEdit();
    EditSteps::PostStepDone();
}

void GEVideoTitle::NextAtAssetsButton() {
    // The title bar issues the Project Assets command; the workspace
    // manager moves the edit on.
    if (auto titleBar = EditSteps::TitleBar())
        titleBar->ProcessCoachMarksState(TitleStep::kHighlightAssetsButton, GE::kGEWorkflowMoveNext);
}

// Only tells the clip options that the step is left forwards; it posts no step as done, unlike
// NextAtTitleText().
void GEVideoTitle::NextLeavingClipOptions() { VideoTitleLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveNext); }

void GEVideoTitle::NextAtPanel() { EditSteps::NextWhenValidLeaving(WSP::kClipOptionsViewID, CurrentStep()); }

// Without a workspace nothing is left and nothing is posted. Otherwise both views leave before the
// step is posted as done.
void GEVideoTitle::NextAtTitleText() {
    if (!EditSteps::HasCurrentWorkspace()) return;
    EditSteps::LeaveView(WSP::kTimelineViewID, TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
    VideoTitleLeaveClipOptions(TitleStep::kDragDropTitle, GE::kGEWorkflowMoveNext);
    EditSteps::PostStepDone();
}

void GEVideoTitle::BackAtAssetsButton() { EditSteps::SlideInfoWindowToStart(); }

void GEVideoTitle::BackLeavingClipOptions() { VideoTitleLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveBack); }

void GEVideoTitle::BackLeavingClipOptionsInWorkspace() {
    if (EditSteps::HasCurrentWorkspace()) VideoTitleLeaveClipOptions(CurrentStep(), GE::kGEWorkflowMoveBack);
}

// A nonzero value means the drop worked. Both the title panel step and the effects panel step use
// this.
void GEVideoTitle::DropAtPanel(std::uint32_t value) {
    if (value != 0) {
        // Arms the pass-over again: after each successful drop, ShowAppliedEffects() goes straight
        // on to the matte settings once.
        appliedEffectsPassed = false;
        EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
        return;
    }
    // A failed drop: back to the step that opens the panel, whose Next opens
    // it again.
    EditSteps::Broadcast(GE::GEMoveToPrevStepMessage());
    // The order matters: the move back must come first, so that the move forward acts on the step
    // that opens the panel and ends where the user was.
    EditSteps::Broadcast(GE::GEMoveToNextStepMessage());
}

void GEVideoTitle::RepointTitleBar() {
    if (auto titleBar = EditSteps::TitleBar()) titleBar->UpdateCoachMarksHighlight(TitleStep::kHighlightAssetsButton);
}

void GEVideoTitle::RepointClipOptions() {
    EditSteps::RepointView(WSP::kClipOptionsViewID, TitleStep::kDragDropEffects);
}

// Keeps the two matte flags in step with the settings and Next in step with the flags. For
// example, 1 and then 2 set both and turn Next on; 4294967294 then reads as -2, clears the second
// and turns Next off.
void GEVideoTitle::OnUpdateInfoPanel(std::uint32_t state) {
    // Other steps may receive state values as well, and these must not change the matte flags.
    if (CurrentStep() != TitleStep::kTweakTrackMatte) return;
    // The settings report signed states in an unsigned value.
    switch (static_cast<std::int32_t>(state)) {
        case kVideoTitleMatteFirst: matteFirstSet = true; break;
        case -kVideoTitleMatteFirst: matteFirstSet = false; break;
        case kVideoTitleMatteSecond: matteSecondSet = true; break;
        case -kVideoTitleMatteSecond: matteSecondSet = false; break;
        default: break;
    }
    // Runs for unrecognised values too, which leave the flags and therefore Next as they were.
    if (auto info = EditSteps::Info()) info->SetNextButtonState(matteFirstSet && matteSecondSet, false);
}

// Answers no only at the introduction, and only when clips can be counted and are too few. A
// missing workspace, sequence or video track counts as yes, so that the child edit is not started
// on an unclear state.
bool GEVideoTitle::HasRequiredMedia() {
    if (CurrentStep() != TitleStep::kIntroduction || !EditSteps::HasCurrentWorkspace()) return true;
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) {
        qelcore::debug::ReportInputContractViolation("Dravo::GetActiveSequence() != NULL", __FILE__, __func__);
        return true;
    }
    // Without a first video track there is nothing to count against.
    const auto group = sequence->GetTrackGroup(BE::kMediaType_Video);
    if (!group || group->GetTrackCount() < 1) return true;
    // The listing holds the gaps too; only clips are material to work with.
    const auto items = EditSteps::FirstVideoTrackItems();
    // Null entries are skipped along with the gaps: a listing of clip, gap, clip counts 2 and is
    // enough, while clip, gap counts 1 and brings the child edit in.
    const auto clips = std::count_if(items.begin(), items.end(), [](const BE::Ref<BE::ITrackItem>& item) {
        return item && item->GetType() == BE::kTrackItemType_Clip;
    });
    return static_cast<std::size_t>(clips) >= kVideoTitleItemsOnVideo1;
}

// The sequence is remembered only if joining succeeded, so a failed attempt is repeated the next
// time the applied-effects step is entered.
void GEVideoTitle::JoinSequenceStation() {
    if (joinedSequence) return;
    const auto sequence = Dravo::GetActiveSequence();
    if (sequence && ClipSelection::JoinSelectionStation(sequence, *this)) joinedSequence = sequence;
}

// Leaves through the remembered sequence, not the active one, because the user may have switched
// sequences since joining. Clearing it makes a second call harmless and lets a later run join
// again.
void GEVideoTitle::LeaveSequenceStation() {
    if (!joinedSequence) return;
    ClipSelection::LeaveSelectionStation(joinedSequence, *this);
    joinedSequence = {};
}

}  // namespace GEW
