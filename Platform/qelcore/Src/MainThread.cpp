#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "qelcore/threads/MainThread.h"
#include "qelcore/threads/RecursiveMutex.h"
#include "qelcore/utility/Timer.h"

namespace qelcore::threads {

namespace {
struct QueuedCall {
    std::uint64_t sequence;
    std::int64_t due;
    MainThreadCall fn;
};
struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QueuedCall> calls;  // in queuing order
    std::uint64_t nextSequence = 0;
    std::thread::id mainThread = std::this_thread::get_id();
};
Queue& GetQueue() {
    static auto* q = new Queue();  // lives to process end: late posts must not touch a dead queue
    return *q;
}
}  // namespace

RecursiveMutex& GetSingletonMutex() {
    static auto* m = new RecursiveMutex();
    return *m;
}

void AsyncCallFromMainThread(MainThreadCall fn, int delayMilliseconds) {
    if (!fn) return;
    Queue& q = GetQueue();
    const std::int64_t due = utility::GetClock().NowNanos() + std::int64_t(std::max(0, delayMilliseconds)) * 1000000;
    {
        std::lock_guard lock(q.mutex);
        q.calls.push_back({q.nextSequence++, due, std::move(fn)});
    }
    q.wake.notify_all();
}

std::size_t PumpMainThreadQueue() {
    Queue& q = GetQueue();
    std::uint64_t limit;
    {
        std::lock_guard lock(q.mutex);
        limit = q.nextSequence;
    }
    std::size_t ran = 0;
    for (;;) {
        MainThreadCall fn;
        {
            std::lock_guard lock(q.mutex);
            const std::int64_t now = utility::GetClock().NowNanos();
            auto it = q.calls.begin();
            for (; it != q.calls.end(); ++it)
                if (it->sequence < limit && it->due <= now) break;
            if (it == q.calls.end()) break;
            fn = std::move(it->fn);
            q.calls.erase(it);
        }
        fn();
        ++ran;
    }
    return ran;
}

std::size_t PumpMainThreadQueueUntilIdle(int maxRounds) {
    std::size_t total = 0;
    for (int i = 0; i < maxRounds; ++i) {
        const std::size_t n = PumpMainThreadQueue();
        if (n == 0) break;
        total += n;
    }
    return total;
}

std::size_t GetPendingMainThreadCallCount() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    return q.calls.size();
}

std::optional<std::int64_t> GetNextMainThreadDueTime() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    std::optional<std::int64_t> best;
    for (const auto& c : q.calls)
        if (!best || c.due < *best) best = c.due;
    return best;
}

void WaitForMainThreadWork(std::int64_t timeoutNanos) {
    Queue& q = GetQueue();
    std::unique_lock lock(q.mutex);
    if (!q.calls.empty()) return;
    q.wake.wait_for(lock, std::chrono::nanoseconds(timeoutNanos));
}

void ClearMainThreadQueue() {
    Queue& q = GetQueue();
    std::deque<QueuedCall> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.calls);
    }
}

void SetMainThread() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
}

bool IsMainThread() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    return q.mainThread == std::this_thread::get_id();
}

}  // namespace qelcore::threads
