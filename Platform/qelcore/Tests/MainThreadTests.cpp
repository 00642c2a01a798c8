/*
 * Tests the queue of calls that run when the main thread pumps it. Most timing tests queue calls
 * against a fake clock, move it by hand and pump, so nothing waits for real time. They check the
 * order and due times of calls, posting from other threads, clearing, and that storage shrinks
 * after a burst.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MainThreadQueue.h"
#include "qelcore/threads/MainThread.h"

using namespace qelcore::threads;

TEST(MainThreadQueueTest, DelayedCallsRunWhenDueInQueueOrder) {
    qelcore::testing::FakeClock clock;
    std::vector<int> order;
    AsyncCallFromMainThread([&] { order.push_back(1); }, 100);
    AsyncCallFromMainThread([&] { order.push_back(2); });
    AsyncCallFromMainThread([&] { order.push_back(3); }, 50);
    // Only the call without a delay is due while the fake clock stands still.
    EXPECT_EQ(1u, PumpMainThreadQueue());
    EXPECT_EQ((std::vector<int>{2}), order);
    clock.AdvanceMilliseconds(100);
    EXPECT_EQ(2u, PumpMainThreadQueue());
    // Both remaining calls are due by now and run in the order queued: 1 comes before 3 although
    // its delay is 100 and not 50.
    EXPECT_EQ((std::vector<int>{2, 1, 3}), order);
    EXPECT_EQ(0u, GetPendingMainThreadCallCount());
}

TEST(MainThreadQueueTest, CallsQueuedWhilePumpingWaitForNextPump) {
    std::vector<int> order;
    AsyncCallFromMainThread([&] {
        order.push_back(1);
        AsyncCallFromMainThread([&] { order.push_back(2); });
    });
    // Returns 1 rather than 2, since the inner call was added during this pump. Otherwise a call
    // that queues itself again could keep one pump running forever.
    EXPECT_EQ(1u, PumpMainThreadQueue());
    EXPECT_EQ(1u, PumpMainThreadQueueUntilIdle());
    EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST(MainThreadQueueTest, OtherThreadsMayQueue) {
    // A plain int is enough: the threads only queue, and the increments run in the pump below,
    // after the joins.
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) AsyncCallFromMainThread([&] { ++ran; });
        });
    for (auto& t : threads) t.join();
    PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(400, ran);
}

// Delayed calls of random delays, interleaved with plain posts, pumped one
// millisecond at a time: each runs at its due time, not before and not later,
// and calls due together run in the order they were queued.
TEST(MainThreadQueueTest, ManyDelayedCallsRunAtTheirTimeInQueueOrder) {
    qelcore::testing::FakeClock clock;
    struct Run {
        int index;
        std::int64_t at;
    };
    std::vector<Run> runs;
    std::vector<std::int64_t> due;
    std::uint32_t seed = 12345;
    // The fixed seed gives the same delays on each run. The unsigned product wraps, and the shift
    // keeps the upper 16 bits.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 600; ++i) {
        // Each third call has no delay; the others get 1 to 100 ms.
        const int delay = i % 3 == 0 ? 0 : static_cast<int>(next() % 100) + 1;
        due.push_back(clock.NowNanos() + std::int64_t(delay) * 1'000'000);
        AsyncCallFromMainThread([&runs, &clock, i] { runs.push_back({i, clock.NowNanos()}); }, delay);
    }
    // The calls were all queued at one clock time, so rounds 0 to 101 cover the longest delay of
    // 100 ms.
    for (int ms = 0; ms <= 101; ++ms) {
        const std::size_t before = runs.size();
        PumpMainThreadQueue();
        for (std::size_t r = before; r < runs.size(); ++r) {
            EXPECT_LE(due[runs[r].index], runs[r].at) << "early: " << runs[r].index;
            EXPECT_LT(runs[r].at - due[runs[r].index], 1'000'000) << "late: " << runs[r].index;
            // Due times and clock steps are whole milliseconds, so calls run in one pump share a
            // due time and their indexes must rise.
            if (r > before) { EXPECT_LT(runs[r - 1].index, runs[r].index); }
        }
        clock.AdvanceMilliseconds(1);
    }
    EXPECT_EQ(600u, runs.size());
    EXPECT_EQ(0u, GetPendingMainThreadCallCount());
    EXPECT_FALSE(GetNextMainThreadDueTime().has_value());
}

TEST(MainThreadQueueTest, NextDueTimeIsTheEarliestPendingCall) {
    qelcore::testing::FakeClock clock;
    const std::int64_t start = clock.NowNanos();
    AsyncCallFromMainThread([] {}, 300);
    AsyncCallFromMainThread([] {}, 20);
    AsyncCallFromMainThread([] {}, 100);
    EXPECT_EQ(start + 20'000'000, GetNextMainThreadDueTime());
    clock.AdvanceMilliseconds(50);
    EXPECT_EQ(1u, PumpMainThreadQueue());
    // The 20 ms call has run at 50 ms, which leaves the 100 ms call as the earliest, although the
    // 300 ms call was queued first.
    EXPECT_EQ(start + 100'000'000, GetNextMainThreadDueTime());
    ClearMainThreadQueue();
    EXPECT_EQ(0u, GetPendingMainThreadCallCount());
}

TEST(MainThreadQueueTest, ABurstGivesItsStorageBackOnceTheQueueIsQuietAgain) {
    // Starts from an empty queue, so the counts below belong to this test alone.
    ClearMainThreadQueue();
    int ran = 0;
    for (int i = 0; i < 100'000; ++i) AsyncCallFromMainThread([&ran] { ++ran; });
    EXPECT_GE(qelcore::testing::GetMainThreadQueueReservedSlots(), 100'000u);
    PumpMainThreadQueue();
    EXPECT_EQ(100'000, ran);
    // Quiet UI-loop rounds: one call each.
    for (int round = 0; round < 30; ++round) {
        AsyncCallFromMainThread([&ran] { ++ran; });
        PumpMainThreadQueue();
    }
    // The storage need not shrink at once: the test allows 30 quiet rounds and then expects fewer
    // than 4096 slots.
    EXPECT_LT(qelcore::testing::GetMainThreadQueueReservedSlots(), 4096u);
    EXPECT_EQ(100'030, ran);
}
