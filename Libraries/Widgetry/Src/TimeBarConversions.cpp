// Times to x positions and back, on the ruler, on the navigation strip and
// on the zoom track, where the gap between the two zoom thumbs shows the zoom
// level and their place the scroll position.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

#include "TimeBarContractFiles.h"
#include "TimeBarNumbers.h"
#include "Widgetry/TimeBarControlAppearance.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {

// Offsets are whole pixels, so a bisection may never meet the wanted one exactly; this bound ends
// it.
constexpr int kMaxBisections = 1000;

// Adds the inset and saturates instead of wrapping. A 64-bit sum with so small an inset can
// overflow only when pixels is already near an end of its range, so the sign of pixels tells which
// end.
std::int32_t AddInset(std::int64_t pixels, std::int32_t inset) {
    std::int64_t x = 0;
    if (__builtin_add_overflow(pixels, std::int64_t(inset), &x)) return pixels > 0 ? INT32_MAX : INT32_MIN;
    return timebar::ClampToInt32(x);
}

// The limiter's answers, when they describe a zoom curve at all.
struct ZoomCurve {
    // Both factors are in pixels per second, the reciprocal of the time per pixel.
    double lo = 0.0;
    double hi = 0.0;
    double exponent = 0.0;
    bool usable = false;
};

// TimeToZoomOffset divides by hi - lo and by the exponent, so equal factors or a zero exponent
// make the curve unusable, as do values that are not finite.
ZoomCurve CurveOf(const ZoomLimiter& limiter) {
    ZoomCurve c;
    std::tie(c.lo, c.hi) = limiter.CalculateZoomFactors();
    c.exponent = limiter.GetZoomCurveExponent();
    c.usable = std::isfinite(c.lo) && std::isfinite(c.hi) && std::isfinite(c.exponent) && c.lo > 0.0 && c.hi > 0.0 &&
               c.hi != c.lo && c.exponent != 0.0;
    return c;
}

}  // namespace

// TicksPerPixel yields a rate whose frame is one pixel, so counting frames counts pixels from the
// zoom in. A scale of zero means there is nothing to divide by, and the result is then 0 without
// the inset.
std::int32_t TimeBarControlAppearance::RulerTimeToX(TickTime time) const {
    if (mRulerTimePerPixel == 0.0f) return 0;
    return AddInset((time - GetZoomIn()).ToFrame64(timebar::TicksPerPixel(mRulerTimePerPixel)), mHalfNaviThumbWidth);
}

// Counts from the start of the whole time range, so scrolling or zooming the ruler does not shift
// the result.
std::int32_t TimeBarControlAppearance::NavigationTimeToX(TickTime time) const {
    if (mNavigationTimePerPixel == 0.0f) return 0;
    return AddInset((time - GetTimeMin()).ToFrame64(timebar::TicksPerPixel(mNavigationTimePerPixel)),
                    mHalfNaviThumbWidth);
}

TimeBarControlModel::TickTime TimeBarControlAppearance::RulerXToTime(std::int32_t x) const {
    // The scale is kept as a float, so a tick lands up to a pixel before its
    // time (the 10 s tick at 40 pixels a second is drawn where 9.975 s is):
    // a click on a tick is taken as the tick's time, not the pixel's. (The
    // zoom out's own tick, at the ruler's end, stays the edge it was.)
    if (const auto tick = RulerTickTimeAt(x); tick && *tick >= GetZoomIn() && *tick < GetZoomOut())
        return tick->AlignToFrame(GetFrameRate());
    // Away from a tick, the inset is taken off before scaling, the reverse of what RulerTimeToX
    // adds.
    const double seconds = (double(x) - mHalfNaviThumbWidth) * double(mRulerTimePerPixel);
    // Half a frame is added before aligning here but not in the navigation conversions, so the
    // same raw time can end on a different frame there.
    const TickTime halfFrame(GetFrameRate().GetTicksPerFrame() / 2);
    return (timebar::SecondsToTicks(seconds) + GetZoomIn() + halfFrame).AlignToFrame(GetFrameRate());
}

