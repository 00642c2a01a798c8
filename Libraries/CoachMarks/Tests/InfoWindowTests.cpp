// The information window: placement, fade-in, slides, stepping aside,
// keeping on the screen and clear of panels, dragging by the header, the
// close button and the window's title.
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarksTestSupport.h"

#include <algorithm>
#include <cmath>

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/InfoWindow.h"
#include "Tuvex/Color.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

using namespace coachmarks_test;
using Tuvex::Point;
using Tuvex::Rect;
using Tuvex::Testing::EventDriver;

namespace {

class InfoWindowTest : public CoachMarksTest {
protected:
    void SetUp() override {
        CoachMarksTest::SetUp();
        Start(GE::kCmdGETimeRemapping);
        info = manager->GetInfoWindow();
        ASSERT_TRUE(info);
    }
    void TearDown() override {
        info.reset();
        CoachMarksTest::TearDown();
    }
    // Runs the slide timer tick by tick; the x positions after each tick.
    std::vector<int> SlideTicks(int maxTicks = 30) {
        std::vector<int> xs;
        for (int i = 0; i < maxTicks && info->IsSliding(); ++i) {
            Tick(50);
            xs.push_back(info->GetBounds().x);
        }
        return xs;
    }
    void FinishFade() { Tick(50 * 12); }
    // Whether no other window covers any corner of the window.
    static bool Uncovered(const Tuvex::OSWindow& window) {
        const Rect r = window.GetBounds();
        for (const Point p : {r.Origin(), Point(r.Right() - 1, r.y), Point(r.x, r.Bottom() - 1),
                              Point(r.Right() - 1, r.Bottom() - 1)})
            if (Tuvex::Desktop::Get().FindWindowAt(p) != &window) return false;
        return true;
    }
    std::shared_ptr<GE::InfoWindow> info;
};

TEST_F(InfoWindowTest, CreatedAtTheStartPositionAndFadesInOverTwelveTicks) {
    EXPECT_EQ(info->GetBounds(), Rect(175, 130, 395, 225));
    EXPECT_FLOAT_EQ(info->GetWindowOpacity(), 0.0f);
    std::vector<int> alphas;
    for (int i = 0; i < 13; ++i) {
        Tick(50);
        alphas.push_back(int(std::lround(info->GetWindowOpacity() * 255)));
    }
    EXPECT_EQ(alphas, (std::vector<int>{22, 44, 66, 88, 110, 132, 154, 176, 198, 220, 242, 255, 255}));
    EXPECT_EQ(info->GetOwner(), &main);
}

TEST_F(InfoWindowTest, MoveToSlidesInEighthsAndEverySlideEnds) {
    FinishFade();
    struct Case {
        int dx;
        std::vector<int> offsets;  // x after each tick, from the start
    };
    const Case cases[] = {
        {80, {10, 20, 30, 40, 50, 60, 70, 80}},
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {5, {5}},
        {-5, {-5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        const Point from = info->GetBounds().Origin();
        info->MoveTo(Point(from.x + c.dx, from.y));
        std::vector<int> xs = SlideTicks();
        for (int& x : xs) x -= from.x;
        EXPECT_EQ(xs, c.offsets);
        EXPECT_FALSE(info->IsSliding());
    }
}

TEST_F(InfoWindowTest, AMoveToDuringASlideStartsAgainFromWhereTheWindowIs) {
    FinishFade();
    const Point from = info->GetBounds().Origin();
    info->MoveTo(Point(from.x + 80, from.y));
    Tick(50);
    Tick(50);
    EXPECT_EQ(info->GetBounds().x, from.x + 20);
    info->MoveTo(Point(from.x + 20 + 160, from.y + 16));
    Tick(50);
    EXPECT_EQ(info->GetBounds().Origin(), Point(from.x + 40, from.y + 2));
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), Point(from.x + 180, from.y + 16));
}

TEST_F(InfoWindowTest, EnsureVisibleStepsAsideAndTheNextStepSlidesBack) {
    FinishFade();
    const Rect w = info->GetBounds();  // (175, 130, 395, 225)
    struct Case {
        Rect panel;
        bool slides;
        int targetX;
    };
    const Case cases[] = {
        {Rect(w.x + w.width + 10, w.y, 100, 100), false, 0},           // right of it, apart
        {Rect(w.x + 20, w.y - 120, 100, 100), false, 0},               // above, x overlapping
        {Rect(w.x + 20, w.y + w.height + 20, 100, 100), false, 0},     // below
        {Rect(w.x + 100, w.y + 50, 100, 100), true, w.x + 200},        // over it
        {Rect(w.x - 150, w.y + 400, 100, 50), true, w.x - 50},         // wholly left of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel.x);
        info->MoveTo(w.Origin());
        SlideTicks();
        info->EnsureVisible(c.panel);
        EXPECT_EQ(info->IsSliding(), c.slides);
        SlideTicks();
        EXPECT_EQ(info->GetBounds().x, c.slides ? c.targetX : w.x);
        EXPECT_EQ(info->GetBounds().y, w.y);
    }
    // The next step (a reset of the active views) slides it back.
    manager->ResetActiveViewList();
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), w.Origin());
}

