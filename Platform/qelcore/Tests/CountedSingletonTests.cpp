// The counted singleton built, shared and destroyed while threads take and
// drop references at once; these also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "qelcore/classref/CountedSingleton.h"

namespace CountedSingletonTests {

// Counts its lives, and checks on every use that it is the one alive.
class Tracked {
public:
    static inline std::atomic<int> built{0};
    static inline std::atomic<int> destroyed{0};
    static inline std::atomic<int> alive{0};

    using Slot = qelcore::classref::CountedSingleton<Tracked>;

    // A counted reference through the slot, as the system's Ref types are.
    class Ref {
    public:
        explicit Ref(Tracked* object) : mObject(object) {
            if (mObject) mObject->AddRef();
        }
        Ref(Ref&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
        Ref& operator=(Ref&&) = delete;
        ~Ref() {
            if (mObject) mObject->Release();
        }
        Tracked* operator->() const { return mObject; }

    private:
        Tracked* mObject;
    };

    static Ref Instance() {
        return Slot::Acquire<Ref>([](void* at) { new (at) Tracked(); });
    }

    std::uint32_t AddRef() { return Slot::AddRef(); }
    std::uint32_t Release() { return Slot::Release(); }
    int Value() const { return mValue.load(); }
    void Touch() { mValue.fetch_add(1); }

    ~Tracked() {
        EXPECT_EQ(0, --alive);
        ++destroyed;
        mValue.store(-1000000);  // a use after destruction shows as a negative value
    }

private:
    Tracked() {
        ++built;
        EXPECT_EQ(1, ++alive) << "two objects alive at once";
    }
    std::atomic<int> mValue{0};
};

void ResetCounts() {
    Tracked::built = 0;
    Tracked::destroyed = 0;
}

TEST(CountedSingleton, ThreadsShareOneObjectAndTheLastReleaseDestroysIt) {
    ResetCounts();
    constexpr int kThreads = 6;
    constexpr int kRounds = 400;
    std::atomic<bool> go{false};
    std::atomic<int> negativeSeen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                auto ref = Tracked::Instance();
                ref->Touch();
                if (ref->Value() < 0) ++negativeSeen;
            }
        });
    go = true;
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(0, negativeSeen.load());
    EXPECT_FALSE(Tracked::Slot::IsBuilt());
    EXPECT_GE(Tracked::built.load(), 1);
    EXPECT_EQ(Tracked::built.load(), Tracked::destroyed.load());
    EXPECT_EQ(0, Tracked::alive.load());
}

TEST(CountedSingleton, HeldReferenceKeepsOneObjectForEveryThread) {
    ResetCounts();
    {
        auto held = Tracked::Instance();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < 200; ++i) Tracked::Instance()->Touch();
            });
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(1, Tracked::built.load());
        EXPECT_EQ(800, held->Value());
    }
    EXPECT_EQ(1, Tracked::destroyed.load());
    // A later Instance builds a fresh object.
    EXPECT_EQ(0, Tracked::Instance()->Value());
    EXPECT_EQ(2, Tracked::destroyed.load());
}

TEST(CountedSingleton, ReleaseItDidNotHandOutAnswersZero) {
    EXPECT_FALSE(Tracked::Slot::IsBuilt());
    EXPECT_EQ(0u, Tracked::Slot::Release());
    EXPECT_FALSE(Tracked::Slot::IsBuilt());
    // The stray release is undone: the next object is still destroyed by its last release.
    ResetCounts();
    Tracked::Instance()->Touch();
    EXPECT_EQ(1, Tracked::built.load());
    EXPECT_EQ(1, Tracked::destroyed.load());
}

}  // namespace CountedSingletonTests
