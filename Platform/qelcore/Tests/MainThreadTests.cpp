#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

using namespace qelcore::threads;

TEST(MainThreadQueueTest, DelayedCallsRunWhenDueInQueueOrder) {
    qelcore::testing::FakeClock clock;
    std::vector<int> order;
    AsyncCallFromMainThread([&] { order.push_back(1); }, 100);
    AsyncCallFromMainThread([&] { order.push_back(2); });
    AsyncCallFromMainThread([&] { order.push_back(3); }, 50);
    EXPECT_EQ(1u, PumpMainThreadQueue());
    EXPECT_EQ((std::vector<int>{2}), order);
    clock.AdvanceMilliseconds(100);
    EXPECT_EQ(2u, PumpMainThreadQueue());
    EXPECT_EQ((std::vector<int>{2, 1, 3}), order);
    EXPECT_EQ(0u, GetPendingMainThreadCallCount());
}

TEST(MainThreadQueueTest, CallsQueuedWhilePumpingWaitForNextPump) {
    std::vector<int> order;
    AsyncCallFromMainThread([&] {
        order.push_back(1);
        AsyncCallFromMainThread([&] { order.push_back(2); });
    });
    EXPECT_EQ(1u, PumpMainThreadQueue());
    EXPECT_EQ(1u, PumpMainThreadQueueUntilIdle());
    EXPECT_EQ((std::vector<int>{1, 2}), order);
}

TEST(MainThreadQueueTest, OtherThreadsMayQueue) {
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
