/*
 * Paints a button from a left, a centre and a right image, with an optional gradient behind them
 * and an arrow, icon and title on top. The image and fill setters store what they are given and
 * call Invalidate; PaintSelf reads it later. PieceState reduces the selected, pressed and hovered
 * flags to one index, which picks the image from each list and, remapped, the text colour.
 */
#include "Tuvex/ThemePanelButton.h"

#include <algorithm>

#include "Tuvex/Color.h"

namespace Tuvex {

namespace {
// The gap between the icon and the title.
constexpr int kIconGap = 4;

// A list may hold fewer images than there are states: with one image, state 2 becomes min(2, 0) =
// 0. The result can still be invalid, so callers test IsValid before drawing. kNone is static
// because a reference to it is returned.
const Bitmap& Piece(const ImageList& list, int state) {
    static const Bitmap kNone;
    if (list.Count() == 0) return kNone;
    const Bitmap& wanted = list.Get(std::min<std::size_t>(state, list.Count() - 1));
    return wanted.IsValid() ? wanted : list.Get(0);
}
}  // namespace

bool ThemePanelButton::CreateThemePanelButton(ViewBase* parent, ThemePanelButton& button, const Info& info) {
    return CreateThemeButton(parent, button, info);
}

void ThemePanelButton::SetImageLists(const ImageList& left, const ImageList& right, const ImageList& centre) {
    mLeft = left;
    mRight = right;
    mCentre = centre;
    Invalidate();
}

void ThemePanelButton::SetDropDownArrowImageList(const ImageList& arrow) {
    mArrow = arrow;
    Invalidate();
}

void ThemePanelButton::SetIcon(const Bitmap& normal, const Bitmap& selected) {
    mIcon = normal;
    mSelectedIcon = selected;
    Invalidate();
}

int ThemePanelButton::PieceState() const {
    if (IsSelected() || IsPressed()) return 2;
    return IsHovered() ? 1 : 0;
}

void ThemePanelButton::PaintSelf(DC& dc) {
    const Rect client = ClientRect();
    const int state = PieceState();
    const float opacity = IsEnabled() ? 1.0f : 0.5f;

    if (mFill) dc.PaintVerticalGradient(client, mFillTop, mFillBottom);

    const Bitmap& left = Piece(mLeft, state);
    const Bitmap& centre = Piece(mCentre, state);
    const Bitmap& right = Piece(mRight, state);
    // The left piece gets at most half the width and the right one at most what remains, so they
    // cannot overlap. In a 30 wide button with two 20 wide ends, both come to 15 and the centre is
    // left out.
    const int lw = std::min(left.IsValid() ? left.GetSize().width : 0, client.width / 2);
    const int rw = std::min(right.IsValid() ? right.GetSize().width : 0, client.width - lw);
    if (left.IsValid()) dc.DrawImage(left, client.x, client.y, lw, client.height, opacity);
    if (centre.IsValid() && client.width - lw - rw > 0)
        dc.DrawImage(centre, client.x + lw, client.y, client.width - lw - rw, client.height, opacity);
    if (right.IsValid()) dc.DrawImage(right, client.x + client.width - rw, client.y, rw, client.height, opacity);

    Rect text = client;
    // A selected button that is not pressed has state 2, yet its arrow uses image 0.
    const Bitmap& arrow = Piece(mArrow, IsPressed() ? 2 : state == 1 ? 1 : 0);
    if (arrow.IsValid()) {
        const Extent size = arrow.GetSize();
        const int x = client.x + client.width - size.width - 5;
        dc.DrawImage(arrow, Point(x, client.y + (client.height - size.height) / 2), opacity);
        text.width = std::max(0, x - text.x);
    }

    int textLeft = text.x + GetTextOffset().x;
    // SetContentInset clamps to zero or more, so after a call to it this branch is taken and the
    // icons from SetIcon are not drawn.
    if (mInset >= 0) {
        const Bitmap& icon = GetBitmaps().normal;
        const int iconWidth = icon.IsValid() ? icon.GetSize().width : 0;
        if (icon.IsValid())
            dc.DrawImage(icon, Point(text.x + mInset, client.y + (client.height - icon.GetSize().height) / 2), opacity);
        textLeft = text.x + mInset + iconWidth + GetTextOffset().x;
    } else if (const Bitmap& icon = IsSelected() && mSelectedIcon.IsValid() ? mSelectedIcon : mIcon; icon.IsValid()) {
        const Extent size = icon.GetSize();
        dc.DrawImage(icon, Point(textLeft, client.y + (client.height - size.height) / 2), opacity);
        textLeft += size.width + kIconGap;
    }
    if (GetTitle().empty()) return;
    const Rect titleRect(textLeft, text.y, std::max(0, text.x + text.width - textLeft), text.height);
    // Hover is state 1 but colour slot 2, while pressed or selected is state 2 but slot 1.
    const int colourState = state == 2 ? 1 : state == 1 ? 2 : 0;  // the text colours are normal, pressed, hover
    const GDIObjectID& colourID = IsEnabled() ? GetTextColorID(colourState) : kColor_TextDisabled;
    const Color colour = ColorManager::GetColor(colourID.IsValid() ? colourID : kColor_Black);
    dc.DrawString(GetTitleFont(), titleRect, GetTitle(), colour, GetTextAlign(), VerticalAlignment::kCenter,
                  Truncate::kEllipsisEnd);
}

void ThemePanelButton::SetContentInset(int inset) {
    mInset = std::max(0, inset);
    Invalidate();
}

void ThemePanelButton::SetFill(bool on, const Color& top, const Color& bottom, float, float, int) {
    mFill = on;
    mFillTop = top;
    mFillBottom = bottom;
    Invalidate();
}

// The text colours are kept in the order normal, pressed, hover.
void ThemePanelButton::SetNormalTextColor(const GDIObjectID& id) {
    // SetTextColors takes normal, rollover, selected, so slots 2 and 1 go in crossed over to keep
    // the other two colours.
    SetTextColors(id, GetTextColorID(2), GetTextColorID(1));
}
void ThemePanelButton::SetRolloverTextColor(const GDIObjectID& id) {
    SetTextColors(GetTextColorID(0), id, GetTextColorID(1));
}
void ThemePanelButton::SetSelectedTextColor(const GDIObjectID& id) {
    SetTextColors(GetTextColorID(0), GetTextColorID(2), id);
}

bool ThemePanelButton::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    // Read before the base call, which may change the pressed state. The weak reference covers a
    // click handler that destroys the button.
    const bool clicked = IsPressed() && ClientRect().Contains(point) && IsEnabled();
    const WeakRef<ViewBase> self(this);
    ThemeButton::LeftButtonUpSelf(point, mods);
    if (clicked && mSticky && self.Get()) SetSelected(true);
    return true;
}

}  // namespace Tuvex
