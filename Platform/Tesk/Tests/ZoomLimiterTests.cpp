// Zoom limits of a sequence's time views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BE/Testing/ModelTesting.h"
#include "Tesk/ZoomLimiter.h"

namespace {

TEST(ZoomLimiterTest, FactorsAndLimits) {
    BE::Testing::ProjectBuilder b("V1: A[0,60)");  // 60 s at 30 frames a second
    Tesk::SequenceZoomLimiter limiter(b.Sequence());
    limiter.SetScrollWidth(1000);
    const auto [f0, f1] = limiter.CalculateZoomFactors();
    EXPECT_DOUBLE_EQ(f0, 1000.0 / 600.0);  // ten minutes at least
    EXPECT_DOUBLE_EQ(f1, 600.0);           // 20 pixels a frame
    EXPECT_EQ(limiter.GetExponent(), 3.0);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        double out;
    } cases[] = {
        {std::nan(""), 0.6}, {inf, 0.6}, {-inf, 0.6}, {0.0, 0.6}, {-1.0, 0.6},
        {10.0, 0.6},         {0.1, 0.1}, {1e-6, 1.0 / 600.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(c.in), c.out) << c.in;

    // A long sequence widens the range; settable answers win.
    BE::Testing::ProjectBuilder longer("V1: A[0,1000)");
    limiter.SetSequence(longer.Sequence());
    EXPECT_DOUBLE_EQ(limiter.CalculateZoomFactors().first, 1000.0 / 2000.0);
    limiter.SetZoomFactors(std::pair{2.0, 4.0});
    EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(1.0), 0.5);
}

TEST(ZoomLimiterTest, CommonLimiterCanBeAbsent) {
    auto common = Tesk::CommonZoomLimiter::Instance();
    ASSERT_TRUE(common);
    EXPECT_EQ(Tesk::CommonZoomLimiter::Instance()->GetCommonZoomLimiter(), common->GetCommonZoomLimiter());
    Tesk::Testing::SetCommonZoomLimiterAbsent(true);
    EXPECT_FALSE(Tesk::CommonZoomLimiter::Instance());
    Tesk::Testing::ResetCommonZoomLimiter();
    EXPECT_TRUE(Tesk::CommonZoomLimiter::Instance());
}

}  // namespace
