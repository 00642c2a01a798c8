#include "MonitorBay/MonitorControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace MonitorBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// The picture takes what these steps drop on it, shows what they place and
// is where their handles are dragged.
constexpr GE::GuidedMark kMonitorMarks[] = {
    {Steps::AddTitle::kDragDropTitle, GuidedReaction::kPoint, kControl_Picture, GE::kArrowDown},
    {Steps::AddPip::kHighlightMonitor, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
    {Steps::AddPip::kMovePip, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
    {Steps::EffectMask::kAdjustMask, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
    {Steps::SkyReplacement::kResizeImage, GuidedReaction::kPoint, kControl_Picture, GE::kArrowLeft},
};
}  // namespace

std::span<const GE::GuidedMark> MonitorGuidedMarks() { return kMonitorMarks; }

}  // namespace MonitorBay
