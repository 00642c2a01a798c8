// The panels of the narration guided edit: Tools and its Narration entry in
// the clip options, and the narration panel's Record and Play.
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace NarrationSteps = GE::Steps::AddNarration;

// In seconds. RecordNarration captures no sound, so this is simply the duration its media
// description claims, converted to TickTime there.
constexpr double kNarrationSeconds = 2;

}  // namespace

// Each panel is looked up on its own and skipped when View returns null, so one absent panel
// doesn't keep the other from being set up.
void GuidedEditBench::ScriptNarrationViews() {
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // Pressing Tools opens nothing here; it only reports the step done, and only while its own
        // step is current, so an early or repeated press is ignored.
        clipOptions->AddControl({"Tools", {322, 8, 60, 24}, [] {
                                     if (BenchCalls::Step() == NarrationSteps::kHighlightToolButton)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        // The Tools panel's Narration goes to the manager, which opens the panel.
        clipOptions->AddControl({"Narration", {8, 272, 120, 28}, [this] { mEditor.Command(WSP::kCmdNarration); }});
        // Highlights find their control by label, so these strings must stay identical to the ones
        // passed to AddControl.
        clipOptions->HighlightAt(NarrationSteps::kHighlightToolButton, "Tools", GE::kArrowUp);
        clipOptions->HighlightAt(NarrationSteps::kHighlightNarrationButton, "Narration", GE::kArrowLeft);
    }
    if (auto* narration = View(WSP::kAudioNarrationViewID)) {
        // The step check sits inside RecordNarration because completion depends on the clip being
        // placed. The result is dropped here, so a failed recording shows only as a step that
        // doesn't advance.
        narration->AddControl({"Record", {8, 40, 100, 28}, [this] { RecordNarration(); }});
        narration->AddControl({"Play", {116, 40, 100, 28}, [] {
                                   if (BenchCalls::Step() == NarrationSteps::kReviewRecording)
                                       BenchCalls::Report(GE::GEStepDoneMessage());
                               }});
        narration->HighlightAt(NarrationSteps::kStartRecording, "Record", GE::kArrowLeft);
        narration->HighlightAt(NarrationSteps::kReviewRecording, "Play", GE::kArrowLeft);
    }
}

// Simulates a recording by describing an audio-only media item, wrapping it in a master clip and
// adding that to the active sequence at the playhead. Returns false without a sequence or clip, or
// when the add fails.
bool GuidedEditBench::RecordNarration() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    BE::MediaDescription description;
    description.name = u"Narration";
    description.path = u"/media/Narration.wav";
    description.content = BE::ContentType::kAudio;
    description.hasVideo = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(kNarrationSeconds);
    const auto recording = BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
    if (!recording) return false;
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{recording}, sequence->GetVideoFrameRate(), {}, false, false, sequence,
        false);
    // AddItems returns a status code, where 0 counts as success. mPlayhead is held in seconds,
    // hence the conversion.
    const bool placed = Dravo::SequenceActions::AddItems(sequence, selection,
                                                         qelmediatypes::TickTime::FromSeconds(mPlayhead), 0, 0, false,
                                                         false, true, false, false, {}, false, false, {}, false,
                                                         false) == 0;
    // Reported only after placement succeeds. During any other step the clip is still added and
    // true returned, but the guide hears nothing.
    if (placed && BenchCalls::Step() == NarrationSteps::kStartRecording) BenchCalls::Report(GE::GEStepDoneMessage());
    return placed;
}

}  // namespace GEW::Testing
