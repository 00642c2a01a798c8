/*
 * Pins the tick arithmetic and pixel geometry at their edges: exact rates, floor rounding below
 * zero, saturation at both ends, factors that are not finite and the invalid time. The cases
 * compare against exact tick values, so a change in rounding or clamping shows up here. Each test
 * stands alone and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qelmediatypes/PixelTypes.h"
#include "qelmediatypes/TickTime.h"

using namespace qelmediatypes;

TEST(FrameRateTest, StandardRatesAreExactIntegers) {
    const FrameRate rates[] = {kFrameRate_Video24, kFrameRate_Video23976, kFrameRate_Video25, kFrameRate_Video30,
                               kFrameRate_VideoNTSC, kFrameRate_Video50, kFrameRate_Video5994, kFrameRate_Video60,
                               kFrameRate_Audio32000, kFrameRate_Audio44100, kFrameRate_Audio48000,
                               kFrameRate_Audio96000, kFrameRate_Video15, kFrameRate_Audio22050,
                               kFrameRate_Audio88200, kFrameRate_Audio192000};
    // Paired with rates by index, so both arrays must keep the same order and length.
    const double fps[] = {24,    24000.0 / 1001, 25,    30,    30000.0 / 1001, 50,    60000.0 / 1001, 60,
                          32000, 44100,          48000, 96000, 15,             22050, 88200,          192000};
    for (std::size_t i = 0; i < std::size(rates); ++i) {
        // The quotient is a double, hence a tolerance here; exactness is checked on the integers
        // below.
        EXPECT_NEAR(fps[i], rates[i].GetFramesPerSecond(), 1e-9) << i;
        // The rate divides exactly: a whole second (or 1001 of them) is a whole number of frames.
        EXPECT_EQ(0, (kTicksPerSecond * 1001) % rates[i].GetTicksPerFrame()) << i;
    }
}

TEST(TickTimeTest, FrameConversionsRoundTowardMinusInfinity) {
    const FrameRate r = kFrameRate_Video30;
    const std::int64_t f = r.GetTicksPerFrame();
    struct Case {
        std::int64_t ticks;
        std::int64_t frame;
    };
    // Plain C++ division would put -1 in frame 0; the floor puts it in frame -1, which runs from
    // -f to -1. One tick earlier, -f - 1, belongs to frame -2.
    const Case cases[] = {{0, 0}, {1, 0}, {f - 1, 0}, {f, 1}, {-1, -1}, {-f, -1}, {-f - 1, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame, TickTime(c.ticks).ToFrame64(r)) << c.ticks;
        EXPECT_EQ(c.frame * f, TickTime(c.ticks).AlignToFrame(r).GetTicks()) << c.ticks;
    }
    EXPECT_EQ(TickTime(3 * f), TickTime(f).AddFrames(2, r));
    EXPECT_EQ(TickTime(0), TickTime(f).AddFrames(-1, r));
    // A zero rate yields frame 0 instead of dividing by zero.
    EXPECT_EQ(0, TickTime(123).ToFrame64(kFrameRate_Zero));
    EXPECT_EQ(FrameRate(f), TickTime(90 * f).CalculateFrameRate(90));
}

TEST(TickTimeTest, ArithmeticSaturatesInsteadOfOverflowing) {
    // kTime_Max is half the 64-bit maximum, so this sum still fits and is cut back by the clamp,
    // not by the overflow check.
    EXPECT_EQ(kTime_Max, kTime_Max + kTime_OneSecond);
    EXPECT_EQ(kTime_Min, -kTime_Max - kTime_Max);
    // Four times kTime_Max does not fit in 64 bits, so this one takes the overflow branch.
    EXPECT_EQ(kTime_Max, kTime_Max * 4);
    EXPECT_LT(kTime_Invalid, kTime_Min);
    // With one tick per frame the frame index equals the tick count, far beyond 32 bits.
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), kTime_Max.ToFrame32(FrameRate(1)));
    EXPECT_EQ(TickTime(kTicksPerSecond / 2), TickTime::FromSeconds(0.5));
}

TEST(PixelTypesTest, SquarePixelsAndFitting) {
    using qelcore::geom::Rect;
    // 720 * 10 / 11 is 654.5, which rounds to 655.
    EXPECT_EQ(Rect(0, 0, 655, 480), AdjustPixelAspectRectToSquarePixelRect(Rect(0, 0, 720, 480), kPixelAspectRatio_DVNTSC));
    // The width limits the scale to 1/12, giving 160 x 90; the 45 spare rows are halved to 22.
    EXPECT_EQ(Rect(0, 22, 160, 90), AdaptVideoRectToPAR(kPixelAspectRatio_Square, Rect(0, 0, 1920, 1080), Rect(0, 0, 160, 135)));
    EXPECT_EQ(kPixelAspectRatio_DVNTSC, CorrectLegacyPixelAspectRatio({9, 10}));
}

TEST(FrameRateTest, LadderNamesAreTheSameRates) {
    EXPECT_EQ(kFrameRate_Video23976, kFrameRate_23976);
    EXPECT_EQ(kFrameRate_Video24, kFrameRate_Film24);
    EXPECT_EQ(kFrameRate_Video25, kFrameRate_VideoPAL);
    EXPECT_EQ(kFrameRate_Video50, kFrameRate_VideoPAL_HD);
    EXPECT_EQ(kFrameRate_Video5994, kFrameRate_VideoNTSC_HD);
}

TEST(TickTimeTest, TimesADoubleTruncatesAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::int64_t ticks;
        double factor;
        TickTime result;
    };
    // 7 * 1.5 is 10.5 and loses its fraction in both signs. Zero times infinity is not a number,
    // so it gives 0 rather than a limit.
    const Case cases[] = {
        {10, 1.5, TickTime(15)},     {7, 1.5, TickTime(10)},   {-7, 1.5, TickTime(-10)},  // toward zero
        {kTicksPerSecond, 2.0, TickTime(2 * kTicksPerSecond)}, {5, 0.0, TickTime(0)},
        {5, std::nan(""), TickTime(0)}, {5, inf, kTime_Max},    {5, -inf, kTime_Min},
        {kTime_Max.GetTicks(), 2.0, kTime_Max},                 {0, inf, TickTime(0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, TickTime(c.ticks) * c.factor) << c.ticks << " x " << c.factor;
    EXPECT_EQ(TickTime(15), TickTime(10) * 1.5f);
    EXPECT_EQ(TickTime(20), TickTime(10) * 2);  // whole numbers keep the exact product
}

TEST(TickTimeTest, InvalidTimeInArithmeticHasNoOverflow) {
    // kTime_Invalid is the lowest 64-bit value: negating it would overflow.
    EXPECT_EQ(kTime_Max, TickTime(0) - kTime_Invalid);
    EXPECT_EQ(kTime_Max, -kTime_Invalid);
    // Division clamps its operand first, so the lowest value never meets -1: the steps give
    // kTime_Max, then kTime_Min, and the subtraction stays at kTime_Min.
    EXPECT_EQ(kTime_Min, kTime_Invalid / -1 / -1 - kTime_Max);
    // The raw sum is still below kTime_Min, so the clamp lifts it there.
    EXPECT_EQ(kTime_Min, kTime_Invalid + kTime_OneSecond);
}
