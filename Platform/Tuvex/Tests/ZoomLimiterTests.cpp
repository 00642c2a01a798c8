// The zoom limits of a time view.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tuvex/ZoomLimiter.h"

namespace {

using qelmediatypes::TickTime;

// The lower factor is the scroll width over the longer of 600 seconds and twice the duration, in
// pixels per second. The upper one is 20 pixels times the frame rate, whatever the width.
TEST(ZoomLimiter, FactorsFollowDurationWidthAndRate) {
    Tuvex::ZoomLimiter limiter;
    limiter.SetScrollWidthInPixels(1000);
    limiter.SetDuration(TickTime::FromSeconds(60));
    auto [f0, f1] = limiter.CalculateZoomFactors();
    EXPECT_DOUBLE_EQ(f0, 1000.0 / 600.0);  // ten minutes at least
    EXPECT_DOUBLE_EQ(f1, 600.0);           // 20 pixels a frame at 30 frames a second
    EXPECT_EQ(limiter.GetZoomCurveExponent(), 3.0);

    // Past 300 seconds the doubled duration takes over from the ten-minute floor: 2 x 1000 gives
    // 2000 seconds across 1000 pixels. At 25 frames a second the upper factor is 20 x 25 = 500.
    limiter.SetDuration(TickTime::FromSeconds(1000));
    limiter.SetFrameRate(qelmediatypes::kFrameRate_Video25);
    std::tie(f0, f1) = limiter.CalculateZoomFactors();
    EXPECT_DOUBLE_EQ(f0, 1000.0 / 2000.0);
    EXPECT_DOUBLE_EQ(f1, 500.0);

    // No width yet, a negative duration, no rate: still positive factors.
    Tuvex::ZoomLimiter fresh;
    fresh.SetDuration(TickTime(-5));
    fresh.SetFrameRate(qelmediatypes::kFrameRate_Zero);
    // An unset width counts as one pixel and a zero rate as 30 frames a second, which keeps
    // divisions by either factor finite.
    std::tie(f0, f1) = fresh.CalculateZoomFactors();
    EXPECT_DOUBLE_EQ(f0, 1.0 / 600.0);
    EXPECT_DOUBLE_EQ(f1, 600.0);
}

// The limiter takes seconds per pixel, the reciprocal of a factor, so the bounds swap: factors
// 1000/600 and 600 allow 1/600 to 0.6.
TEST(ZoomLimiter, LimitHoldsSecondsPerPixelInRange) {
    Tuvex::ZoomLimiter limiter;
    limiter.SetScrollWidthInPixels(1000);
    limiter.SetDuration(TickTime::FromSeconds(60));
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        double out;
    } cases[] = {
        {std::nan(""), 0.6}, {inf, 0.6},  {-inf, 0.6}, {0.0, 0.6},
        {-1.0, 0.6},         {10.0, 0.6}, {0.1, 0.1},  {1e-6, 1.0 / 600.0},
    };
    // Zero, negative and non-finite inputs give the zoomed-out end, 0.6, not the nearest bound.
    // Only a small positive value such as 1e-6 rises to 1/600.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(c.in), c.out) << c.in;
}

TEST(ZoomLimiter, FixedAnswersWinAndStaySane) {
    Tuvex::ZoomLimiter limiter;
    limiter.SetZoomFactors(std::pair{2.0, 4.0});
    limiter.SetZoomCurveExponent(1.0);
    limiter.SetScrollWidthInPixels(640);
    limiter.SetZoomSynchedToSize(true);
    EXPECT_EQ(limiter.CalculateZoomFactors(), (std::pair{2.0, 4.0}));
    EXPECT_EQ(limiter.GetZoomCurveExponent(), 1.0);
    EXPECT_EQ(limiter.GetScrollWidthInPixels(), 640);
    EXPECT_TRUE(limiter.IsZoomSynchedToSize());
    // Fixed factors 2 and 4 allow 0.25 to 0.5 seconds per pixel, so 1.0 comes down to 0.5.
    EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(1.0), 0.5);
    EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(0.1), 0.25);

    // Degenerate fixed factors: the limit is still a positive finite number.
    limiter.SetZoomFactors(std::pair{0.0, -3.0});
    EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(7.0), 1.0);
    limiter.SetZoomFactors(std::nullopt);
    limiter.SetZoomCurveExponent(std::nullopt);
    // Clearing the fixed pair brings back the calculation, with the width set meanwhile and the
    // 600-second floor.
    EXPECT_DOUBLE_EQ(limiter.CalculateZoomFactors().first, 640.0 / 600.0);
    EXPECT_EQ(limiter.GetZoomCurveExponent(), 3.0);
}

}  // namespace
