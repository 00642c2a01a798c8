#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "qelcore/debug/Debug.h"
#include "qelcore/testing/MainThreadQueue.h"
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
// Heap order: the earliest due call on top, the earlier queued first among equals.
struct LaterDue {
    bool operator()(const QueuedCall& a, const QueuedCall& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};
struct EarlierQueued {
    bool operator()(const QueuedCall& a, const QueuedCall& b) const { return a.sequence < b.sequence; }
};

// Storage kept for a quiet queue, and how much released storage makes it
// worth asking the allocator to give its free pages back.
constexpr std::size_t kMinKeptSlots = 1024;
constexpr std::size_t kTrimAfterReleasedSlots = 65536;

struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    // Calls without a delay, in queuing order: a vector with a moving head, so
    // its reserved size can be seen and given back.
    std::vector<QueuedCall> immediate;
    std::size_t head = 0;
    // Delayed calls, a min-heap by due time.
    std::vector<QueuedCall> delayed;
    // Delayed calls that came due during the current pump, in queuing order.
    std::deque<QueuedCall> ready;
    std::uint64_t nextSequence = 0;
    // Most calls held since the queue last ran dry, and a decaying memory of
    // earlier peaks: a queue that takes bursts all the time keeps its storage,
    // one burst in a quiet time gives it back a few pumps later.
    std::size_t highWater = 0;
    std::size_t recentPeak = 0;

    std::size_t Size() const { return immediate.size() - head + delayed.size() + ready.size(); }
    bool Empty() const { return Size() == 0; }
    void NoteSize() { highWater = std::max(highWater, Size()); }

    // Moves the delayed calls that are due and were queued before `limit` to
    // `ready`, keeping queuing order among them.
    void CollectDue(std::int64_t now, std::uint64_t limit) {
        std::vector<QueuedCall> due;
        std::vector<QueuedCall> later;  // queued during this pump: they wait for the next
        while (!delayed.empty() && delayed.front().due <= now) {
            std::pop_heap(delayed.begin(), delayed.end(), LaterDue());
            QueuedCall call = std::move(delayed.back());
            delayed.pop_back();
            (call.sequence < limit ? due : later).push_back(std::move(call));
        }
        for (auto& call : later) {
            delayed.push_back(std::move(call));
            std::push_heap(delayed.begin(), delayed.end(), LaterDue());
        }
        if (due.empty()) return;
        std::sort(due.begin(), due.end(), EarlierQueued());
        std::vector<QueuedCall> merged;
        merged.reserve(ready.size() + due.size());
        std::merge(std::make_move_iterator(ready.begin()), std::make_move_iterator(ready.end()),
                   std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()), std::back_inserter(merged),
                   EarlierQueued());
        ready.assign(std::make_move_iterator(merged.begin()), std::make_move_iterator(merged.end()));
    }

    // The next call to run: the earlier queued of the first immediate call and
    // the first ready delayed call. False when neither may run now.
    bool TakeNext(std::int64_t now, std::uint64_t limit, MainThreadCall& fn) {
        const QueuedCall* first = head < immediate.size() ? &immediate[head] : nullptr;
        if (first && (first->sequence >= limit || first->due > now)) first = nullptr;
        const QueuedCall* second = ready.empty() ? nullptr : &ready.front();
        if (second && (!first || second->sequence < first->sequence)) {
            fn = std::move(ready.front().fn);
            ready.pop_front();
            return true;
        }
        if (!first) return false;
        fn = std::move(immediate[head].fn);
        if (++head == immediate.size()) {
            immediate.clear();
            head = 0;
        } else if (head >= 1024 && head * 2 >= immediate.size()) {
            immediate.erase(immediate.begin(), immediate.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        return true;
    }

    // Called when a pump has nothing more to run. Gives back storage far
    // above what the queue needed lately; returns whether enough went back to
    // trim the allocator (done outside the lock).
    bool ReleaseIfDrained() {
        if (head < immediate.size() || !ready.empty()) return false;
        recentPeak = std::max(highWater, recentPeak - recentPeak / 4);
        highWater = Size();
        const std::size_t keep = 2 * recentPeak + kMinKeptSlots;
        std::size_t released = 0;
        if (immediate.capacity() > keep) {
            released += immediate.capacity();
            std::vector<QueuedCall>().swap(immediate);
            head = 0;
        }
        if (delayed.capacity() > keep + delayed.size()) {
            released += delayed.capacity() - delayed.size();
            delayed.shrink_to_fit();
        }
        return released >= kTrimAfterReleasedSlots;
    }
};
Queue& GetQueue() {
    static auto* q = new Queue();  // lives to process end: late posts must not touch a dead queue
    return *q;
}
// The UI thread: the one that loaded the library, until SetMainThread.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

void ReturnFreePagesToTheSystem() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
}  // namespace

