// The vibrance's caches by themselves: an entry of the cache of output words
// answers only the word and the render that made it, through the wrap of the
// render count; the caches a call takes keep their colours only where the
// call goes on with the same frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "../HueBoost/Src/PixelCache.h"
#include "../HueBoost/Src/SharedTable.h"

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

// A call that starts where the same thread's last call ended, on the same
// layers, time and amount, keeps that call's colours; any other call begins
// its caches afresh, so no entry made for another amount is ever read.
TEST(HueBoostSharedTable, OnlyTheSameFrameGoingOnKeepsItsColours) {
    using HueBoost::BandPlace;
    const int input = 0, output = 0, otherLayer = 0;
    const BandPlace first{&input, &output, 100, 0.5f, std::this_thread::get_id(), 0, 34};
    struct Case {
        const char* what;
        BandPlace next;
        bool keeps;
    };
    auto after = [&](auto change) {
        BandPlace next = first;
        next.top = first.bottom;
        next.bottom = first.bottom + 34;
        change(next);
        return next;
    };
    std::thread::id otherThread;
    std::thread([&] { otherThread = std::this_thread::get_id(); }).join();
    const Case cases[] = {
        {"the next band", after([](BandPlace&) {}), true},
        {"another amount", after([](BandPlace& p) { p.x = -0.5f; }), false},
        {"another time", after([](BandPlace& p) { p.time = 101; }), false},
        {"another input", after([&](BandPlace& p) { p.input = &otherLayer; }), false},
        {"another output", after([&](BandPlace& p) { p.output = &otherLayer; }), false},
        {"a gap", after([](BandPlace& p) { ++p.top; }), false},
        {"the same band again", first, false},
        {"another thread", after([&](BandPlace& p) { p.thread = otherThread; }), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HueBoost::SharedTable shared;
        auto caches = shared.TakeCaches(first);
        const std::uint64_t firstTags = caches->ramps.TagBase();
        shared.GiveBack(first, std::move(caches));
        caches = shared.TakeCaches(c.next);
        EXPECT_EQ(caches->ramps.TagBase() == firstTags, c.keeps);
        shared.GiveBack(c.next, std::move(caches));
    }
}

