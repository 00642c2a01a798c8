/*
 * A text label that stores its text, colour, font and alignment and repaints when they are set.
 * PaintSelf looks up the font and colour by ID at each paint.
 */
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

void Static::SetTextWrap(bool wrap) {
    mWrap = wrap;
    Invalidate();
}

void Static::SetTruncationFlags(int flags) {
    // Values outside 0 to 3 become 2, so 7 or -1 gives 2; PaintSelf casts the number straight to
    // Truncate.
    mTruncation = flags >= 0 && flags <= 3 ? flags : 2;
    Invalidate();
}

void Static::PaintSelf(DC& dc) {
    const Align align = mAlign == 1 ? Align::kCenter : mAlign == 2 ? Align::kRight : Align::kLeft;
    // Wrapped text is drawn without the truncation mode or vertical centring.
    if (mWrap) {
        dc.DrawMultilineString(Font::GetFont(mFont), ClientRect(), mText, ColorManager::GetColor(mColor), align);
        return;
    }
    dc.DrawString(Font::GetFont(mFont), ClientRect(), mText, ColorManager::GetColor(mColor), align,
                  VerticalAlignment::kCenter, static_cast<Truncate>(mTruncation));
}

}  // namespace Tuvex
