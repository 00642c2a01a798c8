#pragma once
// The preset list's lengths: design pixels times the view scale, truncated
// once when the library loads (PresetLengths.cpp).
#include <cstdint>

namespace KitPanel::internal {

struct PresetLengths {
    // Preset item.
    std::int32_t clipBoundsWidth;   // 160s
    std::int32_t clipBoundsHeight;  // 120s
    std::uint8_t playWidth;         // 24s
    std::uint8_t playHeight;        // 21s
    std::int32_t badgeInset;        // 22s
    // Presets view.
    std::int32_t thumbWidth;        // 130s
    std::int32_t thumbHeight;       // 73s
    std::int32_t indent;            // 15s
    std::int32_t buttonStrip;       // 40s
    std::int32_t applyWidth;        // 80s
    std::int32_t applyHeight;       // 20s
    std::int32_t heightBeforeList;  // 200s
    // Image and shape panels.
    std::int32_t imagePanelHeight;  // 75s
    std::int32_t shapePanelHeight;  // 200s
    std::int32_t messageInset;      // 10s
};

const PresetLengths& Lengths();

}  // namespace KitPanel::internal
