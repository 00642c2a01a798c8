/*
 * Turns frame rates, pixel ratios and sample rates into short display strings.
 */
#include "qelmediatypes/MediaTypeText.h"

#include <cstdio>

namespace qelmediatypes {

std::string FrameRateToText(const FrameRate& rate) {
    const std::int64_t ticks = rate.GetTicksPerFrame();
    if (ticks <= 0) return "0";
    char text[64];
    // %g drops trailing zeros, so 25 fps gives "25", while 24000/1001 fps keeps sixteen
    // significant digits, "23.97602397602398".
    std::snprintf(text, sizeof text, "%.*g", 16, static_cast<double>(kTicksPerSecond) / static_cast<double>(ticks));
    return text;
}

std::string PixelAspectRatioToText(const PixelAspectRatio& ratio) {
    return std::to_string(ratio.numerator) + ":" + std::to_string(ratio.denominator);
}

std::string SampleRateToText(std::int32_t samplesPerSecond) { return std::to_string(samplesPerSecond); }

}  // namespace qelmediatypes
