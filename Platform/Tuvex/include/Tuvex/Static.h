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
    // A fixed colour in place of the colour id.
    void SetTextColor(const Color& color);
    // Wraps the text at the label's width, from the top.
    void SetMultiline(bool multiline);

protected:
    void PaintSelf(DC& dc) override;

private:
    PlatformString mText;
    int mAlign = 0;
    GDIObjectID mColor = kColor_TextDefault;
    GDIObjectID mFont{"fonts.app.normal"};
    bool mHasFixedColor = false;
    Color mFixedColor;
    bool mMultiline = false;
};

}  // namespace Tuvex
