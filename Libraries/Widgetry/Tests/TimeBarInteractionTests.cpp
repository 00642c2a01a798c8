// The time bar under the mouse: clicks, drags, double and right clicks,
// cursor times and auto-scroll, with injected input.
#include <cstdlib>
#include <functional>
#include <string>

#include "TimeBarControlFixture.h"
#include "Tuvex/Input.h"
#include "Tuvex/Scale.h"
#include "qelcore/utility/UTF.h"
#include "Tuvex/Testing/CursorHistory.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/ThemeMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/FakeClock.h"

namespace WidgetryTest {
namespace {

// Drives a real time bar control with injected mouse input and checks it three ways: the part it
// says is dragged, its times and zoom, and the messages it broadcasts. A typical test builds a
// bar, starts listening with BarMessages, turns a time or a part into a screen point, then
// presses, moves and releases there. Listening starts after the setup calls, so that the messages
// seen come from the input. The auto-scroll tests also advance a fake clock, because the scrolling
// happens on a timer and not on the moves.
class TimeBarInteraction : public TimeBarControlFixture {
protected:
    // A screen point just inside the disc marker's picture, found
    // through the control's own hit test; the control's origin when none hits.
    static Tuvex::Point DiscMarkerPoint(Tuvex::TimeBarControl& bar, const BE::Ref<BE::IDVDMarker>& marker) {
        // Scans row by row, left to right, so the first hit is the leftmost hit in the topmost row
        // that has one. The point returned is one pixel further right and down, which steps off
        // the picture's edge. Asking the control itself keeps the tests independent of the
        // picture's size and of where it is drawn.
        for (int y = 0; y < bar.GetWindow()->Size().height; ++y)
            for (int x = 0; x < bar.GetWindow()->Size().width; ++x)
                if (bar.PtInDVDMarker(Tuvex::Point(x, y), marker)) return Screen(x + 1, y + 1);
        return Screen(0, 0);
    }
};

// Follows one drag through its whole life: the press grabs the time part and sends the Changing
// message, the release sends the Changed message and lets go of the part.
TEST_F(TimeBarInteraction, AClickOnAnEmptyPlaceMovesTheTimeAndTheReleaseReportsIt) {
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    BarMessages heard(*bar);
    const auto down = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(down);
    EXPECT_TRUE(bar->IsLMouseButtonDown());
    EXPECT_EQ(impl.GetDraggedPart(), Bar::partValue_Time);
    // The control's own conversion gives the expected time, so rounding to a pixel can't cause a
    // mismatch. Pointer positions are in screen coordinates, and subtracting kWindowX brings x
    // back to the control's.
    const TickTime t = impl.RulerXToTime(down.x - kWindowX);
    // Last returns null when no message of that type was heard, so the ASSERT has to stand before
    // the line that dereferences it. The same pairing is used in the tests below.
    ASSERT_NE(heard.values.Last<Tuvex::EditTimeChangingMessage>(), nullptr);
    EXPECT_EQ(heard.values.Last<Tuvex::EditTimeChangingMessage>()->time, t);
    EXPECT_EQ(bar->GetTime(), t);

    // Dragged on, then released: the Changed message with the time.
    const auto later = RulerPoint(*bar, Sec(32));
    EventDriver::MouseMove(later);
    EventDriver::MouseUp(later);
    EXPECT_FALSE(bar->IsLMouseButtonDown());
    ASSERT_NE(heard.values.Last<Tuvex::EditTimeChangedMessage>(), nullptr);
    EXPECT_EQ(heard.values.Last<Tuvex::EditTimeChangedMessage>()->time, bar->GetTime());
    // The pointer can only sit on whole pixels, so the time comes out near 32 seconds and is
    // compared with a tolerance.
    EXPECT_NEAR(bar->GetTime().GetSeconds(), 32.0, 0.1);
    EXPECT_EQ(impl.GetDraggedPart(), Bar::kNoPart);
}

// A time that ends up at or beyond the zoom out must be brought back into view on release. The two
// cases reach that state differently: a click that lands exactly on the zoom out, and a drag that
// leaves the ruler. Both must end with the same four-pixel gap.
TEST_F(TimeBarInteraction, TheReleaseAtTheZoomOutScrollsTheTimeIntoView) {
    struct Case {
        const char* what;
        bool framePerPixel;  // one frame a pixel, so that the last ruler pixel is the zoom out exactly
        int pastEdge;        // pixels right of the ruler's end at the release; -1: on the zoom out
    };
    const Case cases[] = {
        {"a click on the zoom out", true, -1},
        {"a drag released 30 pixels past the edge", false, 30},
    };
    for (const Case& c : cases) {
        auto bar = MakeBar();
        auto& impl = Impl(*bar);
        const int w = impl.GetScrollWidthInPixels();
        // With w pixels showing w frames, one pixel is one frame, and the view ends at 10 seconds
        // plus w frames. A pixel can then stand for the zoom out exactly, which the first case
        // needs for its equality check.
        if (c.framePerPixel) bar->SetZoomInOut(Sec(10), Sec(10) + Frames(w));
        BarMessages heard(*bar);
        EventDriver::Reset();
        int x = impl.RulerTimeToX(bar->GetZoomOut());
        TickTime expected = Sec(10) + Frames(w);
        // The x computed from the zoom out may convert back to a slightly earlier time, so x is
        // walked right until its time is no longer before the zoom out.
        if (c.pastEdge < 0) {
            while (impl.RulerXToTime(x) < bar->GetZoomOut()) ++x;
            EventDriver::Click(Screen(x, EmptyY(*bar)));
        } else {
            const auto down = RulerPoint(*bar, Sec(30));
            x = kWidth + c.pastEdge;
            // The press comes before the expected time is worked out and the move after it. The
            // thumb's offset must be the one at the press, and the conversion from x to time must
            // use the zoom that holds before anything scrolls.
            EventDriver::MouseDown(down);
            // The time under the pointer, measured from the time thumb's place at the press.
            expected = impl.RulerXToTime(impl.GetUnbiasedPartOffset(Bar::partValue_Time) + (x - (down.x - kWindowX)))
                           .AlignToFrame(bar->GetFrameRate());
            EventDriver::MouseMove(Screen(x, EmptyY(*bar)));
            EventDriver::MouseUp(Screen(x, EmptyY(*bar)));
            // Guards the case itself: the release must land beyond the 40 second zoom out, or
            // there would be nothing to scroll into view.
            ASSERT_GT(expected, Sec(40)) << c.what;
        }
        EXPECT_EQ(bar->GetTime(), expected) << c.what;
        // Slid so that the time sits four pixels inside the end.
        EXPECT_NEAR((bar->GetZoomOut() - bar->GetTime()).GetSeconds(), 4 * bar->GetTimePerPixel(), 1e-3) << c.what;
        // The zoom message is required as well as the new zoom, since listeners learn of the slide
        // only through it. Its zoom in must match what the control now reports.
        const auto* zoom = heard.zooms.Last<Tuvex::ZoomInOutTimeChangedMessage>();
        ASSERT_NE(zoom, nullptr) << c.what;
        EXPECT_GT(bar->GetZoomOut(), bar->GetTime()) << c.what;
        EXPECT_EQ(zoom->zoomIn, bar->GetZoomIn()) << c.what;
        ASSERT_NE(heard.values.Last<Tuvex::EditTimeChangedMessage>(), nullptr) << c.what;
        EXPECT_EQ(heard.values.Last<Tuvex::EditTimeChangedMessage>()->time, expected) << c.what;
    }
}

// Presses on one part and checks which part the control chooses to drag. The two differ where the
// bar is too narrow for its zoom parts to be grabbed, or where the thumb control mask leaves the
// marks out; the press then falls through to the time.
TEST_F(TimeBarInteraction, WhatAPressMayGrab) {
    struct Case {
        const char* what;
        int width;
        // May be empty, which means the bar is used as built. The loop tests it before the call,
        // because calling an empty std::function throws.
        std::function<void(Tuvex::TimeBarControl&)> prepare;
        std::int32_t pressOn;  // the part pressed on
        std::int32_t expected;
    };
    // Takes the marks off the 36 pixel bars, where their thumbs would crowd the zoom parts and
    // could take the press in place of the time.
    const auto noMarks = [](Tuvex::TimeBarControl& b) {
        b.ClearMarkIn();
        b.ClearMarkOut();
    };
    const Case cases[] = {
        {"zoom in thumb", kWidth, {}, Bar::partValue_ZoomIn, Bar::partValue_ZoomIn},
        {"zoom bar", kWidth, {}, Bar::partValue_ZoomCenter, Bar::partValue_ZoomCenter},
        {"zoom in thumb, narrow", 36, noMarks, Bar::partValue_ZoomIn, Bar::partValue_Time},
        {"zoom bar, narrow", 36, noMarks, Bar::partValue_ZoomCenter, Bar::partValue_Time},
        {"mark in", kWidth, {}, Bar::partValue_MarkIn, Bar::partValue_MarkIn},
        {"mark in, thumb controls 8", kWidth,
         [](Tuvex::TimeBarControl& b) { b.EnableMouseEventForThumbControls(8); }, Bar::partValue_MarkIn,
         Bar::partValue_Time},
        {"mark out, thumb controls 8", kWidth,
         [](Tuvex::TimeBarControl& b) { b.EnableMouseEventForThumbControls(8); }, Bar::partValue_MarkOut,
         Bar::partValue_Time},
    };
    for (const Case& c : cases) {
        auto bar = MakeBar(c.width);
        if (c.prepare) c.prepare(*bar);
        auto& impl = Impl(*bar);
        // The point is taken after prepare has run, so it matches the layout that the press will
        // meet.
        const auto at = PartPoint(*bar, c.pressOn);
        EventDriver::Reset();
        EventDriver::MouseDown(at);
        EXPECT_EQ(impl.GetDraggedPart(), c.expected) << c.what;
        // Ends the drag before the bar goes out of scope, so that no button or capture is carried
        // into the next case.
        EventDriver::MouseUp(at);
    }
}

// Covers the mask given to EnableMouseEventForThumbControls together with the Alt key. With mask 1
// the work out can be dragged but disc markers and marks can't; with mask 4 the disc marker can,
// but the marks and the work area can't. A press that finds nothing it may grab drags the time.
// Alt turns a press inside a span into a drag of the whole span, provided the mask allows it.
TEST_F(TimeBarInteraction, DiscMarkersThumbControlsAndAltChooseWhatAPressDrags) {
    enum class On { kDiscMarker, kWorkArea, kMarkedSpan, kWorkOut, kMarkIn };
    struct Case {
        const char* what;
        int applicationType;
        std::uint32_t thumbControls;
        Tuvex::KeyModifiers mods;
        On on;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"disc marker, the editor", 4, 255, Tuvex::kKeyModNone, On::kDiscMarker, Bar::partValue_DVDMenuMarker},
        {"disc marker, the other product", 5, 255, Tuvex::kKeyModNone, On::kDiscMarker,
         Bar::partValue_DVDMenuMarker},
        {"disc marker, thumb controls 4", 4, 4, Tuvex::kKeyModNone, On::kDiscMarker, Bar::partValue_DVDMenuMarker},
        {"disc marker, thumb controls 1", 4, 1, Tuvex::kKeyModNone, On::kDiscMarker, Bar::partValue_Time},
        {"work out, thumb controls 1", 4, 1, Tuvex::kKeyModNone, On::kWorkOut, Bar::partValue_WorkOut},
        {"mark in, thumb controls 1", 4, 1, Tuvex::kKeyModNone, On::kMarkIn, Bar::partValue_Time},
        {"mark in, thumb controls 4", 4, 4, Tuvex::kKeyModNone, On::kMarkIn, Bar::partValue_Time},
        {"Alt in the work area", 4, 255, Tuvex::kKeyModAlt, On::kWorkArea, Bar::partValue_WorkCenter},
        {"Alt in the work area, thumb controls 4", 4, 4, Tuvex::kKeyModAlt, On::kWorkArea, Bar::partValue_Time},
        {"Alt in the marked span", 4, 255, Tuvex::kKeyModAlt, On::kMarkedSpan, Bar::partValue_MarkGripper},
        {"Alt in the marked span, thumb controls 1", 4, 1, Tuvex::kKeyModAlt, On::kMarkedSpan, Bar::partValue_Time},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the application type for the whole process, not for one bar, so it comes before the
        // bar is built and is set again after the loop.
        Plov::Initialize(c.applicationType, "Vantrelle Mirovel", "11.0");
        // Only these two places need a bar with a work area; the others are tested on a bar built
        // without one.
        const bool work = c.on == On::kWorkArea || c.on == On::kWorkOut;
        auto bar = MakeBar(kWidth, work);
        auto& impl = Impl(*bar);
        if (work) bar->SetWorkInOutPoints(Sec(20), Sec(30));
        auto discs = qelcore::classref::MakeRef<FakeDVDMarkers>();
        // The second argument decides the kind of marker: 1 is dragged as a menu marker here,
        // while the drag test further down passes 0 and gets a scene marker.
        discs->markers.push_back(qelcore::classref::MakeRef<FakeDVDMarker>(Sec(35), 1));
        bar->UseDVDMarkers(true);
        bar->ShowDVDMarkers(true);
        bar->SetDVDMarkers(discs);
        bar->EnableMouseEventForThumbControls(c.thumbControls);
        Tuvex::Testing::Desktop::Get().UpdateAll();
        Tuvex::Point at;
        switch (c.on) {
            case On::kDiscMarker: at = DiscMarkerPoint(*bar, discs->markers[0]); break;
            // 25 seconds is the middle of the 20 to 30 second work area, well away from both
            // grips, and y 2 is inside the work bar at the top of the control.
            case On::kWorkArea: at = Screen(impl.RulerTimeToX(Sec(25)), 2); break;
            case On::kMarkedSpan: {
                // Adds each mark's bias to its unbiased offset and takes the point halfway between
                // the two, so that the press lands on the span and not on either mark's thumb.
                const int left = impl.GetUnbiasedPartOffset(Bar::partValue_MarkIn) +
                                 impl.GetItemBias(Bar::partValue_MarkIn);
                const int right = impl.GetUnbiasedPartOffset(Bar::partValue_MarkOut) +
                                  impl.GetItemBias(Bar::partValue_MarkOut);
                at = Screen((left + right) / 2, impl.GetItemTop(Bar::partValue_MarkCenter) + 1);
                break;
            }
            case On::kWorkOut: at = PartPoint(*bar, Bar::partValue_WorkOut); break;
            case On::kMarkIn: at = PartPoint(*bar, Bar::partValue_MarkIn); break;
        }
        EventDriver::Reset();
        EventDriver::MouseDown(at, Tuvex::MouseButton::kLeft, c.mods);
        EXPECT_EQ(impl.GetDraggedPart(), c.expected);
        // A drag of a whole span must remember both ends as they were at the press. The work area
        // was set to 20 and 30 seconds above; 15 and 25 are the marks the bar is built with.
        if (c.expected == Bar::partValue_WorkCenter) {
            EXPECT_EQ(impl.Drag().spanStart, Sec(20));
            EXPECT_EQ(impl.Drag().spanEnd, Sec(30));
        } else if (c.expected == Bar::partValue_MarkGripper) {
            EXPECT_EQ(impl.Drag().spanStart, Sec(15));
            EXPECT_EQ(impl.Drag().spanEnd, Sec(25));
        }
        EventDriver::MouseUp(at, Tuvex::MouseButton::kLeft, c.mods);
    }
    // Puts type 4 back for the tests that run later in this process, whatever case stands last in
    // the table. The loop body itself uses EXPECT and not ASSERT, so a failed check there doesn't
    // skip this line.
    Plov::Initialize(4, "Vantrelle Mirovel", "11.0");
}

// A whole-span drag must shift both ends by the same amount. The same steps are run on the work
// area and on the marks, which differ in the height of the press, the getters and the message that
// reports the result.
TEST_F(TimeBarInteraction, AltDragsMoveTheWorkAreaAndTheMarkedSpanWhole) {
    struct Case {
        const char* what;
        bool work;
    };
    for (const Case& c : {Case{"work area", true}, Case{"marked span", false}}) {
        SCOPED_TRACE(c.what);
        auto bar = MakeBar(kWidth, c.work);
        auto& impl = Impl(*bar);
        if (c.work) bar->SetWorkInOutPoints(Sec(20), Sec(30));
        BarMessages heard(*bar);
        const int y = c.work ? 2 : impl.GetItemTop(Bar::partValue_MarkCenter) + 1;
        // Both presses start in the middle of their span: 25 seconds for the work area from 20 to
        // 30, and 20 seconds for the marks from 15 to 25.
        const auto from = Screen(impl.RulerTimeToX(c.work ? Sec(25) : Sec(20)), y);
        const auto to = Tuvex::Point(from.x + 80, from.y);
        EventDriver::MouseDown(from, Tuvex::MouseButton::kLeft, Tuvex::kKeyModAlt);
        EventDriver::MouseMove(to, Tuvex::kKeyModAlt);
        EventDriver::MouseUp(to, Tuvex::MouseButton::kLeft, Tuvex::kKeyModAlt);
        const TickTime in = c.work ? bar->GetWorkIn() : bar->GetMarkIn();
        const TickTime out = c.work ? bar->GetWorkOut() : bar->GetMarkOut();
        EXPECT_GT(in, c.work ? Sec(20) : Sec(15));
        // Both spans start out 10 seconds long, so this one value fits both cases. The comparison
        // is exact: moving the ends separately with a pixel's rounding on each could break it.
        EXPECT_EQ(out - in, Sec(10));
        if (c.work) {
            ASSERT_NE(heard.values.Last<Tuvex::WorkInOutTimeChangedMessage>(), nullptr);
            EXPECT_EQ(heard.values.Last<Tuvex::WorkInOutTimeChangedMessage>()->in, in);
        } else {
            ASSERT_NE(heard.values.Last<Tuvex::MarkInOutTimeChangedMessage>(), nullptr);
            EXPECT_EQ(heard.values.Last<Tuvex::MarkInOutTimeChangedMessage>()->in, in);
        }
    }
}

// A marker drag is reported with the marker, the time it started from and the new time. What
// happens to the marker afterwards is left to whoever receives the message.
TEST_F(TimeBarInteraction, ADiscMarkerDragAndDoubleClick) {
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    auto discs = qelcore::classref::MakeRef<FakeDVDMarkers>();
    discs->markers.push_back(qelcore::classref::MakeRef<FakeDVDMarker>(Sec(35), 0));
    bar->UseDVDMarkers(true);
    bar->ShowDVDMarkers(true);
    bar->SetDVDMarkers(discs);
    Tuvex::Testing::Desktop::Get().UpdateAll();
    BarMessages heard(*bar);
    const auto on = DiscMarkerPoint(*bar, discs->markers[0]);
    EventDriver::MouseDown(on);
    EXPECT_EQ(impl.GetDraggedPart(), Bar::partValue_DVDSceneMarker);
    EventDriver::MouseMove(Tuvex::Point(on.x + 40, on.y));
    EventDriver::MouseUp(Tuvex::Point(on.x + 40, on.y));
    const auto* moved = heard.values.Last<Tuvex::DVDMarkerTimeChangedMessage>();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->marker.get(), discs->markers[0].get());
    // startTime stays at the marker's 35 seconds while time carries the place of the drop, 40
    // pixels to the right, so a listener can tell the old place from the new one.
    EXPECT_EQ(moved->startTime, Sec(35));
    EXPECT_GT(moved->time, Sec(35));

