// The editor as ./run.sh starts it, on a private X server: its main window
// appears with the product's title, the title bar and the start workspace (the
// same pixels as the headless snapshot), follows a resize and closes cleanly,
// and at a view scale too large for the screen fills it at the scale that fits;
// with the demo project, the storyboard answers a click, Delete, Ctrl+Z and
// Ctrl+A from the real pointer and keyboard, and keeps its first clip in view
// when the window is made narrower.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "StartupEditor/MainWindowSize.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// An area reaching outside either picture (an 800-pixel window's height on
// a 768-pixel screen) is a fault of the test: reported, and no match.
TEST(DesktopMatches, AnAreaOutsideEitherPictureIsReportedAndNoMatch) {
    const Tuvex::PixelBuffer screen(40, 30), window(40, 40);
    EXPECT_TRUE(Matches(screen, 0, 0, window, 0, 0, 40, 30));
    const struct {
        int ax, ay, bx, by, w, h;
    } outside[] = {{0, 0, 0, 0, 40, 40}, {1, 0, 0, 0, 40, 30}, {0, 0, 0, 11, 40, 30}, {-1, 0, 0, 0, 10, 10}};
    for (const auto& c : outside)
        EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(Matches(screen, c.ax, c.ay, window, c.bx, c.by, c.w, c.h)),
                                "reaches outside");
}

