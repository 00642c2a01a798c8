/*
 * A ThemeButton shaped by left, middle and right pieces, with an icon and a title placed side by
 * side. Arrange computes both positions from the inset, the icon size and the gap, and runs again
 * when the inset or the bounds change.
 */
#include "Tuvex/ThemeCapsuleButton.h"

#include "Tuvex/ColorAccessor.h"
#include "Tuvex/DC.h"

namespace Tuvex {

ThemeCapsuleButton::ThemeCapsuleButton(ViewBase* parent, int commandID, bool flag)
    : ThemeButton(parent, commandID, flag, -1) {}

void ThemeCapsuleButton::SetImageLists(const ImageList& left, const ImageList& right, const ImageList& middle,
                                       const Bitmap&, int, int, bool) {
    // The middle list comes last in this method's parameters but second in SetBackgroundPieces.
    // The third picture of these lists is the selected piece.
    SetBackgroundPieces(left, middle, right, ThirdPiece::kSelected);
}

void ThemeCapsuleButton::SetContentInset(int inset) {
    mInset = inset;
    Arrange();
}

void ThemeCapsuleButton::SetThemedEnabled(bool enabled) {
    mThemedEnabled = enabled;
    Invalidate();
}

void ThemeCapsuleButton::SetRolloverTextColor(const GDIObjectID& id) {
    mColours[1] = id;
    // SetTextColors replaces the three colours together, so they are kept here and sent again as a
    // set.
    SetTextColors(mColours[0], mColours[1], mColours[2]);
}
void ThemeCapsuleButton::SetNormalTextColor(const GDIObjectID& id) {
    mColours[0] = id;
    SetTextColors(mColours[0], mColours[1], mColours[2]);
}
void ThemeCapsuleButton::SetSelectedTextColor(const GDIObjectID& id) {
    mColours[2] = id;
    SetTextColors(mColours[0], mColours[1], mColours[2]);
}

void ThemeCapsuleButton::SetFill(bool on, const Color& top, const Color&, float, float, int) {
    mFill = on;
    mFillColour = top;
    Invalidate();
}

void ThemeCapsuleButton::Arrange() {
    // A negative gap means not yet taken. The title's x offset is read once, because later it
    // includes inset and icon: with inset 10, icon 16 and gap 6 the title goes to 32, and reading
    // that back as the gap would move it to 58.
    if (mTitleGap < 0) mTitleGap = GetTextOffset().x;
    const Bitmap& icon = GetBitmaps().normal;
    const Extent iconSize = icon.IsValid() ? icon.GetSize() : Extent{};
    // Centres the icon vertically: 16 high in 24 gives y 4. Without a valid icon the size counts
    // as zero.
    SetImageOffset(Point(mInset, (GetBounds().height - iconSize.height) / 2));
    SetTextOffset(Point(mInset + iconSize.width + mTitleGap, GetTextOffset().y));
}

void ThemeCapsuleButton::SetBoundsSelf(const Rect&) { Arrange(); }

void ThemeCapsuleButton::PaintSelf(DC& dc) {
    // The fill lies under the pieces, which cover it wherever the capsule is.
    ThemeButton::PaintSelf(dc);
}

}  // namespace Tuvex
