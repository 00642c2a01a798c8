// The painting of the time bar: the ruler picture held between paints with
// the bars, thumbs and markers, the current-time thumb and frame box on top,
// the small-height line, and the cursor line that follows the pointer by
// restoring and saving one column instead of repainting.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <thread>

#include "Plov/Plov.h"
#include "TimeBarControlParts.h"
#include "TimeBarNumbers.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "qelcore/debug/Trace.h"
#include "qelcore/debug/TraceCategories.h"
#include "qelcore/utility/Timer.h"

namespace Tuvex {

namespace {

constexpr Color kRulerBackground(181, 181, 181);
constexpr Color kWorkAreaFill(204, 204, 204);
constexpr Color kSmallHeightLine(0, 0, 255);
constexpr Color kCursorLine(255, 255, 255);
// Below this client width neither DrawBars nor DrawThumbs paints its zoom items, so the bar and
// its two end thumbs disappear together. Both methods must keep testing the same limit.
constexpr std::int32_t kMinimumZoomWidth = 38;
constexpr const char* kTraceCategory = "Tuvex.TimebarControlAppearance";

using qelmediatypes::FrameRate;
using qelmediatypes::TickTime;

// The integer at the start of a marker name, as a stream reads it: blanks,
// a sign and digits; 0 without digits. Out of range when it overflows.
struct NameNumber {
    std::int64_t value = 0;
    // When this is false, value stays at 0 and means nothing, so test it first, as
    // DrawMarkerNumber does.
    bool inRange = true;
};

// Skips blanks, takes at most one sign, then gathers digits until the first other character: "
// -12abc" gives -12, "7b" gives 7, and "abc" or "+-5" gives 0. The caller cannot tell a name
// without digits from one that starts with 0.
NameNumber ReadLeadingNumber(const PlatformString& name) {
    NameNumber n;
    std::size_t i = 0;
    while (i < name.size() && (name[i] == u' ' || name[i] == u'\t' || name[i] == u'\n' || name[i] == u'\r')) ++i;
    bool negative = false;
    if (i < name.size() && (name[i] == u'-' || name[i] == u'+')) negative = name[i++] == u'-';
    std::int64_t v = 0;
    for (; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i) {
        // Both built-ins return true on overflow, which ends the scan before a wrapped value can
        // be used. Digits are gathered as a positive number, so the lowest 64-bit value also
        // counts as out of range, although it would fit once negated.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_add_overflow(v, std::int64_t(name[i] - u'0'), &v)) {
            n.inRange = false;
            return n;
        }
    }
    n.value = negative ? -v : v;
    return n;
}

// Ticks as whole pixels, using the rate from TicksPerPixel whose frame is one pixel. The result
// counts from time zero, so callers subtract the zoom-in time converted the same way to get a
// position in the strip.
std::int64_t Px(TickTime t, const FrameRate& p) { return t.ToFrame64(p); }

}  // namespace

// Ruler.

bool TimeBarControlAppearance::IsRulerCacheValid(const Rect& r) const {
    // Marks, markers and the work area leave the background stale.
    return mCacheDC && !mRulerCacheDirty && mBackgroundValid &&
           double(mRulerTimePerPixel) == mCachedRulerTimePerPixel &&
           double(mNavigationTimePerPixel) == mCachedNavigationTimePerPixel && GetZoomIn() == mCachedZoomIn &&
           mCachedValid1 != 0 && mCachedValid2 != 0 && r == mCachedRect && mZeroPointOffset == mDrawnZeroPointOffset &&
           mDraggedPart == mCachedDraggedPart;
}