TEST_F(EditorOnTheDesktop, TheMainWindowShowsFollowsAResizeAndCloses) {
    // On the editor's own size of screen, which the window fills.
    UseScreen(kSmallScreen);
    // The headless run's picture of the same screen.
    const fs::path reference = mDir / "headless.png";
    const pid_t headless =
        StartEditor({"--headless", "--snapshot", reference.string()},
                    {"CW_SCREEN_SIZE=" + std::to_string(ScreenW()) + "x" + std::to_string(ScreenH())},
                    mDir / "headless.err");
    ASSERT_GT(headless, 0);
    ASSERT_EQ(WaitForExit(headless, kPatience), 0);
    const Tuvex::PixelBuffer expected = Tuvex::PixelBuffer::ReadPNG(reference.string());
    ASSERT_EQ(expected.Width(), ScreenW());

    mEditor = StartEditor({}, {"DISPLAY=" + DisplayName()}, mDir / "desktop.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect first = FirstPlacement();
    EXPECT_EQ(Placement(window), first);

    // The window shows what the headless snapshot shows at its place.
    Tuvex::PixelBuffer screen;
    const bool same = PollUntil([&] {
        screen = ReadScreen(first);
        return Matches(screen, 0, 0, expected, first.x, first.y, first.width, first.height);
    });
    screen.WritePNG((Pictures() / "desktop-main-window.png").string());
    EXPECT_TRUE(same) << "the window differs from the headless snapshot; see "
                      << (Pictures() / "desktop-main-window.png").string();

    // Another size that fits the screen: the title bar spans the new width
    // (its right end moves with the window's right edge) and the workspace
    // fills the rest (its bottom bar sits on the new bottom edge).
    const int kNewW = ScreenW() - 100, kNewH = ScreenH() - 100;
    constexpr int kEnd = 220, kBar = 44, kBottom = 30;
    XMoveResizeWindow(mX, window, 0, 0, kNewW, kNewH);
    XSync(mX, False);
    const bool followed = PollUntil([&] {
        screen = ReadScreen({0, 0, kNewW, kNewH});
        return Matches(screen, kNewW - kEnd, 0, expected, first.x + first.width - kEnd, first.y, kEnd, kBar) &&
               Matches(screen, kNewW - kEnd, kNewH - kBottom, expected, first.x + first.width - kEnd,
                       first.y + first.height - kBottom, kEnd, kBottom);
    });
    screen.WritePNG((Pictures() / "desktop-main-window-resized.png").string());
    EXPECT_TRUE(followed) << "the content did not follow the new size; see "
                          << (Pictures() / "desktop-main-window-resized.png").string();

    // The close box ends the run with status 0.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

// At a view scale of 1.5 the main window would be 1920x1200: on this smaller
// screen the scale is held to what the screen has room for (1.25 on
// 1600x1000: the size every control is laid out for, grown by it; never
// below 1), which the run says, and the window takes its size at that scale
// or the whole screen where that is smaller; the window shows what a
// headless run at the same settings pictures. (Which controls show at each scale on such a screen is
// the editor bench's WorkspaceShow test.)
TEST_F(EditorOnTheDesktop, AtAViewScaleTooLargeForTheScreenTheWindowFillsItAtTheScaleThatFits) {
    const std::string screenSize = "CW_SCREEN_SIZE=" + std::to_string(ScreenW()) + "x" + std::to_string(ScreenH());
    const fs::path reference = mDir / "headless-1.5.png";
    const pid_t headless = StartEditor({"--headless", "--snapshot", reference.string()},
                                       {screenSize, "CW_VIEW_SCALE=1.5"}, mDir / "headless-1.5.err");
    ASSERT_GT(headless, 0);
    ASSERT_EQ(WaitForExit(headless, kPatience), 0);
    const Tuvex::PixelBuffer expected = Tuvex::PixelBuffer::ReadPNG(reference.string());
    ASSERT_EQ(expected.Width(), ScreenW());

    const fs::path errors = mDir / "desktop-1.5.err";
    mEditor = StartEditor({}, {"DISPLAY=" + DisplayName(), "CW_VIEW_SCALE=1.5"}, errors);
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    const float heldScale = std::max(Startup::LargestViewScale(Screen()), 1.0f);
    const Tuvex::Extent size = Startup::MainWindowSizeAt(heldScale);
    const int width = std::min(size.width, ScreenW()), height = std::min(size.height, ScreenH());
    const Tuvex::Rect placed{(ScreenW() - width) / 2, (ScreenH() - height) / 2, width, height};
    EXPECT_EQ(Placement(window), placed);
    Tuvex::PixelBuffer screen;
    const bool same = PollUntil([&] {
        screen = ReadScreen(placed);
        return Matches(screen, 0, 0, expected, placed.x, placed.y, placed.width, placed.height);
    });
    screen.WritePNG((Pictures() / "desktop-main-window-1.5.png").string());
    EXPECT_TRUE(same) << "the window differs from the headless snapshot; see "
                      << (Pictures() / "desktop-main-window-1.5.png").string();
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char held[64];
    std::snprintf(held, sizeof held, "at a view scale of %.2f at most", double(heldScale));
    EXPECT_NE(said.find(held), std::string::npos) << said;
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

// A window destroyed by another client (a window manager's kill, a script's
// windowclose) ends the run as a close does: status 0, no X error.
TEST_F(EditorOnTheDesktop, AMainWindowDestroyedFromOutsideEndsTheRunAsACloseDoes) {
    const fs::path errors = mDir / "destroyed.err";
    mEditor = StartEditor({}, {"DISPLAY=" + DisplayName()}, errors);
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    XDestroyWindow(mX, window);
    XSync(mX, False);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
    EXPECT_EQ(said.find("BadWindow"), std::string::npos) << said;
}

// The demo's storyboard driven as a user would, through the X server's input:
// a click draws the first clip selected, Delete takes it out, the clips
// after it move into its place and the one now in its place is selected,
// Ctrl+Z brings it back, Ctrl+A selects all.
TEST_F(EditorOnTheDesktop, TheDemoStoryboardAnswersClicksAndKeys) {
    // On the editor's own size of screen, each click held as a person holds it.
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + DisplayName()}, mDir / "demo.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The storyboard's cells, left to right, in screen pixels, as the screen
    // shows them once the five demo clips' thumbnails are decoded (after the
    // window shows): each clip's whole cell, the inside of its thumbnail
    // (what a selection frame leaves alone) and its duration label.
    std::vector<StoryboardCell> cells;
    Tuvex::PixelBuffer before;
    ASSERT_TRUE(PollUntil([&] {
        before = ReadScreen({0, 0, ScreenW(), ScreenH()});
        cells = FindStoryboardCells(before, Placement(window));
        if (cells.size() < 5) return false;
        const Tuvex::Rect r = cells[4].Inside();
        const std::uint32_t p = before.Raw(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFF;
        return p != 0x262A33 && p != (before.Raw(r.x - 40, r.y - 30) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    const auto cell = [&](int i) { return cells[std::size_t(i)].cell; };
    const auto inside = [&](int i) { return cells[std::size_t(i)].Inside(); };
    const auto label = [&](int i) { return cells[std::size_t(i)].Label(); };
    const auto same = SameArea;
    const auto shot = [&](const char* name) { return Shot(std::string("desktop-demo-") + name); };
    // Whatever was still arriving has arrived when two reads agree.
    before = SettledScreen();
    before.WritePNG((Pictures() / "desktop-demo-start.png").string());
    ASSERT_FALSE(same(before, inside(0), before, inside(1))) << "the first two clips look alike; nothing to tell";
    ASSERT_FALSE(same(before, label(0), before, label(1))) << "the first two labels look alike; nothing to tell";

    const Tuvex::Rect first = cell(0);
    Click(cells[0].Middle().x, cells[0].Middle().y);
    Tuvex::PixelBuffer screen;
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, ScreenW(), ScreenH()});
        return !same(screen, first, before, first);
    })) << "the clicked clip did not change its look";
    EXPECT_TRUE(same(screen, inside(0), before, inside(0)));
    EXPECT_TRUE(same(screen, cell(1), before, cell(1))) << "a clip not clicked changed";
    shot("selected");

    // The clip that now starts where the deleted one started is selected:
    // its label is drawn selected, the others' as they were.
    Press({}, XK_Delete);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, ScreenW(), ScreenH()});
        for (int i = 0; i < 4; ++i)
            if (!same(screen, inside(i), before, inside(i + 1)) ||
                (i > 0 && !same(screen, label(i), before, label(i + 1))))
                return false;
        return !same(screen, cell(4), before, cell(4));
    })) << "the clips after the deleted one did not close the gap";
    EXPECT_FALSE(same(screen, label(0), before, label(1))) << "the clip now in the deleted one's place is not selected";
    shot("deleted");

    Press({XK_Control_L}, XK_z);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, ScreenW(), ScreenH()});
        return same(screen, inside(0), before, inside(0)) && same(screen, inside(4), before, inside(4));
    })) << "undo did not bring the clip back";
    shot("undone");

    Press({XK_Control_L}, XK_a);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, ScreenW(), ScreenH()});
        for (int i = 0; i < 5; ++i)
            if (same(screen, cell(i), before, cell(i)) || !same(screen, inside(i), before, inside(i))) return false;
        return true;
    })) << "select all did not draw every clip selected";
    shot("all-selected");

    // Closed as a user closes it, so the run removes its sample footage.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

