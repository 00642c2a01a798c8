#include "MonitorBay/MonitorControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace MonitorBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// The picture takes what these steps drop on it, shows what they place and
// is where their handles are dragged. The overlay dropped at the
// picture-in-picture step finishes it.
constexpr GE::GuidedMark kMonitorMarks[] = {
    {Steps::AddTitle::kDragDropTitle, GuidedReaction::kPoint, kControl_Picture, GE::kArrowDown},
    {Steps::AddPip::kHighlightMonitor, GuidedReaction::kPointUntilUsed, kControl_Picture, GE::kArrowLeft},
    {Steps::AddPip::kMovePip, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
    {Steps::EffectMask::kAdjustMask, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
    {Steps::SkyReplacement::kResizeImage, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
};

// The steps whose edits move on when an effect is dropped (a drop report of
// 1): an effect dropped on the picture goes onto the clip it shows.
constexpr GE::Steps::StepID kEffectDropSteps[] = {
    Steps::EffectMask::kOpenEffectsPanel,
    Steps::GlassPan::kOpenEffectsPanelBlur,
    Steps::SkyReplacement::kOpenEffectsZentrixKey,
};
}  // namespace

std::span<const GE::GuidedMark> MonitorGuidedMarks() { return kMonitorMarks; }

bool WaitsForEffectDrop(GE::Steps::StepID step) {
    for (const auto waiting : kEffectDropSteps)
        if (waiting == step) return true;
    return false;
}

}  // namespace MonitorBay
