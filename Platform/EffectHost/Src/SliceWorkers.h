#pragma once
// Threads kept by a host for sliced renders, so a frame split among them costs
// a wake-up rather than a thread start per band.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace EffectHost {

class SliceWorkers {
public:
    SliceWorkers() = default;
    ~SliceWorkers();
    SliceWorkers(const SliceWorkers&) = delete;
    SliceWorkers& operator=(const SliceWorkers&) = delete;

    // Runs task(0) .. task(count - 1), task(0) on the calling thread and the
    // others on their own workers, and returns when all have finished. One
    // caller at a time.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    using Task = std::function<void(std::size_t)>;
    void Work(std::size_t index, std::uint64_t seen);

    // A run is published in one word, its generation (high half) and its
    // task count (low half), which the workers wait on without a lock: woken
    // together, none queues behind another for a mutex before it can start,
    // and a worker left out of a run never mistakes the count of one run for
    // another's. The task is stored before the word and stays until every
    // worker of the run is done.
    std::atomic<std::uint64_t> run_{0};
    const Task* task_ = nullptr;
    std::atomic<std::uint32_t> pending_{0};  // workers of the run not yet done
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;  // worker i runs task i + 1
};

}  // namespace EffectHost
