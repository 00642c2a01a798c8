// The timecode display: times, range and offset, the notifier, layout and pixels.
#include <cmath>
#include <memory>

#include "ControlFixture.h"
#include "Tuvex/PixelBuffer.h"
#include "Widgetry/TimecodeControl.h"

namespace {

using qelmediatypes::TickTime;
using Tuvex::TimecodeControl;

// Exercises timecode controls placed in a fixture window: the times they report, the notifier that
// changes their format, and the pixels they paint. Make builds and shows a control from an info
// that Info30 fills in, optionally with a notifier that several controls share. Tests that look at
// layout or pixels call Settle before they read the text rectangle or take a snapshot. This helper
// narrows each UTF-16 unit to one char, which is enough for the digits and colons compared here.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class PushNotifier : public Tuvex::TimecodeControlNotifier {
public:
    // Lets a test trigger the refresh that goes out to the registered controls.
    void Push(const Tuvex::TimecodeInfo& info) { RefreshTimecodeInfo(info); }
};

// The result also serves as a plain TimecodeInfo for Push; a control made from it without a
// notifier follows none.
Tuvex::TimecodeControlInfo Info30(std::shared_ptr<Tuvex::TimecodeControlNotifier> notifier = {}) {
    Tuvex::TimecodeControlInfo info;
    info.videoFormat = qelmediatypes::kTimeDisplay_30Timecode;
    info.videoFrameRate = qelmediatypes::kFrameRate_Video30;
    info.notifier = std::move(notifier);
    return info;
}

class TimecodeControlTest : public WidgetryTest::ControlFixture {
protected:
    std::unique_ptr<TimecodeControl> Make(const Tuvex::Rect& bounds, Tuvex::TimecodeControlInfo info = Info30()) {
        auto c = std::make_unique<TimecodeControl>(&window, info);
        c->Create("timecode", &window, bounds);
        c->Show();
        return c;
    }
};

TEST_F(TimecodeControlTest, OffsetIsAddedToWhatIsShownAndReturned) {
    auto c = Make({10, 10, 200, 30});
    c->SetOffsetTime(TickTime::FromSeconds(10));
    c->SetTime(TickTime::FromSeconds(5), true);
    EXPECT_EQ(c->GetTime(), TickTime::FromSeconds(15));
    EXPECT_EQ(Narrow(c->GetTimecode().GetString()), "00:00:15:00");
    // A new offset replaces the old one and does not add to it: the time 5 set earlier now reads 5
    // + 20 = 25, not 35.
    c->SetOffsetTime(TickTime::FromSeconds(20));
    EXPECT_EQ(c->GetTime(), TickTime::FromSeconds(25));
    EXPECT_EQ(Narrow(c->GetTimecode().GetString()), "00:00:25:00");

    // Bounds are stored with the offset; max below min leaves no range.
    c->SetMinMaxTimes(TickTime::FromSeconds(1), TickTime::FromSeconds(3));
    EXPECT_EQ(c->GetMinTime(), TickTime::FromSeconds(21));
    // With the offset of 20 the bounds 1 and 3 become 21 and 23, and the upper bound itself still
    // counts as in range.
    EXPECT_TRUE(c->IsTimeInRange(TickTime::FromSeconds(23)));
    EXPECT_FALSE(c->IsTimeInRange(TickTime::FromSeconds(24)));
    // Once the range is dropped the offset still acts as a floor: 20 and 5000 are accepted, while
    // 19 is below the offset and refused.
    c->SetMinMaxTimes(TickTime::FromSeconds(5), TickTime::FromSeconds(2));
    EXPECT_EQ(c->GetMinTime(), qelmediatypes::kTime_Invalid);
    EXPECT_TRUE(c->IsTimeInRange(TickTime::FromSeconds(20)));
    EXPECT_TRUE(c->IsTimeInRange(TickTime::FromSeconds(5000)));
    EXPECT_FALSE(c->IsTimeInRange(TickTime::FromSeconds(19)));

    EXPECT_EQ(Narrow(TimecodeControl::GetValueAsStringWithLeadingZero(7)), "07");
    EXPECT_EQ(Narrow(TimecodeControl::GetValueAsStringWithLeadingZero(10)), "10");
}

TEST_F(TimecodeControlTest, EveryControlOfANotifierFollowsItUntilResetOrGone) {
    auto notifier = std::make_shared<PushNotifier>();
    auto a = Make({10, 10, 200, 30}, Info30(notifier));
    auto b = Make({10, 50, 200, 30}, Info30(notifier));
    EXPECT_EQ(notifier->GetListenerCount(), 2u);
    Tuvex::TimecodeInfo frames;
    frames.videoFormat = qelmediatypes::kTimeDisplay_Frames;
    frames.videoFrameRate = qelmediatypes::kFrameRate_Video25;
    notifier->Push(frames);
    EXPECT_EQ(a->GetTimecode().GetFormat(), qelmediatypes::kTimeDisplay_Frames);
    EXPECT_EQ(b->GetTimecode().GetFrameRate(), qelmediatypes::kFrameRate_Video25);

    // Giving b its own format makes it ignore later pushes, so the next one changes a alone.
    b->ResetFrameRate(qelmediatypes::kTimeDisplay_FeetFrames16mm, qelmediatypes::kFrameRate_Video24, 0);
    notifier->Push(Info30());
    EXPECT_EQ(a->GetTimecode().GetFormat(), qelmediatypes::kTimeDisplay_30Timecode);
    EXPECT_EQ(b->GetTimecode().GetFormat(), qelmediatypes::kTimeDisplay_FeetFrames16mm);

    a.reset();
    // The one listener left is b, which stays registered although it no longer takes the pushed
    // format; a was removed by its destruction.
    EXPECT_EQ(notifier->GetListenerCount(), 1u);
    notifier->Push(frames);  // reaches no destroyed control (ASan)

    // The audio pair shows with display type 1.
    b->SetDisplayType(1);
    EXPECT_EQ(b->GetTimecode().GetFormat(), qelmediatypes::kTimeDisplay_AudioSamples);
}

