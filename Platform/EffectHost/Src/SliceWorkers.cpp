#include "SliceWorkers.h"

namespace EffectHost {

SliceWorkers::~SliceWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void SliceWorkers::Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    {
        std::unique_lock lock(mutex_);
        while (threads_.size() + 1 < count) {
            const std::size_t index = threads_.size() + 1;
            threads_.emplace_back([this, index] { Work(index); });
        }
        task_ = &task;
        taskCount_ = count;
        pending_ = count - 1;
        ++generation_;
    }
    wake_.notify_all();
    task(0);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    task_ = nullptr;
}

void SliceWorkers::Work(std::size_t index) {
    std::size_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        if (index >= taskCount_) continue;
        const auto* task = task_;
        lock.unlock();
        (*task)(index);
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

}  // namespace EffectHost
