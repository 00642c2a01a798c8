#include "SliceWorkers.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace EffectHost {

namespace {

constexpr std::uint64_t kGenerationStep = std::uint64_t{1} << 32;

// Frames come one after another while a clip plays: a worker that has just
// finished a band watches for the next run a little while before it sleeps,
// and the caller for the last band, since putting a thread to sleep and
// waking it costs more than a band of a fast effect.
constexpr std::chrono::microseconds kWatchBeforeSleeping{50};

template <typename Changed>
bool WatchBriefly(Changed changed) {
    const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleeping;
    do {
        for (int i = 0; i < 16; ++i) {
            if (changed()) return true;
#if defined(__x86_64__) || defined(__i386__)
            _mm_pause();
#endif
        }
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

}  // namespace

SliceWorkers::~SliceWorkers() {
    stopping_.store(true, std::memory_order_relaxed);
    run_.fetch_add(kGenerationStep, std::memory_order_release);
    run_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void SliceWorkers::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    while (threads_.size() + 1 < count) {
        const std::size_t index = threads_.size() + 1;
        const std::uint64_t seen = run_.load(std::memory_order_relaxed);
        threads_.emplace_back([this, index, seen] { Work(index, seen); });
    }
    task_ = &task;
    pending_.store(static_cast<std::uint32_t>(count - 1), std::memory_order_relaxed);
    const std::uint64_t generation = (run_.load(std::memory_order_relaxed) >> 32) + 1;
    run_.store(generation << 32 | count, std::memory_order_release);
    run_.notify_all();
    task(0);
    WatchBriefly([this] { return pending_.load(std::memory_order_acquire) == 0; });
    for (std::uint32_t left = pending_.load(std::memory_order_acquire); left != 0;
         left = pending_.load(std::memory_order_acquire))
        pending_.wait(left, std::memory_order_acquire);
}

void SliceWorkers::Work(std::size_t index, std::uint64_t seen) {
    bool worked = false;
    for (;;) {
        if (!worked || !WatchBriefly([&] { return run_.load(std::memory_order_relaxed) != seen; }))
            run_.wait(seen, std::memory_order_acquire);
        seen = run_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_relaxed)) return;
        worked = index < (seen & (kGenerationStep - 1));
        if (!worked) continue;
        (*task_)(index);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
}

}  // namespace EffectHost
