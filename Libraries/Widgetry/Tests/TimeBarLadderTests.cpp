// The tick ladder of the ruler and the control's sizes.
#include "TimeBarFixture.h"
#include "Tuvex/Scale.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;
namespace q = qelmediatypes;

// Takes a double so that parts of a second, such as the 1/30 s of the first level, can be written
// directly.
TickTime Seconds(double s) { return q::kTime_OneSecond * s; }

class TimeBarLadder : public TimeBarFixture {};

TEST_F(TimeBarLadder, LaddersFollowTheDisplayInUse) {
    // A frame rate is built from the ticks that one frame lasts, so 12 fps is a twelfth of a
    // second's ticks.
    const q::FrameRate twelve(q::kTicksPerSecond / 12);
    // Each case names only the first levels and the last one. The levels between are checked for
    // their threshold alone.
    struct Case {
        std::string what;
        std::function<void(Bar&)> setUp;
        std::vector<std::pair<TickTime, int>> first;  // the first levels
        std::pair<TickTime, int> last;
    } const cases[] = {
        {"12 fps: the seconds ladder",
         [&](Bar& b) { b.SetVideoTimecodeDisplay(q::kTimeDisplay_30Timecode, {}, twelve, 0); },
         {{Seconds(1.0 / 30.0), 1}, {Seconds(1.0 / 6.0), 4}, {Seconds(0.5), 14}, {Seconds(1), 14}, {Seconds(5), 9}},
         {Seconds(230400), 14}},
        {"29.97 fps ends at 3932160 frames",
         [](Bar&) {},
         {{Frames(1, q::kFrameRate_VideoNTSC), 1},
          {Frames(5, q::kFrameRate_VideoNTSC), 4},
          {Frames(15, q::kFrameRate_VideoNTSC), 14},
          {Frames(30, q::kFrameRate_VideoNTSC), 14},
          {Frames(60, q::kFrameRate_VideoNTSC), 14}},
         {Frames(3932160, q::kFrameRate_VideoNTSC), 14}},
        {"59.94 fps ends at 3932160 frames",
         [](Bar& b) { b.SetVideoTimecodeDisplay(q::kTimeDisplay_5994DropTimecode, {}, q::kFrameRate_VideoNTSC_HD, 0); },
         {{Frames(1, q::kFrameRate_VideoNTSC_HD), 2},
          {Frames(5, q::kFrameRate_VideoNTSC_HD), 4},
          {Frames(10, q::kFrameRate_VideoNTSC_HD), 9}},
         {Frames(3932160, q::kFrameRate_VideoNTSC_HD), 14}},
        {"25 fps",
         [](Bar& b) { b.SetVideoTimecodeDisplay(q::kTimeDisplay_25Timecode, {}, q::kFrameRate_VideoPAL, 0); },
         {{Frames(1, q::kFrameRate_VideoPAL), 2},
          {Frames(5, q::kFrameRate_VideoPAL), 4},
          {Frames(25, q::kFrameRate_VideoPAL), 4},
          {Seconds(5), 9}},
         {Seconds(230400), 14}},
        {"audio without a rate starts at a second",
         [](Bar& b) { b.UseAudioTimecodeDisplay(); },
         {{Seconds(1), 9}, {Seconds(2), 9}},
         {Seconds(230400), 9}},
        {"audio milliseconds",
         [](Bar& b) {
             // Setting the audio format does not by itself put it in use, so the call that
             // switches the display to audio follows.
             b.SetAudioTimecodeDisplay(q::kTimeDisplay_AudioMilliseconds, {}, q::kFrameRate_Audio48000, 0);
             b.UseAudioTimecodeDisplay();
         },
         {{TickTime::FromMilliseconds(1), 0}, {TickTime::FromMilliseconds(2), 1}, {TickTime::FromMilliseconds(5), 4}},
         {Seconds(230400), 9}},
        {"48 kHz samples end at 24000 then seconds",
         [](Bar& b) {
             b.SetAudioTimecodeDisplay(q::kTimeDisplay_AudioSamples, {}, q::kFrameRate_Audio48000, 0);
             b.UseAudioTimecodeDisplay();
         },
         {{Frames(5, q::kFrameRate_Audio48000), 4}, {Frames(10, q::kFrameRate_Audio48000), 9}},
         {Seconds(230400), 9}},
    };
    for (const auto& c : cases) {
        TestTimeBar bar;
        // The bar is not created here: the ladder depends on the display settings only, not on
        // pictures or a window.
        c.setUp(bar);
        const auto& ladder = bar.GetTickLadder();
        // Fatal, because the loop below indexes the ladder by the length of the expected list.
        ASSERT_GE(ladder.size(), c.first.size()) << c.what;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(ladder[i].interval, c.first[i].first) << c.what << " " << i;
            EXPECT_EQ(ladder[i].minorTicks, c.first[i].second) << c.what << " " << i;
        }
        EXPECT_EQ(ladder.back().interval, c.last.first) << c.what;
        EXPECT_EQ(ladder.back().minorTicks, c.last.second) << c.what;
        // The threshold is the time per pixel at which the interval is 90 pixels wide, in whole
        // ticks. For the 1 s level that is about 0.011 s per pixel.
        for (const auto& level : ladder)
            EXPECT_EQ(level.threshold, q::FrameRate(level.interval.GetTicks() / 90)) << c.what;
    }
    // The sample row ends at half a second of its rate.
    TestTimeBar bar;
    bar.SetAudioTimecodeDisplay(q::kTimeDisplay_AudioSamples, {}, q::kFrameRate_Audio48000, 0);
    bar.UseAudioTimecodeDisplay();
    // The sample levels fill the indices 0 to 11. 24000 samples at 48 kHz are half a second, and
    // the seconds take over at index 12.
    EXPECT_EQ(bar.GetTickLadder()[11].interval, Frames(24000, q::kFrameRate_Audio48000));
    EXPECT_EQ(bar.GetTickLadder()[12].interval, Seconds(1));
}

