#pragma once
// Capsule-shaped themed buttons of the bottom bars: a left end, a stretched
// middle and a right end (each an image list of the states), an icon near the
// left end and the title after it. A click is a ThemeButton click.
#include <cstdint>

#include "Tuvex/ThemeButton.h"

namespace Tuvex {

class ThemeCapsuleButton : public ThemeButton {
public:
    explicit ThemeCapsuleButton(ViewBase* parent = nullptr, int commandID = 0, bool flag = false);

    // The shape: left-end, right-end and middle lists, the middle picture
    // used alone, and three values kept as given.
    void SetImageLists(const ImageList& left, const ImageList& right, const ImageList& middle,
                       const Bitmap& middleSingle, int value1, int value2, bool flag);
    // Pixels between the left end and the icon.
    void SetContentInset(int inset);
    int GetContentInset() const { return mInset; }
    void SetTextMode(int mode) { mTextMode = mode; }
    // The capsule's own enabled look, kept apart from the view's enabling.
    void SetThemedEnabled(bool enabled);
    bool IsThemedEnabled() const { return mThemedEnabled; }
    void SetRolloverTextColor(const GDIObjectID& id);
    void SetNormalTextColor(const GDIObjectID& id);
    void SetSelectedTextColor(const GDIObjectID& id);
    // The fill under the pieces: on, top and bottom colour, two factors and an angle.
    void SetFill(bool on, const Color& top, const Color& bottom, float factor1, float factor2, int angle);
    // Toggled state and toggled look together.
    void SetToggleStyle(bool on) { SetSelected(on); }

protected:
    void SetBoundsSelf(const Rect& bounds) override;
    void PaintSelf(DC& dc) override;

private:
    // Places the icon after the inset and the title after the icon.
    void Arrange();

    GDIObjectID mColours[3];
    int mTitleGap = -1;  // the record's text offset, taken at the first arrangement
    int mInset = 0;
    int mTextMode = 0;
    bool mThemedEnabled = true;
    bool mFill = false;
    Color mFillColour;
};

}  // namespace Tuvex