TEST_F(TimecodeControlTest, TextPositionWithTheSymbolOnTheRight) {
    auto c = Make({10, 10, 200, 30});
    // A single solid colour, so one sampled pixel is enough to recognise the symbol in the
    // snapshot.
    auto symbol = std::make_shared<Tuvex::PixelBuffer>(16, 16, 0xFF2060C0u);
    c->SetSymbol(Tuvex::Bitmap(symbol), false);
    c->SetHorizontalSymbolOffset(3);
    Settle();
    const double vs = Tuvex::GetViewScaleFactor();
    // R is the client rectangle (0, 0, 200, 30).
    EXPECT_EQ(c->GetLastTextRect().x, int(std::trunc(2.0 * vs + (0 - 4 + 200 - 3 - 16))));
    // The symbol is drawn at the right end.
    const auto shot = Snapshot("timecode_symbol_right.png");
    // Snapshot coordinates are the window's, so the control's origin (10, 10) is added. The symbol
    // starts at 10 + 200 - 3 - 16 = 191, and the sample is two pixels inside it on the control's
    // middle row.
    EXPECT_EQ(PixelAt(shot, 10 + 200 - 3 - 16 + 2, 10 + 15), Tuvex::Color(0x20, 0x60, 0xC0));

    // On the left the text follows the symbol.
    c->SetSymbol(Tuvex::Bitmap(symbol), true);
    // The text rectangle is that of the last drawing, so the control is redrawn and settled before
    // it is read. At a view scale of 1 the expected x is 2 + (16 + 3) + 3 = 24.
    c->DoRedrawWindow();
    Settle();
    EXPECT_EQ(c->GetLastTextRect().x, int(std::trunc(2.0 * vs + std::trunc(16 + 3.0 * vs) + 3)));
}

TEST_F(TimecodeControlTest, Snapshots) {
    auto plain = Make({10, 10, 180, 28});
    // 3723 s is 1 h 2 min 3 s, so the hours, minutes and seconds fields all show something other
    // than zero.
    plain->SetTime(TickTime::FromSeconds(3723), true);
    auto gradient = Make({10, 50, 180, 28});
    gradient->SetVertialGradientColorIDs(Tuvex::kColor_TimeCodeGradientTop, Tuvex::kColor_TimeCodeGradientBottom, true);
    gradient->SetTextColorID(Tuvex::kColor_White, true);
    gradient->SetTime(TickTime::FromSeconds(61), true);
    auto disabled = Make({10, 90, 180, 28});
    disabled->SetTextColorID(Tuvex::kColor_White, false);
    disabled->EnableControl(false);
    Settle();
    const auto shot = Snapshot("timecode_controls.png");

    EXPECT_EQ(PixelAt(shot, 12, 12), Tuvex::ColorManager::GetColor(Tuvex::kColor_TimecodeBackground));
    const Tuvex::Color top = Tuvex::ColorManager::GetColor(Tuvex::kColor_TimeCodeGradientTop);
    // Row 50 is the control's first row, where the gradient has hardly left its top colour; the
    // tolerance of 2 allows for that first step.
    EXPECT_NEAR(PixelAt(shot, 12, 50).red, top.red, 2);
    // Disabled text is drawn in the disabled colour, whatever the text colour id says.
    const Tuvex::Color disabledText = Tuvex::ColorManager::GetColor(Tuvex::GDIObjectID("colors.kasp.timecode.disabledtextcolor"));
    // The text rectangle is relative to the control, so it is moved by the control's origin and
    // cut to its bounds before snapshot pixels are read through it.
    const Tuvex::Rect text = disabled->GetLastTextRect().Offset(10, 90).Intersect({10, 90, 180, 28});
    int disabledPixels = 0, whitePixels = 0;
    for (int y = text.y; y < text.Bottom(); ++y)
        for (int x = text.x; x < text.Right(); ++x) {
            // Exact matches are counted, so blended glyph edges fall into neither total; more than
            // 10 hits show that text was really drawn.
            disabledPixels += PixelAt(shot, x, y) == disabledText;
            whitePixels += PixelAt(shot, x, y) == Tuvex::Color(255, 255, 255);
        }
    EXPECT_GT(disabledPixels, 10);
    EXPECT_EQ(whitePixels, 0);
    // What the control reports (and its inline editor types in) stays its own colour.
    EXPECT_EQ(disabled->GetTextColor(), Tuvex::Color(255, 255, 255));
}

}  // namespace
