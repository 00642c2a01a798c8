// The panels of the animated-graphics guided edit: the Graphics panel with
// a graphic to drop on the monitor, the Applied Effects panel with its
// keyframe controls (the toggle, the position, the mini-timeline's playhead,
// Add Keyframe). The stand-ins hold no keyframes: each keyframe change the
// user makes is one effect step on the graphic, so it shows in the undo
// history as the real panel's change would.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/IClip.h"
#include "BE/ITrackItem.h"
#include "BE/Testing/ModelTesting.h"
#include "BenchCalls.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Player.h"
#include "Varn/FilterModules.h"
#include "Varn/MatchNames.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace AnimateSteps = GE::Steps::AnimateGraphics;
namespace AnimateFillSteps = GE::Steps::BackgroundFade;

// Passed to VideoMaster as the duration of the still's media, in seconds.
constexpr double kGraphicSeconds = 2;
// Shared by DropGraphicOnMonitor, which puts the graphic on this video track, and
// ChangeGraphicMotion, which looks for it there. The two must stay on the same index.
// ApplyEffectAtPlayhead works on index 0 instead, so its effects go to a different track.
constexpr std::int32_t kGraphicTrackIndex = 1;
constexpr double kMiniTimelineStepSeconds = 1;

// The step is read once, before the loop, so each id is compared with the same value. A step that
// is not in the list posts nothing, which lets one control be clicked at any time without
// disturbing the edit.
void AnimateDoneAt(std::initializer_list<std::uint32_t> steps) {
    const std::uint32_t step = BenchCalls::Step();
    for (const auto s : steps)
        if (s == step) BenchCalls::Report(GE::GEStepDoneMessage());
}

// The panel makes Next usable once the user did what the step asks.
void AnimateEnableNextAt(std::initializer_list<std::uint32_t> steps) {
    // Nothing is posted here, unlike in AnimateDoneAt: the info window's Next button changes state
    // and the user still has to press it. Without a manager or an info window the call does
    // nothing.
    const std::uint32_t step = BenchCalls::Step();
    auto manager = GE::CoachMarksManager::Instance();
    auto info = manager ? manager->GetInfoWindow() : nullptr;
    for (const auto s : steps)
        if (s == step && info) info->SetNextButtonState(true, true);
}

// Create's own result is not looked at; callers must test the returned pointer, as
// ChangeGraphicMotion does.
std::shared_ptr<Tesk::Player> AnimatePlayer() {
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(Dravo::GetActiveSequence(), Dravo::GetProject(), player);
    return player;
}

}  // namespace

// Each control is a name, a rectangle and a click action, and HighlightAt later ties a step to a
// control by that name. Renaming a control therefore means renaming it in its HighlightAt calls
// too. PlayheadSeconds and MovePlayhead come from the clip adjustment script.
void GuidedEditBench::ScriptAnimateGraphicsViews() {
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // The action bar's Graphics and Applied Effects, then the panels'
        // contents, in the column right of the other edits' controls.
        clipOptions->AddControl({"Graphics", {344, 40, 68, 24}, [] { AnimateDoneAt({AnimateSteps::kHighlightGraphicsButton}); }});
        // The click action is empty; the work is in the drop handler, which gets the release point
        // in screen coordinates. That is why the monitor's "picture" is also fetched as a screen
        // rectangle. A release outside it, or with no monitor view, drops nothing.
        clipOptions->AddControl({"graphic", {344, 72, 68, 60}, {}, [this](const Tuvex::Point& screen) {
                                     Tuvex::Rect target;
                                     auto* monitor = View(WSP::kMonitorViewID);
                                     if (monitor && monitor->ControlScreenRect("picture", target) &&
                                         target.Contains(screen))
                                         DropGraphicOnMonitor();
                                 }});
        // Two guided edits share this button. Both ids are listed, and the one equal to the
        // current step leads to a report.
        clipOptions->AddControl({"Applied Effects", {344, 140, 68, 24}, [] {
                                     AnimateDoneAt({AnimateSteps::kHighlightAppliedEffectsButton,
                                                    AnimateFillSteps::kHighlightAppliedEffectsButton});
                                 }});
        clipOptions->AddControl({"keyframe controls", {344, 210, 68, 24}, [] {
                                     AnimateDoneAt({AnimateSteps::kOpenAppliedEffectsPanel});
                                 }});
        // The step is reported after the Motion change succeeds, so a failed change leaves the
        // edit waiting on the same step.
        clipOptions->AddControl({"toggle animation", {344, 242, 68, 24}, [this] {
                                     if (ChangeGraphicMotion())
                                         AnimateDoneAt({AnimateSteps::kHighlightMotionKeyFrameButton});
                                 }});
        // This control is highlighted at two steps, but Next is enabled at kHighlightNewPositionX
        // alone. A click at kHighlightMotionPositionX still makes its effect step, without
        // touching the button.
        clipOptions->AddControl({"position", {344, 274, 68, 24}, [this] {
                                     if (ChangeGraphicMotion()) AnimateEnableNextAt({AnimateSteps::kHighlightNewPositionX});
                                 }});
        // One click moves the playhead on by a second, for example from 2.0 to 3.0.
        // PlayheadSeconds gives -1 when there is no player, but then MovePlayhead has no player to
        // move either.
        clipOptions->AddControl({"mini playhead", {344, 306, 68, 24}, [this] {
                                     MovePlayhead(PlayheadSeconds() + kMiniTimelineStepSeconds);
                                     AnimateEnableNextAt({AnimateSteps::kHighlightCTI});
                                 }});
        // Makes the same Motion change as "toggle animation" and "position"; the controls differ
        // in the step they answer to.
        clipOptions->AddControl({"Add Keyframe", {8, 512, 100, 24}, [this] {
                                     if (ChangeGraphicMotion())
                                         AnimateDoneAt({AnimateSteps::kHighlightPositionKeyFrameButton});
                                 }});
        clipOptions->HighlightAt(AnimateSteps::kHighlightGraphicsButton, "Graphics", GE::kArrowUp);
        clipOptions->HighlightAt(AnimateSteps::kOpenGraphicsPanel, "graphic", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kHighlightAppliedEffectsButton, "Applied Effects", GE::kArrowUp);
        clipOptions->HighlightAt(AnimateSteps::kOpenAppliedEffectsPanel, "keyframe controls", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kHighlightMotionKeyFrameButton, "toggle animation", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kHighlightMotionPositionX, "position", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kHighlightCTI, "mini playhead", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kHighlightPositionKeyFrameButton, "Add Keyframe", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kHighlightNewPositionX, "position", GE::kArrowLeft);
        clipOptions->HighlightAt(AnimateSteps::kPreviewAnimation, "mini playhead", GE::kArrowLeft);
    }
}

