#pragma once
// The storyboard's audio row: the music and narration items.
#include "StoryrailBay/StoryrailGenericTrackView.h"

namespace StoryrailBay {

class StoryrailAudioTrackView : public StoryrailGenericTrackView {
public:
    explicit StoryrailAudioTrackView(Tuvex::ViewBase* parent) : StoryrailGenericTrackView(parent, kRowAudio) {
        SetName("StoryrailAudioTrackView");
    }

protected:
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeLine(dc); }
};

}  // namespace StoryrailBay