// Back over a panel it stepped aside from that still shows, the window would
// hide the panel the step works in (or be hidden under it): it waits beside
// it, and slides back once the panel is gone; where a panel opened since
// stands, it stands beside that one instead, above it. A step placing it
// where a panel stands (the start position under Add Media's panel) puts it
// beside the panel too, never under it.
TEST_F(InfoWindowTest, ItWaitsBesideAPanelStillShowingAndStandsBesideOnesOpenedSince) {
    FinishFade();
    const Rect w = info->GetBounds();
    Tuvex::WindowImpl left, since;
    left.CreateTopLevel("Left", Rect(w.x - 50, w.y + 20, 200, 150), &main, Tuvex::WindowKind::kFloating);
    left.Show();
    info->EnsureVisible(left.GetBounds());
    SlideTicks();
    const Point aside(w.x + 150, w.y);
    ASSERT_EQ(info->GetBounds().Origin(), aside);
    // The panel shows again (its step moved on): the window stays beside it.
    info->EnsureVisible(left.GetBounds());
    SlideTicks();
    manager->ResetActiveViewList();
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), aside) << "it slid back over the panel it stepped aside from";

    since.CreateTopLevel("Since", Rect(w.x + 20, w.y + 40, 120, 90), &main, Tuvex::WindowKind::kFloating);
    since.Show();
    left.Hide();
    const Point besideSince(w.x + 20 + 120, w.y);
    manager->ResetActiveViewList();
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), besideSince) << "it did not stand beside the panel opened since";
    EXPECT_TRUE(Uncovered(*info)) << "a panel covers it";
    EXPECT_TRUE(Uncovered(since)) << "it covers the panel";

    since.BringWindowToTop();
    info->MoveTo(aside);
    SlideTicks();
    info->MoveTo(w.Origin());
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), besideSince) << "a step placed it under the panel";
    EXPECT_TRUE(Uncovered(*info)) << "a panel covers it";
    EXPECT_TRUE(Uncovered(since)) << "it covers the panel";
    // The panel gone, the next step takes it where it was sent.
    since.Hide();
    manager->ResetActiveViewList();
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), w.Origin());

    // A panel coming on the screen over it (one the step's manager does not
    // hand over): at the next loop round it steps aside, above the panel.
    Tuvex::FloatingWindowPtr panel(new Tuvex::FloatingWindow());
    panel->Create(Tuvex::QELConversionUtilities::RectToQELRectF(Rect(w.x + 100, w.y + 50, 100, 100)), true, 0, 0);
    panel->Show(true);
    Tick(50);
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), Point(w.x + 200, w.y));
    EXPECT_TRUE(Uncovered(*info)) << "the panel covers it";
    panel->Destroy();
    since.Destroy();
    left.Destroy();
}

// A panel coming on the screen over the window while it slides to a place
// clear of that panel (a step sent it there as the step opened the panel):
// it goes on there, above the panel all the way.
TEST_F(InfoWindowTest, APanelShowingOverItOnItsWayClearOfItNeverCoversIt) {
    FinishFade();
    const Rect w = info->GetBounds();  // (175, 130, 395, 225)
    const Point below(w.x, w.y + 400);
    info->MoveTo(below);
    Tick(50);
    ASSERT_TRUE(info->IsSliding());
    Tuvex::FloatingWindowPtr panel(new Tuvex::FloatingWindow());
    panel->Create(Tuvex::QELConversionUtilities::RectToQELRectF(Rect(w.x - 50, w.y, 500, 300)), true, 0, 0);
    panel->Show(true);
    ASSERT_FALSE(Uncovered(*info)) << "the panel did not come over the window";
    Tick(1);  // the next loop round
    for (int tick = 0; tick < 20 && info->IsSliding(); ++tick) {
        EXPECT_TRUE(Uncovered(*info)) << "the panel covers it at " << info->GetBounds().y;
        Tick(50);
    }
    EXPECT_EQ(info->GetBounds().Origin(), below) << "the panel turned it from where its step sent it";
    EXPECT_TRUE(Uncovered(*info));
    panel->Destroy();
}

