#pragma once
// Pixel arithmetic shared by the timecode controls.
#include <algorithm>
#include <cmath>

namespace Tuvex::timecode {

// Truncation toward zero, saturated far inside int; not a number gives 0.
inline int Trunc(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

}  // namespace Tuvex::timecode
