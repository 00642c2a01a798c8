// The UI thread's queue under load from other threads while the UI thread
// pumps it; these also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

using namespace qelcore;

// A named namespace: message types are told apart by their type names.
namespace ThreadTests {

constexpr int kThreads = 4;
constexpr int kPerThread = 250;

struct NumberedMessage : messaging::MessageImpl<NumberedMessage> {
    NumberedMessage(int t, int i) : thread(t), index(i) {}
    int thread;
    int index;
};

// Records, per sending thread, the order in which its items arrived and
// whether each arrived on the UI thread.
struct Arrivals {
    std::vector<std::vector<int>> perThread = std::vector<std::vector<int>>(kThreads);
    int offMainThread = 0;
    int total = 0;
    void Add(int thread, int index) {
        if (!threads::IsMainThread()) ++offMainThread;
        perThread[static_cast<std::size_t>(thread)].push_back(index);
        ++total;
    }
    void ExpectComplete() const {
        EXPECT_EQ(0, offMainThread);
        for (const auto& indices : perThread) {
            ASSERT_EQ(static_cast<std::size_t>(kPerThread), indices.size());
            for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(i, indices[static_cast<std::size_t>(i)]);
        }
    }
};

// Starts the senders, then pumps on this thread until every item arrived.
template <class Send>
void PumpWhileSending(Arrivals& arrivals, Send send) {
    std::atomic<int> started{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < kPerThread; ++i) send(t, i);
        });
    // Bounded, so lost items fail the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (arrivals.total < kThreads * kPerThread && std::chrono::steady_clock::now() < deadline) {
        threads::PumpMainThreadQueue();
        threads::WaitForMainThreadWork(1'000'000);
    }
    for (auto& s : senders) s.join();
    EXPECT_EQ(kThreads, started.load());
    EXPECT_EQ(0u, threads::PumpMainThreadQueueUntilIdle());
}

class Receiver : public messaging::Listener {
public:
    explicit Receiver(Arrivals& arrivals) : mArrivals(arrivals) {}
    void ListenToMessage(const messaging::Message& m) override {
        if (const auto* n = m.As<NumberedMessage>()) mArrivals.Add(n->thread, n->index);
    }

private:
    Arrivals& mArrivals;
};

}  // namespace ThreadTests

using namespace ThreadTests;

TEST(ThreadedQueue, CallsQueuedFromSeveralThreadsRunOnTheUIThreadInTheirOrder) {
    threads::SetMainThread();
    Arrivals arrivals;
    PumpWhileSending(arrivals, [&](int t, int i) {
        threads::AsyncCallFromMainThread([&arrivals, t, i] { arrivals.Add(t, i); });
    });
    arrivals.ExpectComplete();
}

TEST(ThreadedQueue, MessagesPostedFromSeveralThreadsReachTheListenerOnTheUIThread) {
    threads::SetMainThread();
    const utility::ImmutableString station = messaging::RegisterUniqueStation();
    Arrivals arrivals;
    Receiver receiver(arrivals);
    messaging::AddListener(station, &receiver);
    PumpWhileSending(arrivals, [&](int t, int i) { messaging::PostMessageToUIThread(station, NumberedMessage(t, i)); });
    arrivals.ExpectComplete();
    messaging::RemoveListener(station, &receiver);
    messaging::DisposeStation(station);
}
