// The editor as ./run.sh starts it, on a private X server: its main window
// appears with the product's title, the title bar and the start workspace (the
// same pixels as the headless snapshot), follows a resize and closes cleanly;
// with the demo project, the storyboard answers a click, Delete, Ctrl+Z and
// Ctrl+A from the real pointer and keyboard, and keeps its first clip in view
// when the window is made narrower.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "DesktopEditor.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

TEST_F(EditorOnTheDesktop, TheMainWindowShowsFollowsAResizeAndCloses) {
    // The headless run's picture of the same screen.
    const fs::path reference = mDir / "headless.png";
    const pid_t headless =
        StartEditor({"--headless", "--snapshot", reference.string()},
                    {"CW_SCREEN_SIZE=" + std::to_string(kScreenW) + "x" + std::to_string(kScreenH)},
                    mDir / "headless.err");
    ASSERT_GT(headless, 0);
    ASSERT_EQ(WaitForExit(headless, std::chrono::seconds(60)), 0);
    const Tuvex::PixelBuffer expected = Tuvex::PixelBuffer::ReadPNG(reference.string());
    ASSERT_EQ(expected.Width(), kScreenW);

    mEditor = StartEditor({}, {"DISPLAY=" + mServer.Display()}, mDir / "desktop.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    EXPECT_EQ(Placement(window), Tuvex::Rect(kLeft, kTop, kWindowW, kWindowH));

    // The window shows what the headless snapshot shows at its place.
    Tuvex::PixelBuffer screen;
    const bool same = PollUntil([&] {
        screen = ReadScreen({kLeft, kTop, kWindowW, kWindowH});
        return Matches(screen, 0, 0, expected, kLeft, kTop, kWindowW, kWindowH);
    });
    screen.WritePNG(::testing::TempDir() + "desktop-main-window.png");
    EXPECT_TRUE(same) << "the window differs from the headless snapshot; see " << ::testing::TempDir()
                      << "desktop-main-window.png";

    // Wider and taller: the title bar spans the new width (its right end
    // moves with the window's right edge) and the workspace fills the rest
    // (its bottom bar sits on the new bottom edge).
    constexpr int kNewW = 1500, kNewH = 900, kEnd = 220, kBar = 44, kBottom = 30;
    XMoveResizeWindow(mX, window, 0, 0, kNewW, kNewH);
    XSync(mX, False);
    const bool followed = PollUntil([&] {
        screen = ReadScreen({0, 0, kNewW, kNewH});
        return Matches(screen, kNewW - kEnd, 0, expected, kLeft + kWindowW - kEnd, kTop, kEnd, kBar) &&
               Matches(screen, kNewW - kEnd, kNewH - kBottom, expected, kLeft + kWindowW - kEnd,
                       kTop + kWindowH - kBottom, kEnd, kBottom);
    });
    screen.WritePNG(::testing::TempDir() + "desktop-main-window-resized.png");
    EXPECT_TRUE(followed) << "the content did not follow the new size; see " << ::testing::TempDir()
                          << "desktop-main-window-resized.png";

    // The close box ends the run with status 0.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
    mEditor = -1;
}

// A window destroyed by another client (a window manager's kill, a script's
// windowclose) ends the run as a close does: status 0, no X error.
TEST_F(EditorOnTheDesktop, AMainWindowDestroyedFromOutsideEndsTheRunAsACloseDoes) {
    const fs::path errors = mDir / "destroyed.err";
    mEditor = StartEditor({}, {"DISPLAY=" + mServer.Display()}, errors);
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    XDestroyWindow(mX, window);
    XSync(mX, False);
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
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
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + mServer.Display()}, mDir / "demo.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The storyboard's cells, left to right, in screen pixels: each clip's
    // whole cell, and the inside of its thumbnail (what a selection frame
    // leaves alone).
    constexpr int kCellLeft = kLeft + 18, kCellTop = kTop + 558, kCellPitch = 200, kCellW = 196, kCellH = 148;
    const auto cell = [&](int i) { return Tuvex::Rect(kCellLeft + i * kCellPitch, kCellTop, kCellW, kCellH); };
    const auto inside = [&](int i) {
        const Tuvex::Rect c = cell(i);
        return Tuvex::Rect(c.x + 30, c.y + 12, c.width - 60, 80);
    };
    // The duration label under the thumbnail.
    const auto label = [&](int i) { return Tuvex::Rect(cell(i).x + 4, cell(i).y + 116, 90, 26); };
    const auto same = SameArea;
    const auto shot = [&](const char* name) { return Shot(std::string("desktop-demo-") + name); };

    // The five demo clips' thumbnails are decoded after the window shows.
    Tuvex::PixelBuffer before;
    ASSERT_TRUE(PollUntil([&] {
        before = ReadScreen({0, 0, kScreenW, kScreenH});
        const Tuvex::Rect r = inside(4);
        const std::uint32_t p = before.Raw(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFF;
        return p != 0x262A33 && p != (before.Raw(r.x - 40, r.y - 30) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    // Whatever was still arriving has arrived when two reads agree.
    before = SettledScreen();
    before.WritePNG(::testing::TempDir() + "desktop-demo-start.png");
    ASSERT_FALSE(same(before, inside(0), before, inside(1))) << "the first two clips look alike; nothing to tell";
    ASSERT_FALSE(same(before, label(0), before, label(1))) << "the first two labels look alike; nothing to tell";

    const Tuvex::Rect first = cell(0);
    Click(first.x + first.width / 2, first.y + 50);
    Tuvex::PixelBuffer screen;
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        return !same(screen, first, before, first);
    })) << "the clicked clip did not change its look";
    EXPECT_TRUE(same(screen, inside(0), before, inside(0)));
    EXPECT_TRUE(same(screen, cell(1), before, cell(1))) << "a clip not clicked changed";
    shot("selected");

    // The clip that now starts where the deleted one started is selected:
    // its label is drawn selected, the others' as they were.
    Press({}, XK_Delete);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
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
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        return same(screen, inside(0), before, inside(0)) && same(screen, inside(4), before, inside(4));
    })) << "undo did not bring the clip back";
    shot("undone");

    Press({XK_Control_L}, XK_a);
    EXPECT_TRUE(PollUntil([&] {
        screen = ReadScreen({0, 0, kScreenW, kScreenH});
        for (int i = 0; i < 5; ++i)
            if (same(screen, cell(i), before, cell(i)) || !same(screen, inside(i), before, inside(i))) return false;
        return true;
    })) << "select all did not draw every clip selected";
    shot("all-selected");

    // Closed as a user closes it, so the run removes its sample footage.
    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
    mEditor = -1;
}

