#pragma once
// The animated-sky edit's media test: exactly one new video-type item that
// is not an ordinary video clip (a photo) must have been added since the
// edit took stock of the sequence's video items.
#include <vector>

#include "BE/ITrackItem.h"
#include "Coachline/KnownItems.h"

namespace GEW {

struct SkyMediaVerdict {
    // The one photo is there.
    bool accepted = false;
    // New items turned away: the next test treats them as known, so the
    // next photo is again the one new item.
    std::vector<BE::Ref<BE::ITrackItem>> turnedAway;
    // What the add-media child is told (unchanged when changesFlags is false).
    bool changesFlags = false;
    bool videoInsteadOfPhoto = false;
    bool severalItems = false;
};

// videoItems: the sequence's video items now. The new ones are those not
// known, wherever they sit in time (a photo on 'Video 2' over an older clip
// is listed before it). Items removed since change nothing.
SkyMediaVerdict JudgeSkyMedia(const std::vector<BE::Ref<BE::ITrackItem>>& videoItems, const KnownItems& known);

}  // namespace GEW