// Finds the tick drawn at exactly this pixel by placing the nearby ticks again and comparing
// positions. Returns nothing when no tick falls on x or no usable scale exists.
std::optional<TimeBarControlModel::TickTime> TimeBarControlAppearance::RulerTickTimeAt(std::int32_t x) const {
    if (mRulerTimePerPixel == 0.0f) return std::nullopt;
    const TickChoice choice = ChooseTickLevel();
    const std::int64_t perPixel = choice.ticksPerPixel.GetTicksPerFrame();
    if (perPixel <= 0 || choice.step <= qelmediatypes::kTime_Zero) return std::nullopt;
    // The ticks as DrawRulerScale places them: majors on whole steps of the
    // shown time (the zero point's offset added), each followed by its minors.
    const qelmediatypes::FrameRate stepRate = choice.step.CalculateFrameRate(1);
    const TickTime zero = mZeroPointOffset.AlignToFrame(GetFrameRate());
    // The minors divide a major step into one part more than their number: four minors make five
    // parts.
    const TickTime sub = choice.step / std::int64_t(choice.minorTicks + 1);
    std::int64_t under = 0;
    // The distance in ticks from the ruler's start to x; if it does not fit in 64 bits, no tick is
    // reported.
    if (__builtin_mul_overflow(std::int64_t(x) - mHalfNaviThumbWidth, perPixel, &under)) return std::nullopt;
    // Aligned in shown time, with the zero point's offset included, since the majors lie on whole
    // steps there. The offset is taken off again in the returned times.
    const TickTime major = (TickTime(under) + mLastZoomIn + zero).AlignToFrame(stepRate);
    // The aligned major is only a first guess: x may belong to a neighbouring major or to the
    // minors that follow the one before.
    for (const std::int64_t n : {-1, 0, 1}) {
        const TickTime t = major + choice.step * n;
        const std::int64_t k = (t - mLastZoomIn - zero).ToFrame64(choice.ticksPerPixel) + mHalfNaviThumbWidth;
        if (k == x) return t - zero;
        // A minor's pixel is its own distance converted separately and added to the major's pixel.
        // Converting the summed time instead could come out a pixel away and miss the tick.
        for (std::int32_t i = 1; i <= choice.minorTicks; ++i)
            if (k + (sub * std::int64_t(i)).ToFrame32(choice.ticksPerPixel) == x) return t - zero + sub * std::int64_t(i);
    }
    return std::nullopt;
}

// A length has no origin, so neither the inset nor the zoom in enters.
TimeBarControlModel::TickTime TimeBarControlAppearance::RulerPixelsToDuration(std::int32_t pixels) const {
    return timebar::SecondsToTicks(double(pixels) * double(mRulerTimePerPixel)).AlignToFrame(GetFrameRate());
}

TimeBarControlModel::TickTime TimeBarControlAppearance::NavigationXToTime(std::int32_t x) const {
    const double seconds = (double(x) - mHalfNaviThumbWidth) * double(mNavigationTimePerPixel);
    return timebar::SecondsToTicks(seconds).AlignToFrame(GetFrameRate());
}

TimeBarControlModel::TickTime TimeBarControlAppearance::NavigationPixelsToDuration(std::int32_t pixels) const {
    return timebar::SecondsToTicks(double(pixels) * double(mNavigationTimePerPixel)).AlignToFrame(GetFrameRate());
}

// Picks the scale a part is drawn on: the zoom track for zoom parts when there is a limiter,
// otherwise the navigation strip or the ruler. A part number out of range is reported and answered
// with the inset.
std::int32_t TimeBarControlAppearance::GetUnbiasedPartOffset(std::int32_t part) const {
    if (part < 0 || part >= partValue_Count) {
        qelcore::debug::ReportInputContractViolation("inPartValue < partValue_Count", timebar::kAppearanceFile,
                                                     "Tuvex::TimeBarControlAppearance::GetUnbiasedPartOffset");
        return mHalfNaviThumbWidth;
    }
    const TickTime time = GetPartTime(part);
    if ((part == partValue_ZoomIn || part == partValue_ZoomOut || part == partValue_ZoomCenter) && mZoomLimiter)
        return TimeToZoomOffset(part, time, double(mRulerTimePerPixel));
    return IsNavigationPart(part) ? NavigationTimeToX(time) : RulerTimeToX(time);
}

