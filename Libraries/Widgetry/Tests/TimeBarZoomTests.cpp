// The zoom track: the two zoom thumbs place the zoomed span, their gap its
// zoom level; placing a thumb and reading its time invert each other.
#include <cmath>
#include <limits>

#include "TimeBarFixture.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;

// Checks the pixel positions of a time bar's zoom thumbs against the times they stand for, in both
// directions. The fixture's limiter supplies the zoom factors and the curve exponent, and the
// tests hand its address to a bar, so it has to be set up before the bar is used. The first test
// goes from a zoomed span to thumb offsets, back to times, and to offsets again. The others cover
// curves that cannot be evaluated and a bar that has no limiter.
class TimeBarZoom : public TimeBarFixture {
protected:
    void SetUp() override {
        TimeBarFixture::SetUp();
        limiter.SetScrollWidthInPixels(500);
        limiter.SetZoomFactors(std::pair{0.5, 200.0});  // pixels per second
        limiter.SetZoomCurveExponent(3.0);
    }
    Tuvex::ZoomLimiter limiter;
};

TEST_F(TimeBarZoom, ThumbsAndTimesInvertWithinAPixel) {
    TestTimeBar bar(&limiter);
    bar.Create();
    SetUpRange(bar, 1000);
    const std::int32_t inset = bar.GetLeftInset();
    const std::int32_t a = bar.GetZoomTrackWidthInPixels();
    ASSERT_EQ(a, 470);
    // The extremes meet the limiter's factors on its 500 pixels: 0 to 1000 s is 500 / 1000 = 0.5
    // pixels per second, and 0 to 2.5 s is 500 / 2.5 = 200.
    struct Case {
        double in, out;
    } const cases[] = {{0, 1000}, {100, 300}, {500, 510}, {900, 1000}, {0, 2.5}, {200, 900}};
    for (const auto& c : cases) {
        bar.SetZoomInOut(Sec(c.in), Sec(c.out));
        const std::int32_t xIn = bar.GetUnbiasedPartOffset(Bar::partValue_ZoomIn);
        const std::int32_t xOut = bar.GetUnbiasedPartOffset(Bar::partValue_ZoomOut);
        EXPECT_EQ(bar.GetUnbiasedPartOffset(Bar::partValue_ZoomCenter), xIn);
        // Within the track, the out thumb at least the allowance right of the in thumb.
        EXPECT_GE(xIn, inset) << c.in;
        EXPECT_LE(xOut, inset + a + Bar::kZoomThumbAllowance) << c.in;
        EXPECT_GE(xOut - xIn, Bar::kZoomThumbAllowance) << c.in;
        EXPECT_EQ(bar.GetZoomThumbsDeltaInPixels(), xOut - xIn);

        const TickTime in = bar.ZoomInOffsetToTime(xIn);
        // Reading the in thumb leaves the zoom out time where it is, so the level to convert back
        // with is the span from the time just read to that fixed end, in seconds per pixel. The
        // out thumb below mirrors this with the zoom in time fixed. Offsets are whole pixels,
        // hence the tolerance of 1.
        const double inTpp = (bar.GetZoomOut() - in).GetSeconds() / bar.GetScrollWidthInPixels();
        EXPECT_LE(std::abs(bar.TimeToZoomOffset(Bar::partValue_ZoomIn, in, inTpp) - xIn), 1) << c.in;
        EXPECT_GE(in, bar.GetTimeMin());
        const TickTime out = bar.ZoomOutOffsetToTime(xOut);
        const double outTpp = (out - bar.GetZoomIn()).GetSeconds() / bar.GetScrollWidthInPixels();
        EXPECT_LE(std::abs(bar.TimeToZoomOffset(Bar::partValue_ZoomOut, out, outTpp) - xOut), 1) << c.out;
        EXPECT_LE(out, bar.GetTimeMax());
    }
    // Far outside the track the times keep to the range.
    bar.SetZoomInOut(Sec(100), Sec(300));
    EXPECT_GE(bar.ZoomInOffsetToTime(-100000), bar.GetTimeMin());
    EXPECT_LE(bar.ZoomOutOffsetToTime(100000), bar.GetTimeMax());
    // Zoom limits narrower than the bar's range take over as the bounds, even for offsets far off
    // the track.
    bar.SetZoomMinMax(Sec(50), Sec(400));
    EXPECT_GE(bar.ZoomInOffsetToTime(-100000), Sec(50));
    EXPECT_LE(bar.ZoomOutOffsetToTime(100000), Sec(400));
}

TEST_F(TimeBarZoom, DegenerateCurvesPutTheThumbsAtTheTrackEnds) {
    const double nan = std::nan("");
    struct Case {
        double lo, hi, exponent;
        double rangeSeconds;
    } const cases[] = {
        {5, 5, 3, 1000},     {0, 200, 3, 1000},     {-1, 200, 3, 1000},   {0.5, 200, 0, 1000}, {nan, 200, 3, 1000},
        {0.5, nan, 3, 1000}, {0.5, 200, nan, 1000}, {0.5, -200, 3, 1000}, {0.5, 200, 3, 0},  // no range: 0 pixels to
                                                                                             // spread it on
    };
    for (const auto& c : cases) {
        // The limiter is shared by the whole loop, so every case sets both the factors and the
        // exponent and inherits nothing from the one before.
        limiter.SetZoomFactors(std::pair{c.lo, c.hi});
        limiter.SetZoomCurveExponent(c.exponent);
        TestTimeBar bar(&limiter);
        bar.Create();
        SetUpRange(bar, c.rangeSeconds);
        const std::int32_t inset = bar.GetLeftInset();
        const std::int32_t right = inset + bar.GetZoomTrackWidthInPixels() + Bar::kZoomThumbAllowance;
        // 0.1 s per pixel is 10 pixels per second, an ordinary level between 0.5 and 200; it must
        // give the same track ends as the unusable levels.
        for (double tpp : {0.1, 0.0, -1.0, nan}) {
            EXPECT_EQ(bar.TimeToZoomOffset(Bar::partValue_ZoomIn, Sec(10), tpp), inset) << c.lo << " " << c.hi;
            EXPECT_EQ(bar.TimeToZoomOffset(Bar::partValue_ZoomOut, Sec(10), tpp), right) << c.lo << " " << c.hi;
        }
        // With no usable curve the offset carries no information, so an offset of 100 reads as the
        // range's own ends.
        EXPECT_EQ(bar.ZoomInOffsetToTime(100), bar.GetTimeMin());
        EXPECT_EQ(bar.ZoomOutOffsetToTime(100), bar.GetTimeMax());
    }
}

TEST_F(TimeBarZoom, WithoutALimiterTheZoomPartsUseTheNavigationStrip) {
    TestTimeBar bar;
    bar.Create();
    SetUpRange(bar, 1000);
    bar.SetZoomInOut(Sec(100), Sec(300));
    EXPECT_EQ(bar.GetUnbiasedPartOffset(Bar::partValue_ZoomIn), bar.NavigationTimeToX(Sec(100)));
    EXPECT_EQ(bar.GetUnbiasedPartOffset(Bar::partValue_ZoomOut), bar.NavigationTimeToX(Sec(300)));
}

}  // namespace
}  // namespace WidgetryTest
