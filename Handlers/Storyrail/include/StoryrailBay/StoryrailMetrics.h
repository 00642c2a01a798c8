#pragma once
// The storyboard's pixel sizes: each design size n becomes trunc(n × view
// scale), the product taken as a float, fixed once for the process. A size
// made of two such sizes is the sum of the two truncated values.
#include <cstdint>

namespace StoryrailBay {

// trunc(n × scale) in single precision.
std::int32_t ScaledSize(float n, float scale);

struct StoryrailMetrics {
    float scale = 1.0f;
    std::int32_t s0 = 0;  // 0·s
    std::int32_t s1 = 0;
    std::int32_t s2 = 0;
    std::int32_t s3 = 0;
    std::int32_t s4 = 0;
    std::int32_t s5 = 0;
    std::int32_t s7 = 0;
    std::int32_t s8 = 0;
    std::int32_t s9 = 0;
    std::int32_t s14 = 0;
    std::int32_t s18 = 0;  // a single static of 18 (glyph and trailing sizes)
    std::int32_t s20 = 0;
    std::int32_t s30 = 0;
    std::int32_t s34 = 0;
    std::int32_t s38 = 0;
    std::int32_t s126 = 0;
    std::int32_t s166 = 0;
    std::int32_t s300 = 0;
    // The first cell's x: the sum of the truncated 4·s and 14·s.
    std::int32_t rowStart = 0;

    static StoryrailMetrics ForScale(float scale);
};

// The metrics at the view scale, computed on first use.
const StoryrailMetrics& Metrics();

// Empty cells are this fraction of a clip cell; unscaled.
inline constexpr double kEmptyCellFactor = 0.3;
inline constexpr double kWideCellFactor = 1.2;
inline constexpr int kAutoScrollZone = 80;
inline constexpr int kAutoScrollDelayFactor = 10;
inline constexpr int kCurrentTimeTolerance = 10;
inline constexpr int kSnapTolerance = 10;
inline constexpr int kSnapStartDistance = 10000;

}  // namespace StoryrailBay