// The window made narrower from its right edge, as a window manager or a
// script resizes it: the storyboard's cells stay where they were, the first
// one in view; then one wheel notch scrolls them by one step.
TEST_F(EditorOnTheDesktop, TheDemoStoryboardKeepsItsStartInViewWhenTheWindowNarrowsAndScrollsANotchAStep) {
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + DisplayName()}, mDir / "narrow.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    std::vector<StoryboardCell> cells;
    Tuvex::PixelBuffer before;
    ASSERT_TRUE(PollUntil([&] {
        before = ReadScreen();
        cells = FindStoryboardCells(before, Placement(window));
        if (cells.size() < 4) return false;
        const Tuvex::Rect r = cells[3].Inside();
        const std::uint32_t p = before.Raw(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFF;
        return p != 0x262A33 && p != (before.Raw(r.x - 40, r.y - 30) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    const auto inside = [&](int i) { return cells[std::size_t(i)].Inside(); };
    before = SettledScreen();
    Shot("desktop-narrow-before");

    constexpr int kNarrowW = 1000;
    XResizeWindow(mX, window, kNarrowW, unsigned(FirstPlacement().height));
    XSync(mX, False);
    // Done when the title bar's right end sits at the new right edge.
    constexpr int kEnd = 220, kBar = 44;
    const Tuvex::Rect oldEnd(Left() + FirstPlacement().width - kEnd, Top(), kEnd, kBar),
        newEnd(Left() + kNarrowW - kEnd, Top(), kEnd, kBar);
    ASSERT_TRUE(PollUntil([&] { return SameArea(ReadScreen(), newEnd, before, oldEnd); }))
        << "the window did not take the narrower size";
    const Tuvex::PixelBuffer after = SettledScreen();
    Shot("desktop-narrow-after");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameArea(after, inside(i), before, inside(i))) << "clip " << i + 1 << " moved or left the view";

    // Narrower than its clips, the storyboard scrolls: one wheel notch
    // towards the user moves the cells one step (20 pixels) to the left.
    constexpr int kStep = 20;
    Wheel(inside(3).x + inside(3).width / 2, inside(3).y + inside(3).height / 2, -1);
    const auto stepped = [&](int i) {
        Tuvex::Rect r = inside(i);
        r.x -= kStep;
        return r;
    };
    EXPECT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer now = ReadScreen();
        return SameArea(now, stepped(1), before, inside(1)) && SameArea(now, stepped(2), before, inside(2));
    })) << "one notch did not move the storyboard by one step";
    Shot("desktop-narrow-wheel");

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

}  // namespace
}  // namespace startup_desktop_test
