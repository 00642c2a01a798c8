#include "TilecastRoom/CollageLength.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace TilecastRoom {

namespace {

// A part of the text: "%u", with a leading 0 up to 9.
std::string Part(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, value <= 9 ? "0%u" : "%u", value);
    return text;
}

}  // namespace

qelcore::utility::PlatformString FormatCollageLength(qelmediatypes::TickTime length) {
    // Rounded to the nearest second in single precision; a negative, invalid
    // or out-of-range length counts as nothing rather than converting wildly.
    const float seconds = static_cast<float>(static_cast<double>(length.GetTicks()) / static_cast<double>(qelmediatypes::kTicksPerSecond)) + 0.5f;
    std::uint32_t n = 0;
    if (length != qelmediatypes::kTime_Invalid && std::isfinite(seconds) && seconds >= 1.0f &&
        seconds < static_cast<float>(std::numeric_limits<std::uint32_t>::max()))
        n = static_cast<std::uint32_t>(seconds);
    if (n == 0) return u"00:00";
    const std::uint32_t hours = n / 3600, minutes = (n / 60) % 60, secs = n % 60;
    std::string text = hours > 0 ? Part(hours) + " : " : std::string();
    text += Part(minutes) + " : " + Part(secs);
    return qelcore::utility::PlatformString(text.begin(), text.end());
}

}  // namespace TilecastRoom
