/*
 * Paints progress as a row of dots, one for each step in the bar's range, filled up to the current
 * value. On each paint the range gives the dot count, the client area gives the rectangles, and
 * the value decides which of them are filled. Nothing is cached between paints except the two
 * pictures.
 */
#include "CoachMarks/StepDots.h"

#include <algorithm>
#include <cstdint>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"

namespace GE {

namespace {
constexpr Tuvex::Color kFilledDotColor{0x33, 0x33, 0x33};
constexpr Tuvex::Color kHollowDotColor{0xC8, 0xC8, 0xC8};

int StepCount(const Tuvex::ProgressBarControl& bar) {
    // Both ends count, so a range of 1 to 5 has five steps. The sum is done in 64 bits because the
    // ends' difference can exceed an int.
    const std::int64_t count = std::int64_t(bar.GetMaximum()) - bar.GetMinimum() + 1;
    return int(std::clamp<std::int64_t>(count, 0, INT32_MAX));
}
}  // namespace

void StepDots::SetDotPictures(const Tuvex::Bitmap& filled, const Tuvex::Bitmap& hollow) {
    mFilled = filled;
    mHollow = hollow;
    Invalidate();
}

std::vector<Tuvex::Rect> StepDots::DotRects(int count, const Tuvex::Rect& strip) {
    std::vector<Tuvex::Rect> dots;
    if (count <= 0 || strip.height <= 0 || std::int64_t(count) * 2 - 1 > strip.width) return dots;
    // A dot is as tall as the strip, with a gap of its own width before the next.
    int size = std::min(strip.height, strip.width);
    int gap = size;
    // The gap gives way before the dots shrink: four dots in a 100 by 20 strip would need 140
    // pixels, so they stay 20 wide and the gap drops to 6.
    if (std::int64_t(count) * (size + gap) - gap > strip.width) {
        const int minGap = std::max(1, size / 3);
        gap = count > 1 ? int((strip.width - std::int64_t(count) * size) / (count - 1)) : 0;
        if (gap < minGap) {
            gap = minGap;
            size = std::max(1, int((strip.width - std::int64_t(count - 1) * gap) / count));
        }
    }
    const int top = strip.y + (strip.height - size) / 2;
    dots.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) dots.emplace_back(strip.x + i * (size + gap), top, size, size);
    return dots;
}

int StepDots::FilledCount() const {
    // The current step counts as filled: in a range of 1 to 5, value 3 fills three dots.
    const std::int64_t filled = std::int64_t(GetValue()) - GetMinimum() + 1;
    return int(std::clamp<std::int64_t>(filled, 0, StepCount(*this)));
}

void StepDots::PaintSelf(Tuvex::DC& dc) {
    const std::vector<Tuvex::Rect> dots = DotRects(StepCount(*this), ClientRect());
    const int filled = FilledCount();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const bool on = int(i) < filled;
        const Tuvex::Bitmap& picture = on ? mFilled : mHollow;
        const Tuvex::Rect& r = dots[i];
        if (picture.IsValid())
            dc.DrawImage(picture, r.x, r.y, r.width, r.height);
        else
            dc.FillRect(r, on ? kFilledDotColor : kHollowDotColor);
    }
}

}  // namespace GE
