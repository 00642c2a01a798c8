#pragma once
// The information window's progress: one dot per step of the range, those up
// to and including the current step filled, the others hollow. The dots keep
// a gap between them at every view scale; with many steps the gaps shrink
// first, then the dots, so that the last one always shows whole.
#include <vector>

#include "Tuvex/Bitmap.h"
#include "Tuvex/ProgressBarControl.h"

namespace GE {

class StepDots : public Tuvex::ProgressBarControl {
public:
    using Tuvex::ProgressBarControl::ProgressBarControl;

    // The pictures of a filled and of a hollow dot (plain colours without).
    void SetDotPictures(const Tuvex::Bitmap& filled, const Tuvex::Bitmap& hollow);

    // Where count dots go in a strip of the given size, left to right (none
    // when the strip cannot hold each as a pixel with a pixel between).
    static std::vector<Tuvex::Rect> DotRects(int count, const Tuvex::Rect& strip);
    // How many dots are filled: the current step and those before it.
    int FilledCount() const;

protected:
    void PaintSelf(Tuvex::DC& dc) override;

private:
    Tuvex::Bitmap mFilled;
    Tuvex::Bitmap mHollow;
};

}  // namespace GE
