// The ruler scale (major and minor ticks with their timecode labels) and the
// stamping of a track picture into a bar.
#include <algorithm>
#include <limits>

#include "Kasp/Timecode.h"
#include "TimeBarContractFiles.h"
#include "TimeBarNumbers.h"
#include "Tuvex/DC.h"
#include "Tuvex/Font.h"
#include "Tuvex/Scale.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {

const Color kTickColor(75, 75, 75);
const Color kLabelShadowColor(10, 10, 10);
// Ticks further than this outside the clip are not drawn; labels starting
// this far left of it still reach into it.
constexpr std::int64_t kClipMargin = 40;
// The loop ends this many steps past the first tick, and never visits more
// ticks than that (a step too large for the time type saturates).
constexpr std::int64_t kMaxSteps = 40;

// The pad is worked out on the first call and kept in a static, so a later change of the view
// scale does not reach it. A scale of 1 gives 5 pixels, a scale of 2 gives 10.
std::int32_t LabelPad() {
    static const std::int32_t pad = timebar::SaturateTo<std::int32_t>(5.0 * double(GetViewScaleFactor()));
    return pad;
}

// Positions are 64-bit until here; clamping keeps a tick far off the ruler at the edge of the
// 32-bit range instead of letting it wrap round into view.
void VerticalLine(DC& dc, std::int64_t x, std::int32_t y0, std::int32_t y1) {
    const std::int32_t cx = timebar::ClampToInt32(x);
    dc.DrawLine(Point(cx, y0), Point(cx, y1), kTickColor, 1.0f);
}

}  // namespace

// Draws the mark grippers, then walks the major ticks from the last zoom-in time onwards, drawing
// each one's minor ticks and label on the way. The step comes from ChooseTickLevel, so the ladder
// must already be built for the display in use. Nothing at all is drawn unless the maximum lies
// right of the minimum.
void TimeBarControlAppearance::DrawRulerScale(DC& dc, std::int32_t clipLeft, std::int32_t clipRight) {
    const std::int64_t xMin = GetUnbiasedPartOffset(partValue_TimeMin);
    const std::int64_t xMax = GetUnbiasedPartOffset(partValue_TimeMax);
    if (xMax - xMin <= 0) return;

    // The combined gripper replaces the separate video and audio ones. A hidden in/out bar also
    // leads to the second branch, where each gripper still has its own visibility test.
    if (IsItemVisible(partValue_MarkGripper) && !mInOutBarHidden) {
        GetItemImages(partValue_MarkGripper)
            .Draw(dc, std::size_t(GetItemState(partValue_MarkGripper)),
                  GetUnbiasedPartOffset(partValue_MarkGripper) + GetItemBias(partValue_MarkGripper),
                  GetItemTop(partValue_MarkGripper));
    } else {
        for (std::int32_t item : timebar::Ids{partValue_VideoMarkGripper, partValue_AudioMarkGripper})
            if (IsItemVisible(item))
                GetItemImages(item).Draw(dc, std::size_t(GetItemState(item)),
                                         GetUnbiasedPartOffset(item) + GetItemBias(item), GetItemTop(item));
    }

    // Major ticks and labels are held to the clip and the ruler together, while minor ticks are
    // tested against the ruler's own left end, start.
    const std::int64_t left = std::max<std::int64_t>(clipLeft, xMin + GetItemBias(partValue_TimeMin));
    const std::int64_t right = std::min<std::int64_t>(clipRight, xMax + GetItemBias(partValue_TimeMax));
    const std::int64_t start = xMin + GetItemBias(partValue_TimeMin);

    const Font font = Font::GetFont(GDIObjectID("fonts.app.normal"));
    const TickChoice choice = ChooseTickLevel();
    const TickTime step = choice.step;
    const std::int32_t minor = choice.minorTicks;
    const qelmediatypes::FrameRate stepRate = step.CalculateFrameRate(1);
    const TickTime zero = mZeroPointOffset.AlignToFrame(GetFrameRate());
    // The zero point is added before aligning, so the ticks fall on multiples of the step in the
    // time the labels show, not in the unshifted time.
    TickTime t = (mLastZoomIn + zero).AlignToFrame(stepRate);
    const TickTime end = GetZoomIn() + zero + step * std::int64_t(kMaxSteps);

    const std::int32_t hMajorUp = GetItemExtent(itemTickMajorUp).height;
    const std::int32_t hMajorDown = GetItemExtent(itemTickMajorDown).height;
    const std::int32_t hMinorUp = GetItemExtent(itemTickMinorUp).height;
    const std::int32_t hMinorDown = GetItemExtent(itemTickMinorDown).height;
    const std::int32_t labelTop = GetItemTop(itemRulerTrack) + (mSmallHeight ? 2 : 4);
    // The minor ticks cut the step into one part more than their number: 9 of them make tenths.
    // The added one also keeps the divisor above zero for a level without minor ticks.
    const TickTime sub = step / std::int64_t(minor + 1);

    // The count lets through the first tick and 40 more, and so ends the loop even if t stops
    // growing.
    for (std::int64_t visited = 0; t <= end && visited <= kMaxSteps; ++visited) {
        // The zero point comes off again here, as it shifts the labels but not the positions. At
        // 10 ticks per pixel, a time 900 ticks past the zoom-in lands 90 pixels along, plus half
        // the thumb width.
        const std::int64_t k = (t - mLastZoomIn - zero).ToFrame64(choice.ticksPerPixel) + mHalfNaviThumbWidth;
        for (std::int32_t i = 1; i <= minor; ++i) {
            // Multiplying before converting to pixels keeps the rounding of one minor tick from
            // adding up over the next ones.
            const std::int64_t m = (sub * std::int64_t(i)).ToFrame32(choice.ticksPerPixel);
            if (k + m <= start) continue;
            if (mUpperTicksShown)
                VerticalLine(dc, k + m, GetItemTop(itemTickMinorUp), GetItemTop(itemTickMinorUp) + hMinorUp);
            VerticalLine(dc, k + m, GetItemTop(itemTickMinorDown) + 2, GetItemTop(itemTickMinorDown) + hMinorDown);
        }
        if (left - kClipMargin < k && k < right + kClipMargin) {
            // A label reaches right from its tick, so it can still be needed when the tick's own
            // line is already outside. The line therefore has this tighter test, and the label
            // only the outer one.
            if (k > left - GetItemExtent(itemTickMajorUp).width) {
                if (mUpperTicksShown)
                    VerticalLine(dc, k, GetItemTop(itemTickMajorUp), GetItemTop(itemTickMajorUp) + hMajorUp);
                VerticalLine(dc, k, GetItemTop(itemTickMajorDown), GetItemTop(itemTickMajorDown) + hMajorDown + 1);
            }
            Kasp::Timecode timecode(mCurrentDisplay, GetFrameRate());
            timecode.SetStyle(mCurrentStyle);
            timecode.SetTime(t);
            const PlatformString text = timecode.GetString();
            const Rect rect(timebar::ClampToInt32(k), labelTop,
                            timebar::SaturateTo<std::int32_t>(font.StringWidth(text) + LabelPad()),
                            timebar::SaturateTo<std::int32_t>(font.FontHeight()));
            dc.DrawString(font, rect, text, kTickColor, Align::kLeft, VerticalAlignment::kTop, Truncate::kEllipsisEnd,
                          false, kLabelShadowColor, 1.0f, 1.0f, 90);
            // The offset is recorded only once a label has been drawn with it, so a pass without
            // labels leaves the earlier value.
            mDrawnZeroPointOffset = mZeroPointOffset;
        }
        t = t.AddFrames(1, stepRate);
    }
}

