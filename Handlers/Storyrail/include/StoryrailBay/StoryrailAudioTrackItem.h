#pragma once
// A clip of the audio (music) row.
#include "StoryrailBay/StoryrailGenericTrackItem.h"

namespace StoryrailBay {

class StoryrailAudioTrackItem : public StoryrailGenericTrackItem {
public:
    StoryrailAudioTrackItem(const BE::Ref<BE::ITrackItem>& item, const Rect& rect);
};

}  // namespace StoryrailBay
