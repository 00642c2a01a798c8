#include "Tuvex/ThemePanelButton.h"

#include <algorithm>

#include "Tuvex/Color.h"

namespace Tuvex {

namespace {
// The gap between the icon and the title.
constexpr int kIconGap = 4;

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

    const Bitmap& left = Piece(mLeft, state);
    const Bitmap& centre = Piece(mCentre, state);
    const Bitmap& right = Piece(mRight, state);
    const int lw = std::min(left.IsValid() ? left.GetSize().width : 0, client.width / 2);
    const int rw = std::min(right.IsValid() ? right.GetSize().width : 0, client.width - lw);
    if (left.IsValid()) dc.DrawImage(left, client.x, client.y, lw, client.height, opacity);
    if (centre.IsValid() && client.width - lw - rw > 0)
        dc.DrawImage(centre, client.x + lw, client.y, client.width - lw - rw, client.height, opacity);
    if (right.IsValid()) dc.DrawImage(right, client.x + client.width - rw, client.y, rw, client.height, opacity);

    Rect text = client;
    const Bitmap& arrow = Piece(mArrow, IsPressed() ? 2 : state == 1 ? 1 : 0);
    if (arrow.IsValid()) {
        const Extent size = arrow.GetSize();
        const int x = client.x + client.width - size.width - 5;
        dc.DrawImage(arrow, Point(x, client.y + (client.height - size.height) / 2), opacity);
        text.width = std::max(0, x - text.x);
    }

    const Bitmap& icon = IsSelected() && mSelectedIcon.IsValid() ? mSelectedIcon : mIcon;
    int textLeft = text.x + GetTextOffset().x;
    if (icon.IsValid()) {
        const Extent size = icon.GetSize();
        dc.DrawImage(icon, Point(textLeft, client.y + (client.height - size.height) / 2), opacity);
        textLeft += size.width + kIconGap;
    }
    if (GetTitle().empty()) return;
    const Rect titleRect(textLeft, text.y, std::max(0, text.x + text.width - textLeft), text.height);
    const int colourState = state == 2 ? 1 : state == 1 ? 2 : 0;  // the text colours are normal, pressed, hover
    const GDIObjectID& colourID = IsEnabled() ? GetTextColorID(colourState) : kColor_TextDisabled;
    const Color colour = ColorManager::GetColor(colourID.IsValid() ? colourID : kColor_Black);
    dc.DrawString(GetTitleFont(), titleRect, GetTitle(), colour, GetTextAlign(), VerticalAlignment::kCenter,
                  Truncate::kEllipsisEnd);
}

bool ThemePanelButton::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    const bool clicked = IsPressed() && ClientRect().Contains(point) && IsEnabled();
    const WeakRef<ViewBase> self(this);
    ThemeButton::LeftButtonUpSelf(point, mods);
    if (clicked && mSticky && self.Get()) SetSelected(true);
    return true;
}

}  // namespace Tuvex
