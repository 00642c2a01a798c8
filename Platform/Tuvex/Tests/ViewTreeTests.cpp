/*
 * Sends simulated mouse and keyboard input into a small tree of windows and views and checks which
 * view is told, in what order and at which local point. The fixture holds a main window with two
 * child views and a floating window that covers part of the right one; the recording views keep a
 * list of hook calls that the tests read back. Screen points are written as window origin plus
 * view origin plus local offset. Time comes from a fake clock, so click timing moves only when a
 * test advances it. Painting is checked through a shared log, and a few tests without the fixture
 * cover ownership, rectangle arithmetic and refresh state.
 */
#include <gtest/gtest.h>

#include "TestViews.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/ActiveViewsOpen.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/UILoop.h"
#include "qelcore/testing/FakeClock.h"
#include "qelui/utility/ModKeys.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

// A top-level window at (100, 50) with two child views side by side and a
// floating window owned by it that overlaps the right child.
class ViewTree : public ::testing::Test {
protected:
    // On screen, left covers (110, 60) to (209, 159) and right (300, 60) to (449, 159). The
    // floating window starts at (420, 60), so it hides the last 30 columns of right; tests that
    // aim at right stay left of x = 420.
    void SetUp() override {
        EventDriver::Reset();
        main.CreateTopLevel("Main", Rect(100, 50, 400, 300));
        main.Show();
        left.SetName("left");
        right.SetName("right");
        left.Create(&main, Rect(10, 10, 100, 100));
        right.Create(&main, Rect(200, 10, 150, 100));
        left.Show();
        right.Show();
        floating.CreateTopLevel("Floating", Rect(420, 60, 100, 60), &main, WindowKind::kFloating);
        floating.Show();
        inFloating.Create(&floating, Rect(0, 0, 100, 60));
        inFloating.Show();
    }
    // Destroys the owned window before its owner.
    void TearDown() override {
        floating.Destroy();
        main.Destroy();
    }

    // Declared first, so it is in place before the windows are built and is destroyed after them.
    qelcore::testing::FakeClock clock;
    TestWindow main;
    RecordingView left, right;
    TestWindow floating;
    RecordingView inFloating;
};

// Screen (305, 67) less the window's (100, 50) and the view's (200, 10) leaves (5, 7). Exactly two
// calls are expected, so the click must not report a move as well.
TEST_F(ViewTree, ClickReachesDeepestViewInLocalCoordinates) {
    EventDriver::Click({100 + 200 + 5, 50 + 10 + 7});
    ASSERT_EQ(right.calls.size(), 2u);
    EXPECT_EQ(right.calls[0].hook, "LeftDown");
    EXPECT_EQ(right.calls[0].point, Point(5, 7));
    EXPECT_TRUE(right.calls[0].mods & kKeyModLeftButton);
    EXPECT_EQ(right.calls[1].hook, "LeftUp");
    EXPECT_TRUE(left.calls.empty());
}

TEST_F(ViewTree, FloatingWindowAboveOwnerTakesTheClick) {
    // (425, 65) is inside both the main window's right child and the floating window.
    EventDriver::Click({425, 65});
    EXPECT_TRUE(right.calls.empty());
    ASSERT_FALSE(inFloating.calls.empty());
    EXPECT_EQ(inFloating.calls[0].point, Point(5, 5));
    // Raising the owner keeps its owned window above it.
    main.BringWindowToTop();
    // The back of the list is the topmost window.
    EXPECT_EQ(Desktop::Get().GetTopLevelWindows().back(), &floating);
}

TEST_F(ViewTree, HiddenOrDisabledViewsLetThePressFallThrough) {
    left.Enable(false);
    EventDriver::Click({100 + 20, 50 + 20});
    EXPECT_TRUE(left.calls.empty());
    // Enabled again before hiding, so the second click tests hiding alone.
    left.Enable(true);
    left.Hide();
    EventDriver::Click({100 + 20, 50 + 20});
    EXPECT_TRUE(left.calls.empty());
}

