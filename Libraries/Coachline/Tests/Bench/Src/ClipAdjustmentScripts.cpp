// The scripted clip options' adjustments and effects and the moment-trimming
// view, as the guided edits that work on one selected clip meet them; with
// the user's clicks on the timeline's clips and the playhead.
#include "BE/IAction.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "BenchCalls.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Player.h"
#include "Varn/FilterModules.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/utility/UTF.h"

namespace GEW::Testing {

namespace {

namespace ClipAdjustBrightness = GE::Steps::AdjustColorContrast;
namespace ClipAdjustColorPop = GE::Steps::ColorPop;
namespace ClipAdjustActionCam = GE::Steps::ActionCam;


// A player is requested anew on each call, so it belongs to whichever sequence is active at that
// moment. The result may be null and has to be tested.
std::shared_ptr<Tesk::Player> ClipAdjustPlayer() {
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(Dravo::GetActiveSequence(), Dravo::GetProject(), player);
    return player;
}

}  // namespace

// All names are resolved before the real selection is touched. If one of three names is unknown,
// the method returns false and the earlier selection stays as it was. An empty list succeeds and
// clears the selection.
bool GuidedEditBench::SelectClips(const std::vector<std::string>& names) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || !mProject) return false;
    auto chosen = BE::TrackItemSelectionFactory::CreateSelection();
    for (const auto& name : names) {
        const auto item = mProject->Item(name);
        if (!item) return false;
        chosen->Add(item);
    }
    // Replaces the contents of the sequence's existing selection, so clips selected before and not
    // named now are dropped.
    sequence->GetCurrentSelection()->CopyFrom(chosen);
    Settle();
    return true;
}

// Returns -1 when there is no player, which keeps that case apart from a playhead standing at 0.
double GuidedEditBench::PlayheadSeconds() const {
    const auto player = ClipAdjustPlayer();
    return player ? player->GetCurrentPosition().GetSeconds() : -1.0;
}

// Without a player nothing moves, but Settle still runs. The method returns nothing, so a caller
// that must know where the playhead is asks PlayheadSeconds.
void GuidedEditBench::MovePlayhead(double seconds) {
    if (const auto player = ClipAdjustPlayer()) player->SetPosition(qelmediatypes::TickTime::FromSeconds(seconds));
    Settle();
}

// Appends the filter on the first video track at the player's position. It neither reports a step
// nor settles: the controls below do their own reporting, and other callers have to do the same.
bool GuidedEditBench::ApplyEffectAtPlayhead(const std::string& matchName) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto player = ClipAdjustPlayer();
    if (!sequence || !player || !mProject) return false;
    // The match name is converted to UTF-16 for the filter lookup. Any result other than
    // kAppend_OK comes back as false.
    return Dravo::SequenceActions::AppendTrackItemFilter(sequence, mProject->Track(BE::kMediaType_Video, 0),
                                                         Varn::FindFilterModule(qelcore::utility::UTF8to16(matchName)),
                                                         player->GetCurrentPosition()) ==
           Dravo::SequenceActions::kAppend_OK;
}

