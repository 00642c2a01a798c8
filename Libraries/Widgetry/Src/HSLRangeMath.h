#pragma once
// Arithmetic shared by the colour-range control's model and drawing.
#include <cmath>

namespace Tuvex::hsl_range {

// Positions stay far inside int, so sums of a few of them cannot overflow.
inline constexpr int kPositionLimit = 1 << 24;

// Truncation toward zero that saturates (NaN gives 0).
inline int Trunc(double v) {
    if (std::isnan(v)) return 0;
    if (v <= -kPositionLimit) return -kPositionLimit;
    if (v >= kPositionLimit) return kPositionLimit;
    return int(v);
}

// A fraction of a turn brought into [0, 1]; exactly 1 stays 1. Infinity and
// NaN give 0.
inline float Wrap(float x) {
    if (!std::isfinite(x)) return 0.0f;
    if (x > 1.0f) return std::fmod(x, 1.0f);
    if (x < 0.0f) return std::fmod(x, 1.0f) + 1.0f;
    return x;
}

}  // namespace Tuvex::hsl_range