// Has two separate paths. Outside cached ruler mode it stamps the tracks and edge shadows straight
// onto the target, without bars, scale, thumbs or markers. In cached mode it rebuilds the held
// picture if it is stale, lets Compose finish it and copy it out, and then records the values the
// picture was drawn for.
void TimeBarControlAppearance::DrawRuler(DC& target, const Rect& r) {
    if (!mCachedRulerMode) {
        if (mWorkBarUsed) {
            const Extent e = GetItemExtent(itemWorkTrack);
            StampHorizontalTrack(std::int64_t(r.x) - 1, std::int64_t(r.x) + r.width + 1, GetItemTop(itemWorkTrack),
                                 e.width, e.height, itemWorkTrack, 0, target);
        }
        const Extent e = GetItemExtent(itemRulerTrack);
        StampHorizontalTrack(std::int64_t(r.x) + 2, std::int64_t(r.x) + r.width - 2, GetItemTop(itemRulerTrack),
                             e.width, e.height, itemRulerTrack, 0, target);
        GetItemImages(itemShadowLeft).Draw(target, 0, 0, 10);
        GetItemImages(itemShadowRight).Draw(target, 0, r.x + r.width - GetItemExtent(itemShadowRight).width, 10);
        DrawSmallHeightLine(target, r);
        return;
    }
    // Kept in a local because the same answer is needed three times: to rebuild the background, to
    // tell Compose to add thumbs and markers, and to record the new keys. Asking again after
    // mCacheDC is replaced could give another result.
    const bool valid = IsRulerCacheValid(r);
    if (!valid) {
        // Releases the old picture before the new one is allocated, so the two are not held at
        // once. If creating the new one throws, the pointer stays empty and the next paint
        // rebuilds.
        mCacheDC.reset();
        // The scale factor is cut to a whole number for the held picture, so 1.5 gives 1.0 and 2.0
        // stays 2.0.
        mCacheDC = std::make_unique<DC>(r.width, r.height, float(std::trunc(GetScaleFactor())));
        mCacheDC->FillRect(r, kRulerBackground, 255);
        // The bars go over the plain background and the scale goes over the bars, so ticks and
        // labels stay readable across a marked range.
        DrawBars(*mCacheDC, r);
        DrawRulerScale(*mCacheDC, r.x, r.x + r.width);
    }
    Compose(valid, *mCacheDC, target, r);
    // Recorded only after Compose has drawn into the cache. A null marker makes Compose throw, and
    // the old keys and flags are then left as they were. Any new value that changes the held
    // picture needs a key here and a comparison in IsRulerCacheValid, or a call that marks the
    // cache stale.
    if (!valid) {
        mCachedRulerTimePerPixel = double(mRulerTimePerPixel);
        mCachedNavigationTimePerPixel = double(mNavigationTimePerPixel);
        mCachedZoomIn = GetZoomIn();
        mCachedValid1 = mCachedValid2 = 1;
        mCachedRect = r;
        mCachedDraggedPart = mDraggedPart;
        mRulerCacheDirty = false;
        mBackgroundValid = true;
    }
}

