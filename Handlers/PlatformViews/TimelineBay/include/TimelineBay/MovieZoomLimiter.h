#pragma once
// The timeline's zoom rule: the platform's, except that its widest zoom shows
// the whole movie and a tenth more (at least ten seconds) across the track
// area, rather than at least ten minutes, so that zooming out never leaves
// the movie a sliver at the left of an empty bar.
#include <utility>

#include "Tesk/ZoomLimiter.h"
#include "qelmediatypes/TickTime.h"

namespace TimelineBay {

// What the widest zoom shows of a movie that ends at end.
qelmediatypes::TickTime WholeMovieSpan(qelmediatypes::TickTime end);

class MovieZoomLimiter : public Tesk::SequenceZoomLimiter {
public:
    // (F0, F1) in pixels per second: F0 fits the whole movie into the scroll
    // width, F1 is the platform's closest zoom; F0 never passes F1.
    std::pair<double, double> CalculateZoomFactors() const override;
};

}  // namespace TimelineBay
