// The removal ramp divides n * 255 (n from 0 to 256) by its span. A 16-bit
// multiply-high and a shift give the same quotients for most spans; each
// candidate is checked against every numerator, so only an exact one is used.
// The search runs once per span, when the library is built: a sliced render
// asks for the divider once per band.
#include <array>

#include "KeyRows.h"

namespace ChromaCut {

namespace {

constexpr RampDivider SearchRampDivider(std::int32_t span) {
    RampDivider divider;
    if (span <= 1) {
        divider.byOne = true;
        return divider;
    }
    constexpr std::uint32_t kMaxNumerator = 256;
    for (std::int32_t shift = 0; shift <= 8; ++shift) {
        const std::uint32_t scale = 1u << (16 + shift);
        const std::uint32_t multiplier = (scale + std::uint32_t(span) - 1) / std::uint32_t(span);
        if (multiplier > 0xFFFF) continue;
        bool exact = true;
        for (std::uint32_t n = 0; n <= kMaxNumerator && exact; ++n) {
            const std::uint32_t numerator = n * 255;
            exact = ((numerator * multiplier) >> 16 >> shift) == numerator / std::uint32_t(span);
        }
        if (exact) {
            divider.multiplier = static_cast<std::uint16_t>(multiplier);
            divider.shift = shift;
            return divider;
        }
    }
    return divider;
}

constexpr std::int32_t kMaxSpan = 255;

constexpr std::array<RampDivider, kMaxSpan + 1> MakeRampDividers() {
    std::array<RampDivider, kMaxSpan + 1> dividers{};
    for (std::int32_t span = 0; span <= kMaxSpan; ++span) dividers[std::size_t(span)] = SearchRampDivider(span);
    return dividers;
}

constexpr std::array<RampDivider, kMaxSpan + 1> kRampDividers = MakeRampDividers();

}  // namespace

RampDivider FindRampDivider(std::int32_t span) {
    if (span < 0 || span > kMaxSpan) return {};
    return kRampDividers[std::size_t(span)];
}

}  // namespace ChromaCut
