#pragma once
// Where a picture goes in an area: as large as fits, centred, its shape as
// shown kept (frame width times the pixel aspect, over its height).
#include <algorithm>
#include <cmath>

#include "Tuvex/Types.h"
#include "qelmediatypes/PixelTypes.h"

namespace BaySupport {

// Empty (zero size, at the area's centre) when the area or the frame has no
// size or the pixel aspect is not positive.
inline Tuvex::Rect FitFrame(const Tuvex::Rect& area, int frameWidth, int frameHeight,
                            const qelmediatypes::PixelAspectRatio& pixelAspect) {
    const Tuvex::Rect empty(area.x + area.width / 2, area.y + area.height / 2, 0, 0);
    if (area.width <= 0 || area.height <= 0 || frameWidth <= 0 || frameHeight <= 0 || pixelAspect.numerator <= 0 ||
        pixelAspect.denominator <= 0)
        return empty;
    // The shape in doubles: products of 32-bit sides and aspect terms overflow 32 bits.
    const double shown = double(frameWidth) * pixelAspect.numerator / (double(frameHeight) * pixelAspect.denominator);
    double width = area.width;
    double height = width / shown;
    if (height > area.height) {
        height = area.height;
        width = height * shown;
    }
    const int w = std::min(area.width, std::max(1, int(std::lround(width))));
    const int h = std::min(area.height, std::max(1, int(std::lround(height))));
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

}  // namespace BaySupport
