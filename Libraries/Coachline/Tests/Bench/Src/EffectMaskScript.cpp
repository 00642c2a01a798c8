// The scripted views as the effects-mask guided edit meets them: the clip's
// context menu on the timeline puts an effects mask on it, the monitor shows
// the mask rectangle, the clip options open the Effects panel and drop
// Extract onto the clip.
#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "BenchCalls.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectsMaskActions.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "Tesk/Player.h"
#include "Workspace/WorkspaceIDs.h"

namespace GEW::Testing {

namespace {

namespace EffectMaskBenchStep = GE::Steps::EffectMask;

// Takes one step and a message of the caller's choice, where BenchCalls::DoneAt takes a list and
// posts the step-done message. At any other step nothing is posted.
void EffectMaskReportAt(std::uint32_t step, const qelcore::messaging::Message& message) {
    if (BenchCalls::Step() == step) BenchCalls::Report(message);
}

}  // namespace

// Applies the mask to the clip under the playhead on the first video track, then reports the step.
// The result tells whether the mask was applied, so it is true even when another step is current
// and no report goes out.
bool GuidedEditBench::ApplyEffectsMaskAtPlayhead() {
    const auto sequence = Dravo::GetActiveSequence();
    std::shared_ptr<Tesk::Player> player;
    Tesk::SequencePlayer::Create(sequence, Dravo::GetProject(), player);
    if (!sequence || !player || !mProject) return false;
    const auto track = mProject->Track(BE::kMediaType_Video, 0);
    // Without a track the clip is a null reference. That case, like an empty spot under the
    // playhead, is left to ApplyEffectsMask, whose false result ends the method before the report.
    const auto clip = track ? track->GetTrackItem(BE::kTrackItemType_Clip, player->GetCurrentPosition())
                            : BE::Ref<BE::ITrackItem>();
    if (!Dravo::EffectsMask::ApplyEffectsMask(sequence, clip)) return false;
    EffectMaskReportAt(EffectMaskBenchStep::kEffectMask, GE::GEStepDoneMessage());
    return true;
}

void GuidedEditBench::ScriptEffectMaskViews() {
    if (auto* timeline = View(WSP::kTimelineViewID)) {
        // The result is dropped because the method reports the step itself. The playhead must
        // already stand over the clip.
        timeline->AddControl({"Effects Mask > Apply", {216, 188, 176, 28}, [this] { ApplyEffectsMaskAtPlayhead(); }});
        timeline->HighlightAt(EffectMaskBenchStep::kEffectMask, "clips", GE::kArrowDown);
    }
    if (auto* monitor = View(WSP::kMonitorViewID)) {
        // Has no action, so dragging the mask is not played here; the control gives the
        // kAdjustMask step a place to point to.
        monitor->AddControl({"mask rectangle", {716, 200, 150, 90}, {}});
        monitor->HighlightAt(EffectMaskBenchStep::kAdjustMask, "mask rectangle", GE::kArrowLeft);
    }
    if (auto* clipOptions = View(WSP::kClipOptionsViewID)) {
        // Carries the name of the control that ScriptClipAdjustmentViews adds, and has an empty
        // rectangle here. Its action reports the effects-mask edit's own step.
        clipOptions->AddControl({"Effects", {}, [] {
                                     EffectMaskReportAt(EffectMaskBenchStep::kHighlightEffectsButton,
                                                        GE::GEStepDoneMessage());
                                 }});
        // The drop is reported only after the effect was applied, and without comparing steps. Its
        // left edge at 216 clears "effects list", which starts at 8 and is 200 wide.
        clipOptions->AddControl({"Extract", {216, 350, 120, 40}, [this] {
                                     if (ApplyEffectAtPlayhead("Extract"))
                                         BenchCalls::Report(GE::GEDragNDropDoneMessage(1));
                                 }});
        clipOptions->HighlightAt(EffectMaskBenchStep::kHighlightEffectsButton, "Effects", GE::kArrowUp);
        clipOptions->HighlightAt(EffectMaskBenchStep::kOpenEffectsPanel, "Extract", GE::kArrowLeft);
    }
}

}  // namespace GEW::Testing
