// The rows' own parts that the base row does not cover yet.
#include "ActiveModel.h"
#include "BE/ITrackItem.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDVDMarkersView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/DC.h"

namespace StoryrailBay {

using internal::Model;

void StoryrailDVDMarkersView::SetOwnerView(StoryrailView* owner) { mOwnerView = owner; }

// The background fill covers the whole row, so the thumb has to be painted after it.
void StoryrailDVDMarkersView::PaintSelf(Tuvex::DC& dc) {
    const auto model = Model();
    unsigned char rgb[3];
    model->GetAccentColor(rgb);
    dc.FillRect(ClientRect(), Tuvex::Color(rgb[0], rgb[1], rgb[2]), 255);
    PaintCurrentTimeThumb(dc);
}

void StoryrailDVDMarkersView::PaintCurrentTimeThumb(Tuvex::DC& dc) {
    const auto model = Model();
    if (!model->ViewState().IsSequenceOpen()) return;
    // The sum is made in 64 bits, so it cannot overflow before ClampCoordinate brings it back into
    // range.
    const std::int32_t v = ClampCoordinate(std::int64_t(model->GetCurrentTimeX()) + model->scrollOffset());
    Tuvex::Bitmap thumb;
    model->GetCurrentTimeThumbBitmap(thumb);
    // Centres the thumb on the current time: with v at 100 and a bitmap 11 wide, the left edge
    // lands at 95.
    dc.DrawImage(thumb, Point(v - thumb.GetSize().width / 2, 0), 1.0f);
}

}  // namespace StoryrailBay
