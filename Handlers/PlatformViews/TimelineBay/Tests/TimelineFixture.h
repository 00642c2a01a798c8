/*
 * Holds a project built from text, a top-level window and the timeline panel together for one
 * test. A test calls Open first, finds clips by name through the layout, presses or drags at the
 * screen points it gets, and reads the outcome back with Describe or Selected. The project, the
 * players and the event driver are reached through static calls and outlive the fixture, so
 * TearDown clears them.
 */
#pragma once
// The expert timeline in a window of the headless desktop over a sequence
// made from text, for the timeline's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Tesk/Player.h"
#include "TimelineBay/TimelinePanel.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/classref/Unknown.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace TimelineBay::Testing {

using Tuvex::Testing::EventDriver;
using qelmediatypes::TickTime;

constexpr Tuvex::Rect kWindowBounds{40, 40, 900, 320};

class Timeline : public ::testing::Test {
protected:
    void SetUp() override { EventDriver::Reset(); }
    void TearDown() override {
        // The window goes while the project its view shows is still set; the queue is pumped after
        // the releases so that what they posted runs in this test, not the next.
        Close();
        Dravo::SetProject({});
        Tesk::SequencePlayer::ReleaseAll();
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        EventDriver::Reset();
    }

    // Opens the timeline over the sequence at 80 pixels a second, or, fitted,
    // at the zoom the timeline chooses itself (the whole sequence).
    void Open(const std::string& text, bool fitted = false) {
        // An empty text leaves the builder, the project and the active sequence as they stand.
        if (!text.empty()) {
            builder.Add(text);
            Dravo::SetProject(builder.Project());
            Dravo::SetActiveSequence(builder.Sequence());
        }
        window.CreateTopLevel("Timeline", windowBounds);
        View().Create(&window, Tuvex::Rect(0, 0, windowBounds.width, windowBounds.height));
        View().Show();
        window.Show();
        // A whole second is 80 pixels wide.
        if (!fitted)
            View().SetVisibleRange(
                TickTime(0), TickTime::FromSeconds(double(windowBounds.width - TimelineLayout::HeaderWidth()) / 80.0));
        Tuvex::Testing::Desktop::Get().UpdateAll();
    }
    void Close() {
        // Makes a second call harmless: a test may close the window itself before TearDown does.
        if (window.IsCreated()) window.Destroy();
    }

    TimelineView& View() { return panel->GetTimelineView(); }
    std::string Describe() const { return BE::Testing::Describe(builder.Sequence()); }
    // The screen point inside a clip (fraction of its width along, middle height).
    Tuvex::Point PointIn(const std::string& name, double along = 0.5, std::size_t nth = 0) {
        // A negative index means the layout has no box for the clip; it must not reach Items()
        // below, where the cast would make it huge.
        const int box = View().GetLayout().BoxOf(builder.Item(name, nth));
        EXPECT_GE(box, 0) << name;
        if (box < 0) return {};
        const Tuvex::Rect r = View().GetLayout().Items()[std::size_t(box)].rect;
        // In a box 160 pixels wide, 0.25 lands 40 pixels from its left edge; 1.0 is already the
        // first pixel past it.
        Tuvex::Point p(r.x + int(r.width * along), r.y + r.height / 2);
        View().ClientToScreen(p);
        return p;
    }
    Tuvex::Point Screen(int x, int y) {
        Tuvex::Point p(x, y);
        View().ClientToScreen(p);
        return p;
    }
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        const BE::Ref<BE::ITrackItemGroup> group{builder.Sequence()->GetCurrentSelection()};
        for (const auto& item : group->GetAllItems())
            names.push_back(qelcore::utility::UTF16to8(ChildClipOf(item)->GetName()) +
                            (item->GetMediaType() == BE::kMediaType_Audio ? "(a)" : ""));
        // Sorted so that expectations don't hang on selection order: "X" comes before its sound,
        // "X(a)".
        std::sort(names.begin(), names.end());
        return names;
    }
    void Drag(const Tuvex::Point& from, const Tuvex::Point& to) {
        EventDriver::MouseDown(from);
        EventDriver::MouseMove(Tuvex::Point((from.x + to.x) / 2, (from.y + to.y) / 2));
        EventDriver::MouseMove(to);
        EventDriver::MouseUp(to);
    }
    // In the view's coordinates: it needs Screen before the event driver can use it.
    int TrackAreaX(double seconds) { return View().GetLayout().Scale().X(TickTime::FromSeconds(seconds)); }

    // Read by Open, so a derived fixture changes it before that call.
    Tuvex::Rect windowBounds = kWindowBounds;
    BE::Testing::ProjectBuilder builder;
    Tuvex::OSWindow window;
    // Declared last, so released before the window its view was created in.
    qelcore::classref::InterfaceRef<TimelinePanel> panel{qelcore::classref::MakeRef<TimelinePanel>()};
};

}  // namespace TimelineBay::Testing
