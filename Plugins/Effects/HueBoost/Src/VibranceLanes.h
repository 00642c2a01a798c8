#pragma once
// The vibrance in vector form, for the SSE2 baseline and for AVX2, giving the
// bytes of the plain per-pixel algorithm. lo and hi depend on the pixel only
// through MAX, MIN and the hue weight; where the weight is exactly 0 or 1 (all
// hues for a negative amount, most for a positive one) they come from a table
// built once per render, and only the lanes whose hue is on a ramp compute
// them, in double precision, a register of lanes at a time.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "EffectsCommon/Slicing.h"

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

// lo and hi of colours on a hue ramp already met in one render, by colour
// (B, G, R), direct-mapped: neighbouring pixels of real footage share few
// colours, and a hit costs a probe where a miss costs the double-precision
// steps. A frame whose colours seldom repeat (noise) turns it off. Entries
// carry the render they were made in, so a cache is reused by later renders
// (kept by the shared table) without being cleared.
class RampCache {
public:
    static constexpr std::size_t kSize = 1u << 16;
    RampCache() : entries_(kSize, 0) {}
    // Starts a render: earlier entries no longer match.
    void Begin() {
        if (++generation_ > kGenerations) {
            std::fill(entries_.begin(), entries_.end(), 0);
            generation_ = 1;
        }
        hits_ = misses_ = 0;
        enabled_ = true;
    }
    std::uint64_t* Data() { return entries_.data(); }
    // An entry's tag above its 16 bits of lo and hi is the colour | this.
    std::uint64_t TagBase() const { return (std::uint64_t(generation_) << 25) | (1u << 24); }
    bool Enabled() const { return enabled_; }
    void Count(std::uint32_t hits, std::uint32_t misses) {
        hits_ += hits;
        misses_ += misses;
        if (misses_ > kTrial && misses_ > 2 * hits_) enabled_ = false;
    }

private:
    static constexpr std::uint64_t kTrial = 16384;  // misses before the rate is judged
    static constexpr std::uint32_t kGenerations = (1u << 23) - 1;  // tags stay within 48 bits
    std::vector<std::uint64_t> entries_;  // tag << 16 | hi << 8 | lo; 0 empty
    std::uint32_t generation_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
    bool enabled_ = true;
};

struct VibranceKernels {
    // Fills every MAX >= MIN entry the amount x (not 0) uses.
    void (*fillTable)(float x, LoHiTable& table);
    void (*row)(const std::uint8_t* in, std::uint8_t* out, std::int32_t width, float x, const LoHiTable& table,
                RampCache& ramps);
};
// Null for the scalar set: the plain loops run instead.
const VibranceKernels* VibranceKernelsFor(EffectsCommon::InstructionSet set);

}  // namespace HueBoost