// Splits the track into a gap that shows the zoom level and a remainder along which the thumbs
// scroll. Zoomed fully out, the gap fills the track; zoomed fully in, only the allowance is left
// between the thumbs.
std::int32_t TimeBarControlAppearance::TimeToZoomOffset(std::int32_t part, TickTime time, double timePerPixel) const {
    const bool zoomPart = part == partValue_ZoomOut || part == partValue_ZoomIn || part == partValue_ZoomCenter;
    if (!zoomPart || !mZoomLimiter) {
        qelcore::debug::ReportInputContractViolation(
            "((inPartValue == partValue_ZoomOut) || (inPartValue == partValue_ZoomIn) || (inPartValue == "
            "partValue_ZoomCenter)) && (mZoomLimiter != NULL)",
            timebar::kAppearanceFile, "Tuvex::TimeBarControlAppearance::TimeToZoomOffset");
        // A wrong part number is reported but still placed like a zoom in; only a missing limiter
        // stops the calculation.
        if (!mZoomLimiter) return mHalfNaviThumbWidth;
    }
    const std::int32_t inset = mHalfNaviThumbWidth;
    const std::int64_t a = std::max<std::int32_t>(GetZoomTrackWidthInPixels(), 0);
    const std::int64_t allowance = kZoomThumbAllowance;
    const auto rightEdge = [&] { return timebar::ClampToInt32(inset + a + allowance); };

    const ZoomCurve curve = CurveOf(*mZoomLimiter);
    const TickTime rangeEnd = std::min(GetZoomMax(), GetTimeMax());
    const std::int64_t rangePixels =
        mNavigationTimePerPixel != 0.0f ? std::int64_t(NavigationTimeToX(rangeEnd)) - inset : 0;
    // Nothing to place the thumbs on: both sit at their ends of the track.
    if (!curve.usable || rangePixels == 0 || !(timePerPixel > 0.0))
        return part == partValue_ZoomOut ? rightEdge() : inset;

    // Maps the scale to 0 at the lower factor and 1 at the upper one, bent by the exponent. With
    // factors 1 and 101 and an exponent of 2, a scale of 26 pixels a second gives the square root
    // of 0.25, which is 0.5.
    const double level = std::pow((1.0 / timePerPixel - curve.lo) / (curve.hi - curve.lo), 1.0 / curve.exponent);
    // The scrolling room, rounded to whole pixels: a level of 0.5 on a track of 200 pixels leaves
    // 100 for scrolling and 100 for the gap.
    const std::int64_t l = std::clamp<std::int64_t>(timebar::SaturateTo<std::int64_t>(level * double(a) + 0.5), 0, a);
    // The time's share of the whole range, applied to the scrolling room: halfway through the
    // range with 100 pixels of room is 50.
    const double along = double(std::int64_t(NavigationTimeToX(time)) - inset) / double(rangePixels) * double(l);
    const std::int64_t p = timebar::SaturateTo<std::int32_t>(along) + (a - l);
    // The cap keeps the zoom out thumb from running past the end of the track plus its allowance.
    const std::int64_t b = std::min(p, a) + allowance;
    if (part == partValue_ZoomOut) return timebar::ClampToInt32(inset + b);
    // Takes the gap and the allowance off again, which leaves the zoom in thumb at its scroll
    // position unless the cap applied.
    return timebar::ClampToInt32(inset + b - (a - l) - allowance);
}

