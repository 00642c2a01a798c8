// One drag step of the time bar: clamps, dependent parts and messages.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "TimeBarFixture.h"
#include "TimeBarMarkerFakes.h"
#include "Tuvex/ZoomLimiter.h"
#include "Widgetry/TimeBarControlMessages.h"
#include "Widgetry/TimeBarControlTracker.h"

namespace WidgetryTest {
namespace {

using Bar = Tuvex::TimeBarControlAppearance;

// Runs single drag steps on a time bar tracker that has no window, and compares the part times and
// messages that result. Prepare builds a bar with a known range, zoom and marks, Heard then
// subscribes to both of its stations, and Drag or a direct Track call performs the step. Heard is
// made after the set-up, so messages sent by the set-up calls aren't in its list. Steps that go on
// read the drag state in Drag(), which the tests fill by hand, and the final flag turns a
// "changing" message into a "changed" one.
class TestTracker : public Tuvex::TimeBarControlTracker {
public:
    explicit TestTracker(Tuvex::ZoomLimiter* limiter = nullptr) : TimeBarControlTracker(limiter) {}
    void Create(std::int32_t width) {
        // Stored first, so GetClientWidth gives the real width during the layout steps that
        // follow.
        mWidth = width;
        LoadImages();
        LayOutTops();
        LayOutBiases();
        SetCreated(true);
        UpdateMarkVisibility();
    }
    void Refresh() override {}

protected:
    // Every step sees the mouse as captured, as it would be in the middle of a drag.
    bool IsMouseCaptured() const override { return true; }
    std::int32_t GetClientWidth() const override { return mWidth; }

private:
    std::int32_t mWidth = 0;
};

// Every message of both stations, in order.
struct Heard {
    explicit Heard(const TestTracker& bar) {
        values.Listen(bar.GetValueChangeStationID());
        zooms.Listen(bar.GetZoomChangeStationID());
    }
    template <class M>
    const M* Last() const {
        // Looks at the newest message alone: an M that was followed by another kind isn't found.
        // The tests take null to mean that nothing was heard or that the last message is of
        // another type.
        return messages.empty() ? nullptr : messages.back()->As<M>();
    }
    std::vector<std::unique_ptr<qelcore::messaging::Message>> messages;
    // The callback gets a reference, so a clone is kept. The listeners are declared after the
    // vector and so are destroyed before it, which means no callback can reach a dead list. They
    // capture this, so a Heard must stay where it was built.
    qelcore::messaging::ScopedListener values{[this](const auto& m) { messages.push_back(m.Clone()); }};
    qelcore::messaging::ScopedListener zooms{[this](const auto& m) { messages.push_back(m.Clone()); }};
};

class TimeBarTracker : public TimeBarFixture {
protected:
    // [0, 60 s] at 30 frames, showing 10 to 40 s, marked 15 to 25 s.
    static void Prepare(TestTracker& bar) {
        bar.Create(800);
        bar.SetVideoTimecodeDisplay(qelmediatypes::kTimeDisplay_30Timecode, {}, qelmediatypes::kFrameRate_Video30, 0);
        bar.SetTimeMax(Sec(60));
        bar.SetZoomInOut(Sec(10), Sec(40));
        bar.SetMarkInOutPoints(Sec(15), Sec(25));
    }
    static void Drag(TestTracker& bar, std::int32_t part, TickTime t, bool final = false) {
        // The part is moved first and then tracked with the same time, so the limits the tests
        // check hold for the two calls together.
        bar.SetPartTime(part, t);
        bar.TrackPart(part, t, final);
    }
};

TEST_F(TimeBarTracker, MarksStopAtTheirPartnerAndAtTheEnds) {
    const qelmediatypes::FrameRate audioRate(qelmediatypes::kTicksPerSecond / 48000);
    // An in or out dragged past its partner stops on it, so an empty span is allowed: in to 30 s
    // gives 25 s. At the range's end the in stops one unit of the current display earlier: one
    // frame at 30 a second gives about 59.967 s, one audio sample gives 60 s less 1/48000 s.
    struct Case {
        const char* what;
        std::function<void(TestTracker&)> prepare;
        std::int32_t part;
        TickTime t;
        TickTime expected;
    } const cases[] = {
        {"in past out", {}, Bar::partValue_MarkIn, Sec(30), Sec(25)},
        {"in below min", {}, Bar::partValue_MarkIn, Sec(-3), TickTime(0)},
        {"in at the end", [](TestTracker& b) { b.SetMarkOut(Sec(60)); }, Bar::partValue_MarkIn, Sec(60),
         Sec(60) - Frames(1)},
        {"in at the end, audio display",
         [&](TestTracker& b) {
             // Moves the out to the end, so that the range limits the in and not its partner at 25
             // s.
             b.SetMarkOut(Sec(60));
             b.SetAudioTimecodeDisplay(qelmediatypes::kTimeDisplay_AudioSamples, {}, audioRate, 0);
             b.UseAudioTimecodeDisplay();
         },
         Bar::partValue_MarkIn, Sec(60), Sec(60) - TickTime::FromFrames(1, audioRate)},
        {"out before in", {}, Bar::partValue_MarkOut, Sec(5), Sec(15)},
        {"out past max", {}, Bar::partValue_MarkOut, Sec(70), Sec(60)},
        {"work in past out", [](TestTracker& b) { b.SetWorkInOutPoints(Sec(20), Sec(30)); }, Bar::partValue_WorkIn,
         Sec(35), Sec(30)},
        {"work out before in", [](TestTracker& b) { b.SetWorkInOutPoints(Sec(20), Sec(30)); },
         Bar::partValue_WorkOut, Sec(5), Sec(20)},
    };
    for (const Case& c : cases) {
        TestTracker bar;
        Prepare(bar);
        // An empty std::function tests false; calling it would throw.
        if (c.prepare) c.prepare(bar);
        Heard heard(bar);
        Drag(bar, c.part, c.t);
        EXPECT_EQ(bar.GetPartTime(c.part), c.expected) << c.what;
        ASSERT_FALSE(heard.messages.empty()) << c.what;
        Drag(bar, c.part, c.t, true);
        // Accepts any of the four kinds, so this shows that a final step reports a change, not
        // which part it names.
        const bool changed = heard.Last<Tuvex::MarkInTimeChangedMessage>() ||
                             heard.Last<Tuvex::MarkOutTimeChangedMessage>() ||
                             heard.Last<Tuvex::WorkInTimeChangedMessage>() ||
                             heard.Last<Tuvex::WorkOutTimeChangedMessage>();
        EXPECT_TRUE(changed) << c.what;
    }
    TestTracker bar;
    Prepare(bar);
    Heard heard(bar);
    Drag(bar, Bar::partValue_MarkIn, Sec(30));
    const auto* m = heard.Last<Tuvex::MarkInTimeChangingMessage>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->time, Sec(25));
    EXPECT_EQ(bar.GetMarkIn(), Sec(25));
}

TEST_F(TimeBarTracker, TheMarkedSpanKeepsItsLengthAgainstTheEnds) {
    // The drag began at 20 s on a span of 15 to 25 s. A pointer at 2 s would put the in at -3 s,
    // so the span stops at 0 to 10 s; 58 s would give 53 to 63 s, so it stops at 50 to 60 s; 30 s
    // gives 25 to 35 s unclamped.
    for (const auto& [t, in] : {std::pair{Sec(2), TickTime(0)}, std::pair{Sec(58), Sec(50)}, std::pair{Sec(30), Sec(25)}}) {
        TestTracker bar;
        Prepare(bar);
        bar.Drag().dragStartTime = Sec(20);
        bar.Drag().spanStart = Sec(15);
        bar.Drag().spanEnd = Sec(25);
        Heard heard(bar);
        Drag(bar, Bar::partValue_MarkGripper, t);
        EXPECT_EQ(bar.GetMarkIn(), in);
        EXPECT_EQ(bar.GetMarkOut(), in + Sec(10));
        const auto* m = heard.Last<Tuvex::MarkInOutTimeChangingMessage>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->in, in);
        EXPECT_EQ(m->out, in + Sec(10));
    }
}

