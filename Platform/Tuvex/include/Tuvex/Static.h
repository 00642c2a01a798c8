#pragma once
// A label: one line of text in a colour and a font.
#include "Tuvex/Color.h"
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/SubView.h"

namespace Tuvex {

class Static : public SubView {
public:
    explicit Static(ViewBase* parent = nullptr) { (void)parent; }

    // flag: reserved (false). The label starts hidden.
    void Create(ViewBase* parent, const Rect& bounds, bool flag);
    using SubView::Create;

    // 0 left, 1 centre, 2 right.
    void SetTextAlign(int align);
    int GetTextAlign() const { return mAlign; }
    void SetString(const PlatformString& text);
    const PlatformString& GetString() const { return mText; }
    void SetTextColorID(const GDIObjectID& id);
    // A colour of its own, in place of the theme's (until a colour id is set).
    void SetTextColor(const Color& color);
    Color GetTextColor() const;
    void SetFontID(const GDIObjectID& id);
    // Wrapped at the label's width (and at line feeds) when on.
    void SetTextWrap(bool wrap);
    bool GetTextWrap() const { return mWrap; }
    // How a line too long for the label ends: 0 cut off, 1 cut at the end,
    // 2 (the default) an ellipsis at the end, 3 an ellipsis in the middle.
    void SetTruncationFlags(int flags);
    int GetTruncationFlags() const { return mTruncation; }
    // The text shown when the pointer rests on the label (none when empty).
    void SetToolTip(const PlatformString& toolTip) { mToolTip = toolTip; }
    const PlatformString& GetToolTip() const { return mToolTip; }

protected:
    void PaintSelf(DC& dc) override;
    PlatformString GetToolTipTextSelf(const Point&) override { return mToolTip; }

private:
    PlatformString mText;
    PlatformString mToolTip;
    int mAlign = 0;
    GDIObjectID mColor = kColor_TextDefault;
    GDIObjectID mFont{"fonts.app.normal"};
    Color mOwnColor;
    bool mHasOwnColor = false;
    bool mWrap = false;
    int mTruncation = 2;
};

}  // namespace Tuvex
