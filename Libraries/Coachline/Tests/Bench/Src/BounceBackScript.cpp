// The scripted views as the bounce-back guided edit meets them: the
// timeline's clip menu (Delete Audio, Time Stretch, Copy, Paste), the Time
// Stretch dialog, the share view's animated-GIF export and its Save.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/ClipSpeed.h"
#include "Dravo/Dravo.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TrimActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace BounceBenchStep = GE::Steps::BounceBack;

// The dialog as the user fills it in.
class BounceSpeedDialog final : public Dravo::IClipSpeedDialog {
public:
    // Holds the answers in advance, so a speed change can run through DoClipSpeed without anyone
    // at a dialog.
    BounceSpeedDialog(double speed, bool reversed) : mSpeed(speed), mReversed(reversed) {}
    // Writes the stored speed and direction into the caller's choice and returns true on each
    // call; a cancelled dialog cannot be played with this class.
    bool Run(Dravo::ClipSpeedChoice& choice) override {
        choice.speed = mSpeed;
        choice.reversed = mReversed;
        return true;
    }

private:
    double mSpeed;
    bool mReversed;
};

}  // namespace

// Looks the item up by name and refuses it unless it is audio, so a video clip's name returns
// false and removes nothing. The step is reported after the removal succeeded, and Settle then
// lets the report take effect before the caller goes on.
bool GuidedEditBench::DeleteAudio(const std::string& audioClip) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto item = mProject ? mProject->Item(audioClip) : BE::Ref<BE::ITrackItem>();
    if (!sequence || !item || item->GetMediaType() != BE::kMediaType_Audio) return false;
    // A selection of its own carries the one item to RemoveItems, so the sequence's current
    // selection need not contain it.
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(item);
    if (!Dravo::SequenceActions::RemoveItems(sequence, selection, false)) return false;
    BenchCalls::DoneAt({BounceBenchStep::kDeleteAudio});
    Settle();
    return true;
}

// Trims both edges of the named clip in one call, with the amounts given in seconds. It reports no
// step, so a guided edit does not advance because of it.
bool GuidedEditBench::TrimClipEdges(const std::string& clip, double headSeconds, double tailSeconds) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto item = mProject ? mProject->Item(clip) : BE::Ref<BE::ITrackItem>();
    if (!sequence || !item) return false;
    auto selection = BE::TrackItemSelectionFactory::CreateSelection();
    selection->Add(item);
    const bool trimmed = Dravo::SequenceActions::TrimItems(
        sequence, selection, qelmediatypes::TickTime::FromSeconds(headSeconds),
        qelmediatypes::TickTime::FromSeconds(tailSeconds), true, true, false, false, true, true, {});
    // Runs after a failed trim as well, which is why the result is kept in a variable first.
    Settle();
    return trimmed;
}

// Works on whatever the sequence has selected, so SelectClips or a click on the clip has to come
// first. The same call serves the speed step and the reverse step; the current step decides which
// of the two is reported.
bool GuidedEditBench::TimeStretchSelection(double speed, bool reversed) {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    // Passed to DoClipSpeed by reference, so it has to live until that call returns.
    BounceSpeedDialog dialog(speed, reversed);
    if (!Dravo::DoClipSpeed(nullptr, Dravo::GetProject(), sequence, sequence->GetCurrentSelection(), false, dialog))
        return false;
    BenchCalls::DoneAt({BounceBenchStep::kChangeSpeed, BounceBenchStep::kReverseSpeed});
    Settle();
    return true;
}

// Copies through the active sequence. With no sequence, or when CopyItems fails, it returns before
// the report and the copy step stays open.
bool GuidedEditBench::CopySelection() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence || !Dravo::Sequence(sequence).CopyItems()) return false;
    BenchCalls::DoneAt({BounceBenchStep::kCopyClip});
    Settle();
    return true;
}

// Pastes at the player's current position, so the playhead must be moved before the call. It
// relies on an earlier CopySelection for something to paste.
bool GuidedEditBench::PasteAtPlayhead() {
    const auto sequence = Dravo::GetActiveSequence();
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player);
    // Both pointers are tested after Create and before GetCurrentPosition, which needs the player.
    if (!sequence || !player) return false;
    if (!Dravo::Sequence(sequence).PasteItems(player->GetCurrentPosition(), false, false, true, Dravo::GetProject()))
        return false;
    BenchCalls::DoneAt({BounceBenchStep::kPasteClip});
    Settle();
    return true;
}

// The highlights on "clips" depend on the control that ScriptClipAdjustmentViews adds to the
// timeline. The deleting, stretching, copying and pasting are separate methods; the controls added
// here just report steps.
void GuidedEditBench::ScriptBounceBackViews() {
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // The clip's menu: Time Stretch opens the dialog, which the timeline reports.
        timeline->AddControl({"Time Stretch", {216, 224, 120, 28}, [] {
                                  BenchCalls::DoneAt({BounceBenchStep::kTimeStretchFirst,
                                                BounceBenchStep::kTimeStretchSecond});
                              }});
        timeline->HighlightAt(BounceBenchStep::kSelectClip, "clips", GE::kArrowDown);
        timeline->HighlightAt(BounceBenchStep::kDeleteAudio, "clips", GE::kArrowDown);
        timeline->HighlightAt(BounceBenchStep::kTimeStretchFirst, "clips", GE::kArrowDown);
        timeline->HighlightAt(BounceBenchStep::kTimeStretchSecond, "clips", GE::kArrowDown);
    }
    if (auto* share = View(WSP::kShareViewID)) {
        // Choosing the format reports the panel step; no export is started by the click.
        share->AddControl({"Animated GIF", {8, 240, 160, 28},
                           [] { BenchCalls::DoneAt({BounceBenchStep::kOpenPublishPanel}); }});
        share->AddControl({"Save", {}, [] { BenchCalls::DoneAt({BounceBenchStep::kStartExport}); }});
        share->HighlightAt(BounceBenchStep::kOpenPublishPanel, "Animated GIF", GE::kArrowLeft);
        share->HighlightAt(BounceBenchStep::kStartExport, "Save", GE::kArrowDown);
    }
}

}  // namespace GEW::Testing