// Paints the mark range, zoom bar and work area into the held picture. Positions are summed in 64
// bits and clipped to the strip before they are stamped, because a part far outside the view can
// have a very large offset. Mark bars stay 3 pixels inside both edges, while the zoom bar and work
// area may reach the edges.
void TimeBarControlAppearance::DrawBars(DC& dc, const Rect& r) {
    const std::int64_t L = std::int64_t(r.x) + 3;
    const std::int64_t R = std::int64_t(r.x) + r.width - 3;
    const std::int64_t right = std::int64_t(r.x) + r.width;
    const auto x = [&](std::int32_t p) { return std::int64_t(GetUnbiasedPartOffset(p)); };
    const auto xb = [&](std::int32_t p) { return x(p) + GetItemBias(p); };
    const auto valid = [&](std::int32_t p) { return GetPartTime(p) != qelmediatypes::kTime_Invalid; };
    const auto stamp = [&](std::int32_t item, std::int64_t a, std::int64_t b, std::int32_t y, std::int32_t h,
                           std::int32_t state) {
        StampHorizontalTrack(a, b, y, GetItemExtent(item).width, h, item, state, dc);
    };

    // One split side is enough to draw separate video and audio bars. The side that is not split
    // takes its end from the shared mark, so with only the in point split both bars end at
    // partValue_MarkOut.
    if (mInSplit || mOutSplit) {
        if (IsItemVisible(partValue_VideoMarkCenter)) {
            std::int64_t a = L;
            const std::int32_t inPart = mInSplit ? partValue_VideoMarkCenter : partValue_MarkCenter;
            // An invalid in time leaves the start at the left inset, and an invalid out time runs
            // the bar to partValue_TimeMax. With r.x 0, a biased in position of 50 and a biased
            // out position of 120, the bar covers 49 up to 123.
            if (valid(inPart)) a = std::max(a, x(inPart) + GetItemBias(inPart) - 1);
            const std::int32_t outPart = mOutSplit ? partValue_VideoMarkOut : partValue_MarkOut;
            const std::int64_t e = valid(outPart) ? xb(outPart) + 3 : xb(partValue_TimeMax);
            const std::int64_t b = std::min(R, e);
            // Also false when the range lies wholly outside the strip or the marks are reversed,
            // since clipping then leaves the start at or past the end.
            if (a < b) {
                const std::int32_t item = partValue_VideoMarkCenter;
                // In small height the top moves down by 3 and the height shrinks by 3, so the
                // lower edge stays in place. The state comes from the gripper, so the bar and its
                // gripper change look together.
                stamp(item, a, b, GetItemTop(item) + (mSmallHeight ? 3 : 0),
                      GetItemExtent(item).height - (mSmallHeight ? 3 : 0), GetItemState(partValue_VideoMarkGripper));
            }
        }
        if (IsItemVisible(partValue_AudioMarkCenter)) {
            // The audio bar uses the biased positions as they are, without the 1 pixel before and
            // 3 pixels after that the video bar adds, and small height does not change it.
            std::int64_t a = L;
            const std::int32_t inPart = mInSplit ? partValue_AudioMarkCenter : partValue_MarkCenter;
            if (valid(inPart)) a = std::max(a, xb(inPart));
            const std::int32_t outPart = mOutSplit ? partValue_AudioMarkOut : partValue_MarkOut;
            const std::int64_t e = valid(outPart) ? xb(outPart) : xb(partValue_TimeMax);
            const std::int64_t b = std::min(e, right - 3);
            const std::int32_t item = partValue_AudioMarkCenter;
            if (a < b)
                stamp(item, a, b, GetItemTop(item), GetItemExtent(item).height,
                      GetItemState(partValue_AudioMarkGripper));
        }
    } else if (IsItemVisible(partValue_MarkCenter) && !mInOutBarHidden) {
        std::int64_t a = L;
        if (valid(partValue_MarkCenter)) a = std::max(a, xb(partValue_MarkCenter) - 1);
        // The 3 extra pixels belong to a real out mark only; a bar that runs to partValue_TimeMax
        // ends exactly there. Either way the end is held at the right inset.
        const std::int64_t b =
            valid(partValue_MarkOut) ? std::min(xb(partValue_MarkOut) + 3, R) : std::min(xb(partValue_TimeMax), R);
        const std::int32_t item = partValue_MarkCenter;
        if (a < b)
            stamp(item, a, b, GetItemTop(item) + (mSmallHeight ? 3 : 0), GetItemExtent(item).height,
                  GetItemState(partValue_MarkGripper));
    }

    if (mZoomBarUsed && GetClientWidth() >= kMinimumZoomWidth) {
        const std::int64_t a = std::max<std::int64_t>(xb(partValue_ZoomCenter), r.x);
        const std::int64_t b = std::min(xb(partValue_ZoomOut), right);
        if (a < b)
            stamp(partValue_ZoomCenter, a, b, GetItemTop(partValue_ZoomCenter),
                  GetItemExtent(partValue_ZoomCenter).height, GetItemState(partValue_ZoomCenter));
    }

    if (mWorkBarUsed && IsItemVisible(partValue_WorkArea)) {
        // The fill runs between the unbiased offsets, that is the times themselves, not the edges
        // of the thumb images. It takes the full height of the strip.
        const std::int64_t a = std::max<std::int64_t>(x(partValue_WorkIn), r.x);
        const std::int64_t b = std::min(x(partValue_WorkOut), right);
        if (a < b)
            dc.FillRect(Rect(timebar::ClampToInt32(a), r.y, timebar::ClampToInt32(b - a), r.height), kWorkAreaFill,
                        255);
        UpdateWorkGripperFit();
        if (IsItemVisible(partValue_WorkCenter))
            GetItemImages(partValue_WorkCenter)
                .Draw(dc, std::size_t(GetItemState(partValue_WorkCenter)),
                      timebar::ClampToInt32(xb(partValue_WorkCenter)), GetItemTop(partValue_WorkCenter));
    }
}

