// The arrow window: placement by direction, the pulse, following the
// application window, the shape, the minimised owner, and a snapshot of the
// whole overlay.
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTestSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksModule.h"
#include "CoachMarks/InfoWindow.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/Loop.h"
#include "Win/TopLevelWindows.h"
#include "qelcore/testing/ContractRecorder.h"

using namespace coachmarks_test;
using Tuvex::Point;
using Tuvex::Rect;
using Tuvex::Testing::Desktop;

namespace {

class ArrowTest : public CoachMarksTest {
protected:
    void SetUp() override {
        CoachMarksTest::SetUp();
        Start(GE::kCmdGETimeRemapping);
        arrow = manager->GetArrowWindow();
        ASSERT_TRUE(arrow);
    }
    void TearDown() override {
        arrow.reset();
        Win::SetWindowIconic(app.GetMainWindowHandle(), false);
        CoachMarksTest::TearDown();
    }
    void Pulse(int ticks) { Tick(70 * ticks); }
    std::shared_ptr<GE::ArrowWindowImpl> arrow;
};

TEST_F(ArrowTest, CreatedHiddenInTheImageSizeOwnedByTheMainWindow) {
    EXPECT_TRUE(arrow->IsCreated());
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_FALSE(arrow->IsArrowVisible());
    EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(0, 0, 40, 30));
    EXPECT_EQ(arrow->GetOwner(), &main);
    EXPECT_EQ(arrow->GetKind(), Tuvex::WindowKind::kPopup);
}

// At a point clear of the information window (which steps off what the
// arrow points at, and which the arrow itself keeps clear of).
TEST_F(ArrowTest, EachDirectionPlacesTheArrowBesideThePoint) {
    const Point expected[] = {{680, 500}, {680, 470}, {700, 485}, {660, 485}};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        arrow->ShowArrowWindow({700, 500}, GE::ArrowDirection(d));
        EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(expected[d].x, expected[d].y, 40, 30));
        EXPECT_TRUE(arrow->IsShown());
    }
}

// On a screen of 1000 x 700 with the main window at (100, 50, 800, 600): the
// arrow keeps the side it is asked for where it fits there inside the main
// window (for a target in it) and on the screen, and points from another side
// where not, the opposite one first.
TEST_F(ArrowTest, AtTheEdgeOfTheWindowOrTheScreenTheArrowPointsFromAnotherSide) {
    const Tuvex::Extent savedScreen = Desktop::Get().GetScreenSize();
    Desktop::Get().SetScreenSize({1000, 700});  // not-an-id: a screen size
    const struct {
        const char* what;
        Rect target;  // of no size: a point
        GE::ArrowDirection asked, shown;
        Point at;
    } cases[] = {
        {"room on its side", {400, 300, 100, 20}, GE::kArrowLeft, GE::kArrowLeft, {500, 295}},
        {"at the window's right edge", {780, 300, 120, 20}, GE::kArrowLeft, GE::kArrowRight, {740, 295}},
        {"at the window's bottom", {400, 630, 100, 20}, GE::kArrowUp, GE::kArrowDown, {430, 600}},
        {"as wide as the window", {100, 200, 800, 300}, GE::kArrowLeft, GE::kArrowUp, {480, 500}},
        {"in a panel at the screen's edge", {920, 100, 70, 20}, GE::kArrowLeft, GE::kArrowRight, {880, 95}},
        {"a point at the screen's edge", {995, 400, 0, 0}, GE::kArrowLeft, GE::kArrowRight, {955, 385}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target.IsEmpty())
            arrow->ShowArrowWindow(c.target.Origin(), c.asked);
        else
            arrow->ShowArrowWindow(c.target, c.asked);
        EXPECT_EQ(arrow->GetDirection(), c.shown);
        EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(c.at.x, c.at.y, 40, 30));
    }
    // A pulse keeps it where it has room, and so does a move of the window.
    arrow->ShowArrowWindow(Rect(780, 300, 120, 20), GE::kArrowLeft);
    Pulse(3);
    EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(740, 295, 40, 30));
    main.SetBounds(Rect(80, 50, 800, 600));
    Pulse(1);
    EXPECT_EQ(arrow->GetDirection(), GE::kArrowRight);
    EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(720, 295, 40, 30));
    Desktop::Get().SetScreenSize(savedScreen);
}

