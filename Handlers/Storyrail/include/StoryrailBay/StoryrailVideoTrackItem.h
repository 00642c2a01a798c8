#pragma once
// A clip or empty cell of the video row, or the extra cell for audio that
// runs on past the video.
#include <cstdint>

#include "StoryrailBay/StoryrailGenericTrackItem.h"

namespace StoryrailBay {

// How a part of a clip cell looks: 0 normal, 1 hover, 2 pressed. The video
// row writes them from its hit test; all start normal.
struct StoryrailVideoPartStates {
    std::int32_t adjust = 0;
    std::int32_t appliedEffects = 0;
    std::int32_t trimmed = 0;
    std::int32_t mt = 0;
    std::int32_t readyreel = 0;
    std::int32_t dropDown = 0;
    std::int32_t typeIcon = 0;
    std::int32_t selectedTypeIcon = 0;
    std::int32_t durationBox = 0;
};

class StoryrailVideoTrackItem : public StoryrailGenericTrackItem {
public:
    StoryrailVideoTrackItem(const BE::Ref<BE::ITrackItem>& item, const Rect& cell, const Rect& thumbnail,
                            BE::TickTime thumbnailTime);
    // x and y relative to the cell, width and height absolute.
    const Rect& GetThumbnailRect() const { return mThumbnailRect; }
    BE::TickTime GetThumbnailTime() const { return mThumbnailTime; }

    // The badges, read from the flags the model sets.
    bool HasAdjustments() const { return Flags().hasListedEffects; }
    bool HasAppliedEffects() const { return Flags().hasOtherEffects; }
    bool IsTrimmed() const { return Flags().trimmed; }
    bool IsMTClip() const { return Flags().motionTitle; }
    bool IsReadyreelClip() const { return Flags().autoMovie; }

    StoryrailVideoPartStates& PartStates() { return mStates; }
    const StoryrailVideoPartStates& PartStates() const { return mStates; }

private:
    Rect mThumbnailRect;
    BE::TickTime mThumbnailTime;
    StoryrailVideoPartStates mStates;
};

}  // namespace StoryrailBay
