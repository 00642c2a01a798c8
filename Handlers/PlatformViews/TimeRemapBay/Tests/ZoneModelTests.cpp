// The tool's zone stays on whole frames inside its clip, at least a frame
// long, whichever way its handles are dragged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "TimeRemapBay/ZoneModel.h"

namespace {

using TimeRemapBay::TickTime;
using TimeRemapBay::ZoneHandle;
using TimeRemapBay::ZoneModel;

// One frame is 1000 ticks in both tests, so a time such as 12600 reads as frame 12 plus 600 ticks.
constexpr std::int64_t kFrame = 1000;

// One model is carried through the whole test, so the order matters: each step starts from the
// clip, playhead and zone that the steps before it left.
TEST(ZoneModel, KeepsTheZoneOnWholeFramesInsideTheClipAndAtLeastAFrameLong) {
    ZoneModel model;
    EXPECT_FALSE(model.AddZone());
    model.SetClip(TickTime(10000), TickTime(10500), kFrame);
    EXPECT_FALSE(model.HasClip()) << "a clip shorter than a frame";

    model.SetClip(TickTime(10000), TickTime(18000), kFrame);
    EXPECT_FALSE(model.SetSpeed(0.5)) << "no zone yet";
    // 12600 lies inside the frame from 12000 to 13000. Expecting 12000 pins rounding down, since
    // rounding to the nearest frame would give 13000.
    model.SetPlayhead(TickTime(12600));
    EXPECT_EQ(model.GetPlayhead(), TickTime(12000));
    model.SetPlayhead(TickTime(99000));
    EXPECT_EQ(model.GetPlayhead(), TickTime(17000)) << "the last frame";
    // A quarter of the 8000-tick clip is 2000, which from 17000 would reach 19000, so the end is
    // cut to 18000 and one frame is left.
    ASSERT_TRUE(model.AddZone());
    EXPECT_EQ(model.GetZone()->start, TickTime(17000));
    EXPECT_EQ(model.GetZone()->end, TickTime(18000)) << "cut at the clip's end";

    model.SetPlayhead(TickTime(11000));
    ASSERT_TRUE(model.AddZone());
    EXPECT_EQ(model.GetZone()->end, TickTime(13000)) << "a quarter of the clip";
    struct Case {
        const char* name;
        ZoneHandle handle;
        std::int64_t to;
        std::int64_t start, end;
    };
    // The cases run in order on one zone, which begins as 11000 to 13000, and each expects the
    // edge it doesn't move to stay where the last case left it. 16400 drops to 16000, and a start
    // sent to 30000 stops at 17000, a frame before the end at 18000.
    const Case cases[] = {
        {"end out", ZoneHandle::kEnd, 16400, 11000, 16000},
        {"end past the clip", ZoneHandle::kEnd, 50000, 11000, 18000},
        {"start onto the end", ZoneHandle::kStart, 30000, 17000, 18000},
        {"start before the clip", ZoneHandle::kStart, 0, 10000, 18000},
        {"end onto the start", ZoneHandle::kEnd, 0, 10000, 11000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(model.MoveHandle(c.handle, TickTime(c.to))) << c.name;
        EXPECT_EQ(model.GetZone()->start, TickTime(c.start)) << c.name;
        EXPECT_EQ(model.GetZone()->end, TickTime(c.end)) << c.name;
    }
    EXPECT_FALSE(model.SetSpeed(0.0));
    EXPECT_FALSE(model.SetSpeed(-2.0));
    EXPECT_TRUE(model.SetSpeed(0.5));
    EXPECT_EQ(model.GetZone()->speed, 0.5);
}

}  // namespace

namespace {

using TimeRemapBay::SpeedPart;
using TimeRemapBay::TimeZone;
using TimeRemapBay::ZoneEase;

// An eased edge ramps the speed in whole-frame steps over a quarter of the
// zone (shared between the eased edges), from 1 towards the zone's speed
// evenly by ratio; a zone too short for that is played at its speed alone.
TEST(ZoneModel, EasedEdgesRampTheSpeedInWholeFrames) {
    struct Case {
        const char* name;
        std::int64_t start, end;
        bool in, out;
        std::vector<SpeedPart> parts;
    };
    const double q = 0.5;
    // Two steps divide the way from 1 to 0.5 into three equal ratios: about 0.794, then 0.630,
    // then 0.5 itself for the rest of the zone.
    const double r1 = std::pow(q, 1.0 / 3), r2 = std::pow(q, 2.0 / 3);
    const auto part = [](std::int64_t a, std::int64_t b, double speed) {
        return SpeedPart{TickTime(a), TickTime(b), speed};
    };
    // A quarter of 16000 is 4000, so each of the two steps lasts 2000. For 20000 the step would be
    // 2500 and is cut to 2000, the middle stretch taking up the difference. For 7000 it would be
    // 875, less than a frame, so no ramp is expected.
    const Case cases[] = {
        {"no ease", 0, 16000, false, false, {part(0, 16000, q)}},
        {"ease in", 0, 16000, true, false, {part(0, 2000, r1), part(2000, 4000, r2), part(4000, 16000, q)}},
        {"ease out", 0, 16000, false, true, {part(0, 12000, q), part(12000, 14000, r2), part(14000, 16000, r1)}},
        {"both",
         1000,
         17000,
         true,
         true,
         {part(1000, 3000, r1), part(3000, 5000, r2), part(5000, 13000, q), part(13000, 15000, r2),
          part(15000, 17000, r1)}},
        {"steps rounded down to frames", 0, 20000, true, false,
         {part(0, 2000, r1), part(2000, 4000, r2), part(4000, 20000, q)}},
        {"too short for a ramp", 0, 7000, true, true, {part(0, 7000, q)}},
    };
    for (const Case& c : cases) {
        const TimeZone zone{TickTime(c.start), TickTime(c.end), q, c.in, c.out};
        const std::vector<SpeedPart> parts = TimeRemapBay::SpeedParts(zone, kFrame);
        // A wrong count ends the test here, before the loop could index past the end of the
        // expected parts.
        ASSERT_EQ(parts.size(), c.parts.size()) << c.name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].start, c.parts[i].start) << c.name << " " << i;
            EXPECT_EQ(parts[i].end, c.parts[i].end) << c.name << " " << i;
            EXPECT_DOUBLE_EQ(parts[i].speed, c.parts[i].speed) << c.name << " " << i;
        }
    }

    // Eases belong to the zone, not to the model, so they can't be set before a zone exists and
    // are lost when AddZone replaces it.
    ZoneModel model;
    model.SetClip(TickTime(0), TickTime(8000), kFrame);
    EXPECT_FALSE(model.SetEase(ZoneEase::kIn, true)) << "no zone yet";
    ASSERT_TRUE(model.AddZone());
    EXPECT_TRUE(model.SetEase(ZoneEase::kOut, true));
    EXPECT_FALSE(model.GetZone()->easeIn);
    EXPECT_TRUE(model.GetZone()->easeOut);
    ASSERT_TRUE(model.AddZone());
    EXPECT_FALSE(model.GetZone()->easeOut) << "a new zone starts without eases";
}

}  // namespace
