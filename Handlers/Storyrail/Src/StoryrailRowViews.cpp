// The rows' own parts that the base row does not cover yet.
#include "BE/ITrackItem.h"
#include "StoryrailBay/StoryrailCommonInfo.h"
#include "StoryrailBay/StoryrailDVDMarkersView.h"
#include "StoryrailBay/StoryrailVideoTrackItem.h"
#include "StoryrailBay/StoryrailVideoTrackView.h"
#include "StoryrailBay/StoryrailView.h"
#include "Tuvex/DC.h"
#include "ActiveModel.h"

namespace StoryrailBay {

using internal::Model;

void StoryrailVideoTrackView::ShowTitleDropCell(bool show, bool) {
    const auto model = Model();
    if (!show && model->IsReady()) {
        // Hiding it drops what the row recorded for it.
        if (IsCreated()) Invalidate();
    }
}

bool StoryrailVideoTrackView::GetClipEdgeRect(Rect& out, std::size_t index, bool rightEdge) const {
    const auto model = Model();
    const auto items = model->GetVideoItems();
    if (!items) return false;
    std::size_t seen = 0;
    for (const auto& item : *items) {
        if (!item || !item->PeekTrackItem() || item->PeekTrackItem()->GetType() != BE::kTrackItemType_Clip) continue;
        if (seen++ != index) continue;
        const Rect r = item->GetRect();
        const Rect viewRect(ClampCoordinate(std::int64_t(r.x) + model->scrollOffset()), r.y, r.width, r.height);
        out = Rect(rightEdge ? viewRect.x + viewRect.width - 1 : viewRect.x, viewRect.y, 1, viewRect.height);
        return true;
    }
    return false;
}

void StoryrailDVDMarkersView::SetOwnerView(StoryrailView* owner) { mOwnerView = owner; }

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
    const std::int32_t v = ClampCoordinate(std::int64_t(model->GetCurrentTimeX()) + model->scrollOffset());
    Tuvex::Bitmap thumb;
    model->GetCurrentTimeThumbBitmap(thumb);
    dc.DrawImage(thumb, Point(v - thumb.GetSize().width / 2, 0), 1.0f);
}

}  // namespace StoryrailBay
