// Zoom limits of a sequence's time views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BE/Testing/ModelTesting.h"
#include "Tesk/ZoomLimiter.h"

namespace {

// Checks the range a zoom limiter allows and how LimitSecondsPerPixel holds a value inside it. The
// factors are pixels per second while the limited value is seconds per pixel, so each bound is a
// reciprocal: the lower factor gives the largest value allowed. Factors are computed from
// duration, frame rate and scroll width until SetZoomFactors fixes them.
TEST(ZoomLimiterTest, FactorsAndLimits) {
    BE::Testing::ProjectBuilder b("V1: A[0,60)");  // 60 s at 30 frames a second
    Tesk::SequenceZoomLimiter limiter(b.Sequence());
    limiter.SetScrollWidthInPixels(1000);
    const auto [f0, f1] = limiter.CalculateZoomFactors();
    EXPECT_DOUBLE_EQ(f0, 1000.0 / 600.0);  // ten minutes at least
    EXPECT_DOUBLE_EQ(f1, 600.0);           // 20 pixels a frame
    EXPECT_EQ(limiter.GetZoomCurveExponent(), 3.0);
    const double inf = std::numeric_limits<double>::infinity();
    // The range here is 1/600 to 600/1000 = 0.6 seconds per pixel. Too large a value falls to 0.6
    // and too small a one rises to 1/600; NaN, infinities, zero and negatives all give 0.6.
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
    // The width of 1000 pixels is kept across SetSequence and now spans 2000 s, twice the new
    // length.
    EXPECT_DOUBLE_EQ(limiter.CalculateZoomFactors().first, 1000.0 / 2000.0);
    limiter.SetZoomFactors(std::pair{2.0, 4.0});
    EXPECT_DOUBLE_EQ(limiter.LimitSecondsPerPixel(1.0), 0.5);
}

// Both limiters answer with one rule: degenerate factors (a host's fixed
// answers) still give a positive finite seconds per pixel.
TEST(ZoomLimiterTest, BothLimitersSurviveZeroAndNonFiniteFactors) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // An unusable first factor counts as 1, and an unusable second one as equal to the first. So
    // {2.0, nan} leaves only 1/2 = 0.5, while {0.0, 600.0} allows 1/600 to 1.
    const struct {
        double f0;
        double f1;
        double in;
        double out;
    } cases[] = {
        {0.0, 0.0, 0.5, 1.0},           {0.0, 600.0, 0.5, 0.5},    {0.0, 600.0, 1e-6, 1.0 / 600.0},
        {nan, nan, 0.5, 1.0},           {nan, 600.0, 7.0, 1.0},    {2.0, nan, 0.1, 0.5},
        {inf, inf, 0.5, 1.0},           {inf, 600.0, nan, 1.0},    {2.0, inf, 0.1, 0.5},
        {-inf, -inf, -1.0, 1.0},        {2.0, 0.0, 0.1, 0.5},      {2.0, 4.0, inf, 0.5},
    };
    BE::Testing::ProjectBuilder b("V1: A[0,60)");
    Tuvex::ZoomLimiter plain;
    Tesk::SequenceZoomLimiter sequence(b.Sequence());
    for (Tuvex::ZoomLimiter* limiter : {&plain, static_cast<Tuvex::ZoomLimiter*>(&sequence)}) {
        for (const auto& c : cases) {
            limiter->SetZoomFactors(std::pair{c.f0, c.f1});
            const double limited = limiter->LimitSecondsPerPixel(c.in);
            EXPECT_TRUE(std::isfinite(limited) && limited > 0) << c.f0 << " " << c.f1 << " " << c.in;
            EXPECT_DOUBLE_EQ(limited, c.out) << c.f0 << " " << c.f1 << " " << c.in;
        }
    }
    // The computed factors of both follow the same rule from the same inputs.
    plain.SetZoomFactors(std::nullopt);
    sequence.SetZoomFactors(std::nullopt);
    plain.SetDuration(b.Sequence()->GetEnd());
    plain.SetFrameRate(b.Sequence()->GetVideoFrameRate());
    for (int width : {0, 1000}) {
        plain.SetScrollWidthInPixels(width);
        sequence.SetScrollWidthInPixels(width);
        EXPECT_EQ(plain.CalculateZoomFactors(), sequence.CalculateZoomFactors()) << width;
    }
}

TEST(ZoomLimiterTest, CommonLimiterCanBeAbsent) {
    auto common = Tesk::CommonZoomLimiter::Instance();
    ASSERT_TRUE(common);
    EXPECT_EQ(Tesk::CommonZoomLimiter::Instance()->GetCommonZoomLimiter(), common->GetCommonZoomLimiter());
    Tesk::Testing::SetCommonZoomLimiterAbsent(true);
    EXPECT_FALSE(Tesk::CommonZoomLimiter::Instance());
    // The absence outlives the test's locals, so it has to be undone here for tests that run
    // later.
    Tesk::Testing::ResetCommonZoomLimiter();
    EXPECT_TRUE(Tesk::CommonZoomLimiter::Instance());
}

}  // namespace
