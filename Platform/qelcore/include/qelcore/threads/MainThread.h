#pragma once
// The UI thread's queue: posted messages and calls queued to the main thread
// are run by the UI loop, in the order they were queued (a delayed call when
// its time has come). Tests pump it explicitly.
//
// Delayed calls wait in a heap by due time, so a post costs the same however
// many timers are pending; the queue's storage is given back when a burst has
// drained.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace qelcore::threads {

using MainThreadCall = std::function<void()>;

// Queues fn to run on the main thread after at least delayMilliseconds.
void AsyncCallFromMainThread(MainThreadCall fn, int delayMilliseconds = 0);

// Runs every call that is due and was queued before this pump began; calls
// queued while pumping wait for the next pump. Returns how many ran.
std::size_t PumpMainThreadQueue();
// Pumps until nothing due is left or maxRounds pumps ran; returns calls run.
std::size_t PumpMainThreadQueueUntilIdle(int maxRounds = 1000);

std::size_t GetPendingMainThreadCallCount();
// Clock time (nanoseconds) of the earliest queued call, if any.
std::optional<std::int64_t> GetNextMainThreadDueTime();
// Blocks until a call is queued or the timeout passes (real time).
void WaitForMainThreadWork(std::int64_t timeoutNanos);
// Drops every queued call (process teardown and tests).
void ClearMainThreadQueue();

// Marks the calling thread as the UI thread. Until then it is the thread
// that loaded this library.
void SetMainThread();
bool IsMainThread();
// An assert report naming the caller when not on the UI thread. Cheap: one
// atomic read.
void AssertMainThread(const char* function);

}  // namespace qelcore::threads