// The window made narrower from its right edge, as a window manager or a
// script resizes it: the storyboard's cells stay where they were, the first
// one in view; then one wheel notch scrolls them by one step.
TEST_F(EditorOnTheDesktop, TheDemoStoryboardKeepsItsStartInViewWhenTheWindowNarrowsAndScrollsANotchAStep) {
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + mServer.Display()}, mDir / "narrow.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    constexpr int kCellLeft = kLeft + 18, kCellTop = kTop + 558, kCellPitch = 200, kCellW = 196;
    const auto inside = [&](int i) { return Tuvex::Rect(kCellLeft + i * kCellPitch + 30, kCellTop + 12, kCellW - 60, 80); };
    Tuvex::PixelBuffer before;
    ASSERT_TRUE(PollUntil([&] {
        before = ReadScreen();
        const Tuvex::Rect r = inside(3);
        const std::uint32_t p = before.Raw(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFF;
        return p != 0x262A33 && p != (before.Raw(r.x - 40, r.y - 30) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    before = SettledScreen();
    Shot("desktop-narrow-before");

    constexpr int kNarrowW = 1000;
    XResizeWindow(mX, window, kNarrowW, kWindowH);
    XSync(mX, False);
    // Done when the title bar's right end sits at the new right edge.
    constexpr int kEnd = 220, kBar = 44;
    const Tuvex::Rect oldEnd(kLeft + kWindowW - kEnd, kTop, kEnd, kBar), newEnd(kLeft + kNarrowW - kEnd, kTop, kEnd, kBar);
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
    EXPECT_EQ(WaitForExit(mEditor, std::chrono::seconds(30)), 0);
    mEditor = -1;
}

}  // namespace
}  // namespace startup_desktop_test