// Draws into the held picture, in list order, so a later part covers an earlier one where they
// overlap. Split marks replace the shared mark on their side.
void TimeBarControlAppearance::DrawThumbs(DC& dc, const Rect& r) {
    std::vector<std::int32_t> parts;
    if (mInSplit)
        parts.insert(parts.end(), {partValue_VideoMarkIn, partValue_AudioMarkIn});
    else
        parts.push_back(partValue_MarkIn);
    if (mOutSplit)
        parts.insert(parts.end(), {partValue_VideoMarkOut, partValue_AudioMarkOut});
    else
        parts.push_back(partValue_MarkOut);
    // One by one: inserting the list at the end gives g++ 12 a false
    // -Warray-bounds in the inlined copy.
    if (mWorkBarUsed)
        for (const auto part : {partValue_WorkIn, partValue_WorkOut, partValue_Marker, partValue_NestedMarker,
                                partValue_DVDMenuMarker, partValue_DVDSceneMarker, partValue_DVDStopMarker})
            parts.push_back(part);
    if (mZoomBarUsed && GetClientWidth() >= kMinimumZoomWidth)
        parts.insert(parts.end(), {partValue_ZoomIn, partValue_ZoomOut});
    for (std::int32_t part : parts) {
        const std::int64_t xb = std::int64_t(GetUnbiasedPartOffset(part)) + GetItemBias(part);
        // Skips a part that ends at or before the left edge. With r.x 0 and an image 8 wide, a
        // position of -8 is skipped, while -7 is drawn because one column still shows. There is no
        // matching test on the right.
        if (!IsItemVisible(part) || r.x >= xb + GetItemExtent(part).width) continue;
        // Only the dragged part shows its own state; the others use image 0. This is why
        // IsRulerCacheValid compares the dragged part: starting or ending a drag must redraw the
        // held picture.
        const std::int32_t state = part < kNoPart && part == mDraggedPart ? GetItemState(part) : 0;
        GetItemImages(part).Draw(dc, std::size_t(state), timebar::ClampToInt32(xb), GetItemTop(part));
    }
}

