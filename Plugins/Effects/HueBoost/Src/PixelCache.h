#pragma once
// Whole output words by input word, kept through one render call: frames with
// large areas of few colours (graphics, flat or compressed footage) repeat
// them often, and a hit must cost less than the few vector steps it saves.
// Direct-mapped on the top bits of the input word times an odd constant; that
// product is a one-to-one map of 32-bit words, so the slot and the product's
// low bits name the word. An entry keeps the product with the render's
// generation folded into the bits the slot already gives, beside the output
// word: a probe is a multiply, a load and a compare, and the output is stored
// as it stands (alpha included, the input word being the key). Small enough to
// stay in a core's own cache, and judged within a few rows, since a sliced
// render begins it afresh wherever a thread's bands do not follow each other.
#include <cstdint>
#include <vector>

#include "CacheTrial.h"

namespace HueBoost {

class PixelCache : public CacheTrial<4096> {
public:
    static constexpr unsigned kSlotBits = 15;
    static constexpr std::size_t kSize = std::size_t(1) << kSlotBits;

    PixelCache() : entries_(kSize) { Clear(); }

    // Starts a render: earlier entries no longer match.
    void Begin() {
        if (NextRender(kGenerations)) Clear();
    }
    // Loops that store bytes read the base and the marker once: a byte
    // store might otherwise be taken to change them.
    std::uint64_t* Slots() { return entries_.data(); }
    const std::uint64_t* Slots() const { return entries_.data(); }
    // What a tag holds beyond the product in this render.
    std::uint32_t Marker() const { return Generation() << (32 - kSlotBits); }

    // The product the slot and the tag are taken from.
    static std::uint32_t Mix(std::uint32_t word) { return word * kMultiplier; }

    // The probe of the row loops, which read the slots and the marker once:
    // gives the slot's output, and 0 where it is this word's in this render.
    static std::uint32_t Probe(const std::uint64_t* slots, std::uint32_t marker, std::uint32_t word,
                               std::uint32_t& output) {
        const std::uint32_t mixed = Mix(word);
        const std::uint64_t entry = slots[Index(mixed)];
        output = Output(entry);
        return TagOf(entry) ^ Tag(mixed, marker);
    }

    // One input word's output, stored for the rest of the render.
    static void Put(std::uint64_t* slots, std::uint32_t marker, std::uint32_t word, std::uint32_t output) {
        const std::uint32_t mixed = Mix(word);
        slots[Index(mixed)] = Entry(Tag(mixed, marker), output);
    }
    void Keep(std::uint32_t word, std::uint32_t output) { Put(entries_.data(), Marker(), word, output); }

private:
    static constexpr std::uint32_t kMultiplier = 0x9E3779B1u;  // odd
    static std::size_t Index(std::uint32_t mixed) { return mixed >> (32 - kSlotBits); }
    // The tag of a word's entry: its product, the slot bits marked with the
    // generation (so the slot and the tag give the word and the generation).
    static std::uint32_t Tag(std::uint32_t mixed, std::uint32_t marker) { return mixed ^ marker; }
    static std::uint32_t TagOf(std::uint64_t entry) { return static_cast<std::uint32_t>(entry >> 32); }
    static std::uint32_t Output(std::uint64_t entry) { return static_cast<std::uint32_t>(entry); }
    static std::uint64_t Entry(std::uint32_t tag, std::uint32_t output) { return std::uint64_t(tag) << 32 | output; }

    static constexpr std::uint32_t kGenerations = (std::uint32_t(1) << kSlotBits) - 1;

    // Empty slots hold tags of generation 0, which no render has.
    void Clear() {
        for (std::size_t slot = 0; slot < kSize; ++slot)
            entries_[slot] = Entry(std::uint32_t(slot) << (32 - kSlotBits), 0);
    }

    std::vector<std::uint64_t> entries_;  // Entry(tag, output)
};

}  // namespace HueBoost
