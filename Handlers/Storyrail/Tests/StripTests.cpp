// The current-time strip: its band, the scrub gesture it starts (press, moves
// held inside its edges, the release), the edge auto-scroll and the monitor's
// scrubbing it follows.
#include <string>
#include <vector>

#include "Dravo/EditMessages.h"
#include "Dravo/Stations.h"
#include "StoryrailBay/StoryrailAutoScroll.h"
#include "StoryrailBay/StoryrailDVDMarkersView.h"
#include "StoryrailBay/StoryrailMouseEventHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tesk/Launchers.h"
#include "Tesk/Player.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/messaging/Messaging.h"

namespace StoryrailBay::Testing {
namespace {

using qelmediatypes::TickTime;
using Tuvex::Testing::EventDriver;

// An auto-scroll target whose mode the test sets; it records the directions asked for.
class StripAutoScroll final : public StoryrailAutoScrollTarget {
public:
    // The answer comes from the flag alone. StartAutoScroll and StopAutoScroll leave it as it is,
    // so a test decides when the strip takes a scroll to be running, and a recorded start does not
    // change how the next move is handled.
    bool IsInAutoScrollMode() const override { return scrolling; }
    void StartAutoScroll(bool leftward, unsigned) override { starts.push_back(leftward); }
    void ChangeAutoScrollDelay(unsigned) override {}
    void StopAutoScroll() override { ++stops; }
    bool scrolling = false;
    std::vector<bool> starts;
    int stops = 0;
};

// Opens the storyboard in a handler window and drives the strip with mouse events in screen
// coordinates. OpenStrip has to come first in a test: until then mHandler and mScroll are null.
class StoryrailStrip : public StoryrailWindowTest {
protected:
    void SetUp() override {
        StoryrailWindowTest::SetUp();
        EventDriver::Reset();
        Tesk::Testing::ResetLaunchers();
    }
    // The drag is cancelled and the recorder detached while the window still stands, because the
    // base TearDown closes it. That also tidies up after a test that stopped in mid-gesture. The
    // model is checked for null before its target is cleared.
    void TearDown() override {
        if (HasMouseEventHandler()) GetMouseEventHandler()->CancelDrag();
        if (const auto model = GetCommonInfo()) model->SetAutoScrollTarget({});
        EventDriver::Reset();
        StoryrailWindowTest::TearDown();
    }
    // The recorder is set after the window is open, so it is the target in force whatever opening
    // did. The model and mScroll share it, which lets a test set the mode and read the requests
    // through mScroll.
    StoryrailDVDMarkersView& OpenStrip(ProjectBuilder& b) {
        auto& view = *OpenHandler(b, Rect(0, 0, 1000, 300)).GetStoryrailView();
        mScroll = std::make_shared<StripAutoScroll>();
        GetCommonInfo()->SetAutoScrollTarget(mScroll);
        return *view.GetDiscMarkerStrip();
    }
    // ClientToScreen changes its argument in place. The point is taken by value, so the caller's
    // own point stays in client coordinates and can be used again for the release.
    static Point Screen(const Tuvex::ViewBase& view, Point p) {
        view.ClientToScreen(p);
        return p;
    }
    // The strip x of a model x.
    static std::int32_t ViewX(std::int32_t modelX) { return modelX + GetCommonInfo()->scrollOffset(); }
    // FindVideoItemAtX first turns x into an x on the row, and PixelToTime turns that into the
    // time. The first step matters beside the cells: an x left of the first cell becomes the row's
    // start.
    static TickTime TimeAtModelX(std::int32_t x) {
        TickTime t;
        GetCommonInfo()->PixelToTime(t, GetCommonInfo()->FindVideoItemAtX(x));
        return t;
    }
    static TickTime Now() { return GetCommonInfo()->ViewState().GetCurrentTime(); }
    static std::shared_ptr<Tesk::Player> Player() { return GetCommonInfo()->GetPlayer(); }
    // The player keeps its position on a video frame.
    static void ExpectPlayerAt(TickTime t) {
        // The gap must stay under 0.05 s either way, which leaves room for the move to a frame;
        // exact equality would fail for a time between two frames. The signed gap in ticks is
        // printed on failure.
        const std::int64_t d = Player()->GetCurrentPosition().GetTicks() - t.GetTicks();
        EXPECT_LT(std::abs(d), Seconds(0.05).GetTicks()) << d;
    }
    // Asks whether a handler exists before fetching it, then looks at the kind of drag, so an item
    // drag in progress does not count as scrubbing.
    static bool Scrubbing() {
        return HasMouseEventHandler() && GetMouseEventHandler()->GetDragRecord().dragAction == kDragActionDiscMarker;
    }
    // Goes from strip to screen to handler window, because the snapshot covers the whole handler.
    // The offset is then multiplied by the scale factor to reach the snapshot's pixels: at scale
    // 2, a point 10 right of the window's origin is read at pixel 20.
    Tuvex::Color StripPixel(const StoryrailDVDMarkersView& strip, Point p) {
        strip.ClientToScreen(p);
        Point origin(0, 0);
        mHandler->ClientToScreen(origin);
        const auto pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(*mHandler);
        const float s = float(Tuvex::GetScaleFactor());
        return pixels.At(int(float(p.x - origin.x) * s), int(float(p.y - origin.y) * s));
    }

