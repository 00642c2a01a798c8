// The colour-range control's layout, painting and dragging, driven by
// injected mouse events. The thumbs are 8 x 16; a 300 x 48 hue control at
// (10, 10) has its thumb row at y 15 (15 high, 284 wide from x 8), the hue
// bar above it and the range bar from y 30 (17 high); positions on the row
// span 268 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ControlFixture.h"
#include "Tuvex/Bitmap.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/ResourceCollection.h"
#include "Tuvex/Testing/CursorHistory.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Widgetry/HSLRangeDefinitionControl.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

using namespace Tuvex;
using Tuvex::Testing::EventDriver;
using qelcore::testing::MessageCatcher;

// At these bounds the thumb row's middle is y 23. Tests in control coordinates go through At,
// while pixels of a snapshot need kX and kY added.
constexpr int kX = 10, kY = 10, kW = 300, kH = 48;
constexpr int kThumbRowY = 15, kThumbMidY = kThumbRowY + 8, kRangeBarY = 38, kHueBarY = 6;

class HSLRangeInteraction : public WidgetryTest::ControlFixture {
protected:
    // Creates the control with id 3, which the messages carry back. The catcher needs the
    // control's station and so comes last; it misses whatever was sent during creation. Call
    // Destroy before a second Make in the same test.
    void Make(bool hue = true, Rect bounds = Rect(kX, kY, kW, kH)) {
        if (hue)
            control.CreateHueRangeDefinitionControl(&window, bounds, 3);
        else
            control.CreateLumaRangeDefinitionControl(&window, bounds, 3);
        control.Show();
        catcher = std::make_unique<MessageCatcher>(control.GetStationID());
    }
    // Control coordinates to the screen.
    static Point At(int x, int y) { return Screen(kX + x, kY + y); }
    // Exactly one move between press and release, which the message counts below depend on.
    void Drag(Point from, Point to) {
        EventDriver::MouseDown(from);
        EventDriver::MouseMove(to);
        EventDriver::MouseUp(to);
    }
    // Left edges of the thumbs as drawn, in control coordinates.
    std::vector<int> ThumbLefts() {
        // Has to exist before Snapshot paints, as it records the draws made meanwhile. Thumbs are
        // told from other images by their 8 x 16 size alone.
        Testing::DrawRecorder recorder;
        Snapshot();
        std::vector<int> lefts;
        for (const auto& op : recorder.Ops(Testing::DrawOpKind::kImage))
            if (op.rect.width == 8 && op.rect.height == 16) lefts.push_back(op.rect.x - kX);
        return lefts;  // start threshold, start softness, end threshold, end softness
    }

    // The window belongs to the base fixture, so it is built before this control and destroyed
    // after it.
    HSLRangeDefinitionControl control{&window};
    std::unique_ptr<MessageCatcher> catcher;
};

TEST_F(HSLRangeInteraction, ThumbsOfTheDefaultRangeFillTheWidth) {
    // ThumbLefts filters by this size; with other artwork it would silently return nothing.
    ASSERT_EQ(Bitmap::GetBitmap(GetResourceCollection(), "P_HSLRangeThumbLeft_N.png").GetSize(), Extent(8, 16));
    Make();
    // Softness 0 puts each softness thumb directly outside its threshold thumb: 0 and 8 at the
    // left, 284 and 292 at the right.
    EXPECT_EQ(ThumbLefts(), (std::vector<int>{8, 0, kW - 16, kW - 8}));
}

TEST_F(HSLRangeInteraction, HoverShowsTheHoverPictureAndLeavingClearsIt) {
    Make();
    const int x = 4, y = kThumbMidY;  // the start-softness thumb
    const Color normal = PixelAt(Snapshot(), kX + x, kY + y);
    EventDriver::MouseMove(At(x, y));
    const Color hover = PixelAt(Snapshot(), kX + x, kY + y);
    EXPECT_NE(hover, normal);
    EventDriver::MouseMove(Screen(5, 130));  // off the control, no drag
    EXPECT_EQ(PixelAt(Snapshot(), kX + x, kY + y), normal);
}

