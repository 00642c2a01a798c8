#pragma once
// Locks the active sequence's background or narration track for the life of
// the object, so a drop's edit leaves it alone; it is unlocked on every way
// out, exceptions included.
#include "Dravo/SequenceActions.h"

namespace StoryrailBay::internal {

class TrackLock {
public:
    enum Track { kBackground, kNarration };
    explicit TrackLock(Track track, bool engage = true) : mTrack(track), mEngaged(engage) { Set(true); }
    ~TrackLock() { Set(false); }
    TrackLock(const TrackLock&) = delete;
    TrackLock& operator=(const TrackLock&) = delete;

private:
    void Set(bool lock) const {
        if (!mEngaged) return;
        if (mTrack == kBackground)
            Dravo::SequenceActions::LockBackgroundTrack(lock);
        else
            Dravo::SequenceActions::LockNarrationTrack(lock);
    }

    Track mTrack;
    bool mEngaged;
};

}  // namespace StoryrailBay::internal
