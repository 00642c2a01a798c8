#pragma once
// The pixel sizes of the guided-edit panels: each the view scale in force
// when the library loaded times a fixed length, truncated on its own (so a
// sum of sizes can differ by a pixel from the scaled sum).
#include <cstdint>

namespace GEW {

// The view scale times length, truncated toward zero.
std::int32_t ScaledLength(int length);

namespace LayoutSizes {
extern const std::int32_t kScaled4, kScaled5, kScaled7, kScaled9, kScaled10, kScaled18, kScaled20, kScaled21, kScaled24,
    kScaled30, kScaled40, kScaled42, kScaled55, kScaled58, kScaled70, kScaled90, kScaled175, kScaled265, kScaled290,
    kScaled483, kScaled575, kScaled772;
}  // namespace LayoutSizes

}  // namespace GEW