    EventDriver::Reset();
    // Clicks at the original point again. That finds the marker only because the drag reported a
    // new time without moving the marker itself.
    EventDriver::DoubleClick(on);
    const auto* edit = heard.values.Last<Tuvex::EditDVDMarkerMessage>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->marker.get(), discs->markers[0].get());
}

// Dragging a zoom thumb changes the zoom, and the thumb may then not be where the pointer went.
// The control puts the pointer back on the thumb, at the spot where it was grabbed.
TEST_F(TimeBarInteraction, ZoomThumbsFollowThePointerAndKeepItOnThem) {
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    BarMessages heard(*bar);
    const TickTime span = bar->GetZoomOut() - bar->GetZoomIn();
    const auto thumb = PartPoint(*bar, Bar::partValue_ZoomOut);
    // The distance from the thumb's offset to the pointer at the press, in control pixels. If the
    // thumb's offset were 300 and the press at 305, grab would be 5, and a thumb now at 296 would
    // put the pointer at 301.
    const int grab = thumb.x - kWindowX - impl.GetUnbiasedPartOffset(Bar::partValue_ZoomOut);
    EventDriver::MouseDown(thumb);
    ASSERT_EQ(impl.GetDraggedPart(), Bar::partValue_ZoomOut);
    EventDriver::MouseMove(Tuvex::Point(thumb.x - 4, thumb.y));
    EXPECT_LT(bar->GetZoomOut() - bar->GetZoomIn(), span);
    EXPECT_NE(heard.zooms.Last<Tuvex::ZoomInOutTimeChangingMessage>(), nullptr);
    // The pointer sits where the thumb now holds it, at the press height.
    const Tuvex::Point pointer = Tuvex::GetGlobalMousePosition();
    EXPECT_EQ(pointer.y, thumb.y);
    EXPECT_EQ(pointer.x - kWindowX, impl.GetUnbiasedPartOffset(Bar::partValue_ZoomOut) + grab);
    // Releases at the pointer's corrected place and not at the place of the last injected move, so
    // that the release adds no further movement.
    EventDriver::MouseUp(pointer);
    const auto* changed = heard.zooms.Last<Tuvex::ZoomInOutTimeChangedMessage>();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->zoomOut, bar->GetZoomOut());
}