RecursiveMutex& GetSingletonMutex() {
    static auto* m = new RecursiveMutex();
    return *m;
}

void AsyncCallFromMainThread(MainThreadCall fn, int delayMilliseconds) {
    if (!fn) return;
    Queue& q = GetQueue();
    const std::int64_t now = utility::GetClock().NowNanos();
    {
        std::lock_guard lock(q.mutex);
        QueuedCall call{q.nextSequence++, now + std::int64_t(std::max(0, delayMilliseconds)) * 1000000, std::move(fn)};
        if (delayMilliseconds > 0) {
            q.delayed.push_back(std::move(call));
            std::push_heap(q.delayed.begin(), q.delayed.end(), LaterDue());
        } else {
            q.immediate.push_back(std::move(call));
        }
        q.NoteSize();
    }
    q.wake.notify_all();
}

std::size_t PumpMainThreadQueue() {
    Queue& q = GetQueue();
    std::uint64_t limit;
    {
        std::lock_guard lock(q.mutex);
        limit = q.nextSequence;
        q.CollectDue(utility::GetClock().NowNanos(), limit);
    }
    std::size_t ran = 0;
    bool trim = false;
    for (;;) {
        MainThreadCall fn;
        {
            std::lock_guard lock(q.mutex);
            if (!q.TakeNext(utility::GetClock().NowNanos(), limit, fn)) {
                trim = q.ReleaseIfDrained();
                break;
            }
        }
        fn();
        ++ran;
    }
    if (trim) ReturnFreePagesToTheSystem();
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
    return q.Size();
}

std::optional<std::int64_t> GetNextMainThreadDueTime() {
    Queue& q = GetQueue();
    std::lock_guard lock(q.mutex);
    std::optional<std::int64_t> best;
    auto consider = [&best](std::int64_t due) {
        if (!best || due < *best) best = due;
    };
    if (q.head < q.immediate.size()) consider(q.immediate[q.head].due);
    if (!q.delayed.empty()) consider(q.delayed.front().due);
    for (const auto& c : q.ready) consider(c.due);
    return best;
}

void WaitForMainThreadWork(std::int64_t timeoutNanos) {
    Queue& q = GetQueue();
    std::unique_lock lock(q.mutex);
    if (!q.Empty()) return;
    q.wake.wait_for(lock, std::chrono::nanoseconds(timeoutNanos));
}

void ClearMainThreadQueue() {
    Queue& q = GetQueue();
    std::vector<QueuedCall> immediate, delayed;
    std::deque<QueuedCall> ready;
    {
        std::lock_guard lock(q.mutex);
        immediate.swap(q.immediate);
        delayed.swap(q.delayed);
        ready.swap(q.ready);
        q.head = 0;
        q.highWater = 0;
        q.recentPeak = 0;
    }
    // The calls (and what they captured) are destroyed outside the lock.
}

void SetMainThread() { gMainThread.store(std::this_thread::get_id(), std::memory_order_release); }

bool IsMainThread() { return gMainThread.load(std::memory_order_acquire) == std::this_thread::get_id(); }

void AssertMainThread(const char* function) {
    if (!IsMainThread()) debug::BreakAfterAssertDialog("IsMainThread()", __FILE__, function);
}

}  // namespace qelcore::threads

namespace qelcore::testing {

std::size_t GetMainThreadQueueReservedSlots() {
    threads::Queue& q = threads::GetQueue();
    std::lock_guard lock(q.mutex);
    return q.immediate.capacity() + q.delayed.capacity() + q.ready.size();
}

}  // namespace qelcore::testing
