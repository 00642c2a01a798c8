#pragma once
// A thread-safe list of things that happened (reports, message boxes, window
// actions...), kept for tests to look at. A process that nobody tests must
// not grow without bound: unless a test turns full recording on, a recorder
// keeps only its last few entries (a ring; capacity 0 keeps nothing).
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace qelcore::testing {

template <class T>
class Recorder {
public:
    static constexpr std::size_t kDefaultRingCapacity = 256;

    explicit Recorder(std::size_t ringCapacity = kDefaultRingCapacity) : mRingCapacity(ringCapacity) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Append(T item) {
        std::lock_guard lock(mMutex);
        if (!mRecording && mRingCapacity == 0) return;
        mItems.push_back(std::move(item));
        if (!mRecording && mItems.size() > mRingCapacity) mItems.pop_front();
    }

    // Everything recorded since the last clear, oldest first.
    std::vector<T> Snapshot() const {
        std::lock_guard lock(mMutex);
        return std::vector<T>(mItems.begin(), mItems.end());
    }

    std::size_t Size() const {
        std::lock_guard lock(mMutex);
        return mItems.size();
    }

    void Clear() {
        std::lock_guard lock(mMutex);
        mItems.clear();
    }

    // On: every entry is kept until cleared. Off: back to the ring, which
    // keeps the newest entries.
    void SetRecording(bool on) {
        std::lock_guard lock(mMutex);
        mRecording = on;
        while (!mRecording && mItems.size() > mRingCapacity) mItems.pop_front();
    }

    bool IsRecording() const {
        std::lock_guard lock(mMutex);
        return mRecording;
    }

private:
    mutable std::mutex mMutex;
    std::deque<T> mItems;
    const std::size_t mRingCapacity;
    bool mRecording = false;
};

// Turns full recording on for a scope, starting from an empty list, and
// restores the previous mode afterwards.
template <class T>
class RecordingScope {
public:
    explicit RecordingScope(Recorder<T>& recorder) : mRecorder(recorder), mWasRecording(recorder.IsRecording()) {
        mRecorder.Clear();
        mRecorder.SetRecording(true);
    }
    ~RecordingScope() { mRecorder.SetRecording(mWasRecording); }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

private:
    Recorder<T>& mRecorder;
    const bool mWasRecording;
};

}  // namespace qelcore::testing
