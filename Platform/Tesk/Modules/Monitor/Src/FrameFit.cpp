#include "WatchBay/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace WatchBay {

Tuvex::Rect FitFrame(const Tuvex::Rect& area, int frameWidth, int frameHeight,
                     const qelmediatypes::PixelAspectRatio& pixelAspect) {
    const Tuvex::Rect empty(area.x + area.width / 2, area.y + area.height / 2, 0, 0);
    if (area.width <= 0 || area.height <= 0 || frameWidth <= 0 || frameHeight <= 0 || pixelAspect.numerator <= 0 ||
        pixelAspect.denominator <= 0)
        return empty;
    // Shown shape as a ratio of doubles: the products of 32-bit sides and
    // aspect terms do not fit 32 bits.
    const double shown = double(frameWidth) * pixelAspect.numerator / (double(frameHeight) * pixelAspect.denominator);
    double width = area.width;
    double height = width / shown;
    if (height > area.height) {
        height = area.height;
        width = height * shown;
    }
    const int w = std::max(1, int(std::lround(width)));
    const int h = std::max(1, int(std::lround(height)));
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, std::min(w, area.width),
            std::min(h, area.height)};
}

}  // namespace WatchBay
