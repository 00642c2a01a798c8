// The rich tool tip: a pop-up owned by the main window, placed with its
// pointer on the point, wrapping its text, gone after its time or a click.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestViews.h"
#include "Tuvex/Application.h"
#include "Tuvex/Commander.h"
#include "Tuvex/Input.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/ToolTipWindow.h"
#include "qelcore/testing/FakeClock.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::TestWindow;

namespace {

class ToolTipWindowTest : public ::testing::Test {
protected:
    ToolTipWindowTest() : app(u"Test", 0) {
        main.CreateTopLevel("Main", Rect(0, 0, 800, 600));
        main.Show();
        app.SetMainWindow(&main);
    }
    ~ToolTipWindowTest() override { main.Destroy(); }

    ToolTipWindow MakeTip(int delay = 0) { return ToolTipWindow(&main, &commander, 1, delay, 60, 220, 9, 4000); }

    Application app;
    TestWindow main;
    Commander commander;
    qelcore::testing::FakeClock clock;
};

TEST_F(ToolTipWindowTest, StandsAboveThePointOwnedByTheMainWindowAndHidesAfterItsTime) {
    ToolTipWindow tip(&main, &commander, 1, 0, 60, 220, 9, 4000);
    tip.SetToolTipHeader(u"Render");
    tip.SetToolTipText(u"For smooth, high quality playback, render your timeline.");
    EXPECT_EQ(tip.GetToolTipText(), u"For smooth, high quality playback, render your timeline.");
    EXPECT_EQ(tip.GetCommander(), &commander);
    EXPECT_FALSE(tip.IsWindow());

    tip.ShowToolTipWindow(Point(300, 200));
    ASSERT_TRUE(tip.IsToolTipWindowVisible());
    OSWindow& popup = *tip.GetWindow();
    EXPECT_EQ(popup.GetKind(), WindowKind::kToolTip);
    EXPECT_EQ(popup.GetOwner(), &main);
    const Rect r = popup.GetBounds();
    // Centred on the point, its bottom (the pointer) on it; the long text
    // wraps at the widest size.
    EXPECT_EQ(r.y + r.height, 200);
    EXPECT_LE(std::abs(r.x + r.width / 2 - 300), 1);
    EXPECT_EQ(r.width, static_cast<int>(220 * GetViewScaleFactor()));
    EXPECT_EQ(Desktop::Get().FindWindowAt(Point(300, r.y + 2)), &popup);

    if (const char* dir = std::getenv("CW_KEEP_SNAPSHOTS"))
        Desktop::Get().WriteSnapshot(std::string(dir) + "/tool_tip_window.png", &popup);

    Loop::AdvanceBy(clock, 3999);
    EXPECT_TRUE(tip.IsToolTipWindowVisible());
    Loop::AdvanceBy(clock, 1);
    EXPECT_FALSE(tip.IsToolTipWindowVisible());
    EXPECT_TRUE(tip.IsWindow());
    EXPECT_FALSE(tip.HideToolTipWindow());
}

TEST_F(ToolTipWindowTest, ShortTextsKeepTheLeastWidthAndTheScreenKeepsTheTip) {
    ToolTipWindow tip = MakeTip();
    tip.SetToolTipText(u"Hi");
    tip.ShowToolTipWindow(Point(2, 300));
    const Rect r = tip.GetWindow()->GetBounds();
    EXPECT_EQ(r.width, static_cast<int>(60 * GetViewScaleFactor()));
    EXPECT_EQ(r.x, 0);
    // Shown again elsewhere: the same pop-up moves.
    OSWindow* first = tip.GetWindow();
    tip.ShowToolTipWindow(Point(400, 300));
    EXPECT_EQ(tip.GetWindow(), first);
    EXPECT_GT(tip.GetWindow()->GetBounds().x, 0);
}

TEST_F(ToolTipWindowTest, HidingAClickAndAnEmptyTip) {
    ToolTipWindow empty = MakeTip();
    empty.ShowToolTipWindow(Point(100, 100));
    EXPECT_FALSE(empty.IsToolTipWindowVisible());

    ToolTipWindow tip = MakeTip();
    tip.SetToolTipText(u"Text");
    tip.ShowToolTipWindow(Point(300, 300));
    EXPECT_TRUE(tip.HideToolTipWindow());
    EXPECT_FALSE(tip.IsToolTipWindowVisible());
    EXPECT_FALSE(tip.HideToolTipWindow());

    // A click on the tip takes it down.
    tip.ShowToolTipWindow(Point(300, 300));
    const Rect r = tip.GetWindow()->GetBounds();
    InputEvents::MouseDown(Point(r.x + r.width / 2, r.y + 3), MouseButton::kLeft, {});
    InputEvents::MouseUp(Point(r.x + r.width / 2, r.y + 3), MouseButton::kLeft, {});
    EXPECT_FALSE(tip.IsToolTipWindowVisible());

    // A delayed tip waits; hiding it before then keeps it down.
    ToolTipWindow late(&main, &commander, 0, 500, 60, 220, 9, 0);
    late.SetToolTipText(u"Later");
    late.ShowToolTipWindow(Point(300, 100));
    EXPECT_FALSE(late.IsToolTipWindowVisible());
    Loop::AdvanceBy(clock, 500);
    EXPECT_TRUE(late.IsToolTipWindowVisible());
    EXPECT_EQ(late.GetWindow()->GetBounds().y, 100);  // below the point
    Loop::AdvanceBy(clock, 10000);
    EXPECT_TRUE(late.IsToolTipWindowVisible());       // no time limit
    late.ShowToolTipWindow(Point(300, 100));
    EXPECT_TRUE(late.HideToolTipWindow());
    Loop::AdvanceBy(clock, 600);
    EXPECT_FALSE(late.IsToolTipWindowVisible());

    // Destroyed with its owner.
    tip.ShowToolTipWindow(Point(300, 300));
    main.Destroy();
    EXPECT_FALSE(tip.IsWindow());
}

}  // namespace