// Each case sets a range, drags once and checks all four values. Softness is measured outward from
// its threshold. A start threshold of 20 is at 2.68 * 20 = 53 pixels, so its thumb ends at 8 + 8 +
// 53 = 69 and is gripped in the middle, at 65.
TEST_F(HSLRangeInteraction, DraggingThumbsRampsAndTheBody) {
    struct Case {
        const char* what;
        float st, ss, et, es;  // before
        Point from, to;        // control coordinates
        float expectSt, expectSs, expectEt, expectEs;
        // Zero where the result is pinned to a limit. Otherwise half a unit, since one pixel is
        // worth 100 / 268, about 0.37.
        float tolerance;
    };
    // Positions (S = 100, 268 pixels): p(v) = 2.68 v.
    const Case cases[] = {
        {"start threshold stops at the end threshold", 20, 0, 60, 0, {8 + 8 + 53 - 4, kThumbMidY}, {280, kThumbMidY},
         60, 0, 60, 0, 0.0f},
        {"start softness never passes the start threshold", 20, 10, 60, 0, {8 + 8 + 53 - 4, kThumbMidY},
         {8 + 8 + 13 - 4, kThumbMidY}, 5, 5, 60, 0, 0.5f},
        {"end softness stops at S - end threshold", 20, 0, 60, 0, {8 + 16 + 160 + 4, kThumbMidY},
         {kW + 50, kThumbMidY}, 20, 0, 60, 40, 0.0f},
        {"range body to the maximum keeps its width", 20, 3, 60, 3, {120, kThumbMidY}, {kW + 200, kThumbMidY}, 60, 3,
         100, 0, 0.0f},
        {"range body to the minimum keeps its width", 20, 3, 60, 3, {120, kThumbMidY}, {-200, kThumbMidY}, 0, 0, 40,
         3, 0.0f},
        {"start softness thumb follows without a jump", 50, 10, 90, 0, {8 + 134 - 27 - 4, kThumbMidY},
         {8 + 134 - 27 - 4, kThumbMidY}, 50, 10, 90, 0, 0.5f},
        {"range body follows without a jump", 20, 0, 60, 0, {120, kThumbMidY}, {120 + 27, kThumbMidY}, 30, 0, 70, 0,
         0.5f},
        {"end ramp moves the end threshold", 20, 0, 60, 10, {8 + 8 + 160 + 8 + 6, kThumbMidY},
         {8 + 8 + 160 + 8 + 6 + 27, kThumbMidY}, 20, 0, 70, 10, 0.5f},
    };
    // For example, moving the body by 27 pixels adds 27 / 2.68, about 10, to both thresholds.
    // Pushed to the maximum, 20 to 60 becomes 60 to 100, and the end softness drops to 0 because
    // no scale is left beyond it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        control.SetValue(c.st, c.ss, c.et, c.es);
        // Pending paints and messages from the setup are flushed first, so that the count below
        // covers the drag alone.
        Settle();
        catcher->Clear();
        Drag(At(c.from.x, c.from.y), At(c.to.x, c.to.y));
        EXPECT_NEAR(control.GetStartThreshold(), c.expectSt, c.tolerance);
        EXPECT_NEAR(control.GetStartSoftness(), c.expectSs, c.tolerance);
        EXPECT_NEAR(control.GetEndThreshold(), c.expectEt, c.tolerance);
        EXPECT_NEAR(control.GetEndSoftness(), c.expectEs, c.tolerance);
        // One Changing message for the move, one Changed for the release.
        EXPECT_EQ(catcher->Count(), 2u);
        // Frees the control object for the next case's Make.
        control.Destroy();
    }
}

TEST_F(HSLRangeInteraction, ReleaseSendsTheStoredValues) {
    Make();
    control.SetValue(20, 0, 60, 0);
    // 27 pixels take the start threshold from 20 to about 30, which is why its thumb is looked for
    // at 8 + 80 = 88 further down.
    Drag(At(120, kThumbMidY), At(120 + 27, kThumbMidY));
    ASSERT_EQ(catcher->Count<HSLRangeDefinitionControlAllChangingQuickMessage>(), 1u);
    const auto* changed = catcher->Last<HSLRangeDefinitionControlAllChangedQuickMessage>();
    ASSERT_NE(changed, nullptr);
    // Compared exactly: the message must carry the very floats the control stores.
    EXPECT_EQ(changed->startThreshold, control.GetStartThreshold());
    EXPECT_EQ(changed->endThreshold, control.GetEndThreshold());
    EXPECT_EQ(changed->id, 3u);

    catcher->Clear();
    EventDriver::MouseDown(At(92, kThumbMidY));  // the start-threshold thumb, now at 88
    // Two moves give two Changing messages, and the release adds the third message counted below.
    EventDriver::MouseMove(At(40, kThumbMidY));
    EventDriver::MouseMove(At(30, kThumbMidY));
    EventDriver::MouseUp(At(30, kThumbMidY));
    EXPECT_EQ(catcher->Count<HSLRangeDefinitionControlStartSoftnessAndThresholdChangingQuickMessage>(), 2u);
    const auto* end = catcher->Last<HSLRangeDefinitionControlStartSoftnessAndThresholdChangedQuickMessage>();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->threshold, control.GetStartThreshold());
    EXPECT_EQ(catcher->Count(), 3u);
}

