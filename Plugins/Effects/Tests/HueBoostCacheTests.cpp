// The vibrance's cache of output words, by itself: an entry answers only the
// word and the render that made it, through the wrap of the render count.
#include <gtest/gtest.h>

#include <cstdint>

#include "../HueBoost/Src/PixelCache.h"

namespace {

using HueBoost::PixelCache;

// The word whose product is mixed (the product is one to one on words).
std::uint32_t WordMixingTo(std::uint32_t mixed) {
    const std::uint32_t k = PixelCache::Mix(1);
    std::uint32_t inverse = k;  // each Newton step doubles the correct low bits
    for (int step = 0; step < 5; ++step) inverse *= 2u - k * inverse;
    return mixed * inverse;
}

bool Finds(const PixelCache& cache, std::uint32_t word, std::uint32_t& output) {
    return PixelCache::Probe(cache.Slots(), cache.Marker(), word, output) == 0;
}

// The words whose products carry nothing below the slot bits: those an empty
// slot, or one filled in another render, would most easily pass for.
void ExpectNoBareWordFound(const PixelCache& cache) {
    std::uint32_t output = 0;
    for (std::uint32_t slot = 0; slot < PixelCache::kSize; ++slot) {
        const std::uint32_t word = WordMixingTo(slot << (32 - PixelCache::kSlotBits));
        ASSERT_FALSE(Finds(cache, word, output)) << "word " << word;
    }
}

}  // namespace

TEST(HueBoostPixelCache, AnEntryAnswersOnlyItsWordInItsRender) {
    ASSERT_EQ(WordMixingTo(PixelCache::Mix(0x12345678u)), 0x12345678u);
    PixelCache cache;
    cache.Begin();
    ExpectNoBareWordFound(cache);

    const std::uint32_t word = 0xFF406080u, output = 0xFF203040u;
    cache.Keep(word, output);
    std::uint32_t found = 0;
    ASSERT_TRUE(Finds(cache, word, found));
    EXPECT_EQ(found, output);
    // Another word of the same slot, and the word with its bits below the slot cleared.
    const std::uint32_t slotBits = PixelCache::Mix(word) >> (32 - PixelCache::kSlotBits) << (32 - PixelCache::kSlotBits);
    EXPECT_FALSE(Finds(cache, WordMixingTo(PixelCache::Mix(word) ^ 1u), found));
    EXPECT_FALSE(Finds(cache, WordMixingTo(slotBits), found));

    // Every later render misses it, the first after the count wraps too.
    const std::uint32_t renders = (std::uint32_t(1) << PixelCache::kSlotBits) + 1;
    for (std::uint32_t render = 1; render < renders; ++render) {
        cache.Begin();
        ASSERT_FALSE(Finds(cache, word, found)) << "render " << render;
        if (render < 3 || render + 3 > renders) ExpectNoBareWordFound(cache);
    }
    cache.Keep(word, output ^ 0xFFu);
    ASSERT_TRUE(Finds(cache, word, found));
    EXPECT_EQ(found, output ^ 0xFFu);
}
