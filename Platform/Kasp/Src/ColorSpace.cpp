#include "Kasp/ColorSpace.h"

#include <cmath>
#include <numbers>

namespace Kasp {

void ColorRGBToYPbPr(float r, float g, float b, float& y, float& pb, float& pr) {
    constexpr double kR = 0.299, kG = 0.587, kB = 0.114;
    const double luma = kR * r + kG * g + kB * b;
    y = float(luma);
    pb = float(0.5 * (b - luma) / (1.0 - kB));
    pr = float(0.5 * (r - luma) / (1.0 - kR));
}

float ColorPbPrToHue(float pb, float pr) {
    if (std::isnan(pb) || std::isnan(pr)) return 0.0f;
    double turn = std::atan2(double(pr), double(pb)) / (2.0 * std::numbers::pi);
    if (turn < 0.0) turn += 1.0;
    // A tiny negative angle rounds up to a whole turn in single precision.
    const float h = float(turn);
    return h >= 1.0f ? 0.0f : h;
}

}  // namespace Kasp
