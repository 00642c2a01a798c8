/*
 * Keeps a position within a range, draws it as a thumb on a track and broadcasts its changes on
 * the bar's own message station. Thumb drags, track presses and outside callers all move it
 * through SetPosition, which clamps, repaints and notifies. A drag holds the mouse capture from a
 * press on the thumb until the release or the loss of the capture.
 */
#include "Tuvex/ScrollBar.h"

#include "Tuvex/Scale.h"

#include <algorithm>
#include <utility>

#include "Tuvex/DC.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {
constexpr int kMinThumb = 8;
}

ScrollBar::ScrollBar(ViewBase* parent, int orientation, int)
    : SubView(parent), mOrientation(orientation), mStation(qelcore::messaging::RegisterUniqueStation()) {}

ScrollBar::~ScrollBar() { qelcore::messaging::DisposeStation(mStation); }

void ScrollBar::Create(ViewBase* parent, const Rect& bounds) { SubView::Create(parent, bounds); }

void ScrollBar::Create(ViewBase* parent, const Rect& bounds, bool, bool) {
    // This bar has no buttons and no gripper in any case.
    Create(parent, bounds);
}

// Never below mMin, even when the page exceeds the range, so clamping between the two has ordered
// bounds.
int ScrollBar::GetMaxPosition() const { return std::max(mMin, mMax - mPage); }

int ScrollBar::GetDefaultSize() { return static_cast<int>(14 * GetViewScaleFactor()); }

void ScrollBar::SetParameters(int minimum, int maximum, int page, int step) {
    mMin = std::max(0, minimum);
    mMax = std::max(0, maximum);
    mPage = std::max(0, page);
    mStep = std::max(0, step);
    // The old position may lie outside the new range. This must follow the stores above, which the
    // clamp reads, and it broadcasts if the position has to move.
    SetPosition(mPosition);
    Invalidate();
}

int ScrollBar::SetPosition(int position) {
    const int clamped = std::clamp(position, mMin, GetMaxPosition());
    if (clamped != mPosition) {
        // Listeners get the distance really moved: from 70 with a limit of 75, a request for 90
        // sends 5.
        const int amount = clamped - mPosition;
        mPosition = clamped;
        Invalidate();
        if (IsHorizontal())
            qelcore::messaging::BroadcastMessage(mStation, ScrollHorizontalMessage(amount, mPosition));
        else
            qelcore::messaging::BroadcastMessage(mStation, ScrollVerticalMessage(amount, mPosition));
    }
    return mPosition;
}

int ScrollBar::OffsetScrollBarPosition(int delta) {
    // Widened because position plus delta may not fit an int.
    const long long target = static_cast<long long>(mPosition) + delta;
    return SetPosition(static_cast<int>(std::clamp<long long>(target, mMin, GetMaxPosition())));
}

Rect ScrollBar::GetThumbRect() const {
    const Rect client = ClientRect();
    const int total = mMax - mMin;
    if (total <= 0 || mPage >= total) return client;
    const int extent = IsHorizontal() ? client.width : client.height;
    // On a 200 pixel track with range 0 to 100 and page 25, the thumb is 50 long and has 150 to
    // travel; position 30 of 75 then starts it at 60.
    const int length = std::max(kMinThumb, int(double(extent) * mPage / total));
    const int travel = extent - length;
    const int range = GetMaxPosition() - mMin;
    const int start = range > 0 ? int(double(travel) * (mPosition - mMin) / range) : 0;
    if (IsHorizontal()) return Rect(client.x + start, client.y, length, client.height);
    return Rect(client.x, client.y + start, client.width, length);
}

void ScrollBar::PaintSelf(DC& dc) {
    dc.FillRect(ClientRect(), Color(230, 230, 230));
    dc.FillRect(GetThumbRect(), mDragging ? Color(120, 120, 120) : Color(160, 160, 160));
}

bool ScrollBar::LeftButtonDownSelf(const Point& point, KeyModifiers) {
    const Rect thumb = GetThumbRect();
    if (thumb.Contains(point)) {
        mDragging = true;
        // Remembers where the thumb was gripped, so that it does not jump to the pointer on the
        // first move.
        mDragOffset = IsHorizontal() ? point.x - thumb.x : point.y - thumb.y;
        CaptureMouse();
        Invalidate();
    } else {
        // A press on the track pages towards the point.
        const bool before = IsHorizontal() ? point.x < thumb.x : point.y < thumb.y;
        SetPosition(before ? mPosition - mPage : mPosition + mPage);
    }
    return true;
}

bool ScrollBar::MouseMoveSelf(const Point& point, KeyModifiers) {
    if (!mDragging) return false;
    const Rect client = ClientRect();
    const Rect thumb = GetThumbRect();
    const int travel = IsHorizontal() ? client.width - thumb.width : client.height - thumb.height;
    const int range = GetMaxPosition() - mMin;
    if (travel <= 0 || range <= 0) return true;
    const int along = IsHorizontal() ? point.x - mDragOffset - client.x : point.y - mDragOffset - client.y;
    const int top = std::clamp(along, 0, travel);
    // Reverses the thumb's placing, with half the travel added to round to nearest: offset 60 of
    // 150 over a range of 75 gives 30.5, cut to 30.
    SetPosition(mMin + int((double(top) * range + travel / 2) / travel));
    return true;
}

bool ScrollBar::LeftButtonUpSelf(const Point&, KeyModifiers) {
    if (!mDragging) return false;
    mDragging = false;
    ReleaseMouse();
    Invalidate();
    return true;
}

void ScrollBar::CaptureLostSelf() {
    // The capture is already gone, so only the drag state is dropped; the position reached stays.
    if (std::exchange(mDragging, false)) Invalidate();
}

}  // namespace Tuvex