// Two parts that can be seen but not dragged. They refuse in different ways: a press on a beat
// marker may still drag something else, such as the time, while a press on a mini work grip drags
// nothing at all.
TEST_F(TimeBarInteraction, BeatMarkersAndTheMiniWorkGripsAreNeverGrabbed) {
    auto bar = MakeBar(kWidth, true);
    auto& impl = Impl(*bar);
    auto markers = qelcore::classref::MakeRef<FakeMarkers>();
    // The third argument makes this a beat marker. Markers added without it can be dragged, as a
    // later test shows.
    markers->Add(Sec(30), u"1", true);
    bar->SetMarkers(markers);
    BarMessages heard(*bar);
    // Marker pictures are placed from the ruler x less the left inset, plus the item's bias. The
    // press goes two pixels right of and below that corner, to be inside the picture.
    const int markerX = impl.RulerTimeToX(Sec(30)) - impl.GetLeftInset() + impl.GetItemBias(Bar::partValue_Marker);
    const auto onBeat = Screen(markerX + 2, impl.GetItemTop(Bar::partValue_Marker) + 2);
    EventDriver::MouseDown(onBeat);
    EXPECT_NE(impl.GetDraggedPart(), Bar::partValue_Marker);
    EventDriver::MouseMove(Tuvex::Point(onBeat.x + 40, onBeat.y));
    EventDriver::MouseUp(Tuvex::Point(onBeat.x + 40, onBeat.y));
    EXPECT_EQ(heard.values.Count<Tuvex::MarkerTimeChangingMessage>(), 0u);
    EXPECT_EQ(heard.values.Count<Tuvex::MarkerTimeChangedMessage>(), 0u);

    // The mini work grips end the press: nothing moves, nothing is sent.
    bar->SetWorkInOutPoints(Sec(40), Sec(50));
    impl.SetItemVisible(Bar::partValue_NaviWorkIn, true);
    // Drops what the first half left behind, since the beat marker press may have moved the time
    // and the final check wants no messages at all.
    heard.values.Clear();
    heard.zooms.Clear();
    const auto grip = PartPoint(*bar, Bar::partValue_NaviWorkIn);
    EventDriver::MouseDown(grip);
    EXPECT_EQ(impl.GetDraggedPart(), Bar::kNoPart);
    EventDriver::MouseMove(Tuvex::Point(grip.x + 50, grip.y));
    EventDriver::MouseUp(Tuvex::Point(grip.x + 50, grip.y));
    EXPECT_EQ(bar->GetWorkIn(), Sec(40));
    EXPECT_EQ(heard.Count(), 0u);
}