// A control beside the information window: the arrow points from a side
// where it covers none of the window (its text, progress dots, buttons).
TEST_F(ArrowTest, TheArrowKeepsOffTheInformationWindow) {
    auto info = manager->GetInfoWindow();
    ASSERT_TRUE(info);
    Tick(50 * 12);  // faded in
    info->SetBounds(Rect(400, 250, 300, 200));
    const Rect box = info->GetBounds();
    ASSERT_TRUE(info->IsVisible());
    const struct {
        const char* what;
        Rect target;
        GE::ArrowDirection asked;
    } cases[] = {
        {"above the window, pointed at from below", {box.x + 20, box.y - 20, 100, 20}, GE::kArrowUp},
        {"left of the window, pointed at from the right", {box.x - 110, box.y + 40, 100, 20}, GE::kArrowLeft},
        {"below the window's dots, pointed at from above", {box.x, box.Bottom() + 2, 60, 20}, GE::kArrowDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        arrow->ShowArrowWindow(c.target, c.asked);
        const Rect shown = arrow->GetGlobalWindowRect();
        EXPECT_TRUE(shown.Intersect(box).IsEmpty()) << "arrow at " << shown.x << "," << shown.y;
        EXPECT_TRUE(shown.Intersect(c.target).IsEmpty());
        Pulse(2);
        EXPECT_EQ(arrow->GetGlobalWindowRect(), shown) << "a pulse moves it back";
    }
    // Where the window stands apart, the side asked for is kept.
    arrow->ShowArrowWindow(Rect(150, 100, 100, 20), GE::kArrowUp);
    EXPECT_EQ(arrow->GetDirection(), GE::kArrowUp);
}

// A step sends the information window elsewhere and points the arrow at
// once, while the window slides: the arrow keeps clear of where the window
// comes to rest, not of where it stands for the moment, so it neither
// points from a side it leaves as soon as the window has passed nor stands
// where the window arrives.
TEST_F(ArrowTest, TheArrowKeepsClearOfWhereTheSlidingInformationWindowComesToRest) {
    auto info = manager->GetInfoWindow();
    ASSERT_TRUE(info);
    Tick(50 * 12);  // faded in
    const struct {
        const char* what;
        Point from, to;
        GE::ArrowDirection shown;
    } cases[] = {
        {"sliding off the side asked for", {400, 250}, {500, 250}, GE::kArrowUp},
        {"sliding onto the side asked for", {500, 250}, {400, 250}, GE::kArrowDown},
    };
    // Under a point above the window's top left part, where it stands at 400
    // and not at 500.
    const Point target(450, 240);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        info->SetBounds(Rect(c.from, info->GetBounds().Extent()));
        info->MoveTo(c.to);
        ASSERT_TRUE(info->IsSliding());
        arrow->ShowArrowWindow(target, GE::kArrowUp);
        EXPECT_EQ(arrow->GetDirection(), c.shown);
        const Rect shown = arrow->GetGlobalWindowRect();
        Pulse(2);
        EXPECT_EQ(arrow->GetGlobalWindowRect(), shown) << "the arrow moved while the window slid";
        Tick(50 * 10);
        ASSERT_FALSE(info->IsSliding());
        Pulse(1);
        EXPECT_EQ(arrow->GetGlobalWindowRect(), shown) << "the arrow moved once the window came to rest";
        EXPECT_TRUE(shown.Intersect(info->GetBounds()).IsEmpty());
    }
}

TEST_F(ArrowTest, AnOddWidthIsHalvedTowardZero) {
    auto* pictures = GE::GetResourceCollection();
    const std::vector<std::uint8_t> original = *pictures->FindResource("E_UpArrow.png");
    const std::string path = ::testing::TempDir() + "/arrow41.png";
    ASSERT_TRUE(Tuvex::PixelBuffer(41, 30, 0xFF102030u).WritePNG(path));
    std::ifstream in(path, std::ios::binary);
    pictures->AddResource("E_UpArrow.png", std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    arrow->ShowArrowWindow({500, 300}, GE::kArrowUp);
    EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(480, 300, 41, 30));
    pictures->AddResource("E_UpArrow.png", original);
    std::remove(path.c_str());
}