// Fills the bar from x1 to x2 by doubling what is already painted, so a long bar needs few copies.
// With a width of 10 and a bar from 0 to 100, the picture covers 0 to 10, and copies of 10, 20 and
// 40 extend it to 80. The left 50 are then copied to 50, and the picture is drawn once more at 90.
void TimeBarControlAppearance::StampHorizontalTrack(std::int64_t x1, std::int64_t x2, std::int32_t y,
                                                    std::int32_t width, std::int32_t height, std::int32_t item,
                                                    std::int32_t state, DC& dc) const {
    constexpr const char* kFunction = "Tuvex::TimeBarControlAppearance::StampHorizontalTrack";
    if (width == 0) qelcore::debug::ReportInputContractViolation("inPartWidth != 0", timebar::kAppearanceFile, kFunction);
    if (height == 0)
        qelcore::debug::ReportInputContractViolation("inPartHeight != 0", timebar::kAppearanceFile, kFunction);
    // The copies double a strip of the picture's width: without a width or
    // height there is nothing to double.
    if (width <= 0 || height <= 0) return;
    const ImageList& images = GetItemImages(item);
    const std::int32_t left = timebar::ClampToInt32(x1);
    images.Draw(dc, std::size_t(std::max(state, 0)), left, y);
    std::int64_t span = 0;
    // When the difference does not fit, a bar running rightwards gets the largest span and a
    // reversed one gets none.
    if (__builtin_sub_overflow(x2, x1, &span)) span = x2 > x1 ? std::numeric_limits<std::int64_t>::max() : 0;
    const std::int64_t half = span / 2;
    // n is the painted width so far. Each copy starts exactly where its source strip ends, so the
    // two do not overlap, and n is doubled again only while below half the span, which keeps it
    // from overflowing.
    std::int64_t n = width;
    do {
        dc.BitBlt(timebar::ClampToInt32(x1 + n), y, timebar::ClampToInt32(n), height, dc, left, y, 1.0f);
        n *= 2;
    } while (n < half);
    dc.BitBlt(timebar::ClampToInt32(x1 + half), y, timebar::ClampToInt32(half), height, dc, left, y, 1.0f);
    // This last picture ends exactly at x2. It also covers the one pixel that halving an odd span
    // leaves over.
    images.Draw(dc, std::size_t(std::max(state, 0)), timebar::ClampToInt32(x2 - width), y);
}

}  // namespace Tuvex