TEST_F(TimeBarTracker, AMarkerMovesOnlyPastThreePixelsAndDropsOutside) {
    TestTracker bar;
    Prepare(bar);
    auto marker = qelcore::classref::MakeRef<FakeMarker>(Sec(20), u"1");
    const double pixels = (Sec(20) - bar.GetLastZoomIn()).GetSeconds() / bar.GetTimePerPixel();
    // The pixel where the marker sits. With a scroll width of 780 pixels, 30 s make 26 pixels a
    // second, so 10 s past the zoom in is pixel 260.
    const std::int64_t start = std::int64_t(std::llround(pixels));
    struct Case {
        // Pixels from the marker's place to the pointer. Up to three leave the time at 20 s and
        // five accept the new one; 11 pixels beyond either end of the ruler yields kTime_Invalid.
        std::int64_t dx;
        bool final;
        TickTime expected;
    } const cases[] = {
        {3, false, Sec(20)},
        {-2, false, Sec(20)},
        {5, false, Sec(21)},
        {5, true, Sec(21)},
        {-start - 11, true, kTime_Invalid},
        {bar.GetScrollWidthInPixels() - start + 11, true, kTime_Invalid},
    };
    for (const Case& c : cases) {
        // Set again for each case, because a final step clears the marker.
        bar.Drag().marker = marker;
        bar.Drag().markerStartTime = bar.Drag().markerNewTime = Sec(20);
        bar.Drag().markerGrabOffset = 0;
        Heard heard(bar);
        bar.TrackMarker(Sec(21), start + c.dx, c.final);
        if (c.final) {
            const auto* m = heard.Last<Tuvex::MarkerTimeChangedMessage>();
            ASSERT_NE(m, nullptr) << c.dx;
            EXPECT_EQ(m->time, c.expected) << c.dx;
            EXPECT_EQ(m->startTime, Sec(20));
            EXPECT_FALSE(bar.Drag().marker);
        } else {
            const auto* m = heard.Last<Tuvex::MarkerTimeChangingMessage>();
            ASSERT_NE(m, nullptr) << c.dx;
            EXPECT_EQ(m->time, c.expected) << c.dx;
            EXPECT_EQ(m->marker.get(), marker.get());
        }
        EXPECT_EQ(bar.GetDraggedPart(), Bar::partValue_MarkerMon);
    }
}

