#include "Tuvex/Static.h"

#include "Tuvex/DC.h"
#include "Tuvex/Font.h"

namespace Tuvex {

void Static::Create(ViewBase* parent, const Rect& bounds, bool) { SubView::Create(parent, bounds); }

void Static::SetTextAlign(int align) {
    mAlign = align;
    Invalidate();
}

void Static::SetString(const PlatformString& text) {
    if (text == mText) return;
    mText = text;
    Invalidate();
}

void Static::SetTextColorID(const GDIObjectID& id) {
    mColor = id;
    Invalidate();
}

void Static::SetFontID(const GDIObjectID& id) {
    mFont = id;
    Invalidate();
}

void Static::SetTextColor(const Color& color) {
    mFixedColor = color;
    mHasFixedColor = true;
    Invalidate();
}

void Static::SetMultiline(bool multiline) {
    mMultiline = multiline;
    Invalidate();
}

void Static::PaintSelf(DC& dc) {
    const Align align = mAlign == 1 ? Align::kCenter : mAlign == 2 ? Align::kRight : Align::kLeft;
    const Color color = mHasFixedColor ? mFixedColor : ColorManager::GetColor(mColor);
    if (mMultiline) {
        dc.DrawMultilineString(Font::GetFont(mFont), ClientRect(), mText, color, align);
        return;
    }
    dc.DrawString(Font::GetFont(mFont), ClientRect(), mText, color, align, VerticalAlignment::kCenter,
                  Truncate::kEllipsisEnd);
}

}  // namespace Tuvex
