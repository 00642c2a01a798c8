#pragma once
// A clip of the audio (music) row.
#include "StoryrailBay/StoryrailGenericTrackItem.h"

namespace StoryrailBay {

class StoryrailAudioTrackItem : public StoryrailGenericTrackItem {
public:
    StoryrailAudioTrackItem(const BE::Ref<BE::ITrackItem>& item, const Rect& rect);

    // The menu icon's state: 0 normal, 1 hovered, 2 pressed (the audio row's
    // hover test writes it, its painter draws the image of that index).
    std::int32_t GetMenuHoverState() const { return mMenuHoverState; }
    void SetMenuHoverState(std::int32_t state) { mMenuHoverState = state; }

private:
    std::int32_t mMenuHoverState = 0;
};

}  // namespace StoryrailBay
