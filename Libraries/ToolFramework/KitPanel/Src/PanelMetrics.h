#pragma once
// Layout lengths of the panels: n·s is n times the view scale, truncated
// toward zero once, when the library loads.
#include <cstdint>

#include "Tuvex/Scale.h"

namespace KitPanel::internal {

inline std::int32_t Scaled(double n) { return static_cast<std::int32_t>(n * Tuvex::GetViewScaleFactor()); }

struct PanelMetrics {
    std::int32_t panelHeight = Scaled(350);
    // Background panel.
    std::int32_t margin = Scaled(28);
    std::int32_t rowGap = Scaled(22);
    // A panel shorter than its design closes its row gaps up to this, and
    // keeps this much room under its last row.
    std::int32_t minRowGap = Scaled(4);
    std::int32_t bottomRoom = Scaled(8);
    std::int32_t rowHeight = Scaled(25);
    std::int32_t freezeTextHeight = Scaled(60);
    std::int32_t freezeTextExtra = Scaled(10);
    std::int32_t refreshHeight = Scaled(20);
    std::int32_t labelGap = Scaled(10);
    std::int32_t textRaise = Scaled(3);
    std::int32_t swatchRaise = Scaled(7);
    std::int32_t swatchGap = Scaled(15);
    std::int32_t sliderTop = Scaled(5);
};

const PanelMetrics& Metrics();

}  // namespace KitPanel::internal
