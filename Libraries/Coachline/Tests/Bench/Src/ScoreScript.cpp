// The panels of the score guided edit: the action bar's Music tab and the
// Audio panel's scores.
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/MediaFactory.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace ScoreSteps = GE::Steps::AddScore;

// Seconds of audio the made-up score clip claims to have; DropScore turns it into tick time for
// the media description.
constexpr double kScoreSeconds = 4;

}  // namespace

void GuidedEditBench::ScriptScoreViews() {
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // The switch to the audio view of both audio edits.
        timeline->AddControl({"Audio view", {126, 8, 100, 24}, {}});
        // Marks are kept per step, so each edit's welcome step needs an entry of its own, though
        // both light the same control.
        timeline->HighlightAt(ScoreSteps::kWelcome, "Audio view", GE::kArrowDown);
        timeline->HighlightAt(GE::Steps::AddNarration::kWelcome, "Audio view", GE::kArrowDown);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        clipOptions->AddControl({"Music", {390, 8, 60, 24}, [] {
                                     // The tab reports only while its own step is shown, so a
                                     // click at another step does not move the edit on.
                                     if (BenchCalls::Step() == ScoreSteps::kHighlightAudioButton)
                                         BenchCalls::Report(GE::GEStepDoneMessage());
                                 }});
        // DropScore's answer is not used here: a drop that fails sends no report, and the step
        // simply stays.
        clipOptions->AddControl({"scores", {136, 272, 160, 60}, [this] { DropScore(); }});
        clipOptions->HighlightAt(ScoreSteps::kHighlightAudioButton, "Music", GE::kArrowUp);
        clipOptions->HighlightAt(ScoreSteps::kOpenAudioPanel, "scores", GE::kArrowLeft);
    }
}

bool GuidedEditBench::DropScore() {
    const auto sequence = Dravo::GetActiveSequence();
    if (!sequence) return false;
    // The score's media is described by hand as audio with no picture, named and timed here rather
    // than picked by the user in a panel.
    BE::MediaDescription description;
    description.name = u"Score";
    description.path = u"/media/Score.wav";
    description.content = BE::ContentType::kAudio;
    description.hasVideo = false;
    description.duration = qelmediatypes::TickTime::FromSeconds(kScoreSeconds);
    const auto score = BE::MasterClipFactory::CreateMasterClip({BE::MediaFactory::CreateMedia(description)}, 0);
    if (!score) return false;
    // The flags are read, changed and written back as a whole, so the clip's other flags keep the
    // values they had.
    auto flags = score->GetFlags();
    flags.soundScore = true;
    score->SetFlags(flags);
    const auto selection = BE::TrackItemSelectionFactory::CreateSelection(
        std::vector<BE::Ref<BE::IMasterClip>>{score}, sequence->GetVideoFrameRate(), {}, false, false, sequence, false);
    // The score goes in at time zero, unlike the picture-in-picture overlay, which goes in at the
    // playhead. A result of 0 from AddItems counts as placed.
    const bool placed = Dravo::SequenceActions::AddItems(sequence, selection, qelmediatypes::kTime_Zero, 0, 0, false,
                                                         false, true, false, false, {}, false, false, {}, false,
                                                         false) == 0;
    // The report waits for a successful placement, so when the next step comes up the score is
    // already in the sequence.
    if (placed && BenchCalls::Step() == ScoreSteps::kOpenAudioPanel) BenchCalls::Report(GE::GEStepDoneMessage());
    return placed;
}

}  // namespace GEW::Testing