TEST_F(ArrowTest, ThePulseFadesOutAndInEveryTwentyTicks) {
    arrow->ShowArrowWindow({500, 300}, GE::kArrowDown);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 1.0f);
    Pulse(10);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 0.0f);
    Pulse(10);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 1.0f);
    Pulse(1);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 0.9f);
    // Repositioning keeps the phase unless told to reset.
    arrow->PositionArrowWindow({520, 300}, GE::kArrowDown, false);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 0.9f);
    arrow->PositionArrowWindow({520, 300}, GE::kArrowDown, true);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 1.0f);
}

TEST_F(ArrowTest, TheArrowFollowsTheApplicationWindowAtTheNextTick) {
    arrow->ShowArrowWindow({500, 300}, GE::kArrowDown);
    const Rect before = arrow->GetGlobalWindowRect();
    const Rect mainBounds = main.GetBounds();
    main.SetBounds(Rect(mainBounds.x + 25, mainBounds.y - 10, mainBounds.width, mainBounds.height));
    EXPECT_EQ(arrow->GetGlobalWindowRect(), before);
    Pulse(1);
    EXPECT_EQ(arrow->GetGlobalWindowRect(), Rect(before.x + 25, before.y - 10, 40, 30));
}

TEST_F(ArrowTest, HidingTwiceAnswersTrueThenFalseAndShowingAgainRestartsWithOneTimer) {
    arrow->ShowArrowWindow({500, 300}, GE::kArrowDown);
    const std::size_t timers = Tuvex::Testing::Loop::GetTimerCount();
    Pulse(5);
    arrow->ShowArrowWindow({500, 300}, GE::kArrowDown);
    EXPECT_FLOAT_EQ(arrow->GetWindowOpacity(), 1.0f);
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers);
    EXPECT_TRUE(arrow->HideArrowWindow());
    EXPECT_FALSE(arrow->HideArrowWindow());
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_EQ(Tuvex::Testing::Loop::GetTimerCount(), timers - 1);
    // A hidden arrow ignores moves.
    arrow->PositionArrowWindow({100, 100}, GE::kArrowDown, true);
    EXPECT_FALSE(arrow->IsShown());
}

TEST_F(ArrowTest, TheShapeIsCutAgainOnlyWhenTheDirectionChanges) {
    arrow->ShowArrowWindow({700, 500}, GE::kArrowDown);  // clear of the info window
    const std::size_t cuts = arrow->GetNode()->GetRegionCutCount();
    arrow->PositionArrowWindow({710, 500}, GE::kArrowDown, true);
    Pulse(3);
    EXPECT_EQ(arrow->GetNode()->GetRegionCutCount(), cuts);
    arrow->PositionArrowWindow({710, 500}, GE::kArrowLeft, true);
    EXPECT_EQ(arrow->GetNode()->GetRegionCutCount(), cuts + 1);
}

TEST_F(ArrowTest, ATransparentPixelIsNotPartOfTheWindow) {
    arrow->ShowArrowWindow({700, 500}, GE::kArrowRight);  // over the main window, clear of the info window
    const Rect r = arrow->GetGlobalWindowRect();
    EXPECT_EQ(Desktop::Get().FindWindowAt({r.x, r.y}), &main);  // the corner is transparent
    const auto* shape = arrow->GetWindowShape().get();
    ASSERT_NE(shape, nullptr);
    Point opaque{-1, -1};
    for (int y = 0; y < shape->Height() && opaque.x < 0; ++y)
        for (int x = 0; x < shape->Width(); ++x)
            if (shape->At(x, y).alpha > 0) {
                opaque = {x, y};
                break;
            }
    ASSERT_GE(opaque.x, 0);
    EXPECT_EQ(Desktop::Get().FindWindowAt({r.x + opaque.x, r.y + opaque.y}), arrow.get());
}

