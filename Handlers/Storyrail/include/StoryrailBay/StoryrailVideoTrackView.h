#pragma once
// The storyboard's video row: the clips with their transitions. Until its own
// painting lands it draws the cells through the base row.
#include "StoryrailBay/StoryrailGenericTrackView.h"

namespace StoryrailBay {

class StoryrailVideoTrackView : public StoryrailGenericTrackView {
public:
    explicit StoryrailVideoTrackView(Tuvex::ViewBase* parent) : StoryrailGenericTrackView(parent, kRowVideo) {
        SetName("StoryrailVideoTrackView");
    }

    // Shows or hides the cell a title would drop into.
    void ShowTitleDropCell(bool show, bool keepSelection);
    // The edge of the clip at index among the clips (row coordinates, one
    // pixel wide); false when there is no such clip.
    bool GetClipEdgeRect(Rect& out, std::size_t index, bool rightEdge) const;

protected:
    void AddendumPaintSelf(Tuvex::DC& dc) override { PaintCurrentTimeLine(dc); }
};

}  // namespace StoryrailBay
