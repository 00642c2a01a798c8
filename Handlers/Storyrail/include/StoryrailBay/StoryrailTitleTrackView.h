#pragma once
// The storyboard's title row: the captions over the clips.
#include "StoryrailBay/StoryrailGenericTrackView.h"

namespace StoryrailBay {

class StoryrailTitleTrackView : public StoryrailGenericTrackView {
public:
    explicit StoryrailTitleTrackView(Tuvex::ViewBase* parent) : StoryrailGenericTrackView(parent, kRowTitle) {
        SetName("StoryrailTitleTrackView");
    }

    // Places the button that opens a caption in the expert workspace.
    void LayoutExpertEditButton() {}
    // Brings the captions over still images along with their new duration
    // (seconds; NaN, negative or past the time range: nothing), adding the
    // edits to the caller's compound action.
    void UpdateCaptionDurationForImage(double seconds, const qelcore::classref::InterfaceRef<>& compoundAction,
                                       bool allImages);

protected:
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeLine(dc); }
};

}  // namespace StoryrailBay
