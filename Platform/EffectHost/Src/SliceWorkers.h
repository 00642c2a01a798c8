#pragma once
// Threads kept by a host for sliced renders, so a frame split among them costs
// a wake-up rather than a thread start per band.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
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
    // others on their own workers, and returns when all have finished.
    void Run(std::size_t count, const std::function<void(std::size_t)>& task);

private:
    void Work(std::size_t index);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t taskCount_ = 0;
    std::size_t pending_ = 0;
    std::size_t generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // worker i runs task i + 1
};

}  // namespace EffectHost