// Only the capture keeps the events with left, as the pointer is over right for both the move and
// the release.
TEST_F(ViewTree, CaptureSendsLaterMovesToTheCapturingView) {
    EventDriver::MouseDown({100 + 20, 50 + 20});
    left.CaptureMouse();
    EventDriver::MouseMove({100 + 260, 50 + 40});  // over the right view
    EventDriver::MouseUp({100 + 260, 50 + 40});
    left.ReleaseMouse();
    ASSERT_GE(left.calls.size(), 3u);
    EXPECT_EQ(left.calls[1].hook, "Move");
    // Screen (360, 90) less left's origin (110, 60). A captured view gets points outside its own
    // 100 x 100 area, so handlers cannot take the point to be within bounds.
    EXPECT_EQ(left.calls[1].point, Point(250, 30));
    EXPECT_EQ(left.calls[2].hook, "LeftUp");
    for (const auto& c : right.calls) EXPECT_NE(c.hook, "Move");
    // Without capture the next move goes to the view under the mouse.
    EventDriver::MouseMove({100 + 261, 50 + 40});
    ASSERT_FALSE(right.calls.empty());
    EXPECT_EQ(right.calls.back().hook, "Move");
}

// The second click comes 100 ms after the first and is reported as LeftDouble in place of
// LeftDown. The third comes 2000 ms later, too late to pair up, and is a plain press again.
TEST_F(ViewTree, DoubleClickCountsOnTheUIClock) {
    const Point p{100 + 20, 50 + 20};
    EventDriver::Click(p);
    clock.AdvanceMilliseconds(100);
    EventDriver::Click(p);
    clock.AdvanceMilliseconds(2000);
    EventDriver::Click(p);
    std::vector<std::string> downs;
    // Drops the releases. Any other hook, a stray move included, would stay in the list and fail
    // the comparison.
    for (const auto& c : left.calls)
        if (c.hook != "LeftUp") downs.push_back(c.hook);
    EXPECT_EQ(downs, (std::vector<std::string>{"LeftDown", "LeftDouble", "LeftDown"}));
}

TEST_F(ViewTree, LeavingAViewTellsIt) {
    EventDriver::MouseMove({100 + 20, 50 + 20});
    EventDriver::MouseMove({100 + 300, 50 + 200});  // main window, no child
    ASSERT_FALSE(left.calls.empty());
    EXPECT_EQ(left.calls.back().hook, "Leave");
    // Nothing under the pointer asks for a cursor of its own, so the arrow must be current after
    // left has been left.
    EXPECT_EQ(Cursor::GetCurrent(), Cursor::kOSArrow);
}

// The conversions change the point in place, so the second call has to undo the first exactly.
// ClientRect(true) is placed in the parent's coordinates, ClientRect() starts at (0, 0).
TEST_F(ViewTree, CoordinatesConvertBetweenClientWindowAndScreen) {
    Point p{5, 6};
    right.ClientToScreen(p);
    EXPECT_EQ(p, Point(100 + 200 + 5, 50 + 10 + 6));
    right.ScreenToClient(p);
    EXPECT_EQ(p, Point(5, 6));
    EXPECT_EQ(right.ClientRect(true), Rect(200, 10, 150, 100));
    EXPECT_EQ(right.ClientRect(), Rect(0, 0, 150, 100));
    EXPECT_EQ(right.GetTopLevelWindow(), &main);
}

TEST_F(ViewTree, SizeHooksRunOnResizeOnly) {
    // Only the origin changes, so no size hook may run; creation and showing must not have
    // recorded a size either.
    main.SetPositionAndSize(Rect(120, 50, 400, 300));  // a move
    EXPECT_TRUE(main.sizes.empty());
    main.SetPositionAndSize(Rect(120, 50, 500, 320));
    ASSERT_EQ(main.sizes.size(), 1u);
    EXPECT_EQ(main.sizes[0], std::make_pair(500, 320));
    // Stays at the place of creation although the window has since moved to x = 120.
    EXPECT_EQ(main.createdAt, Point(100, 50));
}

// Widened to 300, left reaches x = 309 in the window and overlaps right from x = 200. Created
// first, it is painted first and so lies underneath until it is brought to the front.
TEST_F(ViewTree, ChildrenPaintInZOrderAfterTheirParent) {
    std::vector<std::string> log;
    left.paintLog = right.paintLog = &log;
    left.SetBounds(Rect(10, 10, 300, 100));  // overlaps right
    Loop::PumpOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"left", "right"}));
    log.clear();
    left.BringToFront();
    // The snapshot paints the window by itself, so the new order shows without another pump.
    Desktop::Get().SnapshotWindow(main);
    EXPECT_EQ(log, (std::vector<std::string>{"right", "left"}));
    // Topmost child wins the hit test too.
    EventDriver::Click({100 + 250, 50 + 20});
    // The click at window point (250, 20) lies in both views, so the order alone decides who gets
    // it.
    EXPECT_FALSE(left.calls.empty());
    EXPECT_TRUE(right.calls.empty());
}

