/*
 * Sorts a track's transitions by start and answers range queries with binary searches. The search
 * at an edit takes a window of one frame to either side, then matches the hits against the clips
 * ending and beginning there. The index is a snapshot, so build a new one after the track's
 * transitions change.
 */
#include "TransitionIndex.h"

#include <algorithm>

#include "BackendSupport.h"

namespace StoryrailBay::internal {

TransitionIndex::TransitionIndex(const BE::Ref<BE::IClipTrack>& track) : mTrack(track) {
    // Without a track the index stays empty and queries return nothing.
    if (!track) return;
    for (const auto& item : track->GetTrackItems(BE::kListTransitions, false)) {
        const Span span{item->GetStart(), item->GetEnd(), item};
        mLongest = std::max(mLongest, span.end - span.start);
        mSpans.push_back(span);
    }
    // Stable, so transitions with equal starts keep the track's order.
    std::stable_sort(mSpans.begin(), mSpans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
}

std::vector<BE::Ref<BE::ITrackItem>> TransitionIndex::InRange(BE::TickTime start, BE::TickTime end) const {
    // Spans start in order; one that overlaps starts before `end` and no
    // earlier than `start` less the longest span.
    auto last =
        std::lower_bound(mSpans.begin(), mSpans.end(), end, [](const Span& s, BE::TickTime t) { return s.start < t; });
    // With a longest span of 10, a query for [100, 120) looks at starts from 90 up to but not
    // including 120. A span [92, 97) is among them and is dropped by the overlap test below.
    const BE::TickTime earliest = start - mLongest;
    auto first =
        std::lower_bound(mSpans.begin(), last, earliest, [](const Span& s, BE::TickTime t) { return s.start < t; });
    std::vector<BE::Ref<BE::ITrackItem>> out;
    for (auto it = first; it != last; ++it)
        if (it->start < end && start < it->end) out.push_back(it->item);
    return out;
}

BE::Ref<BE::ITrackItem> FindTransitionAtEdit(const TransitionIndex& index, BE::TickTime editTime, bool afterOnly) {
    const auto& track = index.GetTrack();
    if (!track || !Dravo::GetProject()) return {};
    const auto rate = ProjectVideoFrameRate();
    // Time zero has no frame before it, so the window then starts at the edit itself.
    const BE::TickTime before = editTime > qelmediatypes::kTime_Zero ? editTime.AddFrames(-1, rate) : editTime;
    const BE::TickTime after = editTime.AddFrames(1, rate);
    const auto transitions = index.InRange(before, after);
    if (transitions.empty()) return {};
    // A clip's tail (head) transition is the one whose left (right) clip it is.
    const auto anchoredTo = [](const BE::Ref<BE::ITrackItem>& transition, const BE::Ref<BE::ITrackItem>& clip,
                               bool clipIsLeft) {
        const BE::Ref<BE::ITransitionTrackItem> view{transition};
        if (!view || !clip) return false;
        return (clipIsLeft ? view->GetLeftClip() : view->GetRightClip()) == clip;
    };
    // One frame past the edit lies inside the clip that begins there, rather than on the boundary.
    const auto beginning = track->GetTrackItem(BE::kTrackItemType_Clip, after);
    if (afterOnly) {
        for (const auto& t : transitions)
            if (anchoredTo(t, beginning, false)) return t;
        return {};
    }
    const bool atZero = editTime == qelmediatypes::kTime_Zero;
    const auto ending = track->GetTrackItem(BE::kTrackItemType_Clip, before);
    // The ending clip's tail transition wins over the beginning clip's head transition. At zero
    // the first hit is taken without matching clips.
    for (const auto& t : transitions)
        if (atZero || anchoredTo(t, ending, true)) return t;
    for (const auto& t : transitions)
        if (atZero || anchoredTo(t, beginning, false)) return t;
    return {};
}

}  // namespace StoryrailBay::internal