// Controls for several guided edits share one panel here. A click lists the steps it can complete,
// and DoneAt reports when the current step is among them, so the edits don't interfere with each
// other.
void GuidedEditBench::ScriptClipAdjustmentViews() {
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // The action bar's panels, right of the transitions and titles.
        clipOptions->AddControl({"Adjust", {244, 8, 80, 24}, [] {
                                     BenchCalls::DoneAt({ClipAdjustBrightness::kHighlightAdjust,
                                                       ClipAdjustActionCam::kHighlightAdjustmentButton});
                                 }});
        // Serves three edits, background fade among them, although that edit gets no highlight for
        // this control here.
        clipOptions->AddControl({"Effects", {332, 8, 80, 24}, [] {
                                     BenchCalls::DoneAt({ClipAdjustColorPop::kHighlightEffectsButton,
                                                         ClipAdjustActionCam::kHighlightEffectsButton,
                                                         GE::Steps::BackgroundFade::kHighlightEffectsButtonBlur});
                                 }});
        // Clicking this changes nothing in the sequence; it completes its step, and the edit then
        // points to "Trimwise".
        clipOptions->AddControl(
            {"Tools", {8, 208, 80, 24}, [] { BenchCalls::DoneAt({ClipAdjustActionCam::kHighlightToolsButton}); }});
        clipOptions->AddControl(
            {"Trimwise", {96, 208, 100, 24}, [] { BenchCalls::DoneAt({ClipAdjustActionCam::kHighlightFMButton}); }});
        // The Adjust panel's sections and their one-click choices.
        clipOptions->AddControl(
            {"Lighting", {8, 248, 100, 24}, [] { BenchCalls::DoneAt({ClipAdjustBrightness::kHighlightLighting}); }});
        // Applies the effect first and reports second. The result of the effect is not consulted,
        // unlike in "effects list" below.
        clipOptions->AddControl({"brightness thumbnail", {116, 248, 170, 40}, [this] {
                                     ApplyEffectAtPlayhead("Brightness");
                                     BenchCalls::DoneAt({ClipAdjustBrightness::kTweakLighting});
                                 }});
        clipOptions->AddControl(
            {"Color", {8, 300, 100, 24}, [] {
                 BenchCalls::DoneAt({ClipAdjustBrightness::kHighlightColor, ClipAdjustActionCam::kHighlightColor});
             }});
        // One click completes kTweakColor in the one edit and kOpenAdjustmentPanel in the other,
        // with the same effect applied for both.
        clipOptions->AddControl(
            {"colour preset", {116, 300, 170, 40}, [this] {
                 ApplyEffectAtPlayhead("Hue Saturation");
                 BenchCalls::DoneAt({ClipAdjustBrightness::kTweakColor, ClipAdjustActionCam::kOpenAdjustmentPanel});
             }});
        // The effects list: an effect dropped on the clip under the playhead,
        // which the editor reports to the guided edit as a drop.
        clipOptions->AddControl({"effects list", {8, 350, 200, 80}, [this] {
                                     // The step chooses the effect: the action camera's
                                     // kOpenEffectsPanel gives "Lens Distortion", while any other
                                     // step, including 0 when no edit runs, gives "Crimson Mono".
                                     const std::uint32_t step = BenchCalls::Step();
                                     const char* effect = step == ClipAdjustActionCam::kOpenEffectsPanel
                                                              ? "Lens Distortion"
                                                              : "Crimson Mono";
                                     // The drop is reported only if the effect was applied. The
                                     // message is not tied to a step here, so it is posted
                                     // whichever step is current.
                                     if (ApplyEffectAtPlayhead(effect))
                                         qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(),
                                                                                   GE::GEDragNDropDoneMessage(1));
                                 }});
        clipOptions->AddControl(
            {"HSL tuner", {8, 440, 120, 24}, [] { BenchCalls::DoneAt({ClipAdjustColorPop::kHighlightHSLTuner}); }});
        // Appends the effect but reports nothing, so clicking it does not complete kTweakHSLTuner
        // by itself.
        clipOptions->AddControl({"saturation", {136, 440, 120, 24}, [this] { ApplyEffectAtPlayhead("Saturation"); }});
        // Has no action; it exists so that the lens distortion step has a control to point to.
        clipOptions->AddControl({"curvature", {8, 480, 120, 24}, {}});
        // From here on, steps are tied to the controls added above. Several controls appear more
        // than once because different edits point to them: "effects list", for instance, is
        // highlighted for kOpenEffectsPanel of two edits.
        clipOptions->HighlightAt(ClipAdjustBrightness::kHighlightAdjust, "Adjust", GE::kArrowUp);
        clipOptions->HighlightAt(ClipAdjustBrightness::kHighlightLighting, "Lighting", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustBrightness::kTweakLighting, "brightness thumbnail", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustBrightness::kHighlightColor, "Color", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustBrightness::kTweakColor, "colour preset", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustColorPop::kHighlightEffectsButton, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(ClipAdjustColorPop::kOpenEffectsPanel, "effects list", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustColorPop::kHighlightHSLTuner, "HSL tuner", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustColorPop::kTweakHSLTuner, "saturation", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustActionCam::kHighlightToolsButton, "Tools", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustActionCam::kHighlightFMButton, "Trimwise", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustActionCam::kHighlightEffectsButton, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(ClipAdjustActionCam::kOpenEffectsPanel, "effects list", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustActionCam::kHighlightLensDistortion, "curvature", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustActionCam::kHighlightAdjustmentButton, "Adjust", GE::kArrowUp);
        clipOptions->HighlightAt(ClipAdjustActionCam::kHighlightColor, "Color", GE::kArrowLeft);
        clipOptions->HighlightAt(ClipAdjustActionCam::kOpenAdjustmentPanel, "colour preset", GE::kArrowLeft);
    }
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // A click on it does nothing here. The bounce-back and effects-mask scripts highlight this
        // same control by name without adding it, so its name must not change on its own.
        timeline->AddControl({"clips", {8, 188, 200, 28}, {}});
        timeline->HighlightAt(ClipAdjustBrightness::kSelectClip, "clips", GE::kArrowDown);
        timeline->HighlightAt(ClipAdjustColorPop::kSelectClip, "clips", GE::kArrowDown);
        timeline->HighlightAt(ClipAdjustActionCam::kSelectClip, "clips", GE::kArrowDown);
    }
    if (auto* moments = View(WSP::kMTViewID)) {
        // Trimwise: the marked scenes, their preview, and Export Merged,
        // which puts the merged best scenes in the clip's place.
        moments->AddControl({"best scenes", {8, 200, 200, 28}, {}});
        // Without an action, like "best scenes"; the view changes the sequence through "Export
        // Merged" alone.
        moments->AddControl({"Preview", {8, 240, 100, 28}, {}});
        // The merge is played by TrimClipEnd with 1.0, and the step is reported only when that
        // trim succeeds.
        moments->AddControl({"Export Merged", {116, 240, 140, 28}, [this] {
                                 if (TrimClipEnd(1.0)) BenchCalls::DoneAt({ClipAdjustActionCam::kHighlightDoneButton});
                             }});
        moments->HighlightAt(ClipAdjustActionCam::kMarkZodazEvors, "best scenes", GE::kArrowLeft);
        moments->HighlightAt(ClipAdjustActionCam::kPreviewZodazEvors, "Preview", GE::kArrowLeft);
        moments->HighlightAt(ClipAdjustActionCam::kHighlightDoneButton, "Export Merged", GE::kArrowLeft);
    }
}

}  // namespace GEW::Testing
