#pragma once
// How well two colours stand apart, as text and its ground: the contrast
// ratio of their relative luminances (1 to 21; 4.5 is the least for text).
#include <algorithm>
#include <cmath>

#include "Tuvex/Color.h"

namespace sc_test {

// The relative luminance of a colour (0 black to 1 white).
inline double Luminance(const Tuvex::Color& c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

inline double ContrastRatio(const Tuvex::Color& a, const Tuvex::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace sc_test