// Alt and Shift change what a press on a grip does. The two halves use separate bars, because
// splitting the in changes which mark parts are visible.
TEST_F(TimeBarInteraction, ModifiersSplitTheInAndDragTheWorkGrips) {
    // Alt on the joined in, splitting allowed: the in splits, and the point
    // under the pointer is dragged alone.
    auto bar = MakeBar();
    bar->SetAllowSplitMarkInAndOuts(true);
    auto& impl = Impl(*bar);
    BarMessages heard(*bar);
    const auto in = PartPoint(*bar, Bar::partValue_MarkIn);
    EventDriver::MouseDown(in, Tuvex::MouseButton::kLeft, Tuvex::kKeyModAlt);
    EXPECT_TRUE(impl.IsInSplit());
    // Which of the two is dragged depends on the part of the joined thumb that the pointer is
    // over, so either is accepted and the checks below follow the one that was chosen.
    const std::int32_t dragged = impl.GetDraggedPart();
    EXPECT_TRUE(dragged == Bar::partValue_VideoMarkIn || dragged == Bar::partValue_AudioMarkIn) << dragged;
    EXPECT_TRUE(impl.IsItemVisible(Bar::partValue_VideoMarkIn));
    EXPECT_FALSE(impl.IsItemVisible(Bar::partValue_MarkIn));
    EventDriver::MouseMove(Tuvex::Point(in.x - 30, in.y), Tuvex::kKeyModAlt);
    EventDriver::MouseUp(Tuvex::Point(in.x - 30, in.y), Tuvex::MouseButton::kLeft, Tuvex::kKeyModAlt);
    // The half that isn't dragged must stay at the original 15 seconds, while the dragged one,
    // moved 30 pixels left, must end up earlier.
    const TickTime other = dragged == Bar::partValue_VideoMarkIn ? bar->GetAudioMarkIn() : bar->GetVideoMarkIn();
    EXPECT_EQ(other, Sec(15));
    EXPECT_LT(impl.GetPartTime(dragged), Sec(15));

    // Shift on the work out grip (thumb bit 1) drags it.
    auto work = MakeBar(kWidth, true);
    work->SetWorkInOutPoints(Sec(20), Sec(30));
    BarMessages workHeard(*work);
    const auto grip = PartPoint(*work, Bar::partValue_WorkOut);
    EventDriver::MouseDown(grip, Tuvex::MouseButton::kLeft, Tuvex::kKeyModShift);
    EXPECT_EQ(Impl(*work).GetDraggedPart(), Bar::partValue_WorkOut);
    EventDriver::MouseMove(Tuvex::Point(grip.x + 40, grip.y), Tuvex::kKeyModShift);
    EXPECT_NE(workHeard.values.Last<Tuvex::WorkOutTimeChangingMessage>(), nullptr);
    EventDriver::MouseUp(Tuvex::Point(grip.x + 40, grip.y), Tuvex::MouseButton::kLeft, Tuvex::kKeyModShift);
    EXPECT_GT(work->GetWorkOut(), Sec(30));
    ASSERT_NE(workHeard.values.Last<Tuvex::WorkOutTimeChangedMessage>(), nullptr);
    EXPECT_EQ(workHeard.values.Last<Tuvex::WorkOutTimeChangedMessage>()->time, work->GetWorkOut());
}

