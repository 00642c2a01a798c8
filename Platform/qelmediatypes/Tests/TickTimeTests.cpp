#include <gtest/gtest.h>

#include "qelmediatypes/PixelTypes.h"
#include "qelmediatypes/TickTime.h"

using namespace qelmediatypes;

TEST(FrameRateTest, StandardRatesAreExactIntegers) {
    const FrameRate rates[] = {kFrameRate_Video24, kFrameRate_Video23976, kFrameRate_Video25, kFrameRate_Video30,
                               kFrameRate_VideoNTSC, kFrameRate_Video50, kFrameRate_Video5994, kFrameRate_Video60,
                               kFrameRate_Audio32000, kFrameRate_Audio44100, kFrameRate_Audio48000,
                               kFrameRate_Audio96000};
    const double fps[] = {24, 24000.0 / 1001, 25, 30, 30000.0 / 1001, 50, 60000.0 / 1001, 60, 32000, 44100, 48000, 96000};
    for (std::size_t i = 0; i < std::size(rates); ++i) {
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
    const Case cases[] = {{0, 0}, {1, 0}, {f - 1, 0}, {f, 1}, {-1, -1}, {-f, -1}, {-f - 1, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame, TickTime(c.ticks).ToFrame64(r)) << c.ticks;
        EXPECT_EQ(c.frame * f, TickTime(c.ticks).AlignToFrame(r).GetTicks()) << c.ticks;
    }
    EXPECT_EQ(TickTime(3 * f), TickTime(f).AddFrames(2, r));
    EXPECT_EQ(TickTime(0), TickTime(f).AddFrames(-1, r));
    EXPECT_EQ(0, TickTime(123).ToFrame64(kFrameRate_Zero));
    EXPECT_EQ(FrameRate(f), TickTime(90 * f).CalculateFrameRate(90));
}

TEST(TickTimeTest, ArithmeticSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(kTime_Max, kTime_Max + kTime_OneSecond);
    EXPECT_EQ(kTime_Min, -kTime_Max - kTime_Max);
    EXPECT_EQ(kTime_Max, kTime_Max * 4);
    EXPECT_LT(kTime_Invalid, kTime_Min);
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), kTime_Max.ToFrame32(FrameRate(1)));
    EXPECT_EQ(TickTime(kTicksPerSecond / 2), TickTime::FromSeconds(0.5));
}

TEST(PixelTypesTest, SquarePixelsAndFitting) {
    using qelcore::geom::Rect;
    EXPECT_EQ(Rect(0, 0, 655, 480), AdjustPixelAspectRectToSquarePixelRect(Rect(0, 0, 720, 480), kPixelAspectRatio_DVNTSC));
    EXPECT_EQ(Rect(0, 22, 160, 90), AdaptVideoRectToPAR(kPixelAspectRatio_Square, Rect(0, 0, 1920, 1080), Rect(0, 0, 160, 135)));
    EXPECT_EQ(kPixelAspectRatio_DVNTSC, CorrectLegacyPixelAspectRatio({9, 10}));
}
