#pragma once
// A horizontal progress bar: a range, a value in it, and a background and a
// bar picture tiled along the bar (plain colours without pictures).
#include "Tuvex/Bitmap.h"
#include "Tuvex/SubView.h"

namespace Tuvex {

class ProgressBarControl : public SubView {
public:
    // showPercentage draws the percentage over the bar.
    explicit ProgressBarControl(ViewBase* parent = nullptr, bool showPercentage = false);

    void SetRange(int minimum, int maximum);
    int GetMinimum() const { return mMin; }
    int GetMaximum() const { return mMax; }
    // Kept as given; drawn clamped to the range.
    void SetValue(int value);
    int GetValue() const { return mValue; }
    void SetImages(const Bitmap& bar, const Bitmap& background);
    const Bitmap& GetBarImage() const { return mBar; }
    // The width the bar covers now, in the control's pixels.
    int GetFilledWidth() const;

protected:
    void PaintSelf(DC& dc) override;

private:
    bool mShowPercentage;
    int mMin = 0;
    int mMax = 100;
    int mValue = 0;
    Bitmap mBar;
    Bitmap mBackground;
};

}  // namespace Tuvex