// Things that change seldom are drawn into the cache, and only when it has just been rebuilt. The
// current-time thumb and frame box go onto the target after the copy, so time can move without a
// rebuild and the cache never holds an old thumb.
void TimeBarControlAppearance::Compose(bool valid, DC& cache, DC& target, const Rect& r) {
    const float s = GetViewScaleFactor();
    if (!valid) {
        DrawThumbs(cache, r);
        DrawMarkers(cache, r.x, r.x + r.width);
        if (mRulerTimePerPixel != 0.0f) {
            const auto inRange = [&](std::int64_t x) { return r.x - 2 <= x && x <= std::int64_t(r.x) + r.width; };
            // The marker being dragged in is drawn into the cache, yet its offset is not among the
            // values IsRulerCacheValid compares. A new offset shows only when the cache is also
            // made stale.
            if (mWorkBarUsed && mMarkerDragToSet) {
                const std::int64_t x = std::int64_t(GetItemBias(partValue_Marker)) + mDraggedMarkerOffset;
                if (inRange(x)) GetItemImages(partValue_Marker).Draw(cache, 0, int(x), GetItemTop(partValue_Marker));
            }
            if (mWorkBarUsed && mDVDMarkersUsed && mDVDMarkerDragToSet) {
                const std::int64_t x = std::int64_t(GetItemBias(partValue_DVDSceneMarker)) + mDraggedMarkerOffset;
                if (inRange(x))
                    GetItemImages(partValue_DVDSceneMarker)
                        .Draw(cache, 0, int(x), GetItemTop(partValue_DVDSceneMarker));
            }
        }
    }
    target.BitBlt(r.x, r.y, r.width, r.height, cache, r.x, r.y, 1.0f);

    if (IsItemVisible(partValue_Time)) {
        // Lifts and shifts the thumb as the view scale grows, truncating both amounts. At scale 2
        // it moves 3 pixels left and, without the work bar, 8 up; at 1.5 it moves 1 left and 4 up.
        const std::int32_t c = mWorkBarUsed ? 0 : std::int32_t((s - 1.0f) * 8.0f);
        const std::int64_t tx = std::int64_t(GetUnbiasedPartOffset(partValue_Time)) + GetItemBias(partValue_Time) -
                                std::int32_t((s - 1.0f) * 3.0f);
        GetItemImages(partValue_Time)
            .Draw(target, std::size_t(GetItemState(partValue_Time)), timebar::ClampToInt32(tx),
                  GetItemTop(partValue_Time) - c);

        // The box spans the frame that holds the current time, so the time is first aligned to a
        // frame boundary. The box starts one pixel to the right of that boundary.
        const TickTime t = GetTime().AlignToFrame(GetFrameRate());
        std::int64_t a = std::int64_t(RulerTimeToX(t)) + 1;
        if (a < std::int64_t(r.x) + r.width) {
            const TickTime t2 = t.AddFrames(1, GetFrameRate()).AlignToFrame(GetFrameRate());
            const std::int64_t b = RulerTimeToX(t2);
            // Cuts off the part left of the strip before the width is tested, so a frame that is
            // almost scrolled out is judged by what still shows.
            a = std::max<std::int64_t>(a, 0);
            // A frame needs more than 2 pixels after the first to get a box. From 100 to 104 the
            // span is 101 to 104, 3 pixels, and is drawn; from 100 to 103 it is 2 and is left out.
            if (b - a > 2 && a < b && b > 0) {
                StampHorizontalTrack(a, b, GetItemTop(partValue_TimeFrame), GetItemExtent(partValue_TimeFrame).width,
                                     GetItemExtent(partValue_TimeFrame).height, partValue_TimeFrame, 0, target);
                GetItemImages(partValue_TimeFrameEnd)
                    .Draw(target, std::size_t(GetItemState(partValue_TimeFrameEnd)), timebar::ClampToInt32(b),
                          GetItemTop(partValue_TimeFrameEnd));
            }
        }
    }
    // Drawn last, so the line stays on top of the copied picture and the time thumb.
    DrawSmallHeightLine(target, r);
}

// Markers.

void TimeBarControlAppearance::DrawMarkers(DC& dc, std::int32_t left, std::int32_t right) {
    // Without a time per pixel there is no scale to place markers on.
    if (mRulerTimePerPixel == 0.0f) return;
    const FrameRate p = timebar::TicksPerPixel(double(mRulerTimePerPixel));
    // The zoom-in time is converted once and subtracted from every marker, so all of them shift by
    // the same whole number of pixels when the view scrolls.
    const std::int64_t z = Px(GetZoomIn(), p);
    if (mSequenceMarkersShown) {
        if (const auto& markers = GetMarkers()) DrawSequenceMarkers(dc, false, *markers, p, z, left, right);
        if (HasNonMoveableMarkers())
            if (const auto& nested = GetNonMoveableMarkers()) DrawSequenceMarkers(dc, true, *nested, p, z, left, right);
    }
    if (mDVDMarkersUsed && mDVDMarkersShown && GetDVDMarkers()) {
        const auto list = GetDVDMarkers()->GetMarkers();
        // Adds a marker of type 0 at time zero that is not in the list, but only when the list has
        // entries.
        if (Plov::GetApplicationType() == timebar::kApplicationTypeDiscMarkers && !list.empty())
            DrawDVDMarker(dc, TickTime(0), 0, p, z, left, right);
        for (const auto& marker : list) {
            if (!marker) throw qelcore::classref::NullInterfaceException();
            // The returned position is used to stop at the first marker past the right edge. This
            // needs the list to be in time order; otherwise later markers that are in view would
            // be lost.
            if (DrawDVDMarker(dc, marker->GetTime(), marker->GetType(), p, z, left, right) > right) break;
        }
    }
}