TEST_F(TimeBarLadder, TheFinestLevelWiderThanNinetyPixelsIsChosen) {
    const float scale = Tuvex::GetViewScaleFactor();
    struct Case {
        std::string what;
        q::FrameRate rate;
        double tpp;
        TickTime interval;
        int minor;
    } const cases[] = {
        {"29.97 fps at a frame a pixel", q::kFrameRate_VideoNTSC, 1001.0 / 30000.0,
         Frames(120, q::kFrameRate_VideoNTSC), 14},
        {"30 fps at a second a pixel", q::kFrameRate_Video30, 1.0, Seconds(300), 14},
        {"30 fps very close", q::kFrameRate_Video30, 1e-4, Frames(1), 1},
        {"12 fps at a tenth", q::FrameRate(q::kTicksPerSecond / 12), 0.1, Seconds(15), 14},
    };
    for (const auto& c : cases) {
        TestTimeBar bar;
        bar.SetVideoTimecodeDisplay(q::kTimeDisplay_30Timecode, {}, c.rate, 0);
        bar.SetTimePerPixel(c.tpp);
        const auto choice = bar.ChooseTickLevel();
        // The ladder is searched with the unscaled interval, and the view scale is applied to the
        // step that comes out. The number of minor ticks is not scaled.
        EXPECT_EQ(choice.step, c.interval * scale) << c.what;
        EXPECT_EQ(choice.minorTicks, c.minor) << c.what;
        // At a scale of 2 the step must also equal the whole-number product, so the float factor
        // may not lose a tick.
        if (scale == 2.0f) {
            EXPECT_EQ(choice.step, c.interval * std::int64_t(2)) << c.what;
        }
    }
    // Past the last level: one frame, no minor ticks; without an audio rate
    // the largest tick count.
    TestTimeBar bar;
    // 90 pixels now cover 900 million seconds, far more than the 3932160 frames of the last level,
    // so no level fits.
    bar.SetTimePerPixel(1e7);
    // The fallback step is one plain frame, without the view scale that a chosen level gets.
    EXPECT_EQ(bar.ChooseTickLevel().step, Frames(1, q::kFrameRate_VideoNTSC));
    EXPECT_EQ(bar.ChooseTickLevel().minorTicks, 0);
    bar.UseAudioTimecodeDisplay();
    EXPECT_EQ(bar.ChooseTickLevel().step.GetTicks(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(TimeBarLadder, SizesFollowTheViewScale) {
    const float s = Tuvex::GetViewScaleFactor();
    // Sizes are cut, not rounded: at a scale of 1.5 the small size of 46.5 becomes 46.
    EXPECT_EQ(Bar::GetDefaultSize(), unsigned(38 * s));
    EXPECT_EQ(Bar::GetDefaultSmallSize(), unsigned(31 * s));
    TestTimeBar bar;
    EXPECT_EQ(bar.GetHeight(), std::int32_t(38 * s));
    bar.UseWorkBar(true);
    // The work bar adds one scaled pixel to the height that is already cut, and the sum is cut
    // again: 1.5 + 57 = 58.5 gives 58.
    EXPECT_EQ(bar.GetHeight(), std::int32_t(s + float(std::int32_t(38 * s))));
    if (s == 1.5f) {
        EXPECT_EQ(Bar::GetDefaultSize(), 57u);
        EXPECT_EQ(Bar::GetDefaultSmallSize(), 46u);
        EXPECT_EQ(bar.GetHeight(), 58);
    }
}

}  // namespace
}  // namespace WidgetryTest
