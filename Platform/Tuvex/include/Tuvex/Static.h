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
    void SetFontID(const GDIObjectID& id);
    // Wrapped at the label's width (and at line feeds) when on.
    void SetTextWrap(bool wrap);
    bool GetTextWrap() const { return mWrap; }
    // How a line too long for the label ends: 0 cut off, 1 cut at the end,
    // 2 (the default) an ellipsis at the end, 3 an ellipsis in the middle.
    void SetTruncationFlags(int flags);
    int GetTruncationFlags() const { return mTruncation; }

protected:
    void PaintSelf(DC& dc) override;

private:
    PlatformString mText;
    int mAlign = 0;
    GDIObjectID mColor = kColor_TextDefault;
    GDIObjectID mFont{"fonts.app.normal"};
    bool mWrap = false;
    int mTruncation = 2;
};

}  // namespace Tuvex
