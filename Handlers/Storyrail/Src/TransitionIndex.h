#pragma once
// The transitions of one track, listed once with their spans, so that the
// transition at each edit of a long track is found without walking the
// track's transitions again for every edit.
#include <vector>

#include "BE/ISequence.h"
#include "BE/ITrackItem.h"

namespace StoryrailBay::internal {

class TransitionIndex {
public:
    explicit TransitionIndex(const BE::Ref<BE::IClipTrack>& track);
    const BE::Ref<BE::IClipTrack>& GetTrack() const { return mTrack; }
    // The transitions overlapping [start, end), in start order.
    std::vector<BE::Ref<BE::ITrackItem>> InRange(BE::TickTime start, BE::TickTime end) const;

private:
    struct Span {
        BE::TickTime start;
        BE::TickTime end;
        BE::Ref<BE::ITrackItem> item;
    };
    BE::Ref<BE::IClipTrack> mTrack;
    std::vector<Span> mSpans;
    BE::TickTime mLongest;
};

// FindTransitionAtEdit over a prepared index of the track.
BE::Ref<BE::ITrackItem> FindTransitionAtEdit(const TransitionIndex& index, BE::TickTime editTime, bool afterOnly);

}  // namespace StoryrailBay::internal
