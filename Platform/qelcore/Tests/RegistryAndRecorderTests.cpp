/*
 * Checks two containers that several threads may use at once: a recorder that keeps its newest
 * entries, or all of them while a RecordingScope is open, and a registry in which the first value
 * for a key stays until it is removed. The threaded tests join their threads before reading
 * results, so the totals are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "qelcore/testing/Recorder.h"
#include "qelcore/utility/FirstWinsRegistry.h"

using qelcore::testing::Recorder;
using qelcore::testing::RecordingScope;
using qelcore::utility::FirstWinsRegistry;

TEST(RecorderTest, KeepsOnlyTheNewestEntriesUnlessRecording) {
    Recorder<int> recorder(3);
    for (int i = 0; i < 1000; ++i) recorder.Append(i);
    EXPECT_EQ((std::vector<int>{997, 998, 999}), recorder.Snapshot());
    {
        // Opening the scope starts from an empty recorder and lifts the limit of 3, so all 10
        // entries stay; closing it trims them to 7, 8, 9.
        RecordingScope<int> scope(recorder);
        EXPECT_TRUE(recorder.Snapshot().empty());
        for (int i = 0; i < 10; ++i) recorder.Append(i);
        EXPECT_EQ(10u, recorder.Size());
    }
    // Back to the ring: the newest three stay.
    EXPECT_EQ((std::vector<int>{7, 8, 9}), recorder.Snapshot());
    recorder.Clear();
    EXPECT_EQ(0u, recorder.Size());

    // With capacity 0 an append outside a scope keeps nothing.
    Recorder<int> silent(0);
    silent.Append(1);
    EXPECT_EQ(0u, silent.Size());
}

TEST(RecorderTest, AppendsFromManyThreadsAreAllKept) {
    Recorder<std::string> recorder;
    // Open for the whole test, so no entry is dropped: 4 threads times 500 appends make 2000.
    RecordingScope<std::string> scope(recorder);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&recorder, t] {
            for (int i = 0; i < 500; ++i) recorder.Append(std::to_string(t));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(2000u, recorder.Snapshot().size());
}

TEST(FirstWinsRegistryTest, FirstRegistrationWinsUntilUnregistered) {
    FirstWinsRegistry<std::string, int> registry;
    EXPECT_TRUE(registry.Register("a", 1));
    // A refused registration leaves the stored value alone, so Find still answers 1.
    EXPECT_FALSE(registry.Register("a", 2));
    EXPECT_EQ(1, registry.Find("a").value());
    EXPECT_FALSE(registry.Find("b").has_value());
    EXPECT_TRUE(registry.Register("b", 3));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), registry.Keys());
    EXPECT_TRUE(registry.Unregister("a"));
    EXPECT_FALSE(registry.Unregister("a"));
    EXPECT_TRUE(registry.Register("a", 4));
    EXPECT_EQ(4, registry.Find("a").value());
    registry.Clear();
    EXPECT_EQ(0u, registry.Size());
}

TEST(FirstWinsRegistryTest, RacingRegistrationsHaveExactlyOneWinner) {
    FirstWinsRegistry<int, int> registry;
    std::vector<int> wins(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // All 8 threads try the same 200 keys, so 200 of the 1600 attempts succeed. A thread
            // writes only its own element of wins, which needs no lock.
            for (int key = 0; key < 200; ++key) wins[t] += registry.Register(key, t) ? 1 : 0;
        });
    for (auto& t : threads) t.join();
    int total = 0;
    for (int w : wins) total += w;
    EXPECT_EQ(200, total);
    EXPECT_EQ(200u, registry.Size());
}

// A value's creator may use the registry again (the class factory's creators
// create further classes).
TEST(FirstWinsRegistryTest, FoundValuesRunOutsideTheLock) {
    FirstWinsRegistry<int, std::function<int()>> registry;
    registry.Register(1, [&registry] { return registry.Register(2, [] { return 2; }) ? 1 : 0; });
    // The found function registers key 2 while it runs; 1 means that nested call got through.
    EXPECT_EQ(1, (*registry.Find(1))());
    EXPECT_TRUE(registry.Contains(2));
}