TEST_F(TimeBarTracker, ZoomSteps) {
    Tuvex::ZoomLimiter limiter;
    limiter.SetScrollWidthInPixels(780);
    TestTracker bar(&limiter);
    Prepare(bar);
    const double width = bar.GetScrollWidthInPixels();
    ASSERT_EQ(width, 780.0);
    // Pixels per second at the present zoom: 780 / 30 = 26. Used as the upper limit, it leaves no
    // room to zoom in.
    const double factor = width / 30.0;

    // At the highest factor a zoom-in step narrows nothing.
    limiter.SetZoomFactors(std::pair{0.01, factor});
    {
        Heard heard(bar);
        bar.TrackZoomIn(1, 0, false);
        EXPECT_NEAR((bar.GetZoomOut() - bar.GetZoomIn()).GetSeconds(), 30.0, 1e-3);
        ASSERT_NE(heard.Last<Tuvex::ZoomInOutTimeChangingMessage>(), nullptr);
    }

    // With room to zoom, the current time stays within a pixel of its place.
    limiter.SetZoomFactors(std::pair{0.01, 10000.0});
    bar.SetTime(Sec(25));
    const int before = bar.RulerTimeToX(Sec(25));
    bar.TrackZoomIn(3, 1, false);
    EXPECT_LT((bar.GetZoomOut() - bar.GetZoomIn()).GetSeconds(), 30.0);
    EXPECT_LE(std::abs(bar.RulerTimeToX(Sec(25)) - before), 1);
    // Off centre, each step keeps two thirds of the time's distance from the middle.
    bar.SetZoomInOut(Sec(10), Sec(40));
    bar.SetTime(Sec(16));
    bar.TrackZoomIn(1, 1, false);
    // The time starts 6 s into 30 s, at 0.2 of the width and 0.3 from the middle. Two thirds of
    // that is 0.2, so the new place is 0.5 - 0.2 = 0.3.
    const double place = (Sec(16) - bar.GetZoomIn()).GetSeconds() / (bar.GetZoomOut() - bar.GetZoomIn()).GetSeconds();
    EXPECT_NEAR(place, 0.5 - (0.5 - 0.2) * 2.0 / 3.0, 1e-6);
    {
        Heard heard(bar);
        // Zero pixels with the final flag: the end of a drag is reported even when the last step
        // is empty.
        bar.TrackZoomOut(0, 1, true);
        const auto* m = heard.Last<Tuvex::ZoomInOutTimeChangedMessage>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->zoomIn, bar.GetZoomIn());
    }

    // Degenerate factors: only the message.
    for (const auto& factors : {std::pair{0.0, 0.0}, std::pair{5.0, 1.0}, std::pair{-1.0, 100.0}}) {
        limiter.SetZoomFactors(factors);
        // Taken before the step, so an unusable pair of factors must leave both ends exactly as
        // they were.
        const TickTime in = bar.GetZoomIn(), out = bar.GetZoomOut();
        Heard heard(bar);
        bar.TrackZoomIn(2, 0, false);
        EXPECT_EQ(bar.GetZoomIn(), in);
        EXPECT_EQ(bar.GetZoomOut(), out);
        EXPECT_EQ(heard.messages.size(), 1u);
    }

    // No pixels to spread on: only the message.
    limiter.SetZoomFactors(std::pair{0.01, 10000.0});
    limiter.SetScrollWidthInPixels(0);
    {
        const TickTime in = bar.GetZoomIn();
        Heard heard(bar);
        bar.TrackZoomIn(2, 0, false);
        EXPECT_EQ(bar.GetZoomIn(), in);
        EXPECT_EQ(heard.messages.size(), 1u);
    }
    limiter.SetScrollWidthInPixels(780);

    // A span that collapsed to nothing widens again at the upper factor.
    limiter.SetZoomFactors(std::pair{0.01, 100.0});
    bar.SetZoomInOut(Sec(20), Sec(20));
    ASSERT_EQ(bar.GetZoomOut(), bar.GetZoomIn());
    bar.TrackZoomOut(1, 0, false);
    // At 100 pixels a second, 780 pixels hold 7.8 s. Spread evenly about 20 s, that puts the zoom
    // in at 20 - 3.9 = 16.1 s.
    EXPECT_NEAR((bar.GetZoomOut() - bar.GetZoomIn()).GetSeconds(), 780.0 / 100.0, 1e-3);
    EXPECT_NEAR(bar.GetZoomIn().GetSeconds(), 20.0 - 3.9, 1e-3);
    // A reversed span is repaired about its middle, at the lower factor, in
    // either direction.
    limiter.SetZoomFactors(std::pair{780.0 / 20.0, 100.0});
    for (const std::int64_t pixels : {1, -1}) {
        // Reversed again on each pass, since the step repairs it. The middle of 40 and 10 s is 25
        // s, and the lower factor of 39 pixels a second gives a span of 20 s: 15 to 35 s.
        bar.SetZoomInOut(Sec(40), Sec(10));
        ASSERT_LT(bar.GetZoomOut(), bar.GetZoomIn());
        bar.TrackZoomIn(pixels, 0, false);
        EXPECT_NEAR(bar.GetZoomIn().GetSeconds(), 15.0, 1e-3) << pixels;
        EXPECT_NEAR(bar.GetZoomOut().GetSeconds(), 35.0, 1e-3) << pixels;
    }
    limiter.SetZoomFactors(std::nullopt);

    // The zoom bar with the modifier moves by the range's time per track pixel.
    bar.SetZoomInOut(Sec(10), Sec(40));
    // The track pixels that the zoom bar leaves free. The check below keeps the later division
    // away from zero.
    const std::int64_t room = bar.GetScrollWidthInPixels() + bar.GetUnbiasedPartOffset(Bar::partValue_ZoomIn) -
                              bar.GetUnbiasedPartOffset(Bar::partValue_ZoomOut);
    ASSERT_GE(room, 1);
    Heard heard(bar);
    bar.TrackZoomBar(4, true, false);
    // Dividing before multiplying drops the fraction of a tick for each pixel; the other order
    // could give a different time and fail the exact comparison.
    EXPECT_EQ(bar.GetZoomIn(), Sec(10) + TickTime(Sec(60).GetTicks() / room * 4));
    ASSERT_NE(heard.Last<Tuvex::ZoomInOutTimeChangingMessage>(), nullptr);
}

}  // namespace
}  // namespace WidgetryTest
