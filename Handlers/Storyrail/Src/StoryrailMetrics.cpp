/*
 * Turns design sizes into whole pixels for one view scale and keeps a shared set for the whole
 * process.
 */
#include "StoryrailBay/StoryrailMetrics.h"

#include "Tuvex/Scale.h"

namespace StoryrailBay {

// The cast drops the fraction: 3 at scale 1.5 gives 4.
std::int32_t ScaledSize(float n, float scale) { return static_cast<std::int32_t>(n * scale); }

StoryrailMetrics StoryrailMetrics::ForScale(float scale) {
    StoryrailMetrics m;
    m.scale = scale;
    m.s0 = ScaledSize(0, scale);
    m.s1 = ScaledSize(1, scale);
    m.s2 = ScaledSize(2, scale);
    m.s3 = ScaledSize(3, scale);
    m.s4 = ScaledSize(4, scale);
    m.s5 = ScaledSize(5, scale);
    m.s7 = ScaledSize(7, scale);
    m.s8 = ScaledSize(8, scale);
    m.s9 = ScaledSize(9, scale);
    m.s14 = ScaledSize(14, scale);
    m.s18 = ScaledSize(18, scale);
    m.s20 = ScaledSize(20, scale);
    m.s30 = ScaledSize(30, scale);
    m.s34 = ScaledSize(34, scale);
    m.s38 = ScaledSize(38, scale);
    m.s126 = ScaledSize(126, scale);
    m.s166 = ScaledSize(166, scale);
    m.s300 = ScaledSize(300, scale);
    // Adds sizes already cut to whole pixels: scale 1.2 gives 4 + 16 = 20, not 21.
    m.rowStart = m.s4 + m.s14;
    return m;
}

const StoryrailMetrics& Metrics() {
    // The scale factor is read on the first call only.
    static const StoryrailMetrics metrics = StoryrailMetrics::ForScale(Tuvex::GetViewScaleFactor());
    return metrics;
}

}  // namespace StoryrailBay