// Draws one list with a single item image, chosen by nesting and by whether the work bar is used.
// The list must be in time order, because the loop passes over markers left of the view and ends
// at the first one to the right of it.
void TimeBarControlAppearance::DrawSequenceMarkers(DC& dc, bool nested, const BE::IMarkers& list, const FrameRate& p,
                                                   std::int64_t z, std::int32_t left, std::int32_t right) {
    const std::int32_t item = mWorkBarUsed ? (nested ? std::int32_t(partValue_NestedMarker) : partValue_Marker)
                                           : (nested ? std::int32_t(partValue_NestedMarkerMon) : partValue_MarkerMon);
    const std::int32_t bias = GetItemBias(item);
    const std::int32_t top = GetItemTop(item);
    for (const auto& marker : list.GetMarkers()) {
        if (!marker) throw qelcore::classref::NullInterfaceException();
        // Beat markers are passed over before any position test, so they neither draw nor end the
        // loop.
        if (IsBeatMarker(marker.get())) continue;
        const std::int64_t x = Px(marker->GetTime(), p) + bias - z;
        // The 2 pixel margin keeps a marker that starts just off the left edge: with left at 0, -2
        // is drawn and -3 is skipped.
        if (x < std::int64_t(left) - 2) continue;
        if (x > right) break;
        GetItemImages(item).Draw(dc, std::size_t(GetItemState(item)), timebar::ClampToInt32(x), top);
        if (mWorkBarUsed) {
            const PlatformString name = marker->GetName();
            if (!name.empty()) DrawMarkerNumber(dc, name, x, top);
        }
    }
}

// Returns the position even when nothing is drawn, since DrawMarkers uses it to decide when to
// stop. The bias is the same for each type, so the choice of image does not move the marker.
std::int64_t TimeBarControlAppearance::DrawDVDMarker(DC& dc, TickTime t, std::int32_t type, const FrameRate& p,
                                                     std::int64_t z, std::int32_t left, std::int32_t right) {
    const std::int32_t b = GetItemBias(mWorkBarUsed ? std::int32_t(partValue_DVDSceneMarker) : partValue_MarkerMon);
    const std::int64_t x = Px(t, p) + b - z;
    // The left test adds the bias back, so it compares the marker's unbiased pixel with left - 2.
    // The right test uses the biased position.
    if (x >= std::int64_t(b) + left - 2 && x <= right) {
        std::int32_t item = partValue_MarkerMon;
        // Without the work bar every type shares one image, and the type has no effect.
        if (mWorkBarUsed) {
            switch (type) {
                case 0: item = partValue_DVDSceneMarker; break;
                case 1: item = partValue_DVDMenuMarker; break;
                case 2: item = partValue_DVDStopMarker; break;
                default: item = partValue_Marker; break;
            }
        }
        GetItemImages(item).Draw(dc, std::size_t(GetItemState(item)), timebar::ClampToInt32(x), GetItemTop(item));
    }
    return x;
}

// Shows a number from 0 to 99 on the marker and draws nothing for others. A name that does not
// start with a number reads as 0 and gets that digit; "007" gets a single 7.
void TimeBarControlAppearance::DrawMarkerNumber(DC& dc, const PlatformString& name, std::int64_t x, std::int32_t y) {
    const NameNumber n = ReadLeadingNumber(name);
    if (!n.inRange || n.value < 0 || n.value > 99) return;
    const int xi = timebar::ClampToInt32(x);
    if (n.value < 10) {
        mDigits.Draw(dc, std::size_t(n.value), xi + 3, y + 2);
    } else {
        // For 42 the units digit 2 goes at x + 4 and the tens digit 4 at x + 1, on either side of
        // the x + 3 used for a single digit.
        mDigits.Draw(dc, std::size_t(n.value % 10), xi + 4, y + 2);
        mDigits.Draw(dc, std::size_t(n.value / 10), xi + 1, y + 2);
    }
}

