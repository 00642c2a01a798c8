/*
 * A check box that draws its box and title and flips when a click is completed on it. A press
 * captures the mouse; the release ends the capture and, if still over the control, toggles the
 * state and broadcasts it with the control's ID. SetCheck itself sends nothing, so code can set
 * the state without waking listeners.
 */
#include "Tuvex/CheckBoxControl.h"

#include <algorithm>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {
// At least one pixel, however small the scale.
int BoxSize() { return std::max(1, int(13 * GetViewScaleFactor())); }
}  // namespace

CheckBoxControl::CheckBoxControl(ViewBase* parent, std::int32_t controlID,
                                 const qelcore::utility::ImmutableString& station)
    : SubView(parent), mControlID(controlID), mStation(station) {}

void CheckBoxControl::SetFont(const GDIObjectID& font) {
    mFont = font;
    // The setters may be called before the view is created; there is nothing to repaint until
    // then.
    if (IsCreated()) Invalidate();
}

void CheckBoxControl::SetTitle(const PlatformString& title) {
    mTitle = title;
    if (IsCreated()) Invalidate();
}

void CheckBoxControl::SetBackgroundColorID(const GDIObjectID& id) {
    mBackground = id;
    if (IsCreated()) Invalidate();
}

void CheckBoxControl::SetCheck(bool checked) {
    if (checked == mChecked) return;
    mChecked = checked;
    if (IsCreated()) Invalidate();
}

bool CheckBoxControl::LeftButtonDownSelf(const Point&, KeyModifiers) {
    if (!IsEffectivelyEnabled()) return false;
    mPressed = true;
    CaptureMouse();
    return true;
}

bool CheckBoxControl::LeftButtonUpSelf(const Point& point, KeyModifiers) {
    // A release that did not begin with a press on this control is left to others.
    if (!mPressed) return false;
    mPressed = false;
    ReleaseMouse();
    // Letting go outside cancels the click, but the release still counts as handled.
    if (!ClientRect().Contains(point)) return true;
    SetCheck(!mChecked);
    if (!mStation.empty() && qelcore::messaging::StationExists(mStation))
        qelcore::messaging::BroadcastMessage(mStation, CheckBoxControlChangedMessage(mChecked, mControlID));
    return true;
}

// If the capture is taken away mid-press, the release that follows must not toggle.
void CheckBoxControl::CaptureLostSelf() { mPressed = false; }

void CheckBoxControl::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    dc.FillRect(client, ColorManager::GetColor(mBackground));
    // A control lower than the box shrinks the box to its own height.
    const int box = std::min(BoxSize(), client.height);
    const Rect boxRect(client.x, client.y + (client.height - box) / 2, box, box);
    const bool enabled = IsEffectivelyEnabled();
    // The box is white whatever the ground: its frame and tick are black. The
    // title stands on the ground and takes the theme's text colour (black
    // on the dark base could not be read).
    const Color ink = ColorManager::GetColor(enabled ? kColor_Black : kColor_TextDisabled);
    const Color titleInk = ColorManager::GetColor(enabled ? kColor_TextDefault : kColor_TextDisabled);
    dc.FillRect(boxRect, Color(255, 255, 255));
    dc.FrameRect(boxRect, ink);
    if (mChecked) {
        const float width = std::max(1.5f, float(box) / 7.0f);
        // The tick is two strokes placed in proportion to the box: for 13 pixels, from (2, 6) down
        // to (5, 9) and up to (10, 3), counted from its corner.
        const Point a(boxRect.x + box / 5, boxRect.y + box / 2);
        const Point b(boxRect.x + box * 2 / 5, boxRect.y + box * 3 / 4);
        const Point c(boxRect.x + box * 4 / 5, boxRect.y + box / 4);
        dc.DrawLine(a, b, ink, width);
        dc.DrawLine(b, c, ink, width);
    }
    const int gap = box / 2;
    // With a box of 13, the title starts 19 pixels in; a control narrower than that gets a width
    // of 0, not a negative one.
    const Rect text(boxRect.x + box + gap, client.y, std::max(0, client.width - box - gap), client.height);
    dc.DrawString(Font::GetFont(mFont), text, mTitle, titleInk, Align::kLeft, VerticalAlignment::kCenter);
}

}  // namespace Tuvex
