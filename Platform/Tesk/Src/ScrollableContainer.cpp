/*
 * Scrolls a list view that may be taller than its container by moving the child view upwards. The
 * offset is the number of pixels hidden above the top edge, kept between 0 and the largest useful
 * value. Wheel turns and EnsureVisible go through ScrollTo, which calls RefreshScrollbar to place
 * the child; a size change calls RefreshScrollbar directly.
 */
#include "Tesk/ScrollableContainer.h"

#include <algorithm>

#include "Tesk/AdvancedListView.h"
#include "Tesk/ViewMessages.h"
#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "qelcore/messaging/Messaging.h"

namespace Tesk {

ScrollableContainer::ScrollableContainer(const qelcore::utility::ImmutableString& station, AdvancedListView* view,
                                         bool, bool, bool)
    : mStation(station), mView(view) {}

void ScrollableContainer::FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent& size) {
    if (!mView) return;
    // At least as tall as the container, so a short list still covers the whole area.
    mView->Create(this, Tuvex::Rect(0, 0, size.width, std::max(size.height, mView->ContentHeight())));
    mView->Show();
    RefreshScrollbar();
}

void ScrollableContainer::SetSizeSelf(int, int) { RefreshScrollbar(); }

int ScrollableContainer::MaxOffset() const {
    // Content of 500 in a client height of 200 gives 300; content that fits gives 0, which rules
    // out scrolling.
    return mView ? std::max(0, mView->ContentHeight() - ClientRect().height) : 0;
}

void ScrollableContainer::RefreshScrollbar() {
    if (!mView || !mView->IsCreated()) return;
    // The content may have shrunk or the container grown since the last scroll, so the old offset
    // can now be too large.
    mOffset = std::clamp(mOffset, 0, MaxOffset());
    const Tuvex::Rect client = ClientRect();
    mView->SetBounds(Tuvex::Rect(0, -mOffset, client.width, std::max(client.height, mView->ContentHeight())));
    Invalidate();
}

// Returns whether the offset changed, which the wheel handler uses to decide on a broadcast.
bool ScrollableContainer::ScrollTo(int offset) {
    const int clamped = std::clamp(offset, 0, MaxOffset());
    if (clamped == mOffset) return false;
    mOffset = clamped;
    RefreshScrollbar();
    return true;
}

// Scrolls no further than needed. With offset 0 and 100 visible, a row at 120 of height 20 moves
// the offset to 120 + 20 - 100 = 40; a row already in view moves nothing.
void ScrollableContainer::EnsureVisible(int top, int height) {
    const int visible = ClientRect().height;
    if (top < mOffset) ScrollTo(top);
    else if (top + height > mOffset + visible) ScrollTo(top + height - visible);
}

bool ScrollableContainer::MouseWheelSelf(const Tuvex::Point&, Tuvex::KeyModifiers, int delta) {
    const int step = AdvancedListView::RowHeight();
    // Only the sign of delta counts: one row per event, upwards when positive. At either end
    // nothing moves and no message goes out, but the event still counts as handled.
    if (!ScrollTo(mOffset - (delta > 0 ? step : -step))) return true;
    if (!mStation.empty() && qelcore::messaging::StationExists(mStation))
        qelcore::messaging::BroadcastMessage(mStation, ScrollableViewUpdated());
    return true;
}

void ScrollableContainer::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::Color(255, 255, 255));
    dc.FrameRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
}

}  // namespace Tesk