TEST_F(ViewTree, InvalidationRepaintsOnlyOnPump) {
    // Works off what creating and showing the windows left invalid; without it the log below would
    // hold more than the one repaint.
    Loop::PumpOnce();
    EXPECT_FALSE(Desktop::Get().HasInvalidWindows());
    right.Invalidate();
    EXPECT_TRUE(Desktop::Get().HasInvalidWindows());
    std::vector<std::string> log;
    left.paintLog = right.paintLog = &log;
    Loop::PumpOnce();
    // Only the invalid area is painted: the left view lies outside it.
    EXPECT_EQ(log, (std::vector<std::string>{"right"}));
}

// The view goes out of scope while it holds the capture and is hovered. Both pointers must be
// cleared by then, because the next mouse move would otherwise reach a destroyed object.
TEST_F(ViewTree, DestroyedViewsAreForgottenByInputState) {
    {
        RecordingView temporary;
        temporary.Create(&main, Rect(0, 200, 50, 50));
        temporary.Show();
        EventDriver::MouseMove({105, 255});
        temporary.CaptureMouse();
        EXPECT_EQ(EventDriver::GetHoverView(), &temporary);
    }
    EXPECT_EQ(ViewBase::GetCapturedView(), nullptr);
    EXPECT_EQ(EventDriver::GetHoverView(), nullptr);
    EventDriver::MouseMove({106, 256});  // must not touch the dead view
    // The parent's list must drop the view as well, which leaves left and right.
    EXPECT_EQ(main.GetChildren().size(), 2u);
}

TEST_F(ViewTree, ModifiersAndButtonsShareOneBitSchemeWithTheLayer) {
    struct Case {
        int key;
        KeyModifiers mod;
        qelui::ui::ModKeys layer;
    };
    const Case cases[] = {{VK::kShift, kKeyModShift, 0x02}, {VK::kControl, kKeyModControl, 0x04}, {VK::kMenu, kKeyModAlt, 0x10}};
    for (const auto& c : cases) {
        // Each key is released before the next is pressed, so every comparison sees a single
        // modifier. The state is read twice, from the event driver and from the layer.
        EventDriver::KeyDown(c.key);
        EXPECT_EQ(EventDriver::GetCurrentModifiers(), c.mod);
        EXPECT_EQ(qelui::utility::GetCurrentModKeys(), c.layer);
        EventDriver::KeyUp(c.key);
    }
    EventDriver::KeyDown(VK::kShift);
    // The view is told of key and mouse button together in one set, while the layer's set holds
    // the key only.
    EventDriver::MouseDown({100 + 20, 50 + 20}, MouseButton::kRight);
    EXPECT_EQ(left.calls.back().mods, kKeyModShift | kKeyModRightButton);
    EXPECT_EQ(qelui::utility::GetCurrentModKeys(), qelui::ui::kModKey_Shift);  // buttons stay out of the layer's set
    EventDriver::MouseUp({100 + 20, 50 + 20}, MouseButton::kRight);
    EventDriver::KeyUp(VK::kShift);
}

// Once a view is in the active set, presses outside it and its children are held back, while moves
// still pass. The set is shared by the whole program, so it has to be empty again when the test
// ends.
TEST_F(ViewTree, ActiveViewsGateButtonsOnlyAndFollowTheTree) {
    RecordingView inLeft;
    inLeft.Create(&left, Rect(0, 0, 20, 20));
    inLeft.Show();
    ActiveView::AddActiveView(&left);
    EventDriver::Click({100 + 205, 50 + 15});
    EXPECT_TRUE(right.calls.empty());  // not active: no press
    EventDriver::MouseMove({100 + 206, 50 + 15});
    ASSERT_FALSE(right.calls.empty());  // moves still arrive
    EXPECT_EQ(right.calls.back().hook, "Move");
    // Screen (115, 65) lies in inLeft, which was never added itself; being a child of left is
    // enough.
    EventDriver::Click({100 + 15, 50 + 15});  // a child of an active view
    ASSERT_FALSE(inLeft.calls.empty());
    EXPECT_EQ(inLeft.calls[0].hook, "LeftDown");
    // A window that asks for input while not active gets it.
    right.calls.clear();
    // Set on the top-level window, this lets presses through to its child right, although neither
    // of the two is in the set. It is turned off again so that the next step depends on the open
    // set alone.
    main.EnableMouseEventsIfNonActive(true);
    EventDriver::Click({100 + 205, 50 + 15});
    EXPECT_FALSE(right.calls.empty());
    main.EnableMouseEventsIfNonActive(false);
    // A set open to every view lets every view in, views added meanwhile
    // shut nothing out, and the next clearing closes it.
    right.calls.clear();
    OpenActiveViewsToEveryView();
    // Added while the set is open, so right must still receive its click.
    ActiveView::AddActiveView(&inLeft);
    EventDriver::Click({100 + 205, 50 + 15});
    EXPECT_FALSE(right.calls.empty());
    ActiveView::ClearActiveViews();
    EXPECT_FALSE(AreActiveViewsOpenToEveryView());
    // Shows that the gate works again after the clearing: with left in the set, right is shut out
    // once more.
    ActiveView::AddActiveView(&left);
    right.calls.clear();
    EventDriver::Click({100 + 205, 50 + 15});
    EXPECT_TRUE(right.calls.empty());
    ActiveView::ClearActiveViews();
}

