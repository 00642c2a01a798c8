#pragma once
// Results by colour kept through one render call: direct-mapped, each entry
// tagged with its colour and the render it was made in (CacheTrial).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "CacheTrial.h"
#include "PixelCache.h"

namespace HueBoost {

// kValueBits of result per colour (B, G, R); judged after kTrial misses.
template <unsigned kSlotBits, unsigned kValueBits, std::uint64_t kTrial>
class ColourResults : public CacheTrial<kTrial> {
public:
    static constexpr std::size_t kSize = std::size_t(1) << kSlotBits;
    ColourResults() : entries_(kSize, 0) {}

    // Starts a render: earlier entries no longer match.
    void Begin() {
        if (this->NextRender(kGenerations)) std::fill(entries_.begin(), entries_.end(), 0);
    }
    // The tag of a colour (its low 24 bits) in this render: the colour | TagBase().
    std::uint64_t TagBase() const { return (std::uint64_t(this->Generation()) << 25) | (std::uint64_t(1) << 24); }
    std::uint64_t Tag(std::uint32_t colour) const { return (colour & 0xFFFFFFu) | TagBase(); }
    // Loops that store bytes read the base and the slots once: a byte store
    // might otherwise be taken to change them.
    std::uint64_t* Slots() { return entries_.data(); }
    static std::size_t Index(std::uint32_t colour) { return ((colour & 0xFFFFFFu) * 0x9E3779B1u) >> (32 - kSlotBits); }
    std::uint64_t* Slot(std::uint32_t colour) { return &entries_[Index(colour)]; }
    static bool Holds(std::uint64_t entry, std::uint64_t tag) { return entry >> kValueBits == tag; }
    static std::uint32_t Value(std::uint64_t entry) {
        return static_cast<std::uint32_t>(entry & ((std::uint64_t(1) << kValueBits) - 1));
    }
    static std::uint64_t Entry(std::uint64_t tag, std::uint32_t value) { return tag << kValueBits | value; }

private:
    // Tags (colour, a marker bit, the generation) stay within 64 - kValueBits bits.
    static constexpr std::uint32_t kGenerations = (std::uint32_t(1) << (64 - kValueBits - 25)) - 1;
    std::vector<std::uint64_t> entries_;  // Entry(tag, value); 0 empty
};

// lo | hi << 8 of colours on a hue ramp: a hit costs a probe where a miss
// costs the double-precision steps.
using RampCache = ColourResults<16, 16, 16384>;

struct VibranceCaches {
    RampCache ramps;
    PixelCache pixels;
    void Begin() {
        ramps.Begin();
        pixels.Begin();
    }
};

}  // namespace HueBoost