// Clicks that don't start a drag but ask the owner of the bar to act: a right click anywhere, a
// double click on a marker and a double click on the work bar.
TEST_F(TimeBarInteraction, RightAndDoubleClicks) {
    auto bar = MakeBar(kWidth, true);
    auto& impl = Impl(*bar);
    auto markers = qelcore::classref::MakeRef<FakeMarkers>();
    markers->Add(Sec(33), u"4");
    bar->SetMarkers(markers);
    bar->SetWorkInOutPoints(Sec(12), Sec(20));
    BarMessages heard(*bar);

    const auto somewhere = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(somewhere, Tuvex::MouseButton::kRight);
    EventDriver::MouseUp(somewhere, Tuvex::MouseButton::kRight);
    const auto* right = heard.values.Last<Tuvex::TimebarRightButtonDownMessage>();
    ASSERT_NE(right, nullptr);
    // The message gives the point in the control's own coordinates. Vertically that takes off both
    // the window's position and kBarY, the bar's place within the window.
    EXPECT_EQ(right->point.x, somewhere.x - kWindowX);
    EXPECT_EQ(right->point.y, somewhere.y - kWindowY - kBarY);
    // Not while the left button is down, and the drag goes on where it was.
    EventDriver::MouseDown(somewhere);
    const TickTime pressed = bar->GetTime();
    // The right click comes 200 pixels away from the drag. If it disturbed the drag, the time
    // after the release would be far from the 10 pixels that the left button really moved.
    EventDriver::MouseDown(Tuvex::Point(somewhere.x + 200, somewhere.y), Tuvex::MouseButton::kRight);
    EventDriver::MouseUp(Tuvex::Point(somewhere.x + 200, somewhere.y), Tuvex::MouseButton::kRight);
    EventDriver::MouseUp(Tuvex::Point(somewhere.x + 10, somewhere.y));
    // The one message counted is from the right click made before the drag; the one made during it
    // must add nothing.
    EXPECT_EQ(heard.values.Count<Tuvex::TimebarRightButtonDownMessage>(), 1u);
    const double tpp = bar->GetTimePerPixel();
    EXPECT_NEAR(bar->GetTime().GetSeconds(), pressed.GetSeconds() + 10 * tpp, 2 * tpp);

    const int markerX = impl.RulerTimeToX(Sec(33)) - impl.GetLeftInset() + impl.GetItemBias(Bar::partValue_Marker);
    const auto onMarker = Screen(markerX + 2, impl.GetItemTop(Bar::partValue_Marker) + 2);
    EventDriver::DoubleClick(onMarker);
    const auto* edit = heard.values.Last<Tuvex::EditSequenceMarkerMessage>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->marker.get(), markers->markers[0].get());

    // Halfway between 14 and 18 seconds is inside the 12 to 20 second work area, clear of its
    // grips. The second double click, at 35 seconds, is on the bar but outside the area.
    const int workX = (impl.RulerTimeToX(Sec(14)) + impl.RulerTimeToX(Sec(18))) / 2;
    EventDriver::DoubleClick(Screen(workX, 3), Tuvex::kKeyModAlt);
    const auto* work = heard.values.Last<Tuvex::WorkBarDoubleClickedMessage>();
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(work->altHeld);
    EXPECT_TRUE(work->onWorkArea);
    EventDriver::DoubleClick(Screen(impl.RulerTimeToX(Sec(35)), 3));
    // Fetched again because the pointer above belongs to the first message. Had the second double
    // click sent nothing, Last would give the first one again, and its two true flags would fail
    // the checks.
    work = heard.values.Last<Tuvex::WorkBarDoubleClickedMessage>();
    EXPECT_FALSE(work->altHeld);
    EXPECT_FALSE(work->onWorkArea);
}

// Cursor times go out on their own station, so moving the pointer without a button down reports
// there while the bar's edit and zoom messages stay silent.
TEST_F(TimeBarInteraction, MovesReportTheCursorTimeAndAReleaseWithoutADragSendsNothing) {
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    bar->SetZeroPointOffset(Sec(1));
    qelcore::testing::MessageCatcher cursor(Tuvex::kStation_CursorTime);
    BarMessages heard(*bar);
    const auto at = RulerPoint(*bar, Sec(20));
    EventDriver::MouseMove(at);
    const auto* m = cursor.Last<Tuvex::CursorTimeChangedMessage>();
    ASSERT_NE(m, nullptr);
    // The zero point offset is added to the reported time: a pointer at about 20 seconds on the
    // ruler is reported as about 21.
    EXPECT_EQ(m->time, impl.RulerXToTime(at.x - kWindowX) + Sec(1));
    EXPECT_FALSE(m->audioDisplay);
    // A time below zero is not reported.
    bar->SetZoomInOut(Sec(-10), Sec(20));
    // Cleared after the zoom change and before the move, so that the count covers the move alone.
    cursor.Clear();
    EventDriver::MouseMove(Screen(impl.RulerTimeToX(Sec(-5)), at.y - kWindowY - kBarY));
    EXPECT_EQ(cursor.Count(), 0u);
    // Far outside the control: no crash, no message but the cursor times.
    EventDriver::MouseUp(Tuvex::Point(-5000, 9000));
    EXPECT_EQ(heard.Count(), 0u);
}

