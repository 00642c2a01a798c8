#pragma once
// Conversions between stored (unscaled) and live (scaled) lengths: single
// precision, truncated toward zero, saturated to the target's range so that
// an absurd stored number never overflows.
#include <cmath>
#include <cstdint>
#include <limits>

#include "Tuvex/Scale.h"

namespace WSP::detail {

template <class Int>
Int SaturatingTruncate(float value) {
    if (std::isnan(value)) return 0;
    const float t = std::trunc(value);
    // The limits as float round up for the maximum; compare before converting.
    if (t <= static_cast<float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (t >= static_cast<float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(t);
}

inline float ViewScale() { return Tuvex::GetViewScaleFactor(); }

// Through a 64-bit integer so every 32-bit value reaches the float intact.
template <class Int>
Int ToLive(Int stored) {
    return SaturatingTruncate<Int>(static_cast<float>(static_cast<std::int64_t>(stored)) * ViewScale());
}

template <class Int>
Int ToStored(Int live) {
    return SaturatingTruncate<Int>(static_cast<float>(static_cast<std::int64_t>(live)) / ViewScale());
}

}  // namespace WSP::detail
