/*
 * Works out the widest and closest zoom from duration, width and frame rate, and clamps a
 * requested scale between them. Factors are pixels per second; the limits are their reciprocals.
 */
#include "Tuvex/ZoomLimiter.h"

#include <algorithm>
#include <cmath>

namespace Tuvex {

std::pair<double, double> ZoomLimiter::CalculateZoomFactors() const {
    if (mFactors) return *mFactors;
    const double duration = std::max(GetDuration().GetSeconds(), 0.0);
    const double width = static_cast<double>(GetScrollWidthInPixels());
    // Fits twice the duration into the width; the lower bounds cover an empty view and a zero
    // duration.
    const double f0 = std::max(width, 1.0) / std::max(2.0 * duration, kMinimumSeconds);
    const qelmediatypes::FrameRate rate = GetFrameRate();
    const double fps =
        rate.IsValid() ? rate.GetFramesPerSecond() : qelmediatypes::kFrameRate_Video30.GetFramesPerSecond();
    return {f0, kPixelsPerFrame * fps};
}

double ZoomLimiter::LimitSecondsPerPixel(double secondsPerPixel) const {
    const auto [f0, f1] = CalculateZoomFactors();
    // Fixed factors may be anything; the answer stays a positive finite number.
    const double widest = (std::isfinite(f0) && f0 > 0.0) ? 1.0 / f0 : 1.0;
    // Capped at widest because std::clamp needs its low bound no greater than its high one.
    const double closest = (std::isfinite(f1) && f1 > 0.0) ? std::min(1.0 / f1, widest) : widest;
    if (!std::isfinite(secondsPerPixel) || secondsPerPixel <= 0.0) return widest;
    return std::clamp(secondsPerPixel, closest, widest);
}

}  // namespace Tuvex
