#pragma once
// Conversions of the time bar between seconds, ticks and pixels. Every
// floating value becomes an integer by truncation toward zero, saturated at
// the type's range; a value that is not a number becomes 0.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "qelmediatypes/TickTime.h"

namespace Tuvex::timebar {

inline bool Valid(qelmediatypes::TickTime t) { return t != qelmediatypes::kTime_Invalid; }

// A list of part values and item numbers.
using Ids = std::initializer_list<std::int32_t>;

template <class Int>
Int SaturateTo(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

inline std::int32_t ClampToInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// A double kept within the float range (not a number and infinities stay).
inline float ToFloat(double value) {
    if (std::isfinite(value)) {
        const double limit = static_cast<double>(std::numeric_limits<float>::max());
        if (value > limit) return std::numeric_limits<float>::max();
        if (value < -limit) return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

// Seconds as ticks, truncated: exactly 0 when the seconds are 0.
inline qelmediatypes::TickTime SecondsToTicks(double seconds) { return qelmediatypes::kTime_OneSecond * seconds; }

// Ticks per pixel of a strip, as the frame rate whose frame is one pixel:
// kTicksPerSecond / (1 / time per pixel), the largest 64-bit value when
// 1 / time per pixel is 0. Not a valid rate (so every conversion through it
// answers 0) when the time per pixel is 0, negative or not a number.
inline qelmediatypes::FrameRate TicksPerPixel(double timePerPixel) {
    if (!(timePerPixel > 0.0)) return qelmediatypes::FrameRate(0);
    const double r = 1.0 / timePerPixel;
    if (r == 0.0) return qelmediatypes::FrameRate(std::numeric_limits<std::int64_t>::max());
    return qelmediatypes::FrameRate(SaturateTo<std::int64_t>(static_cast<double>(qelmediatypes::kTicksPerSecond) / r));
}

}  // namespace Tuvex::timebar
