#pragma once
// The transitions anchored to one side of a clip on a track, in the order
// they joined the track. Nearly always none or one: the first is kept
// inline, so a track of many transitions makes no list on the heap for each
// of its clips.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "TransitionTrackItem.h"

namespace BE::Model {

class AnchorList {
public:
    bool empty() const { return mFirst == nullptr; }
    // The first in the track's order; null when there is none.
    TransitionTrackItem* front() const { return mFirst; }

    // Puts the transition in its place by link serial.
    void Insert(TransitionTrackItem* transition) {
        if (!mFirst) {
            mFirst = transition;
            return;
        }
        if (transition->linkSerial < mFirst->linkSerial) {
            mRest.insert(mRest.begin(), mFirst);
            mFirst = transition;
            return;
        }
        const auto at = std::upper_bound(mRest.begin(), mRest.end(), transition->linkSerial,
                                         [](std::uint64_t serial, const TransitionTrackItem* t) {
                                             return serial < t->linkSerial;
                                         });
        mRest.insert(at, transition);
    }
    void Erase(const TransitionTrackItem* transition) {
        std::erase(mRest, transition);
        if (mFirst != transition) return;
        mFirst = mRest.empty() ? nullptr : mRest.front();
        if (!mRest.empty()) mRest.erase(mRest.begin());
    }
    template <class F>
    void ForEach(F&& f) const {
        if (mFirst) f(mFirst);
        for (auto* t : mRest) f(t);
    }
    template <class F>
    bool Any(F&& f) const {
        return mFirst && (f(mFirst) || std::any_of(mRest.begin(), mRest.end(), f));
    }

private:
    TransitionTrackItem* mFirst = nullptr;
    std::vector<TransitionTrackItem*> mRest;  // the others, in order
};

}  // namespace BE::Model