// Once the pointer is past the edge, holding it still must keep the view sliding. The distance
// past the edge sets the scroll amount, the move starts the timer, and each tick slides the zoom
// until it reaches the time limit.
TEST_F(TimeBarInteraction, ADragBeyondTheRightEdgeScrollsOnTheTimer) {
    qelcore::testing::FakeClock clock;
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    BarMessages heard(*bar);
    const auto start = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(start);
    // Counted after the press and before the move, so the one extra timer found below belongs to
    // the scrolling.
    const std::size_t timersBefore = Tuvex::Testing::Loop::GetTimerCount();
    // 50 pixels beyond the scroll width: the amount stops at 20.
    const auto beyond = Screen(impl.GetScrollWidthInPixels() + 53, start.y - kWindowY - kBarY);
    EventDriver::MouseMove(beyond);
    EXPECT_EQ(impl.GetAutoScrollAmount(), 20);
    EXPECT_TRUE(bar->IsScrollingFactorSet());
    EXPECT_TRUE(impl.IsAutoScrollTimerRunning());
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timersBefore + 1);

    // Both are read before the clock advances, because the tick changes the zoom in that the slide
    // is measured from.
    const double tpp = bar->GetTimePerPixel();
    const TickTime zoomIn = bar->GetZoomIn();
    Tuvex::Testing::Loop::AdvanceBy(clock, 200);
    const auto* slide = heard.zooms.Last<Tuvex::SlideZoomMessage>();
    ASSERT_NE(slide, nullptr);
    // (20 / 2) x 6 pixels a tick.
    EXPECT_NEAR((slide->zoomIn - zoomIn).GetSeconds(), 60 * tpp, 1e-3);
    EXPECT_EQ(slide->zoomIn, bar->GetZoomIn());

    // Many ticks: the zoom out stops at time max.
    Tuvex::Testing::Loop::AdvanceBy(clock, 200 * 100);
    EXPECT_EQ(bar->GetZoomOut(), Sec(60));
    // Goes through the whole history and not just the last message, so that a slide which passed
    // the limit and was then pulled back would also be found.
    for (const auto& message : heard.zooms.Messages())
        if (const auto* s = message->As<Tuvex::SlideZoomMessage>()) {
            EXPECT_LE(s->zoomOut, Sec(60));
        }

    EventDriver::MouseUp(beyond);
    EXPECT_FALSE(impl.IsAutoScrollTimerRunning());
    EXPECT_FALSE(bar->IsScrollingFactorSet());
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timersBefore);
}

// The mirror of the test above, with a case that has nowhere to go: when the view already starts
// at time zero, no amount is set, no timer runs and no slide is sent.
TEST_F(TimeBarInteraction, ADragBeyondTheLeftEdgeScrollsBackUnlessTheZoomStartsAtZero) {
    qelcore::testing::FakeClock clock;
    for (const bool atZero : {false, true}) {
        SCOPED_TRACE(atZero ? "zoom from 0" : "zoom from 10 s");
        auto bar = MakeBar();
        auto& impl = Impl(*bar);
        if (atZero) bar->SetZoomInOut(Sec(0), Sec(30));
        BarMessages heard(*bar);
        // The press must be on a time that is in view: 5 seconds when the zoom starts at 0, 15
        // seconds when it starts at 10.
        const auto start = RulerPoint(*bar, Sec(atZero ? 5 : 15));
        EventDriver::MouseDown(start);
        // 30 pixels left of the ruler's start (3 pixels in): the amount stops at -20.
        EventDriver::MouseMove(Screen(3 - 30, start.y - kWindowY - kBarY));
        EXPECT_EQ(impl.GetAutoScrollAmount(), atZero ? 0 : -20);
        EXPECT_EQ(impl.IsAutoScrollTimerRunning(), !atZero);
        const TickTime zoomIn = bar->GetZoomIn();
        const double tpp = bar->GetTimePerPixel();
        Tuvex::Testing::Loop::AdvanceBy(clock, 200);
        if (atZero) {
            EXPECT_EQ(heard.zooms.Last<Tuvex::SlideZoomMessage>(), nullptr);
        } else {
            const auto* slide = heard.zooms.Last<Tuvex::SlideZoomMessage>();
            ASSERT_NE(slide, nullptr);
            // (-20 / 2) x 6 pixels a tick.
            EXPECT_NEAR((slide->zoomIn - zoomIn).GetSeconds(), -60 * tpp, 1e-3);
            // Never before time min.
            Tuvex::Testing::Loop::AdvanceBy(clock, 200 * 50);
            EXPECT_EQ(bar->GetZoomIn(), Sec(0));
        }
        EventDriver::MouseUp(start);
    }
}

// With the audio display on, the amount is divided by 3 in place of 2, so the view slides more
// slowly for the same pointer distance.
TEST_F(TimeBarInteraction, TheAudioDisplayScrollsAThirdOfTheAmount) {
    qelcore::testing::FakeClock clock;
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    // The length of one frame in ticks; at 48000 frames a second each frame is one audio sample.
    const qelmediatypes::FrameRate audioRate(qelmediatypes::kTicksPerSecond / 48000);
    bar->SetAudioTimecodeDisplay(qelmediatypes::kTimeDisplay_AudioSamples, {}, audioRate, 0);
    bar->UseAudioTimecodeDisplay();
    BarMessages heard(*bar);
    const auto start = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(start);
    // 3 pixels for the ruler's start and 9 beyond its end. 9 is under the cap of 20, so it arrives
    // unchanged, and it divides evenly by 3.
    EventDriver::MouseMove(Screen(impl.GetScrollWidthInPixels() + 3 + 9, start.y - kWindowY - kBarY));
    ASSERT_EQ(impl.GetAutoScrollAmount(), 9);
    const TickTime zoomIn = bar->GetZoomIn();
    const double tpp = bar->GetTimePerPixel();
    Tuvex::Testing::Loop::AdvanceBy(clock, 200);
    const auto* slide = heard.zooms.Last<Tuvex::SlideZoomMessage>();
    ASSERT_NE(slide, nullptr);
    // 9 / 3 = 3, times 6 pixels, is 18 pixels a tick. The division by 2 used in the normal display
    // would give at least 24.
    EXPECT_NEAR((slide->zoomIn - zoomIn).GetSeconds(), 18 * tpp, 1e-3);
    EventDriver::MouseUp(start);
}

