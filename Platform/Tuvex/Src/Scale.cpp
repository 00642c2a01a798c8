#include "Tuvex/Scale.h"

#include <cstdlib>
#include <string>

namespace Tuvex {

namespace {
float ReadScale(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return 1.0f;
    try {
        const float v = std::stof(text);
        // Nonsense values fall back to 1.0 rather than breaking every layout.
        if (v >= 0.5f && v <= 4.0f) return v;
    } catch (...) {
    }
    return 1.0f;
}
}  // namespace

float GetViewScaleFactor() {
    static const float scale = ReadScale("CW_VIEW_SCALE");
    return scale;
}

float GetScaleFactor() {
    static const float scale = ReadScale("CW_DEVICE_SCALE");
    return scale;
}

}  // namespace Tuvex
