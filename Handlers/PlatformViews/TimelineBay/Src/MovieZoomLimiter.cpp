/*
 * Sets the timeline's widest zoom so that the whole movie and some room after it fit the scroll
 * width, keeping the platform's closest zoom.
 */
#include "TimelineBay/MovieZoomLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace TimelineBay {

// Adds a tenth, with a floor of ten seconds: 60 s gives 66 s, 5 s gives 10 s.
qelmediatypes::TickTime WholeMovieSpan(qelmediatypes::TickTime end) {
    const qelmediatypes::TickTime kMinimum = qelmediatypes::TickTime::FromSeconds(10.0);
    const qelmediatypes::TickTime longer(end.GetTicks() + std::max<std::int64_t>(end.GetTicks(), 0) / 10);
    return std::max(kMinimum, longer);
}

std::pair<double, double> MovieZoomLimiter::CalculateZoomFactors() const {
    const auto [platformWidest, closest] = Tesk::SequenceZoomLimiter::CalculateZoomFactors();
    const double seconds = WholeMovieSpan(GetDuration()).GetSeconds();
    const double widest = double(std::max(GetScrollWidthInPixels(), 1)) / seconds;
    if (!std::isfinite(widest) || widest <= 0.0) return {platformWidest, closest};
    // Capped so the widest factor can't exceed the closest.
    return {std::min(widest, closest), closest};
}

}  // namespace TimelineBay