// A drag holds two things that outlive a single event, the mouse capture and the scroll timer.
// Both must be given up whether the object is deleted or only its window is destroyed.
TEST_F(TimeBarInteraction, DestroyingTheControlDuringADragLeavesNoTimerOrCapture) {
    qelcore::testing::FakeClock clock;
    auto bar = MakeBar();
    auto& impl = Impl(*bar);
    const std::size_t timersBefore = Tuvex::Testing::Loop::GetTimerCount();
    const auto start = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(start);
    EventDriver::MouseMove(Screen(impl.GetScrollWidthInPixels() + 40, start.y - kWindowY - kBarY));
    ASSERT_TRUE(impl.IsAutoScrollTimerRunning());
    // From here on impl refers to a freed object and must not be used; the checks below ask the
    // view system and the loop instead.
    bar.reset();
    EXPECT_EQ(Tuvex::ViewBase::GetCapturedView(), nullptr);
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timersBefore);
    // Nothing reaches the freed control.
    Tuvex::Testing::Loop::AdvanceBy(clock, 1000);
    EventDriver::MouseMove(start);
    EventDriver::MouseUp(start);

    // Destroy (the object stays) ends the drag the same way; created again,
    // the control works.
    auto again = MakeBar();
    BarMessages heard(*again);
    // The point from the first bar still fits, since both bars are made with the same width, place
    // and zoom.
    EventDriver::MouseDown(start);
    EventDriver::MouseMove(Screen(Impl(*again).GetScrollWidthInPixels() + 40, start.y - kWindowY - kBarY));
    again->Destroy();
    EXPECT_EQ(Tuvex::ViewBase::GetCapturedView(), nullptr);
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timersBefore);
    EXPECT_FALSE(again->IsLMouseButtonDown());
    // The drag may have sent messages before Destroy, so the count is noted here and only growth
    // after it is a failure.
    const std::size_t sent = heard.Count();
    Tuvex::Testing::Loop::AdvanceBy(clock, 1000);
    EventDriver::MouseUp(start);
    EXPECT_EQ(heard.Count(), sent);
    // Create needs the parent, the place and the width again. The click that follows shows that no
    // trace of the broken-off drag is left to hold up new input.
    again->Create(&window, Tuvex::Point(0, kBarY), kWidth, true);
    again->Show();
    EventDriver::Click(RulerPoint(*again, Sec(33)));
    EXPECT_NEAR(again->GetTime().GetSeconds(), 33.0, 0.1);
}

// Checks the line by its pixels. The display is updated after each input and before each look,
// since the window has to be painted before the snapshot can show the change.
TEST_F(TimeBarInteraction, TheCursorLineFollowsThePointer) {
    auto bar = MakeBar(kWidth, true);
    auto& impl = Impl(*bar);
    const int y = impl.GetItemTop(Bar::itemRulerTrack) + 5;
    // Looks for pure white from 2 pixels left to 4 pixels right of x, so the exact column of the
    // line doesn't matter. The snapshot covers the window in device pixels: kBarY is added to y,
    // and half a pixel aims at the middle before scaling. At a scale of 2, x 10 is read at 21.
    const auto whiteNear = [&](int x) {
        const Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
        const float s = Tuvex::GetScaleFactor();
        for (int dx = -2; dx <= 4; ++dx)
            if (shot.At(int((x + dx + 0.5f) * s), int((y + kBarY + 0.5f) * s)) == Tuvex::Color(255, 255, 255))
                return true;
        return false;
    };
    const int a = impl.RulerTimeToX(Sec(22)), b = impl.RulerTimeToX(Sec(33));
    EventDriver::MouseMove(Screen(a, y));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_TRUE(whiteNear(a));
    EventDriver::MouseMove(Screen(b, y));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_TRUE(whiteNear(b));
    // The old place must be clean as well, which shows that the line was moved and not drawn a
    // second time.
    EXPECT_FALSE(whiteNear(a));
    // A press drops it.
    EventDriver::MouseDown(Screen(b, y));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EventDriver::MouseUp(Screen(b, y));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    EXPECT_FALSE(whiteNear(b));
}

// The owner may replace the marker list while one of its markers is being dragged, so the drag
// must keep its own reference. A drop outside the control is reported as an invalid time, which
// leaves its meaning to the listener.
TEST_F(TimeBarInteraction, AHeldMarkerOutlivesItsListAndDropsOutsideAsInvalid) {
    auto bar = MakeBar(kWidth, true);
    auto& impl = Impl(*bar);
    auto markers = qelcore::classref::MakeRef<FakeMarkers>();
    markers->Add(Sec(30), u"7");
    BE::Ref<BE::IMarker> held = markers->markers[0];
    bar->SetMarkers(markers);
    BarMessages heard(*bar);
    const int markerX = impl.RulerTimeToX(Sec(30)) - impl.GetLeftInset() + impl.GetItemBias(Bar::partValue_Marker);
    const auto on = Screen(markerX + 2, impl.GetItemTop(Bar::partValue_Marker) + 2);
    EventDriver::MouseDown(on);
    ASSERT_EQ(impl.GetDraggedPart(), Bar::partValue_Marker);
    // The list goes away; the drag goes on with the marker it holds.
    bar->SetMarkers(qelcore::classref::MakeRef<FakeMarkers>());
    // With the control's list replaced and these two references cleared, the test itself no longer
    // keeps the marker alive. The move that follows can report it only through what the drag
    // holds.
    markers = {};
    held = {};
    EventDriver::MouseMove(Tuvex::Point(on.x + 20, on.y));
    const auto* moving = heard.values.Last<Tuvex::MarkerTimeChangingMessage>();
    ASSERT_NE(moving, nullptr);
    EXPECT_GT(moving->time, Sec(30));
    EXPECT_EQ(moving->startTime, Sec(30));
    // Double and right clicks while dragging change nothing.
    EventDriver::MouseDown(Tuvex::Point(on.x + 20, on.y), Tuvex::MouseButton::kRight);
    EventDriver::MouseUp(Tuvex::Point(on.x + 20, on.y), Tuvex::MouseButton::kRight);
    // Dropped far right of the control: the new time is invalid.
    EventDriver::MouseMove(Tuvex::Point(kWindowX + 5000, on.y));
    EventDriver::MouseUp(Tuvex::Point(kWindowX + 5000, on.y));
    const auto* dropped = heard.values.Last<Tuvex::MarkerTimeChangedMessage>();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->time, kTime_Invalid);
    ASSERT_TRUE(dropped->marker);
    // The marker still has its own time of 30 seconds: the control passes the invalid time in the
    // message and doesn't write it to the marker.
    EXPECT_EQ(dropped->marker->GetTime(), Sec(30));
}

