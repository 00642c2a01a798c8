// The tool's zone stays on whole frames inside its clip, at least a frame
// long, whichever way its handles are dragged.
#include <gtest/gtest.h>

#include <cstdint>

#include "TimeRemapBay/ZoneModel.h"

namespace {

using TimeRemapBay::TickTime;
using TimeRemapBay::ZoneHandle;
using TimeRemapBay::ZoneModel;

constexpr std::int64_t kFrame = 1000;

TEST(ZoneModel, KeepsTheZoneOnWholeFramesInsideTheClipAndAtLeastAFrameLong) {
    ZoneModel model;
    EXPECT_FALSE(model.AddZone());
    model.SetClip(TickTime(10000), TickTime(10500), kFrame);
    EXPECT_FALSE(model.HasClip()) << "a clip shorter than a frame";

    model.SetClip(TickTime(10000), TickTime(18000), kFrame);
    EXPECT_FALSE(model.SetSpeed(0.5)) << "no zone yet";
    model.SetPlayhead(TickTime(12600));
    EXPECT_EQ(model.GetPlayhead(), TickTime(12000));
    model.SetPlayhead(TickTime(99000));
    EXPECT_EQ(model.GetPlayhead(), TickTime(17000)) << "the last frame";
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
