/*
 * Checks a pool that hands out blocks of one fixed size: how they are spaced and aligned, the
 * order in which freed blocks come back, and use from several threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "SlabPool.h"

namespace {
using BE::Model::SlabPool;

TEST(SlabPool, BlocksMadeInTurnSitSideBySideAligned) {
    // Odd sizes and alignments round up to whole, aligned blocks.
    struct Case {
        std::size_t size, alignment, stride;
    };
    // The stride is the size rounded up to a multiple of the alignment, and 1 byte still takes 8.
    // For example, 100 at alignment 16 gives 112, and 40 at alignment 64 gives 64.
    for (const Case c : {Case{1, 1, 8}, Case{24, 8, 24}, Case{100, 16, 112}, Case{40, 64, 64}}) {
        SlabPool pool(c.size, c.alignment);
        EXPECT_EQ(pool.BlockSize(), c.stride) << c.size;
        auto* first = static_cast<std::byte*>(pool.Allocate());
        for (std::size_t i = 1; i < 50; ++i) {
            auto* next = static_cast<std::byte*>(pool.Allocate());
            EXPECT_EQ(next, first + i * c.stride) << c.size << " block " << i;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next) % c.alignment, 0u) << c.size;
        }
    }
}

// The block freed last comes back first. Freeing null must add nothing, or the next Allocate would
// not return b. Once both are reused, a new block follows b, 48 bytes on.
TEST(SlabPool, FreedBlocksAreReusedBeforeNewOnes) {
    SlabPool pool(48, 8);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    pool.Free(a);
    pool.Free(b);
    pool.Free(nullptr);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), static_cast<std::byte*>(b) + 48);
}

TEST(SlabPool, ManySlabsAndThreadsGiveDistinctBlocks) {
    // Far more than one slab holds, made and freed from several threads at once.
    SlabPool pool(64, 8);
    constexpr int kThreads = 4;
    constexpr int kEach = 5000;
    std::vector<std::vector<void*>> made(kThreads);
    {
        // The inner scope joins the threads before the lists are read. Each thread touches only
        // its own list, so the pool is the only thing they share.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) {
                    made[t].push_back(pool.Allocate());
                    // Every third block goes straight back, mixing frees with allocations; each
                    // thread keeps 3333 of its 5000.
                    if (i % 3 == 0) {
                        pool.Free(made[t].back());
                        made[t].pop_back();
                    }
                }
            });
    }
    std::set<void*> all;
    for (const auto& list : made)
        for (void* p : list) {
            EXPECT_TRUE(all.insert(p).second) << "a block handed out twice";
            std::fill_n(static_cast<std::byte*>(p), 64, std::byte{0xAB});  // each block is writable whole
        }
    for (void* p : all) pool.Free(p);
}

}  // namespace
