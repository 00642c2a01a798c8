/*
 * Scales fixed layout lengths by the view scale factor and offers common ones as ready-made
 * constants.
 */
#include "Coachline/LayoutSizes.h"

#include "Tuvex/Scale.h"

namespace GEW {

std::int32_t ScaledLength(int length) {
    return static_cast<std::int32_t>(Tuvex::GetViewScaleFactor() * static_cast<double>(length));
}

namespace LayoutSizes {
// Each constant is computed once, during static initialisation, so a later change of the scale
// factor does not reach it; ScaledLength() reads the factor anew at each call.
const std::int32_t kScaled4 = ScaledLength(4);
const std::int32_t kScaled5 = ScaledLength(5);
const std::int32_t kScaled7 = ScaledLength(7);
const std::int32_t kScaled9 = ScaledLength(9);
const std::int32_t kScaled10 = ScaledLength(10);
const std::int32_t kScaled18 = ScaledLength(18);
const std::int32_t kScaled20 = ScaledLength(20);
const std::int32_t kScaled21 = ScaledLength(21);
const std::int32_t kScaled24 = ScaledLength(24);
const std::int32_t kScaled30 = ScaledLength(30);
const std::int32_t kScaled40 = ScaledLength(40);
const std::int32_t kScaled42 = ScaledLength(42);
const std::int32_t kScaled55 = ScaledLength(55);
const std::int32_t kScaled58 = ScaledLength(58);
const std::int32_t kScaled70 = ScaledLength(70);
const std::int32_t kScaled90 = ScaledLength(90);
const std::int32_t kScaled175 = ScaledLength(175);
const std::int32_t kScaled265 = ScaledLength(265);
const std::int32_t kScaled290 = ScaledLength(290);
const std::int32_t kScaled483 = ScaledLength(483);
const std::int32_t kScaled575 = ScaledLength(575);
const std::int32_t kScaled772 = ScaledLength(772);
}  // namespace LayoutSizes

}  // namespace GEW
