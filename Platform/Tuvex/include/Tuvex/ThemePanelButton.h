#pragma once
// A themed text button drawn from three stretched pieces (left, centre,
// right), each an image list in the order normal, rollover, selected; with an
// optional icon before the title and a drop-down arrow at its right end. A
// toggled button shows its selected pieces; a sticky one stays toggled after
// a click.
#include "Tuvex/ThemeButton.h"

namespace Tuvex {

class ThemePanelButton : public ThemeButton {
public:
    // The flag is kept as given, as ThemeButton's.
    explicit ThemePanelButton(ViewBase* parent = nullptr, int commandID = 0, bool flag = false)
        : ThemeButton(parent, commandID, flag) {}

    // Creates the button under parent (or the view given at construction)
    // from the record; false when there is no parent to create it in.
    static bool CreateThemePanelButton(ViewBase* parent, ThemePanelButton& button, const Info& info);

    // Always given in the order left, right, centre.
    void SetImageLists(const ImageList& left, const ImageList& right, const ImageList& centre);
    // The arrow at the right end (normal, rollover, pressed); none while empty.
    void SetDropDownArrowImageList(const ImageList& arrow);
    const ImageList& GetDropDownArrowImageList() const { return mArrow; }
    // The icon drawn before the title, in the normal and in the selected state.
    void SetIcon(const Bitmap& normal, const Bitmap& selected);
    // 0 left, 1 centre, 2 right.
    void SetTextAlign(int align) { ThemeButton::SetTextAlign(static_cast<Align>(align)); }
    using ThemeButton::SetTextAlign;

    void SetSticky(bool sticky) { mSticky = sticky; }
    bool IsSticky() const { return mSticky; }
    void SetToggled(bool toggled) { SetSelected(toggled); }
    bool IsToggled() const { return IsSelected(); }

    // The look of the bottom bars' buttons. Once an inset is set, the
    // creation record's normal icon sits that far
    // from the left end and the title follows it after the record's text
    // offset; without one the button looks as above.
    void SetContentInset(int inset);
    int GetContentInset() const { return mInset; }
    // Kept as given.
    void SetTextMode(int mode) { mTextMode = mode; }
    int GetTextMode() const { return mTextMode; }
    // A vertical gradient from top to bottom under the pieces while on; the
    // factors and the angle are kept as given.
    void SetFill(bool on, const Color& top, const Color& bottom, float factor1, float factor2, int angle);
    // One text colour each; SetTextColor sets all three.
    void SetNormalTextColor(const GDIObjectID& id);
    void SetRolloverTextColor(const GDIObjectID& id);
    void SetSelectedTextColor(const GDIObjectID& id);

protected:
    void PaintSelf(DC& dc) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;

private:
    // 0 normal, 1 rollover, 2 selected (pressed or toggled).
    int PieceState() const;

    ImageList mLeft, mRight, mCentre, mArrow;
    Bitmap mIcon, mSelectedIcon;
    bool mSticky = false;
    int mInset = -1;  // none
    int mTextMode = 0;
    bool mFill = false;
    Color mFillTop, mFillBottom;
};

}  // namespace Tuvex