// On a small screen the window stays wholly on it: a step sending it past an
// edge, and a panel whose right edge leaves no room (it goes to the panel's
// left then); with no room beside a panel at all it goes over it.
TEST_F(InfoWindowTest, ItStaysWhollyOnTheScreenAndOverAPanelItCannotKeepClearOf) {
    FinishFade();
    const Tuvex::Extent savedScreen = Tuvex::Desktop::Get().GetScreenSize();
    constexpr int kScreenW = 1000, kScreenH = 700;  // not-an-id: a screen size
    Tuvex::Desktop::Get().SetScreenSize({kScreenW, kScreenH});
    const Rect w = info->GetBounds();  // (175, 130, 395, 225)
    info->MoveTo(Point(800, 600));
    SlideTicks();
    EXPECT_EQ(info->GetBounds(), Rect(kScreenW - 395, kScreenH - 225, 395, 225));
    info->MoveTo(Point(-40, -10));
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), Point(0, 0));

    info->MoveTo(w.Origin());
    SlideTicks();
    Tuvex::WindowImpl panel;
    panel.CreateTopLevel("Panel", Rect(450, 100, 400, 300), &main, Tuvex::WindowKind::kFloating);
    panel.Show();
    info->EnsureVisible(panel.GetBounds());
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), Point(450 - 395, w.y)) << "past the screen's edge, or over the panel";

    // A panel as wide as the screen: nowhere beside it, so over it.
    panel.SetBounds(Rect(0, 100, kScreenW, 300));
    panel.BringWindowToTop();
    info->MoveTo(w.Origin());
    SlideTicks();
    EXPECT_EQ(info->GetBounds().Origin(), w.Origin());
    EXPECT_EQ(Tuvex::Desktop::Get().FindWindowAt(Point(w.x + 30, w.y + 60)), info.get()) << "it went under the panel";
    // Over the panel, it still leaves free the control the step's arrow
    // points at there.
    const Rect control(w.x + 30, w.y + 60, 80, 24);
    manager->GetArrowWindow()->ShowArrowWindow(control, GE::kArrowDown);
    SlideTicks();
    EXPECT_TRUE(info->GetBounds().Intersect(control).IsEmpty()) << "it covers what the arrow points at";
    EXPECT_EQ(info->GetBounds().Intersect(Rect(0, 0, kScreenW, kScreenH)), info->GetBounds());
    manager->GetArrowWindow()->HideArrowWindow();
    panel.Destroy();
    Tuvex::Desktop::Get().SetScreenSize(savedScreen);
}

TEST_F(InfoWindowTest, DraggingTheHeaderMovesOnlyPastFivePixels) {
    FinishFade();
    const Rect w = info->GetBounds();
    const Point grip(w.x + 60, w.y + 20);
    EventDriver::MouseDown(grip);
    EventDriver::MouseMove(Point(grip.x + 4, grip.y), Tuvex::kKeyModLeftButton);
    EXPECT_EQ(info->GetBounds().Origin(), w.Origin());
    EventDriver::MouseMove(Point(grip.x + 6, grip.y), Tuvex::kKeyModLeftButton);
    EXPECT_EQ(info->GetBounds().Origin(), Point(w.x + 6, w.y));
    EventDriver::MouseUp(Point(grip.x + 6, grip.y));
    EXPECT_FALSE(info->IsMouseCaptured());
    // Below the header nothing drags.
    Tick(1000);
    const Point body(w.x + 6 + 60, w.y + 100);
    EventDriver::MouseDown(body);
    EventDriver::MouseMove(Point(body.x + 30, body.y), Tuvex::kKeyModLeftButton);
    EventDriver::MouseUp(Point(body.x + 30, body.y));
    EXPECT_EQ(info->GetBounds().Origin(), Point(w.x + 6, w.y));
}

TEST_F(InfoWindowTest, TheCloseButtonPostsOneExitMessageAndChangesNothing) {
    FinishFade();
    qelcore::testing::MessageCatcher catcher(GE::GetGEManagerStation());
    const Rect before = info->GetBounds();
    const Rect close = info->GetCloseButton().GetBounds();
    EXPECT_EQ(close, Rect(395 - 14 - 12, 14, 12, 12));
    EventDriver::Click(Point(before.x + close.x + 6, before.y + close.y + 6));
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(catcher.Count<GE::GEExitWorkflowMessage>(), 1u);
    EXPECT_EQ(catcher.Count(), 1u);
    EXPECT_TRUE(info->IsCreated());
    EXPECT_EQ(info->GetBounds(), before);
    EXPECT_TRUE(manager->IsActive());
    info->SetTitle(u"ignored");
    EXPECT_EQ(info->GetHeading(), u"");
}

// The close box reads against the header as text does (a contrast of at
// least 4.5 to 1), and the desktop titles the window with the step it shows
// (the application's name before a step has a heading).
TEST_F(InfoWindowTest, TheCloseBoxIsLegibleAndTheWindowIsTitledWithTheStep) {
    FinishFade();
    EXPECT_EQ(info->GetWindowTitle(), "CoachMarksTest");
    info->SetDescriptionText(u"Select the clip", u"Click the clip you want to slow down.");
    EXPECT_EQ(info->GetWindowTitle(), "Select the clip");
    EXPECT_EQ(info->GetName(), "GEInfoWindow");

    const Tuvex::PixelBuffer pixels = Tuvex::Testing::Desktop::Get().SnapshotWindow(*info);
    const Rect close = info->GetCloseButton().GetBounds();
    // Relative luminance and contrast as the web's accessibility rules define them.
    const auto luminance = [](const Tuvex::Color& c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double ground = luminance(Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarksBackground));
    double darkest = ground;
    for (int y = close.y; y < close.Bottom(); ++y)
        for (int x = close.x; x < close.Right(); ++x) darkest = std::min(darkest, luminance(pixels.At(x, y)));
    EXPECT_GE((ground + 0.05) / (darkest + 0.05), 4.5) << "the close box hardly shows on the header";
}

}  // namespace