// Finds the zoom in that would put its thumb at x while the zoom out stays fixed. Moving one end
// changes both the level and the scroll position, so the scale is searched by bisection through
// TimeToZoomOffset.
TimeBarControlModel::TickTime TimeBarControlAppearance::ZoomInOffsetToTime(std::int32_t x) const {
    const TickTime bound = std::max(GetZoomMin(), GetTimeMin());
    if (!mZoomLimiter) {
        qelcore::debug::ReportInputContractViolation("mZoomLimiter != NULL", timebar::kAppearanceFile,
                                                     "Tuvex::TimeBarControlAppearance::ZoomInOffsetToTime");
        return std::max(qelmediatypes::kTime_Zero, bound);
    }
    const ZoomCurve curve = CurveOf(*mZoomLimiter);
    const bool hasRange = mNavigationTimePerPixel != 0.0f &&
                          NavigationTimeToX(std::min(GetZoomMax(), GetTimeMax())) != mHalfNaviThumbWidth;
    if (!curve.usable || !hasRange) return bound;
    const double width = GetScrollWidthInPixels();
    double lo = curve.lo, hi = curve.hi, f = lo;
    for (int i = 0; i < kMaxBisections; ++i) {
        f = lo + (hi - lo) / 2;
        // At f pixels a second the ruler shows width / f seconds, so the scale under trial fixes
        // where the zoom in must be.
        const TickTime candidate = GetZoomOut() - timebar::SecondsToTicks(width * (1.0 / f));
        const std::int32_t d = TimeToZoomOffset(partValue_ZoomIn, candidate, 1.0 / f);
        if (d == x) break;
        // A larger scale shortens the span and moves this thumb to the right, so a thumb too far
        // right calls for a smaller scale.
        if (x < d)
            hi = f;
        else
            lo = f;
    }
    // The last scale tried is used whether or not it met x, and the result is held at or after the
    // lower limit.
    return std::max(GetZoomOut() - timebar::SecondsToTicks(width * (1.0 / f)), bound);
}

// The counterpart of ZoomInOffsetToTime, with the zoom in fixed and the result held at or before
// the upper limit.
TimeBarControlModel::TickTime TimeBarControlAppearance::ZoomOutOffsetToTime(std::int32_t x) const {
    const TickTime bound = std::min(GetZoomMax(), GetTimeMax());
    if (!mZoomLimiter) {
        qelcore::debug::ReportInputContractViolation("mZoomLimiter != NULL", timebar::kAppearanceFile,
                                                     "Tuvex::TimeBarControlAppearance::ZoomOutOffsetToTime");
        return std::min(qelmediatypes::kTime_Zero, bound);
    }
    const ZoomCurve curve = CurveOf(*mZoomLimiter);
    const bool hasRange = mNavigationTimePerPixel != 0.0f && NavigationTimeToX(bound) != mHalfNaviThumbWidth;
    if (!curve.usable || !hasRange) return bound;
    const double width = GetScrollWidthInPixels();
    double lo = curve.lo, hi = curve.hi, f = lo;
    for (int i = 0; i < kMaxBisections; ++i) {
        f = lo + (hi - lo) / 2;
        const TickTime candidate = GetZoomIn() + timebar::SecondsToTicks(width * (1.0 / f));
        const std::int32_t d = TimeToZoomOffset(partValue_ZoomOut, candidate, 1.0 / f);
        if (d == x) break;
        // The direction is reversed here: a larger scale draws the zoom out thumb to the left, so
        // one that falls short of x needs a smaller scale.
        if (d < x)
            hi = f;
        else
            lo = f;
    }
    return std::min(GetZoomIn() + timebar::SecondsToTicks(width * (1.0 / f)), bound);
}

// Subtracted in 64 bits, since two saturated offsets of opposite sign would overflow 32.
std::int32_t TimeBarControlAppearance::GetZoomThumbsDeltaInPixels() const {
    return timebar::ClampToInt32(std::int64_t(GetUnbiasedPartOffset(partValue_ZoomOut)) -
                                 GetUnbiasedPartOffset(partValue_ZoomIn));
}

}  // namespace Tuvex