    std::shared_ptr<StripAutoScroll> mScroll;
};

TEST_F(StoryrailStrip, TheBandLiesBelowTheMiddleAndASnapshotShowsTheThumb) {
    ProjectBuilder b(Clips(6));
    auto& strip = OpenStrip(b);
    GetCommonInfo()->ViewState().SetCurrentTime(Seconds(3));
    mHandler->Redraw();
    // The scale in percent is part of the name, so runs at different scales keep separate
    // pictures: 1.5 gives "150".
    const std::string png = ::testing::TempDir() + "storyrail-strip-scale" +
                            std::to_string(int(Tuvex::GetViewScaleFactor() * 100)) + ".png";
    ASSERT_TRUE(Tuvex::Testing::Desktop::Get().WriteSnapshot(png, mHandler));
    const float s = M().scale;
    const std::int32_t h = strip.ClientRect().height;
    const std::int32_t band = ScaledSize(6, s);
    const std::int32_t top = (h - band) / 2 + ScaledSize(1, s);
    // Fixed numbers hold at scale 1 alone: with a height of 14 and a band of 6, the top is (14 -
    // 6) / 2 + 1 = 5 and the last row 5 + 6 - 1 = 10. At other scales the computed values carry
    // the checks below.
    if (s == 1.0f) {
        ASSERT_EQ(h, 14);
        EXPECT_EQ(top, 5);
        EXPECT_EQ(top + band - 1, 10);
    }
    // Away from the thumb: the accent fill above and below, the band between.
    const std::int32_t x = ViewX(GetCommonInfo()->GetCurrentTimeX()) + 100;
    const Tuvex::Color fill(219, 219, 219), grey(189, 189, 189);
    // Both edges of the band are sampled from either side, so a band one row too high, too low,
    // too thin or too thick fails. At scale 1 the rows are 4, 5, 10 and 11.
    EXPECT_EQ(StripPixel(strip, Point(x, top - 1)), fill);
    EXPECT_EQ(StripPixel(strip, Point(x, top)), grey);
    EXPECT_EQ(StripPixel(strip, Point(x, top + band - 1)), grey);
    EXPECT_EQ(StripPixel(strip, Point(x, top + band)), fill);
    // The thumb covers the band at the current time.
    EXPECT_NE(StripPixel(strip, Point(ViewX(GetCommonInfo()->GetCurrentTimeX()), top + 1)), grey);
}

TEST_F(StoryrailStrip, WithoutAnOpenSequenceNoThumbIsDrawnButTheBackgroundIs) {
    ProjectBuilder b(Clips(2));
    auto& strip = OpenStrip(b);
    // The sequence itself stays active; the view state's flag alone is turned off, which shows
    // that the thumb depends on that flag.
    GetCommonInfo()->ViewState().SetSequenceOpen(false);
    Tuvex::DC dc(100, 14, 1.0f);
    Tuvex::Testing::DrawRecorder recorder;
    strip.PaintCurrentTimeThumb(dc);
    EXPECT_TRUE(recorder.Ops().empty());
    strip.PaintBackground(dc);
    // The recorder was still empty after the thumb call, so both fills come from PaintBackground.
    EXPECT_EQ(recorder.Ops(Tuvex::Testing::DrawOpKind::kFillRect).size(), 2u);
    GetCommonInfo()->ViewState().SetSequenceOpen(true);
}

// Pins the border of the thumb's grab zone on both sides. Within 5 of the current time the press
// takes hold of the thumb and the time stays; from 6 on the time jumps to the pressed place.
// Either way the scrub starts.
TEST_F(StoryrailStrip, APressFiveAwayScrubsInPlaceSixAwayMovesTheTime) {
    ProjectBuilder b(Clips(6));
    auto& strip = OpenStrip(b);
    const struct {
        std::int32_t offset;
        bool moves;
    } cases[] = {{5, false}, {-5, false}, {6, true}, {-6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Set anew for each case, since a case with an offset of 6 leaves the time elsewhere. The
        // press is then placed relative to the x of this time.
        GetCommonInfo()->ViewState().SetCurrentTime(Seconds(5));
        const TickTime before = Now();
        const std::int32_t cx = GetCommonInfo()->GetCurrentTimeX();
        const Point press(ViewX(cx) + c.offset, 7);
        EventDriver::MouseDown(Screen(strip, press));
        EXPECT_TRUE(Scrubbing());
        EXPECT_TRUE(strip.IsMouseCaptured());
        EXPECT_TRUE(Player()->IsScrubbing());
        if (c.moves) {
            EXPECT_EQ(Now(), TimeAtModelX(cx + c.offset));
            ExpectPlayerAt(Now());
        } else {
            EXPECT_EQ(Now(), before);
        }
        // A release without any move still has to end the whole gesture: the drag record, the
        // capture and the player's scrubbing.
        EventDriver::MouseUp(Screen(strip, press));
        EXPECT_FALSE(Scrubbing());
        EXPECT_FALSE(GetMouseEventHandler()->IsDragActive());
        EXPECT_FALSE(strip.IsMouseCaptured());
        EXPECT_FALSE(Player()->IsScrubbing());
    }
}

TEST_F(StoryrailStrip, APressThatMapsOntoTheCurrentTimeStillSendsThePlayerThere) {
    ProjectBuilder b(Clips(6));
    auto& strip = OpenStrip(b);
    // Player and view state start apart on purpose, at 4 s and 0. If the press compared the new
    // time with the view's time and stopped there, the player would stay at 4 s.
    Player()->SetPosition(Seconds(4));
    GetCommonInfo()->ViewState().SetCurrentTime(qelmediatypes::kTime_Zero);
    const std::int32_t cx = GetCommonInfo()->GetCurrentTimeX();
    // Left of the first cell everything maps to the row's start, where time 0 is.
    ASSERT_EQ(GetCommonInfo()->FindVideoItemAtX(cx - 6), cx);
    // Six away is outside the grab zone, so this press looks up a time instead of holding the
    // thumb, and the lookup yields the time already current.
    EventDriver::MouseDown(Screen(strip, Point(ViewX(cx) - 6, 7)));
    EXPECT_EQ(Now(), qelmediatypes::kTime_Zero);
    EXPECT_EQ(Player()->GetCurrentPosition(), qelmediatypes::kTime_Zero);
    EXPECT_TRUE(Scrubbing());
    EventDriver::MouseUp(Screen(strip, Point(ViewX(cx) - 6, 7)));
}

TEST_F(StoryrailStrip, RightOfTheLastCellThePressTakesTheSequencesEnd) {
    ProjectBuilder b(Clips(2));
    auto& strip = OpenStrip(b);
    // Two clips of two seconds end at 4 s. A press 20 short of the right edge lies beyond both
    // cells, and the release at the same point must leave the end time in place.
    const TickTime end = GetCommonInfo()->GetActiveSequence()->GetEnd();
    EventDriver::MouseDown(Screen(strip, Point(strip.ClientRect().width - 20, 7)));
    EXPECT_EQ(Now(), end);
    ExpectPlayerAt(end);
    EventDriver::MouseUp(Screen(strip, Point(strip.ClientRect().width - 20, 7)));
    EXPECT_EQ(Now(), end);
}

TEST_F(StoryrailStrip, MovesAreHeldInsideTheEdgesAndScrollTowardsThem) {
    ProjectBuilder b(Clips(40));
    auto& strip = OpenStrip(b);
    // A scrolled row keeps strip x and model x apart: with an offset of -200, strip x 400 is model
    // x 600. A mix-up of the two would go unnoticed at offset 0.
    GetCommonInfo()->SetScrollOffset(-200);
    const std::int32_t w = strip.ClientRect().width;
    // Pointer x, the x whose time is taken, and the direction asked for (none:
    // -1); the model's own zone scrolls within 80 of either edge too.
    const struct {
        std::int32_t pointer;
        std::int32_t heldAt;
        int leftward;
    } cases[] = {{w + 30, w - 5, 0}, {w - 4, w - 5, 0}, {w - 5, w - 5, 0}, {400, 400, -1},
                 {6, 6, 1},          {5, 5, 1},          {-20, 5, 1}};
    // One press serves all the cases; the moves below belong to the same gesture.
    EventDriver::MouseDown(Screen(strip, Point(300, 7)));
    ASSERT_TRUE(Scrubbing());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Time and recorded starts are reset before each move, so a move that does nothing cannot
        // pass on the previous case's results. The 40 clips last 80 s, so 60 s lies inside the
        // sequence.
        GetCommonInfo()->ViewState().SetCurrentTime(Seconds(60));
        mScroll->starts.clear();
        EventDriver::MouseMove(Screen(strip, Point(c.pointer, 7)), 0x100);
        const std::int32_t modelX = c.heldAt - GetCommonInfo()->scrollOffset();
        EXPECT_EQ(Now(), TimeAtModelX(modelX));
        ExpectPlayerAt(Now());
        if (c.leftward < 0) {
            EXPECT_TRUE(mScroll->starts.empty());
        } else {
            // An assertion that ends the test, because the next line reads the first element.
            ASSERT_EQ(mScroll->starts.size(), 1u);
            EXPECT_EQ(mScroll->starts[0], c.leftward == 1);
        }
    }
    EventDriver::MouseUp(Screen(strip, Point(400, 7)));
}

TEST_F(StoryrailStrip, WhileScrollingMovesWaitAndEachScrollStepTakesTheTimeUnderThePointer) {
    ProjectBuilder b(Clips(40));
    auto& strip = OpenStrip(b);
    auto& view = *mHandler->GetStoryrailView();
    const std::int32_t w = strip.ClientRect().width;
    EventDriver::MouseDown(Screen(strip, Point(300, 7)));
    const TickTime pressed = Now();
    // From here the strip sees a scroll in progress. The move below may change where the pointer
    // is, but the time has to wait for the scroll step.
    mScroll->scrolling = true;
    EventDriver::MouseMove(Screen(strip, Point(w + 10, 7)), 0x100);
    EXPECT_EQ(Now(), pressed);
    // The window scrolled one step: the time at the held edge follows.
    GetCommonInfo()->SetScrollOffset(-150);
    // Laying out the rows is what lets the strip catch up with the new offset. The pointer at w +
    // 10 is held at w - 5, and the offset of -150 makes that model x w - 5 + 150.
    view.LayoutTrackViews();
    EXPECT_EQ(Now(), TimeAtModelX(w - 5 + 150));
    ExpectPlayerAt(Now());
    // The release stops the scroll and ends the gesture with the player at the time.
    EventDriver::MouseUp(Screen(strip, Point(w + 10, 7)));
    EXPECT_EQ(mScroll->stops, 1);
    EXPECT_FALSE(Scrubbing());
    EXPECT_FALSE(Player()->IsScrubbing());
    ExpectPlayerAt(Now());
    // Outside a strip scrub, a scroll moves nothing.
    mScroll->scrolling = false;
    // The gesture is over, so the same pair of calls, a new offset and a layout, must now leave
    // the time alone.
    const TickTime after = Now();
    GetCommonInfo()->SetScrollOffset(-100);
    view.LayoutTrackViews();
    EXPECT_EQ(Now(), after);
}

TEST_F(StoryrailStrip, ReleasingAnotherGestureOnlyFreesTheCaptureAndStopsTheScroll) {
    ProjectBuilder b(Clips(6));
    auto& strip = OpenStrip(b);
    // An item drag stands in for a gesture that the strip did not start. The strip may not end it,
    // so it is still active at the end of the test and TearDown cancels it.
    GetMouseEventHandler()->BeginDrag({10, 5, kRowVideo, kDragActionItem, 0, 0});
    mScroll->scrolling = true;
    // Player and current time differ, 2 s against 7 s, so a release that brought them together, as
    // the end of a scrub does, would show in the last two checks.
    Player()->SetPosition(Seconds(2));
    GetCommonInfo()->ViewState().SetCurrentTime(Seconds(7));
    // The release reaches the strip while it holds the capture.
    strip.CaptureMouse();
    EventDriver::MouseUp(Screen(strip, Point(300, 7)));
    EXPECT_FALSE(strip.IsMouseCaptured());
    EXPECT_EQ(mScroll->stops, 1);
    EXPECT_TRUE(GetMouseEventHandler()->IsDragActive());
    EXPECT_EQ(GetMouseEventHandler()->GetDragRecord().dragAction, kDragActionItem);
    EXPECT_EQ(Player()->GetCurrentPosition(), Seconds(2));
    EXPECT_EQ(Now(), Seconds(7));
}

TEST_F(StoryrailStrip, WithoutASequenceAPressStartsNothing) {
    ProjectBuilder b(Clips(2));
    auto& strip = OpenStrip(b);
    // Kept so that the same sequence can be made active again at the end, before the window is
    // taken down.
    const auto sequence = GetCommonInfo()->GetActiveSequence();
    Dravo::SetActiveSequence({});
    ASSERT_FALSE(GetCommonInfo()->GetActiveSequence());
    EventDriver::MouseDown(Screen(strip, Point(300, 7)));
    EXPECT_FALSE(Scrubbing());
    EXPECT_FALSE(strip.IsMouseCaptured());
    // With no gesture begun, the move and the release have to pass without effect as well.
    EventDriver::MouseMove(Screen(strip, Point(310, 7)), 0x100);
    EventDriver::MouseUp(Screen(strip, Point(310, 7)));
    EXPECT_FALSE(Scrubbing());
    Dravo::SetActiveSequence(sequence);
}

TEST_F(StoryrailStrip, TheMonitorsScrubbingMovesTheTimeUnlessScrollingAndBadTimesAreHeld) {
    ProjectBuilder b(Clips(4));
    OpenStrip(b);
    const TickTime end = GetCommonInfo()->GetActiveSequence()->GetEnd();
    // The time is checked straight after the call, so the test relies on the broadcast reaching
    // the strip before it returns.
    const auto send = [](TickTime t) {
        qelcore::messaging::BroadcastMessage(Dravo::kStation_MonitorScrubbing, Dravo::ScrubbingByMonitor(t));
    };
    // Four clips end at 8 s. A negative time is held at 0 and 1000 s at the end, while an invalid
    // time is ignored and leaves the 6 s set before each message.
    const struct {
        TickTime sent;
        TickTime expected;
    } cases[] = {{Seconds(3), Seconds(3)},
                 {TickTime(-5), qelmediatypes::kTime_Zero},
                 {Seconds(1000), end},
                 {qelmediatypes::kTime_Invalid, Seconds(6)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.GetTicks());
        GetCommonInfo()->ViewState().SetCurrentTime(Seconds(6));
        send(c.sent);
        EXPECT_EQ(Now(), c.expected);
    }
    mScroll->scrolling = true;
    send(Seconds(1));
    EXPECT_EQ(Now(), Seconds(6));
}

TEST_F(StoryrailStrip, TheMonitorsScrubbingRepaintsTheMarkersEvenForTheSameTime) {
    ProjectBuilder b(Clips(4));
    OpenStrip(b);
    auto backend = std::make_unique<PaintedAreas>();
    // The desktop takes over the backend, so a plain pointer is kept for reading the areas. It
    // must not be used once the backend is replaced at the end.
    auto* painted = backend.get();
    Tuvex::Testing::Desktop::Get().SetBackend(std::move(backend));
    GetCommonInfo()->ViewState().SetCurrentTime(Seconds(3));
    // Carries out the painting still due from opening and from the time change, so that what is
    // recorded after the clear comes from the message alone.
    Tuvex::Testing::Desktop::Get().UpdateAll();
    painted->areas.clear();
    qelcore::messaging::BroadcastMessage(Dravo::kStation_MonitorScrubbing, Dravo::ScrubbingByMonitor(Seconds(3)));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_EQ(painted->areas.size(), 1u);
    Tuvex::Testing::Desktop::Get().SetBackend(nullptr);
}

TEST_F(StoryrailStrip, TheStripStopsListeningWhenTakenDown) {
    ProjectBuilder b(Clips(2));
    auto& strip = OpenStrip(b);
    EXPECT_TRUE(strip.IsListening());
    // The reference to the strip is dead after this call. The broadcast that follows has no check
    // of its own: the test passes if no handler runs on the destroyed strip.
    Close();
    // The view and its strip are gone; a later scrub reaches no one.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_MonitorScrubbing, Dravo::ScrubbingByMonitor(Seconds(1)));
}

}  // namespace
}  // namespace StoryrailBay::Testing