// Covers two different ends of an owner. Destroy() takes the owned windows of both kinds with it,
// while deleting the owner's object leaves the owned window standing without an owner.
TEST(OwnedWindows, OutliveTheirOwnersObjectAndGoWithItsDestroy) {
    auto owner = std::make_unique<TestWindow>();
    owner->CreateTopLevel("Owner", Rect(0, 0, 100, 100));
    TestWindow owned, other;
    owned.CreateTopLevel("Owned", Rect(10, 10, 20, 20), owner.get(), WindowKind::kFloating);
    other.CreateTopLevel("Other", Rect(10, 10, 20, 20), owner.get(), WindowKind::kToolTip);
    owner->Destroy();
    EXPECT_FALSE(owned.IsCreated());
    EXPECT_FALSE(other.IsCreated());
    // The same objects are created a second time, so a destroyed window can be used again.
    owner->CreateTopLevel("Owner", Rect(0, 0, 100, 100));
    owned.CreateTopLevel("Owned", Rect(10, 10, 20, 20), owner.get(), WindowKind::kFloating);
    owner.reset();
    EXPECT_EQ(owned.GetOwner(), nullptr);
    owned.BringWindowToTop();  // must not touch the dead owner
    EXPECT_EQ(Desktop::Get().GetTopLevelWindows().back(), &owned);
}

// The smaller of the two scales decides. For 1920 x 1080 in 160 x 120 these are 1/12 and 1/9, so
// the result is 160 x 90 and the 30 spare rows are split, giving y = 15. In the tall case the
// spare 25 columns are halved to 12, hence x = 22. An empty source gives an empty rectangle at the
// target's centre. In the last case 40000 x 60000 is 2.4 billion, more than a 32-bit int can hold.
TEST(Geometry, FitRectInRectKeepsProportionsAndCentres) {
    struct Case {
        Rect source, target, expected;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 160, 120}, {0, 15, 160, 90}},    // wide into 4:3
        {{0, 0, 720, 960}, {10, 10, 100, 100}, {22, 10, 75, 100}},   // tall
        {{0, 0, 50, 50}, {0, 0, 100, 40}, {30, 0, 40, 40}},          // square
        {{0, 0, 0, 50}, {0, 0, 100, 40}, {50, 20, 0, 0}},            // empty source
        {{0, 0, 40000, 30000}, {0, 0, 80000, 60000}, {0, 0, 80000, 60000}},  // no overflow
    };
    for (const auto& c : cases) EXPECT_EQ(FitRectInRect(c.source, c.target), c.expected);
    // Rounds to the nearest whole number with halves going up: 0.5 becomes 1, and so does 1.49.
    EXPECT_EQ(QELConversionUtilities::QELRectFToRect({0.5f, 1.49f, 10.2f, 2.0f}), Rect(1, 1, 10, 2));
    EXPECT_EQ(QELConversionUtilities::QELRect32ToRect(QELConversionUtilities::RectToQELRect32(Rect(1, 2, 3, 4))),
              Rect(1, 2, 3, 4));
}

// The state starts at 0, and each call hands back the value it replaces, so a caller can restore
// it later. No window is needed for this.
TEST(ViewBaseState, SetRefreshStateReturnsTheOldState) {
    RecordingView v;
    EXPECT_EQ(v.SetRefreshState(3), 0);
    EXPECT_EQ(v.SetRefreshState(1), 3);
    EXPECT_EQ(v.RefreshState(), 1);
}

}  // namespace
