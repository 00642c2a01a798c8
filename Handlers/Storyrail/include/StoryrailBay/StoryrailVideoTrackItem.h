#pragma once
// A clip or empty cell of the video row, or the extra cell for audio that
// runs on past the video.
#include "StoryrailBay/StoryrailGenericTrackItem.h"

namespace StoryrailBay {

class StoryrailVideoTrackItem : public StoryrailGenericTrackItem {
public:
    StoryrailVideoTrackItem(const BE::Ref<BE::ITrackItem>& item, const Rect& cell, const Rect& thumbnail,
                            BE::TickTime thumbnailTime);
    const Rect& GetThumbnailRect() const { return mThumbnailRect; }
    BE::TickTime GetThumbnailTime() const { return mThumbnailTime; }

private:
    Rect mThumbnailRect;
    BE::TickTime mThumbnailTime;
};

}  // namespace StoryrailBay
