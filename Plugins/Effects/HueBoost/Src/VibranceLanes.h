#pragma once
// The vibrance in vector form, for the SSE2 baseline and for AVX2, giving the
// bytes of the plain per-pixel algorithm. lo and hi depend on the pixel only
// through MAX, MIN and the hue weight; where the weight is exactly 0 or 1 (all
// hues for a negative amount, most for a positive one) they come from a table
// built once per render, and only the lanes whose hue is on a ramp compute
// them, in double precision, a register of lanes at a time.
#include <cstdint>
#include <vector>

#include "EffectsCommon/Slicing.h"
#include "RenderCaches.h"

namespace HueBoost {

// Entry (full weight ? 65536 : 0) + MAX * 256 + MIN: lo | hi << 8.
class LoHiTable {
public:
    static constexpr std::size_t kSize = 2 * 65536;
    LoHiTable() : entries_(kSize, 0) {}
    std::uint16_t* Data() { return entries_.data(); }
    const std::uint16_t* Data() const { return entries_.data(); }

private:
    std::vector<std::uint16_t> entries_;
};

struct VibranceKernels {
    // Fills every MAX >= MIN entry the amount x (not 0) uses.
    void (*fillTable)(float x, LoHiTable& table);
    void (*row)(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x, const LoHiTable& table,
                VibranceCaches& caches);
};
// Null for the scalar set: the plain loops run instead.
const VibranceKernels* VibranceKernelsFor(EffectsCommon::InstructionSet set);

}  // namespace HueBoost