TEST_F(HSLRangeInteraction, HueBarsRotateTheOffset) {
    Make();
    control.UnrestrictedSetHueOffset(0.3f);
    // The bar is 284 pixels wide, and dragging across all of it is one full turn.
    const int barWidth = kW - 16;
    EventDriver::MouseDown(At(100, kHueBarY));
    EXPECT_EQ(Cursor::GetCurrent(), Cursor::kFist);
    // Half a turn, then the other half: the offset passes through other values and must come back
    // to 0.3, within the tolerance.
    EventDriver::MouseMove(At(100 + barWidth / 2, kHueBarY));
    EventDriver::MouseMove(At(100 + barWidth, kHueBarY));
    EventDriver::MouseUp(At(100 + barWidth, kHueBarY));
    EXPECT_EQ(catcher->Count<HSLRangeDefinitionControlHueOffsetChangingQuickMessage>(), 2u);
    const auto* changed = catcher->Last<HSLRangeDefinitionControlHueOffsetChangedQuickMessage>();
    ASSERT_NE(changed, nullptr);
    EXPECT_NEAR(changed->value, 0.3f, 1e-4f);

    // A press on the range bar without a move leaves the offset alone.
    catcher->Clear();
    // The move goes to the pressed point itself. The release still sends a Changed message, with
    // the offset it had before.
    EventDriver::MouseDown(At(150, kRangeBarY));
    EventDriver::MouseMove(At(150, kRangeBarY));
    EventDriver::MouseUp(At(150, kRangeBarY));
    changed = catcher->Last<HSLRangeDefinitionControlHueOffsetChangedQuickMessage>();
    ASSERT_NE(changed, nullptr);
    EXPECT_NEAR(changed->value, 0.3f, 1e-4f);

    // Hovering a bar shows the hand.
    EventDriver::MouseMove(At(160, kHueBarY));
    EXPECT_EQ(Cursor::GetCurrent(), Cursor::kHand);
}

TEST_F(HSLRangeInteraction, LumaHasNoHueBarAndNoHand) {
    Make(false);
    // Cleared after creation so that only the cursors set by the moves below are judged.
    Testing::ClearCursorHistory();
    const float st = control.GetStartThreshold();
    Drag(At(150, 30), At(200, 30));  // on the range bar
    EventDriver::MouseMove(At(150, 2));
    EventDriver::MouseMove(At(150, 40));
    // Without a hue to rotate, a drag on the range bar changes nothing and sends nothing.
    EXPECT_EQ(control.GetStartThreshold(), st);
    for (auto kind : Testing::GetCursorHistory()) EXPECT_NE(kind, Cursor::kHand);
    EXPECT_EQ(catcher->Count(), 0u);
}

