/*
 * A push button drawn with a gradient, a frame and centred text. A press captures the mouse, and
 * the release posts the command if the pointer is still inside and the button is enabled.
 */
#include "Tuvex/TextButton.h"

#include <cmath>
#include <utility>

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"

namespace Tuvex {

void TextButton::Create(ViewBase* parent, const Rect& bounds, const PlatformString& text, CommandID commandID) {
    // Text and command are stored before the view is created, so they are in place during
    // creation.
    mText = text;
    mCommandID = commandID;
    SubView::Create(parent, bounds);
}

void TextButton::SetText(const PlatformString& text) {
    if (text == mText) return;
    mText = text;
    Invalidate();
}

namespace {
Font TextButtonFont() { return Font::GetFont(GDIObjectID("fonts.app.normal")); }
// Room either side of the text: the frame and a little air.
constexpr int kTextButtonMargin = 4;
}  // namespace

int TextButton::GetPreferredWidth() const {
    // The width is rounded up so the text is not cut: a text 41.2 wide gives 42 + 2 * 4 = 50.
    return static_cast<int>(std::ceil(TextButtonFont().StringWidth(mText))) + 2 * kTextButtonMargin;
}

void TextButton::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    const bool enabled = IsEffectivelyEnabled();
    const bool in = mPressed || mSelected;
    dc.PaintVerticalGradient(client, in ? Color(200, 200, 200) : Color(245, 245, 245),
                             in ? Color(225, 225, 225) : Color(215, 215, 215));
    dc.FrameRect(client, mSelected ? Color(60, 60, 60) : Color(120, 120, 120));
    // A selected button keeps its dark text even when disabled.
    dc.DrawString(TextButtonFont(), client, mText,
                  enabled || mSelected ? Color(20, 20, 20) : Color(150, 150, 150), Align::kCenter,
                  VerticalAlignment::kCenter, Truncate::kEllipsisEnd);
}

void TextButton::SetSelected(bool selected) {
    if (std::exchange(mSelected, selected) != selected) Invalidate();
}

bool TextButton::LeftButtonDownSelf(const Point&, KeyModifiers) {
    mPressed = true;
    CaptureMouse();
    Invalidate();
    return true;
}

bool TextButton::LeftButtonUpSelf(const Point& point, KeyModifiers) {
    if (!mPressed) return false;
    // Cleared before the capture is released, so a resulting CaptureLostSelf finds no press to
    // cancel.
    mPressed = false;
    ReleaseMouse();
    Invalidate();
    if (ClientRect().Contains(point) && IsEffectivelyEnabled()) PostCommand(Command(mCommandID));
    return true;
}

// Losing the capture during a press cancels it without posting the command.
void TextButton::CaptureLostSelf() {
    if (std::exchange(mPressed, false)) Invalidate();
}

}  // namespace Tuvex
