// Broadcast and post throughput for 1, 10 and 100 listeners on one station.
#include <benchmark/benchmark.h>

#include <vector>

#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

using namespace qelcore::messaging;

// Message classes get a named namespace: their id comes from the class name.
namespace messaging_bench {
struct TickMessage : MessageImpl<TickMessage> {
    int value = 0;
};
}  // namespace messaging_bench

namespace {

using messaging_bench::TickMessage;

class CountingListener : public Listener {
public:
    void ListenToMessage(const Message& m) override {
        if (m.Is<TickMessage>()) ++count;
    }
    long count = 0;
};

struct Fixture {
    explicit Fixture(int listeners) : station(RegisterUniqueStation()), receivers(listeners) {
        for (auto& r : receivers) AddListener(station, &r);
    }
    ~Fixture() { DisposeStation(station); }
    ImmutableString station;
    std::vector<CountingListener> receivers;
};

void BM_Broadcast(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    TickMessage m;
    for (auto _ : state) BroadcastMessage(f.station, m);
    state.SetItemsProcessed(state.iterations());
    state.counters["deliveries/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Broadcast)->Arg(1)->Arg(10)->Arg(100);

// Posting copies the message into the UI queue; pumping delivers it. Measured
// in batches of 1000 posts followed by one pump, as the UI loop would run.
void BM_PostAndPump(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    TickMessage m;
    constexpr int kBatch = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) PostMessageToUIThread(f.station, m);
        qelcore::threads::PumpMainThreadQueue();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PostAndPump)->Arg(1)->Arg(10)->Arg(100);

// 100,000 posted calls pumped while 10,000 delayed calls (timers far in the
// future) wait in the queue: the waiting calls must not be looked at per post.
void BM_PumpWithPendingDelayedCalls(benchmark::State& state) {
    const int delayed = static_cast<int>(state.range(0));
    constexpr int kPosts = 100'000;
    qelcore::threads::ClearMainThreadQueue();
    for (int i = 0; i < delayed; ++i) qelcore::threads::AsyncCallFromMainThread([] {}, 3'600'000 + i);
    long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) qelcore::threads::AsyncCallFromMainThread([&ran] { ++ran; });
        qelcore::threads::PumpMainThreadQueue();
    }
    benchmark::DoNotOptimize(ran);
    qelcore::threads::ClearMainThreadQueue();
    state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_PumpWithPendingDelayedCalls)->Arg(0)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
