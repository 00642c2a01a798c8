// The removal ramp divides n * 255 by its span d, for n from 0 to d (the key
// caps n at the span first). A 16-bit multiply-high of n * 256 and a shift
// give the same quotients for all but five spans; each candidate is checked
// against every numerator, so only an exact one is used. The search runs
// once per span, when the library is built: a sliced render asks for the
// divider once per band.
#include <array>

#include "KeyRows.h"

namespace ChromaCut {

namespace {

constexpr RampDivider SearchRampDivider(std::int32_t span) {
    RampDivider divider;
    divider.span = span > 1 ? span : 1;
    const std::uint32_t d = std::uint32_t(divider.span);
    for (std::int32_t shift = 0; shift <= 8; ++shift) {
        // The quotient is n * multiplier >> (8 + shift): the multiplier rounds
        // 255 * 2^(8 + shift) / d up, so it is never below the true quotient.
        const std::uint32_t multiplier = ((255u << (8 + shift)) + d - 1) / d;
        if (multiplier > 0xFFFF) continue;
        bool exact = true;
        for (std::uint32_t n = 0; n <= d && exact; ++n)
            exact = ((n << 8) * multiplier >> 16 >> shift) == n * 255 / d;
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