// Creates the still, adds it to the graphic track, selects the new track item and then moves the
// edit on. A failure on the way returns false before the selection changes or a message is posted.
bool GuidedEditBench::DropGraphicOnMonitor() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto graphic = BenchCalls::VideoMaster("Graphic", kGraphicSeconds, BE::ContentType::kStill);
    if (!sequence || !graphic) return false;
    // Kept in a variable because the same time is needed twice: to place the graphic and,
    // afterwards, to recognise its track item by start time.
    const auto at = qelmediatypes::TickTime::FromSeconds(mPlayhead);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{graphic}, sequence->GetVideoFrameRate(), {}, false, false, sequence,
        false);
    // AddItems signals success with 0, unlike the bool results of calls such as RemoveItems, so
    // any other value ends the drop here.
    if (Dravo::SequenceActions::AddItems(sequence, selection, at, kGraphicTrackIndex, 0, false, false, true, false,
                                         false, {}, false, false, {}, false, false) != 0)
        return false;
    // The monitor selects what was dropped on it, and the Graphics panel
    // asks the guided edit to go on.
    const auto track = mProject->Track(BE::kMediaType_Video, kGraphicTrackIndex);
    if (!track) return false;
    // The selection given to AddItems held a master clip, while the sequence's selection needs the
    // track item made from it. The item is looked up on the track: gaps are skipped by type, and
    // the clip must start exactly at the drop time.
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, true))
        if (item && item->GetType() == BE::kTrackItemType_Clip && item->GetStart() == at) chosen->Add(item);
    // The contents are copied into the sequence's own selection, replacing what was selected. If
    // no clip matched, the selection ends up empty.
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    // The drop itself works at any step and still returns true; the message alone depends on the
    // step. It asks for the next step instead of reporting this one done.
    if (BenchCalls::Step() == AnimateSteps::kOpenGraphicsPanel) BenchCalls::Report(GE::GEMoveToNextStepMessage());
    return true;
}

// Appends the Motion filter on the graphic track at the player's current position, so the playhead
// has to stand over the graphic. Repeated calls append again, with no check for an earlier Motion.
bool GuidedEditBench::ChangeGraphicMotion() {
    const auto sequence = Dravo::GetActiveSequence();
    const auto player = AnimatePlayer();
    const auto track = mProject ? mProject->Track(BE::kMediaType_Video, kGraphicTrackIndex) : BE::Ref<BE::IClipTrack>();
    if (!sequence || !player || !track) return false;
    return Dravo::SequenceActions::AppendTrackItemFilter(sequence, track, Varn::FindFilterModule(Varn::kMatchnameMotion),
                                                         player->GetCurrentPosition()) ==
           Dravo::SequenceActions::kAppend_OK;
}

}  // namespace GEW::Testing
