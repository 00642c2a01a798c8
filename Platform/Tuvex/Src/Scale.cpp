#include "Tuvex/Scale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Tuvex {

namespace {
bool IsSensible(float v) { return v >= 0.5f && v <= 4.0f; }

// Set once by the windowing backend, read once by the view scale.
std::atomic<float> gDisplayViewScale{0.0f};
std::atomic<bool> gViewScaleFixed{false};
// Set once by the start-up (0: none), read once by the view scale.
std::atomic<float> gViewScaleLimit{0.0f};
std::atomic<bool> gViewScaleLimited{false};

float ReadScale(const char* variable, float fallback = 1.0f) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return fallback;
    try {
        const float v = std::stof(text);
        // Nonsense values fall back to 1.0 rather than breaking every layout.
        if (IsSensible(v)) return v;
    } catch (...) {
    }
    return 1.0f;
}
}  // namespace

float GetViewScaleFactor() {
    static const float scale = [] {
        gViewScaleFixed = true;
        const float display = gDisplayViewScale.load();
        const float asked = ReadScale("CW_VIEW_SCALE", display > 0.0f ? display : 1.0f);
        const float limit = gViewScaleLimit.load();
        if (limit <= 0.0f || asked <= std::max(limit, 1.0f)) return asked;
        gViewScaleLimited = true;
        return std::max(limit, 1.0f);
    }();
    return scale;
}

bool LimitViewScale(float largest) {
    if (!std::isfinite(largest) || largest <= 0.0f || gViewScaleFixed.load()) return false;
    gViewScaleLimit = largest;
    return !gViewScaleFixed.load();
}

bool IsViewScaleLimited() {
    GetViewScaleFactor();
    return gViewScaleLimited.load();
}

bool OfferDisplayViewScale(float scale) {
    if (!IsSensible(scale) || gViewScaleFixed.load()) return false;
    gDisplayViewScale = scale;
    return !gViewScaleFixed.load();
}

float GetScaleFactor() {
    static const float scale = ReadScale("CW_DEVICE_SCALE");
    return scale;
}

}  // namespace Tuvex