// A disabled bar still takes the capture and tracks the button, and gives the capture back on
// release. The time stays as it was and no message is sent.
TEST_F(TimeBarInteraction, ADisabledControlHoldsTheMouseAndDoesNothing) {
    auto bar = MakeBar();
    bar->Enable(false);
    BarMessages heard(*bar);
    const TickTime before = bar->GetTime();
    const auto at = RulerPoint(*bar, Sec(30));
    EventDriver::MouseDown(at);
    EXPECT_TRUE(bar->IsLMouseButtonDown());
    EXPECT_EQ(Tuvex::ViewBase::GetCapturedView(), bar->GetWindow());
    EventDriver::MouseMove(RulerPoint(*bar, Sec(35)));
    EventDriver::MouseUp(RulerPoint(*bar, Sec(35)));
    EXPECT_EQ(Tuvex::ViewBase::GetCapturedView(), nullptr);
    EXPECT_EQ(bar->GetTime(), before);
    EXPECT_EQ(heard.Count(), 0u);
}

// Moves without a button pressed must already show what a press would do: a trim cursor on each
// mark, and a fist for moving the whole span.
TEST_F(TimeBarInteraction, CursorsFollowThePartsUnderThePointer) {
    auto bar = MakeBar();
    Tuvex::Testing::ClearCursorHistory();
    EventDriver::MouseMove(PartPoint(*bar, Bar::partValue_MarkIn));
    EXPECT_EQ(Tuvex::Cursor::GetCurrent(), Tuvex::Cursor::kTrimHead);
    EventDriver::MouseMove(PartPoint(*bar, Bar::partValue_MarkOut));
    EXPECT_EQ(Tuvex::Cursor::GetCurrent(), Tuvex::Cursor::kTrimTail);
    EventDriver::MouseMove(PartPoint(*bar, Bar::partValue_MarkGripper));
    EXPECT_EQ(Tuvex::Cursor::GetCurrent(), Tuvex::Cursor::kFistAdd);
    // Alt over the marked span, off the thumbs: the fist.
    auto& impl = Impl(*bar);
    // 22 seconds is inside the 15 to 25 second span. Without Alt the span itself isn't grabbed, so
    // the modifier goes with the move.
    EventDriver::MouseMove(Screen(impl.RulerTimeToX(Sec(22)), impl.GetItemTop(Bar::partValue_MarkCenter) + 2),
                           Tuvex::kKeyModAlt);
    EXPECT_EQ(Tuvex::Cursor::GetCurrent(), Tuvex::Cursor::kFist);
}

// The pictures depend on the theme, so a change must mark the cached ruler dirty and ask for a
// repaint.
TEST_F(TimeBarInteraction, AThemeChangeReloadsThePictures) {
    auto bar = MakeBar();
    Tuvex::Testing::Desktop::Get().UpdateAll();
    // The update before this paints the bar and fills the cache. Without a clean start the dirty
    // flag checked after the broadcast would prove nothing.
    ASSERT_FALSE(Impl(*bar).IsRulerCacheDirty());
    qelcore::messaging::BroadcastMessage(Tuvex::kStation_Theme, Tuvex::ThemeChangedMessage());
    EXPECT_TRUE(Impl(*bar).IsRulerCacheDirty());
    EXPECT_TRUE(Tuvex::Testing::Desktop::Get().HasInvalidWindows());
    // Gone with the control: the station no longer reaches it.
    bar.reset();
    // There is nothing to compare here; the broadcast must simply not call into the deleted
    // control.
    qelcore::messaging::BroadcastMessage(Tuvex::kStation_Theme, Tuvex::ThemeChangedMessage());
}

TEST_F(TimeBarInteraction, TheControlPaintsInItsWindow) {
    auto bar = MakeBar(kWidth, true);
    auto markers = qelcore::classref::MakeRef<FakeMarkers>();
    // The names double as numbers: 1, 2 and 12 put the markers at 12, 14 and 34 seconds, so a name
    // that isn't a number would break the placing.
    for (const char* name : {"1", "2", "12"}) markers->Add(Sec(std::atoi(name) * 2 + 10), qelcore::utility::UTF8to16(name));
    bar->SetMarkers(markers);
    bar->SetWorkInOutPoints(Sec(20), Sec(35));
    bar->SetTime(Sec(18));
    Tuvex::Testing::Desktop::Get().UpdateAll();
    Tuvex::PixelBuffer shot = Tuvex::Testing::Desktop::Get().SnapshotWindow(window);
    // Writes the picture to disk only when the variable names a directory, so a normal run leaves
    // no files.
    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS")) shot.WritePNG(std::string(dir) + "/timebar-control.png");
    const float s = Tuvex::GetScaleFactor();
    // Takes control coordinates and reads the snapshot at the middle of that pixel, with kBarY
    // added because the snapshot covers the whole window.
    const auto pixel = [&](int x, int y) { return shot.At(int((x + 0.5f) * s), int((y + kBarY + 0.5f) * s)); };
    auto& impl = Impl(*bar);
    // The work-area fill between work in and out, the ruler background outside.
    const int y = impl.GetItemTop(Bar::itemRulerTrack) + 12;
    // 28.5 seconds is inside the 20 to 35 second work area and 38.5 is outside it but still in
    // view. Both keep clear of the time at 18, the markers and the marked span, so what is read is
    // the plain fill.
    EXPECT_EQ(pixel(impl.RulerTimeToX(Sec(28.5)), y), Tuvex::Color(204, 204, 204));
    EXPECT_EQ(pixel(impl.RulerTimeToX(Sec(38.5)), y), Tuvex::Color(181, 181, 181));
}

}  // namespace
}  // namespace WidgetryTest