TEST_F(ArrowTest, OwnedByAPanelItHidesWhileTheApplicationIsMinimisedAndKeepsPulsing) {
    Tuvex::WindowImpl panel;
    panel.CreateTopLevel("Panel", Rect(600, 200, 200, 300), &main, Tuvex::WindowKind::kFloating);
    panel.Show(true);
    arrow = manager->CreateArrowWindow(&panel);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->GetOwner(), &panel);
    arrow->ShowArrowWindow({650, 250}, GE::kArrowUp);
    Win::SetWindowIconic(app.GetMainWindowHandle(), true);
    Pulse(1);
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_TRUE(arrow->IsArrowVisible());
    EXPECT_TRUE(arrow->IsPulsing());
    Win::SetWindowIconic(app.GetMainWindowHandle(), false);
    Pulse(1);
    EXPECT_TRUE(arrow->IsShown());
    manager->DestroyArrowWindow();
    arrow.reset();
    panel.Destroy();
}

TEST_F(ArrowTest, ADirectionOutsideTheTableIsReportedAndTheWindowStays) {
    arrow->ShowArrowWindow({500, 300}, GE::kArrowDown);
    const Rect before = arrow->GetGlobalWindowRect();
    qelcore::testing::ContractRecorder contracts;
    arrow->PositionArrowWindow({100, 100}, GE::ArrowDirection(7), true);
    EXPECT_EQ(contracts.Count(), 1u);
    EXPECT_EQ(arrow->GetGlobalWindowRect(), before);
    Pulse(2);  // ticks do not move it (a repaint has no picture to draw and says so)
    EXPECT_EQ(arrow->GetGlobalWindowRect(), before);
    EXPECT_TRUE(arrow->IsArrowVisible());
}

// The overlay as the user sees it: the info window half faded in and the
// arrow over the main window.
TEST_F(ArrowTest, DesktopSnapshotShowsTheOverlay) {
    auto info = manager->GetInfoWindow();
    info->SetProgressRange(GE::Steps::SloMo::kIntroduction, GE::Steps::SloMo::kCreateTZButton);
    info->SetCurrrentStepNumber(GE::Steps::SloMo::kSelectClip);
    info->SetDescriptionText(u"Select the clip",
                             u"Click the clip you want to slow down in the timeline.\n\nThe arrow shows where.");
    info->SetHyperLink(u"Learn more", u"help:slomo");
    arrow->ShowArrowWindow({400, 500}, GE::kArrowDown);
    Tick(50 * 6);  // the info window at alpha 132 of 255, the arrow four pulses in (0.6)
    ASSERT_NEAR(info->GetWindowOpacity(), 132.0 / 255.0, 1e-3);
    ASSERT_FLOAT_EQ(arrow->GetWindowOpacity(), 0.6f);
    Desktop::Get().UpdateAll();
    const Tuvex::PixelBuffer screen = Desktop::Get().SnapshotDesktop();
    const std::string path = ::testing::TempDir() + "/coachmarks_overlay.png";
    ASSERT_TRUE(screen.WritePNG(path));
    std::printf("snapshot: %s\n", path.c_str());

    // The arrow's transparent corner shows the main window below.
    const Rect a = arrow->GetGlobalWindowRect();
    const Tuvex::Color base = Tuvex::ColorManager::GetColor(Tuvex::kColor_Base);
    EXPECT_EQ(screen.At(a.x, a.y), base);
    // The header of the info window blends at 132 / 255 over the main window.
    const Rect w = info->GetBounds();
    const Tuvex::Color header = Tuvex::ColorManager::GetColor(Tuvex::kColor_CoachMarksBackground);
    const Tuvex::Color seen = screen.At(w.x + 3, w.y + 3);
    const double alpha = 132.0 / 255.0;
    EXPECT_NEAR(seen.red, header.red * alpha + base.red * (1 - alpha), 2);
    EXPECT_NEAR(seen.green, header.green * alpha + base.green * (1 - alpha), 2);
}

}  // namespace
