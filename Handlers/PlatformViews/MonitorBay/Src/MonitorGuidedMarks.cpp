#include "MonitorBay/MonitorControls.h"

#include <algorithm>
#include <iterator>

#include "CoachMarks/GEStepIDs.h"

namespace MonitorBay {

namespace {
namespace Steps = GE::Steps;
using GE::GuidedReaction;

// The picture takes what these steps drop on it; the box of the overlay or
// mask at the playhead is where their handles are dragged. The overlay
// dropped at the picture-in-picture step finishes it; the other steps go on
// with Next, or (the photo resized) with the report below.
constexpr GE::GuidedMark kMonitorMarks[] = {
    {Steps::AddTitle::kDragDropTitle, GuidedReaction::kPoint, kControl_Picture, GE::kArrowDown},
    {Steps::AddPip::kHighlightMonitor, GuidedReaction::kPointUntilUsed, kControl_Picture, GE::kArrowLeft},
    {Steps::AddPip::kMovePip, GuidedReaction::kPoint, kControl_FrameHandles, GE::kArrowLeft},
    {Steps::AddPip::kSizePip, GuidedReaction::kPoint, kControl_FrameHandles, GE::kArrowLeft},
    {Steps::EffectMask::kAdjustMask, GuidedReaction::kPoint, kControl_FrameHandles, GE::kArrowLeft},
    {Steps::SkyReplacement::kResizeImage, GuidedReaction::kPoint, kControl_FrameHandles, GE::kArrowLeft},
    // The picture's right click chooses the title; its box then takes the arrow.
    {Steps::SocialPostable::kResizeTitle, GuidedReaction::kPoint, kControl_FrameHandles, GE::kArrowLeft},
};

// The steps whose edits wait for an info-panel report (any value) once the
// box was dragged: Next comes on when the photo has been resized.
constexpr GE::Steps::StepID kFrameReportSteps[] = {
    Steps::SkyReplacement::kResizeImage,
};

// The steps whose edits move on when an effect is dropped (a drop report of
// 1): an effect dropped on the picture goes onto the clip it shows (the
// selected one there, else the lowest), as it would on the timeline.
constexpr GE::Steps::StepID kEffectDropSteps[] = {
    Steps::EffectMask::kOpenEffectsPanel,
    Steps::GlassPan::kOpenEffectsPanelBlur,
    Steps::SkyReplacement::kOpenEffectsZentrixKey,
    Steps::ActionCam::kOpenEffectsPanel,
    Steps::ColorPop::kOpenEffectsPanel,
    Steps::BackgroundFade::kOpenEffectsPanelBlur,
};

// The steps whose edits show what the drop's option menu asks while it is
// open (an info-panel report of the option's command, and 0 when the menu
// closed unpicked).
constexpr GE::Steps::StepID kOverlayOptionSteps[] = {
    Steps::AddPip::kHighlightMonitor,
};
}  // namespace

std::span<const GE::GuidedMark> MonitorGuidedMarks() { return kMonitorMarks; }

bool WaitsForOverlayOption(GE::Steps::StepID step) {
    return std::find(std::begin(kOverlayOptionSteps), std::end(kOverlayOptionSteps), step) !=
           std::end(kOverlayOptionSteps);
}

bool WaitsForEffectDrop(GE::Steps::StepID step) {
    return std::find(std::begin(kEffectDropSteps), std::end(kEffectDropSteps), step) != std::end(kEffectDropSteps);
}

bool WaitsForFrameReport(GE::Steps::StepID step) {
    return std::find(std::begin(kFrameReportSteps), std::end(kFrameReportSteps), step) != std::end(kFrameReportSteps);
}

}  // namespace MonitorBay
