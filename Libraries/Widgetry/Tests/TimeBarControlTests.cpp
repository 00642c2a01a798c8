// The time bar's facade: stations, mark setters, zoom slides, item
// visibility, the state before Create, the work-area tooltip and creation
// under a window-layer node.
#include <functional>

#include "TimeBarControlFixture.h"
#include "qelcore/utility/UTF.h"
#include "qelui/ui/Node.h"

namespace WidgetryTest {
namespace {

class TimeBarControlFacade : public TimeBarControlFixture {};

// The IDs are read before Create and compared after Destroy, so they belong to the facade and not
// to the view behind it. Listeners may register before the bar is created.
TEST_F(TimeBarControlFacade, TwoDistinctStationsForLife) {
    Tuvex::TimeBarControl bar(&window);
    const auto values = bar.GetValueChangeStationID();
    const auto zooms = bar.GetZoomChangeStationID();
    EXPECT_NE(values, zooms);
    bar.Create(&window, Tuvex::Point(0, 0), 400, true);
    bar.SetTimeMax(Sec(10));
    bar.Destroy();
    EXPECT_EQ(bar.GetValueChangeStationID(), values);
    EXPECT_EQ(bar.GetZoomChangeStationID(), zooms);
    // Made while the first bar still exists, so the two IDs must differ.
    Tuvex::TimeBarControl other(&window);
    EXPECT_NE(other.GetValueChangeStationID(), values);
}

TEST_F(TimeBarControlFacade, AnInvalidTimeClearsEachMark) {
    using Bar = Tuvex::TimeBarControl;
    using Get = TickTime (Bar::*)() const;
    using Set = void (Bar::*)(const TickTime&);
    // Pointers to members let one loop drive all six pairs. The local Bar is the facade and hides
    // the namespace's Bar, which is the appearance class.
    struct Case {
        const char* what;
        Set set;
        Get get;
    } const cases[] = {
        {"in", &Bar::SetMarkIn, &Bar::GetMarkIn},
        {"video in", &Bar::SetVideoMarkIn, &Bar::GetVideoMarkIn},
        {"audio in", &Bar::SetAudioMarkIn, &Bar::GetAudioMarkIn},
        {"out", &Bar::SetMarkOut, &Bar::GetMarkOut},
        {"video out", &Bar::SetVideoMarkOut, &Bar::GetVideoMarkOut},
        {"audio out", &Bar::SetAudioMarkOut, &Bar::GetAudioMarkOut},
    };
    for (const Case& c : cases) {
        // A fresh bar is marked from 15 to 25 s. 20 s differs from both and is valid as an in
        // point and as an out point, so reading it back proves that the setter worked before the
        // mark is cleared.
        auto bar = MakeBar();
        (bar.get()->*c.set)(Sec(20));
        EXPECT_EQ((bar.get()->*c.get)(), Sec(20)) << c.what;
        (bar.get()->*c.set)(kTime_Invalid);
        EXPECT_EQ((bar.get()->*c.get)(), kTime_Invalid) << c.what;
    }
    // The three clears themselves, through the setters of the joined points.
    auto bar = MakeBar();
    // The joined setters have to clear the video and audio points as well, so two calls leave all
    // six invalid.
    bar->SetMarkIn(kTime_Invalid);
    bar->SetMarkOut(kTime_Invalid);
    for (const auto get : {&Bar::GetMarkIn, &Bar::GetVideoMarkIn, &Bar::GetAudioMarkIn, &Bar::GetMarkOut,
                           &Bar::GetVideoMarkOut, &Bar::GetAudioMarkOut})
        EXPECT_EQ((bar.get()->*get)(), kTime_Invalid);
}

TEST_F(TimeBarControlFacade, SlidesAndTheScrollingFactor) {
    auto bar = MakeBar();
    // Listening starts after MakeBar, so the messages of its own setup are not counted.
    BarMessages heard(*bar);
    // Sliding to the present zoom in changes nothing and must stay silent.
    bar->SlideZoom(bar->GetZoomIn());
    EXPECT_EQ(heard.Count(), 0u);
    // A slide keeps the length of the view: 10 to 40 s spans 30 s, so a start at 12 s puts the end
    // at 42 s.
    bar->SlideZoom(Sec(12));
    EXPECT_NEAR(bar->GetZoomIn().GetSeconds(), 12.0, 1e-3);
    EXPECT_NEAR(bar->GetZoomOut().GetSeconds(), 42.0, 1e-3);
    ASSERT_NE(heard.zooms.Last<Tuvex::ZoomInOutTimeChangedMessage>(), nullptr);
    EXPECT_FALSE(bar->IsScrollingFactorSet());
    EXPECT_FALSE(bar->IsLMouseButtonDown());

    // An amount left over after a drag beyond the edge does not count once
    // the button is up.
    auto& impl = Impl(*bar);
    // The press lands at a height where no part lies, so the drag belongs to the ruler and not to
    // a thumb.
    const auto start = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(start);
    // The pointer goes 30 pixels past the scroll width. Screen() adds the window's and the bar's
    // offsets, 50 + 10, and start.y already holds them, so they are taken off to stay at the same
    // height.
    EventDriver::MouseMove(Screen(impl.GetScrollWidthInPixels() + 30, start.y - kWindowY - kBarY));
    EXPECT_TRUE(bar->IsScrollingFactorSet());
    EventDriver::MouseUp(Screen(impl.GetScrollWidthInPixels() + 30, start.y - kWindowY - kBarY));
    EXPECT_FALSE(bar->IsScrollingFactorSet());
}

TEST_F(TimeBarControlFacade, SettersBeforeCreateChangeTheModelOnly) {
    // The host window was just shown and may still be waiting for a paint. Updating first means
    // that an invalid window found below could only come from the setters.
    Tuvex::Testing::Desktop::Get().UpdateAll();
    // MakeBar isn't used here, so the limiter has to be told the ruler's width by hand: 800 - 7 =
    // 793.
    limiter.SetScrollWidthInPixels(kWidth - kNaviThumbWidth);
    Tuvex::TimeBarControl bar(&window, &limiter);
    bar.SetTimeMax(Sec(60));
    bar.SetZoomInOut(Sec(10), Sec(40));
    bar.SetTime(Sec(20));
    bar.SetMarkInOutPoints(Sec(15), Sec(25));
    bar.SetWorkInOutPoints(Sec(5), Sec(50));
    // The setters store their values without asking for a paint, and the getters below already
    // return them although the bar is still disabled.
    EXPECT_FALSE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    EXPECT_FALSE(bar.IsEnabled());
    EXPECT_EQ(bar.GetTime(), Sec(20));
    EXPECT_EQ(bar.GetMarkIn(), Sec(15));
    EXPECT_EQ(bar.GetWorkOut(), Sec(50));
    // Created: the stored zoom spreads over the new width at once.
    bar.Create(&window, Tuvex::Point(0, kBarY), kWidth, true);
    EXPECT_TRUE(bar.IsEnabled());
    EXPECT_GT(bar.GetTimePerPixel(), 0.0);
    // A trip from time to pixel and back gives exactly 20 s, the time set before Create, so the
    // time maps cleanly onto the new width.
    EXPECT_EQ(Impl(bar).RulerXToTime(Impl(bar).RulerTimeToX(Sec(20))), Sec(20));
    EXPECT_EQ(bar.Size().width, kWidth);
    EXPECT_EQ(bar.Size().height, bar.Height());
}

TEST_F(TimeBarControlFacade, FlagsShowAndHideTheirItems) {
    using Setter = std::function<void(Tuvex::TimeBarControl&)>;
    // Only the items listed are checked. Turning the work bar on also hides the marker parts, and
    // turning off either mark thumb hides the gripper while the other thumb stays.
    struct Case {
        const char* what;
        Setter set;
        std::vector<std::int32_t> shown;
        std::vector<std::int32_t> hidden;
    } const cases[] = {
        {"work bar on", [](auto& b) { b.UseWorkBar(true); },
         {Bar::partValue_WorkOut, Bar::partValue_WorkIn, Bar::partValue_WorkCenter, Bar::partValue_WorkArea,
          Bar::itemWorkTrack},
         {Bar::partValue_Marker, Bar::partValue_NestedMarker, Bar::partValue_MarkerMon, Bar::partValue_NestedMarkerMon,
          Bar::partValue_DVDMenuMarker, Bar::partValue_DVDSceneMarker, Bar::partValue_DVDStopMarker}},
        {"work bar off", [](auto& b) { b.UseWorkBar(false); },
         {},
         {Bar::partValue_WorkOut, Bar::partValue_WorkIn, Bar::partValue_WorkCenter, Bar::partValue_WorkArea,
          Bar::itemWorkTrack}},
        {"zoom bar off", [](auto& b) { b.UseZoomBar(false); },
         {},
         {Bar::partValue_ZoomIn, Bar::partValue_ZoomOut, Bar::partValue_ZoomCenter}},
        {"zoom bar on", [](auto& b) { b.UseZoomBar(true); },
         {Bar::partValue_ZoomIn, Bar::partValue_ZoomOut, Bar::partValue_ZoomCenter},
         {}},
        {"mark in thumb off", [](auto& b) { b.DisableMarkInThumb(); },
         {Bar::partValue_MarkOut},
         {Bar::partValue_MarkIn, Bar::partValue_NaviMarkIn, Bar::partValue_MarkGripper}},
        {"mark out thumb off", [](auto& b) { b.DisableMarkOutThumb(); },
         {Bar::partValue_MarkIn},
         {Bar::partValue_MarkOut, Bar::partValue_NaviMarkOut, Bar::partValue_MarkGripper}},
    };
    for (const Case& c : cases) {
        // Each case gets its own bar, as a flag set by one case would carry over into the next.
        auto bar = MakeBar();
        c.set(*bar);
        for (auto item : c.shown) EXPECT_TRUE(Impl(*bar).IsItemVisible(item)) << c.what << " " << item;
        for (auto item : c.hidden) EXPECT_FALSE(Impl(*bar).IsItemVisible(item)) << c.what << " " << item;
    }
}

TEST_F(TimeBarControlFacade, RefreshStatesLeaveSuspendedOnlyForPartialAndFullOnlyForNonIncremental) {
    // A request may be refused: 4 gives way to 1 but not to 3 or 0, and 3 gives way to 1 and 4 but
    // not to 2.
    struct Case {
        int from, to, expected;
    } const cases[] = {
        {4, 1, 1}, {4, 3, 4}, {4, 0, 4}, {3, 2, 3}, {3, 1, 1}, {3, 4, 4}, {0, 2, 2}, {2, 4, 4}, {1, 3, 3},
    };
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    for (const Case& c : cases) {
        // Reach the starting state through states that always move.
        impl.SetRefreshState(1);
        // The way through 1 and 0 is needed because the previous row may have ended in a state
        // that refuses the next start. The third row ends in 4, and a direct move from there to
        // the 3 of the fourth row would be turned down.
        impl.SetRefreshState(0);
        impl.SetRefreshState(c.from);
        ASSERT_EQ(impl.RefreshState(), c.from);
        // The return value is the state before the call, whether or not the move was made: asking
        // for 3 in state 4 returns 4 and leaves 4.
        EXPECT_EQ(impl.SetRefreshState(c.to), c.from);
        EXPECT_EQ(impl.RefreshState(), c.expected) << c.from << " -> " << c.to;
    }
    // Marker changes ask for a full repaint.
    impl.SetRefreshState(1);
    // Back to 0 first, so the 3 read below can only come from MarkersChanged.
    impl.SetRefreshState(0);
    bar->MarkersChanged();
    EXPECT_EQ(impl.RefreshState(), 3);
    // So does a new work area.
    impl.SetRefreshState(1);
    impl.SetRefreshState(0);
    bar->SetWorkInOutPoints(Sec(2), Sec(4));
    EXPECT_EQ(impl.RefreshState(), 3);
}

TEST_F(TimeBarControlFacade, TheWorkAreaTooltip) {
    auto bar = MakeBar(kWidth, true);
    // The offset of one hour shifts the start and the end but not the duration. 12.5 s reads as
    // 01:00:12:15 because half a second is 15 frames at 30 a second, and the length of 7.5 s reads
    // as 00:00:07:15.
    bar->SetZeroPointOffset(Sec(3600));
    bar->SetWorkInOutPoints(Sec(5), Sec(12.5));
    EXPECT_EQ(qelcore::utility::UTF16to8(Impl(*bar).HandleToolTipText(Tuvex::Point(10, 10))),
              "Start: 01:00:05:00\r\nEnd: 01:00:12:15\r\nDuration: 00:00:07:15");
    // Without the work bar there is none.
    auto plain = MakeBar();
    // The work area is set here as well, so the empty text is due to the missing work bar and not
    // to a missing range.
    plain->SetWorkInOutPoints(Sec(5), Sec(12));
    EXPECT_TRUE(Impl(*plain).HandleToolTipText(Tuvex::Point(10, 10)).empty());
}

TEST_F(TimeBarControlFacade, CreatedUnderAWindowLayerNode) {
    auto holder = qelui::MakeRef<qelui::ui::UI_Container>();
    // The holder's corner at (20, 30) plus the bar's point (5, 4) gives the (25, 34) expected
    // below.
    holder->UI_SetLocalRectF(qelui::ui::RectF(20, 30, 500, 60));
    window.GetQELNode()->ChildPushBack(holder);
    Tuvex::TimeBarControl bar(&window);
    bar.Create(holder.Get(), Tuvex::Point(5, 4), 300, true);
    auto* view = bar.GetWindow();
    // The view is a child of the host window, not of the holder, which is why its bounds are in
    // window coordinates.
    EXPECT_EQ(view->GetParent(), &window);
    EXPECT_EQ(bar.GetBounds(), Tuvex::Rect(25, 34, 300, bar.Height()));
}

}  // namespace
}  // namespace WidgetryTest
