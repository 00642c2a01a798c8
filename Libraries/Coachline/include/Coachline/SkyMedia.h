#pragma once
// The animated-sky edit's media test: exactly one new video-type item that
// is not an ordinary video clip (a photo) must have been added since the
// edit last counted the sequence's video items.
#include <cstdint>
#include <vector>

#include "BE/ITrackItem.h"

namespace GEW {

struct SkyMediaVerdict {
    // The one photo is there.
    bool accepted = false;
    // The video items the next test treats as already known.
    std::int32_t knownVideoItems = 0;
    // What the add-media child is told (unchanged when changesFlags is false).
    bool changesFlags = false;
    bool videoInsteadOfPhoto = false;
    bool severalItems = false;
};

// videoItems: the sequence's video items in the order a selection lists
// them; the new ones come last. Fewer items than known (some removed) is
// not accepted and changes nothing.
SkyMediaVerdict JudgeSkyMedia(const std::vector<BE::Ref<BE::ITrackItem>>& videoItems, std::int32_t knownVideoItems);

}  // namespace GEW
