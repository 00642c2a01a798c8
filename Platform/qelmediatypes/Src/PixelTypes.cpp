/*
 * Maps pixel ratios to usable ones and fits video frames into target rectangles, going through
 * square pixels first so that one scale serves both axes.
 */
#include <cmath>

#include "qelmediatypes/PixelTypes.h"

namespace qelmediatypes {

PixelAspectRatio CorrectLegacyPixelAspectRatio(const PixelAspectRatio& par) {
    // Old projects stored DV ratios rounded to 0.9 and 1.067.
    if (par.numerator == 9 && par.denominator == 10) return kPixelAspectRatio_DVNTSC;
    if (par.numerator == 16 && par.denominator == 15) return kPixelAspectRatio_DVPAL;
    // A zero or negative term has no usable shape, so it falls back to square.
    if (par.numerator <= 0 || par.denominator <= 0) return kPixelAspectRatio_Square;
    return par;
}

qelcore::geom::Rect AdjustPixelAspectRectToSquarePixelRect(const qelcore::geom::Rect& rect,
                                                           const PixelAspectRatio& par) {
    const double w = std::round(rect.width * par.AsDouble());
    return {rect.x, rect.y, static_cast<std::int32_t>(w), rect.height};
}

qelcore::geom::Rect AdaptVideoRectToPAR(const PixelAspectRatio& par, const qelcore::geom::Rect& frame,
                                        const qelcore::geom::Rect& target) {
    const auto square = AdjustPixelAspectRectToSquarePixelRect(frame, par);
    // Returns before the divisions by the square frame's width and height below.
    if (square.IsEmpty() || target.IsEmpty()) return {target.x, target.y, 0, 0};
    // The smaller ratio wins so that neither side overflows the target.
    const double scale = std::min(static_cast<double>(target.width) / square.width,
                                  static_cast<double>(target.height) / square.height);
    const auto w = static_cast<std::int32_t>(std::lround(square.width * scale));
    const auto h = static_cast<std::int32_t>(std::lround(square.height * scale));
    // Integer halving puts an odd spare pixel on the right or bottom: 45 spare rows give 22 above
    // and 23 below.
    return {target.x + (target.width - w) / 2, target.y + (target.height - h) / 2, w, h};
}

}  // namespace qelmediatypes
