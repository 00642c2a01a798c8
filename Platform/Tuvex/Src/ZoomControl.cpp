/*
 * Draws a horizontal slider with a minus at the left end and a plus at the right, and turns mouse
 * input into a position between 0 and mRange. User input goes through MoveToPosition, which stores
 * the new value and broadcasts it on the control's own station. SetPosition and SetRange store and
 * repaint without a broadcast. A press on the track starts a drag that holds the mouse capture
 * until the button is released.
 */
#include "Tuvex/ZoomControl.h"

#include <algorithm>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {
constexpr int kEndWidth = 14;  // the zoom-out and zoom-in ends
constexpr std::uint32_t kStepsPerRange = 10;
const Color kTrack(150, 150, 150);
const Color kThumb(90, 90, 90);
const Color kEnd(110, 110, 110);
}  // namespace

ZoomControl::ZoomControl(ViewBase* parent) : SubView(parent), mStation(qelcore::messaging::RegisterUniqueStation()) {}

ZoomControl::~ZoomControl() { qelcore::messaging::DisposeStation(mStation); }

void ZoomControl::Create(ViewBase* parent, const Rect& bounds, int, bool, bool) { SubView::Create(parent, bounds); }

void ZoomControl::GetPosition(std::uint32_t& position, std::uint32_t& range) const {
    position = mPosition;
    range = mRange;
}

void ZoomControl::SetPosition(std::uint32_t position) {
    mPosition = std::min(position, mRange);
    Invalidate();
}

void ZoomControl::SetRange(std::uint32_t range) {
    mRange = range;
    // A smaller range pulls the position down with it: position 80 becomes 50 when the range drops
    // to 50.
    mPosition = std::min(mPosition, mRange);
    Invalidate();
}

Rect ZoomControl::TrackRect() const {
    const Rect client = ClientRect();
    return Rect(client.x + kEndWidth, client.y, std::max(0, client.width - 2 * kEndWidth), client.height);
}

void ZoomControl::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    const Rect track = TrackRect();
    const int mid = client.y + client.height / 2;
    // Zoom out: a minus; zoom in: a plus.
    dc.DrawLine(Point(client.x + 3, mid), Point(client.x + kEndWidth - 4, mid), kEnd, 2.0f);
    const int px = client.x + client.width - kEndWidth / 2;
    dc.DrawLine(Point(px - 4, mid), Point(px + 4, mid), kEnd, 2.0f);
    dc.DrawLine(Point(px, mid - 4), Point(px, mid + 4), kEnd, 2.0f);
    dc.FillRect(Rect(track.x, mid - 1, track.width, 2), kTrack);
    // A zero range would divide by zero, so the thumb then rests at the left edge. Otherwise a
    // width of 200, position 25 and range 100 put it 50 pixels in.
    const int x = mRange == 0 ? track.x
                              : track.x + static_cast<int>(static_cast<std::int64_t>(track.width) * mPosition / mRange);
    dc.FillRect(Rect(x - 3, mid - 6, 6, 12), IsEnabled() ? kThumb : kTrack);
}

std::uint32_t ZoomControl::StepPosition(bool zoomIn) const {
    const std::uint32_t step = mRange / kStepsPerRange;
    // The comparison comes before the subtraction because the unsigned difference would wrap: at
    // position 4 with a step of 10, zooming out gives 0.
    return zoomIn ? std::min(mRange, mPosition + step) : (step > mPosition ? 0 : mPosition - step);
}

void ZoomControl::MoveTo(const Point& point) {
    const Rect track = TrackRect();
    std::uint32_t position = 0;
    if (track.width > 0 && mRange > 0) {
        // A drag may leave the track; clamping holds it at 0 or mRange. Inside, offset 50 on a
        // track 200 wide with range 1000 gives 250.
        const int offset = std::clamp(point.x - track.x, 0, track.width);
        position = static_cast<std::uint32_t>(static_cast<std::int64_t>(offset) * mRange / track.width);
    }
    MoveToPosition(position);
}

void ZoomControl::MoveToPosition(std::uint32_t position) {
    // Mouse moves that map to the current position end here, without a repaint or a message.
    if (position == mPosition) return;
    SetPosition(position);
    qelcore::messaging::BroadcastMessage(mStation, ZoomSliderChangedMessage(0, mPosition, mRange));
}

bool ZoomControl::LeftButtonDownSelf(const Point& point, KeyModifiers) {
    if (!IsEnabled()) return true;
    // An end is a button: one step toward it, no drag.
    const Rect track = TrackRect();
    if (point.x < track.x || point.x >= track.x + track.width) {
        MoveToPosition(StepPosition(point.x >= track.x + track.width));
        return true;
    }
    mDragging = true;
    CaptureMouse();
    MoveTo(point);
    return true;
}

bool ZoomControl::LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) {
    return LeftButtonDownSelf(point, mods);
}

bool ZoomControl::MouseMoveSelf(const Point& point, KeyModifiers) {
    if (mDragging) MoveTo(point);
    return true;
}

bool ZoomControl::LeftButtonUpSelf(const Point& point, KeyModifiers) {
    // A press on an end takes no capture, so its release has none to give back.
    if (!mDragging) return true;
    mDragging = false;
    ReleaseMouse();
    return true;
}

}  // namespace Tuvex
