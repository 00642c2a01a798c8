/*
 * Draws a clickable tile that samples a title style, with "Aa" in its colours above its name. A
 * press sets mPressed and repaints darker; a release inside the tile runs the callback, and losing
 * the capture only clears the press.
 */
#include "ClipOptionsBay/TitleStyleSwatch.h"

#include <utility>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"

namespace ClipOptionsBay {

namespace {
// Alpha is the top byte: 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128.
Tuvex::Color FromArgb(std::uint32_t argb) {
    return Tuvex::Color(std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24));
}
}  // namespace

void TitleStyleSwatch::Create(Tuvex::ViewBase* parent, const Tuvex::PlatformString& name, std::uint32_t textColor,
                              std::uint32_t background, Clicked clicked) {
    // Set before the view is created, so a first paint finds its name and colours.
    mName = name;
    mTextColor = textColor;
    mBackground = background;
    mClicked = std::move(clicked);
    SubView::Create(parent, Tuvex::Rect());
}

void TitleStyleSwatch::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    // A mid grey under the style, so white text and a clear background show.
    dc.FillRect(client, mPressed ? Tuvex::Color(90, 96, 110) : Tuvex::Color(120, 126, 140));
    const int sampleHeight = client.height * 2 / 3;
    const Tuvex::Rect sample(client.x, client.y, client.width, sampleHeight);
    // Alpha 0 draws no background. Otherwise the colour is made opaque and its alpha passed
    // separately, so it is not applied twice.
    if (mBackground >> 24) dc.FillRect(sample, FromArgb(mBackground | 0xFF000000u), int(mBackground >> 24));
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.bold")), sample, u"Aa",
                  FromArgb(mTextColor | 0xFF000000u), Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter,
                  Tuvex::Truncate::kEllipsisEnd);
    // The label takes what the sample leaves, so rounding loses no pixel: a height of 31 splits
    // into 20 and 11.
    const Tuvex::Rect label(client.x, client.y + sampleHeight, client.width, client.height - sampleHeight);
    dc.DrawString(Tuvex::Font::GetFont(Tuvex::GDIObjectID("fonts.app.normal")), label, mName, Tuvex::Color(250, 250, 250),
                  Tuvex::Align::kCenter, Tuvex::VerticalAlignment::kCenter, Tuvex::Truncate::kEllipsisEnd);
    dc.FrameRect(client, Tuvex::Color(60, 64, 72));
}

bool TitleStyleSwatch::LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) {
    mPressed = true;
    Invalidate();
    return true;
}

bool TitleStyleSwatch::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mPressed) return false;
    mPressed = false;
    Invalidate();
    // The callback comes last, with the pressed state already cleared, and no member is touched
    // after it.
    if (ClientRect().Contains(point) && mClicked) mClicked();
    return true;
}

// A press released off the tile (or taken by a drag) ends unpressed.
void TitleStyleSwatch::CaptureLostSelf() {
    // After an ordinary release the flag is already false, so nothing is repainted.
    if (!std::exchange(mPressed, false)) return;
    Invalidate();
}

}  // namespace ClipOptionsBay