void TimeBarControlAppearance::DrawSmallHeightLine(DC& dc, const Rect& r) {
    if (mSmallHeight) dc.FillRect(Rect(r.x, r.y + r.height - 1, r.width, 1), kSmallHeightLine, 255);
}

// Cursor line.

void TimeBarControlAppearance::DrawCursorPosition(DC& target, TickTime t) {
    using qelcore::utility::HighPrecisionTime;
    // Taken before any work so that the trace below covers the whole draw.
    const HighPrecisionTime::TimeValue start = HighPrecisionTime::GetCurrentTime();
    if (mCachedRulerMode && mRulerTimePerPixel != 0.0f) {
        const FrameRate p = timebar::TicksPerPixel(double(mRulerTimePerPixel));
        // Counts pixels from the zoom-in time plus a 3 pixel inset. The sum is made in 64 bits and
        // then clamped, so a far-off time cannot overflow.
        const std::int32_t x = timebar::ClampToInt32(std::int64_t((t - GetZoomIn()).ToFrame32(p)) + 3);
        // The line is already in this column. Drawing again would save the line itself as
        // background, so the call ends here, before the trace too.
        if (x == mCursorLastX) return;
        if (x != GetScrollWidthInPixels() && mWorkBarUsed) {
            // Keeps the line inside the ruler track, 3 rows clear above and 1 below. With a top of
            // 20 and a height of 30 it covers rows 23 to 48.
            const std::int32_t y = GetItemTop(itemRulerTrack) + 3;
            const std::int32_t h = GetItemExtent(itemRulerTrack).height - 4;
            // Width of the saved column, the whole part of the scale factor and at least 1. The
            // column ends at x: with a width of 2 and x at 50 it holds columns 49 and 50.
            const std::int32_t c = std::max(1, std::int32_t(GetScaleFactor()));
            if (h > 0) {
                // The old column must go back before the new one is saved. When the two overlap,
                // the other order would copy the old line into the buffer and leave it on the
                // ruler later. A new buffer holds nothing yet, so the first pass only saves.
                if (!mColumnDC)
                    mColumnDC = std::make_unique<DC>(c, h, GetScaleFactor());
                else if (mCursorLastTime != qelmediatypes::kTime_Invalid)
                    target.BitBlt(mCursorLastX - c + 1, y, c, h, *mColumnDC, 0, 0, 1.0f);
                mCursorLastX = x;
                // Held relative to the zoom-in time. In this method it only tells whether a column
                // has been saved.
                mCursorLastTime = t - GetZoomIn();
                mColumnDC->BitBlt(0, 0, c, h, target, x - c + 1, y, 1.0f);
                if (target.IsValid()) target.DrawLine(Point(x, y), Point(x, y + h - 1), kCursorLine, 1.0f);
            }
        }
    }
    // The trace setting is looked up again only when the change count moves, which keeps the cost
    // of a frequent call low.
    const std::uint32_t changes = qelcore::debug::TraceChangeCount();
    if (changes != mTraceChangeCount) {
        mTraceChangeCount = changes;
        mTraceOn = qelcore::debug::TraceEnabled(kTraceCategory);
    }
    if (mTraceOn) {
        const double ms =
            double(HighPrecisionTime::ConvertToNanos(HighPrecisionTime::GetCurrentTime() - start)) / 1.0e6;
        std::ostringstream line;
        line << "<" << std::this_thread::get_id() << "> <" << kTraceCategory << "> <" << 1 << "> Draw() took " << ms
             << " milliseconds." << '\n';
        qelcore::debug::Trace(line.str());
    }
}

// Drops the saved pixels but keeps the last position. The next call at another column saves afresh
// without restoring; a call at the same column still returns early.
void TimeBarControlAppearance::ClearCursorPositionBuffer() { mColumnDC.reset(); }

// Also forgets the position, so the next call draws the line even if it falls in the same column
// as before. Use this when the line itself has been painted over.
void TimeBarControlAppearance::ForgetCursorPosition() {
    mColumnDC.reset();
    mCursorLastX = std::numeric_limits<std::int32_t>::min();
    mCursorLastTime = qelmediatypes::kTime_Invalid;
}

}  // namespace Tuvex
