/*
 * A horizontal slider that turns the pointer's position into a float between two limits. Pressing
 * captures the mouse, and presses and moves send "changing" messages to the station; the release
 * or a lost capture ends the drag with one "changed" message. Setting the value from code repaints
 * but sends nothing.
 */
#include "Tuvex/FloatSliderControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tuvex/DC.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {
constexpr int kThumbWidth = 6;
}

FloatSliderControl::FloatSliderControl(ViewBase* parent, const qelcore::utility::ImmutableString& station,
                                       std::int32_t controlID)
    : SubView(parent), mStation(station), mControlID(controlID) {}

void FloatSliderControl::SetRange(float minimum, float maximum) {
    if (std::isnan(minimum) || std::isnan(maximum) || maximum < minimum) return;
    mMin = minimum;
    mMax = maximum;
    SetValue(mValue);
}

void FloatSliderControl::SetValue(float value) {
    if (std::isnan(value)) return;
    value = std::clamp(value, mMin, mMax);
    if (mInteger) value = std::round(value);
    if (value == mValue) return;
    mValue = value;
    if (IsCreated()) Invalidate();
}

void FloatSliderControl::SetMinimumValue(float minimum) {
    if (std::isnan(minimum)) return;
    // The upper limit is pushed along when needed: with 0 to 1, a minimum of 5 gives 5 to 5.
    // SetMaximumValue does the same downwards.
    SetRange(minimum, std::max(minimum, mMax));
}

void FloatSliderControl::SetMaximumValue(float maximum) {
    if (std::isnan(maximum)) return;
    SetRange(std::min(mMin, maximum), maximum);
}

void FloatSliderControl::SetStepCount(int steps, bool snap) {
    mSteps = std::max(0, steps);
    mSnap = snap;
}

// Measures from the middle of the thumb. With a client area 106 wide starting at 0, the track is
// 100, so x = 63 gives 0.6; snapping to 5 steps makes that round(2.4) / 4 = 0.5, which is 5 in a
// range of 0 to 10.
float FloatSliderControl::ValueAt(int x) const {
    const Rect client = ClientRect();
    const int track = std::max(1, client.width - kThumbWidth);
    float fraction = std::clamp(float(x - client.x - kThumbWidth / 2) / float(track), 0.0f, 1.0f);
    // The steps count both ends, so there is one interval fewer than steps. Fewer than two would
    // divide by zero.
    if (mSnap && mSteps >= 2) fraction = std::round(fraction * float(mSteps - 1)) / float(mSteps - 1);
    return mMin + fraction * (mMax - mMin);
}

void FloatSliderControl::Broadcast(bool done) {
    if (mStation.empty() || !qelcore::messaging::StationExists(mStation)) return;
    if (done) qelcore::messaging::BroadcastMessage(mStation, FloatSliderControlChangedMessage(mValue, mControlID));
    else qelcore::messaging::BroadcastMessage(mStation, FloatSliderControlChangingMessage(mValue, mControlID));
}

bool FloatSliderControl::LeftButtonDownSelf(const Point& point, KeyModifiers) {
    if (!IsEnabled()) return false;
    mDragging = true;
    CaptureMouse();
    SetValue(ValueAt(point.x));
    Broadcast(false);
    return true;
}

bool FloatSliderControl::MouseMoveSelf(const Point& point, KeyModifiers) {
    if (!mDragging) return false;
    SetValue(ValueAt(point.x));
    Broadcast(false);
    return true;
}

bool FloatSliderControl::LeftButtonUpSelf(const Point& point, KeyModifiers) {
    if (!mDragging) return false;
    // Cleared before the mouse is released, so that a capture loss caused by the release does not
    // send a second final message.
    mDragging = false;
    ReleaseMouse();
    SetValue(ValueAt(point.x));
    Broadcast(true);
    return true;
}

void FloatSliderControl::CaptureLostSelf() {
    if (!std::exchange(mDragging, false)) return;
    Broadcast(true);
}

void FloatSliderControl::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    const Color line(112, 112, 112);
    const int midY = client.y + client.height / 2;
    dc.DrawLine(Point(client.x + kThumbWidth / 2, midY), Point(client.x + client.width - kThumbWidth / 2, midY),
                line, 1.0f);
    // Equal limits would divide by zero; the thumb then sits at the left end.
    const float fraction = mMax > mMin ? (mValue - mMin) / (mMax - mMin) : 0.0f;
    const int thumbX = client.x + int(fraction * float(std::max(0, client.width - kThumbWidth)));
    dc.FillRect(Rect(thumbX, client.y + client.height / 4, kThumbWidth, client.height / 2), line);
}

}  // namespace Tuvex