// Goes through scales without a span, hue offsets outside 0 to 1 and controls too small for their
// parts. Painting and dragging must get through them all; only some cases also fix the resulting
// values.
TEST_F(HSLRangeInteraction, DegenerateScalesAndSizesPaintAndDragClean) {
    struct Case {
        const char* what;
        Rect bounds;
        float minV, maxV, hueOffset;
    } cases[] = {
        {"minimum equal to maximum", Rect(kX, kY, kW, kH), 50, 50, 0.5f},
        {"minimum above maximum", Rect(kX, kY, kW, kH), 80, 10, 0.5f},
        {"narrower than four thumbs", Rect(kX, kY, 20, kH), 0, 100, 0.5f},
        {"hue offset beyond a turn", Rect(kX, kY, kW, kH), 0, 100, 1.7f},
        {"negative hue offset", Rect(kX, kY, kW, kH), 0, 100, -0.3f},
        {"tiny", Rect(kX, kY, 1, 1), 0, 100, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make(true, c.bounds);
        control.SetMinValue(c.minV);
        control.SetMaxValue(c.maxV);
        control.UnrestrictedSetHueOffset(c.hueOffset);
        // Read after the scale is set, so that a later difference can only come from painting or
        // dragging.
        const float st = control.GetStartThreshold(), et = control.GetEndThreshold();
        Snapshot();
        // The presses aim at both left thumbs, their edge and the middle; in the narrow cases some
        // of them miss the control altogether.
        for (int x : {0, 4, 12, 150}) Drag(At(x, kThumbMidY), At(x + 40, kThumbMidY));
        Drag(At(100, kHueBarY), At(180, kHueBarY));
        Snapshot();
        // With no span, or less than 4 * 8 = 32 pixels of width, a position cannot be turned into
        // a value, so drags must leave the thresholds alone.
        if (c.minV >= c.maxV || c.bounds.width < 32) {
            EXPECT_EQ(control.GetStartThreshold(), st);
            EXPECT_EQ(control.GetEndThreshold(), et);
        }
        control.Destroy();
    }
}

// The minimum is not 0 here, so a position must come from the value's fraction of the span and not
// from the value itself.
TEST_F(HSLRangeInteraction, ScaleFromTwentyLandsWhereTheThumbsAreDrawn) {
    Make(false);
    control.SetMinValue(20);
    control.SetMaxValue(120);
    Kasp::ParamColor<unsigned char> grey{128, 128, 128};
    control.CenterColorRange(grey);  // luma 128 / 255
    // About 0.502. The start thumb's right edge is at 0.4945 * 268 + 16 = 148.5, cut to 148, and
    // the end thumb's left edge at 0.5095 * 268 + 16 = 152.5, cut to 152.
    const float f = 128.0f / 255.0f;
    const std::vector<int> lefts = ThumbLefts();
    ASSERT_EQ(lefts.size(), 4u);
    // The start-threshold thumb's right edge sits at the value's fraction.
    EXPECT_EQ(lefts[0] + 8, int((f - 0.0075f) * 268 + 8 + 8));
    EXPECT_EQ(lefts[2], int((f + 0.0075f) * 268 + 8 + 8));
}

TEST_F(HSLRangeInteraction, HueSnapshot) {
    Make();
    control.SetValue(0.3f, 20, 5, 60, 5);
    const PixelBuffer shot = Snapshot("hsl_range_hue.png");
    auto at = [&](int x, int y) { return PixelAt(shot, kX + x, kY + y); };
    EXPECT_EQ(at(30, 20), Color(224, 244, 244));  // thumb row
    // Softness 5 is 13 pixels, so the ramp runs back from the threshold thumb's left edge at 61 to
    // 48. At the other end it runs from 184 to 197.
    EXPECT_EQ(at(55, 20), Color(176, 176, 176));  // start ramp (48 to 61)
    EXPECT_EQ(at(120, 20), Color(128, 128, 128)); // range body (69 to 176)
    EXPECT_EQ(at(190, 20), Color(176, 176, 176)); // end ramp (184 to 197)
    EXPECT_EQ(at(8, 15), Color(0, 0, 0));         // thumb row frame
    EXPECT_EQ(at(150, 0), Color(0, 0, 0));        // hue bar frame
    EXPECT_EQ(at(150, 30), Color(0, 0, 0));       // range bar frame
    // Checks under the transparent start of the range bar: 17-pixel tiles.
    EXPECT_EQ(at(20, 35), Color(158, 158, 158));
    // One tile to the right of the last point, hence the other grey.
    EXPECT_EQ(at(37, 35), Color(98, 98, 98));
    // Inside the range the bar is opaque colour, not grey.
    const Color inside = at(8 + 284 * 40 / 100, 38);
    EXPECT_FALSE(inside.red == inside.green && inside.green == inside.blue);
}

TEST_F(HSLRangeInteraction, LumaSnapshot) {
    Make(false);
    control.SetValue(30, 10, 70, 10);
    const PixelBuffer shot = Snapshot("hsl_range_luma.png");
    auto at = [&](int x, int y) { return PixelAt(shot, kX + x, kY + y); };
    // The thumb row shows black to white.
    EXPECT_LT(at(30, 8).red, 40);
    // The limits are loose because these points lie a little inside the ends of the ramp.
    EXPECT_GT(at(270, 8).red, 215);
    EXPECT_EQ(at(30, 8).red, at(30, 8).blue);
    // The range bar is checked outside the range, grey ramp inside.
    EXPECT_EQ(at(12, 30), Color(158, 158, 158));
    // x 150 is (150 - 8) / 284 = 0.5 of the bar, so the grey is near 128, and 50 lies within the
    // range 30 to 70.
    const Color mid = at(150, 30);
    EXPECT_NEAR(mid.red, 128, 6);
}

}  // namespace
