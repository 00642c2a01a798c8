#include "MonitorBay/MonitorControls.h"

#include "CoachMarks/GEStepIDs.h"

namespace MonitorBay {

namespace {
namespace Steps = GE::Steps;

// The picture takes what these steps drop on it, shows what they place and
// is where their handles are dragged.
constexpr BaySupport::GuidedMark kMonitorMarks[] = {
    {Steps::AddTitle::kDragDropTitle, kControl_Picture, GE::kArrowDown},
    {Steps::AddPip::kHighlightMonitor, kControl_Picture, GE::kArrowLeft},
    {Steps::AddPip::kMovePip, kControl_Picture, GE::kArrowLeft},
    {Steps::EffectMask::kAdjustMask, kControl_Picture, GE::kArrowLeft},
    {Steps::SkyReplacement::kResizeImage, kControl_Picture, GE::kArrowLeft},
};
}  // namespace

std::span<const BaySupport::GuidedMark> MonitorGuidedMarks() { return kMonitorMarks; }

}  // namespace MonitorBay
