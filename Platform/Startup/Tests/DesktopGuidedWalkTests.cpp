// Guided edits walked as a user walks them, with the real pointer and
// keyboard on a private X server: the edit starts from its card in the
// guided-edit list, each step's control is clicked where the overlay's arrow
// points (the point found from the arrow window's place and shape on the
// screen), Next moves on, and leaving the edit asks first: No keeps it
// running, OK ends it. Each step leaves a picture
// of the screen in the test's output folder. One test per edit, so that each
// runs (and fails) on its own.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/SampleMedia.h"
#include "FileChooser.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

// How far past the arrow's tip a click lands, inside the control: a button's
// edge, the zoom slider's middle (the arrow stands over the slider's rectangle
// grown three up), the transport bar's middle, where Play sits (its frame
// stands four over the bar).
constexpr int kPastTheTip = 6;
constexpr int kIntoTheSlider = 2 + 3 + 10;
constexpr int kIntoTheBar = 4 + 17;
// The title bar's Guided, in the main window at its first size and scale 1.
constexpr Tuvex::Point kGuidedButton{577, 20};

class GuidedWalk : public EditorOnTheDesktop {
protected:
    // The overlay's windows and the boxes, by the names they show the
    // window system.
    static constexpr char kArrow[] = "GEArrowWindow";
    static constexpr char kInfo[] = "GEInfoWindow";
    static constexpr char kBox[] = "MessageBox";

    // Where the arrow points: past its tip, by depth.
    std::optional<Tuvex::Point> ArrowTarget(int depth = kPastTheTip) {
        const Window arrow = FindWindow(kArrow);
        if (!arrow) return std::nullopt;
        const Tuvex::Rect r = Placement(arrow);
        int count = 0, ordering = 0;
        XRectangle* parts = XShapeGetRectangles(mX, arrow, ShapeBounding, &count, &ordering);
        if (!parts || count == 0 || r.width <= 0 || r.height <= 0) {
            if (parts) XFree(parts);
            return std::nullopt;
        }
        // The arrow lies along the longer side of its shape; its head, the
        // widest line across it, is nearer the tip than the tail.
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (int i = 0; i < count; ++i) {
            left = std::min(left, int(parts[i].x));
            top = std::min(top, int(parts[i].y));
            right = std::max(right, parts[i].x + int(parts[i].width));
            bottom = std::max(bottom, parts[i].y + int(parts[i].height));
        }
        const bool vertical = bottom - top >= right - left;
        const int first = vertical ? top : left, last = vertical ? bottom : right;
        std::vector<std::pair<int, int>> across(std::size_t(last - first), {INT_MAX, INT_MIN});
        for (int i = 0; i < count; ++i) {
            const XRectangle& p = parts[i];
            const int along = vertical ? p.y : p.x, alongEnd = along + (vertical ? p.height : p.width);
            const int low = vertical ? p.x : p.y, high = low + (vertical ? p.width : p.height);
            for (int a = along; a < alongEnd; ++a) {
                auto& line = across[std::size_t(a - first)];
                line = {std::min(line.first, low), std::max(line.second, high)};
            }
        }
        XFree(parts);
        std::size_t head = 0;
        for (std::size_t a = 0; a < across.size(); ++a)
            if (across[a].second - across[a].first > across[head].second - across[head].first) head = a;
        const bool tipLast = 2 * head >= across.size();
        // 0 up, 1 down, 2 left, 3 right: where the control lies from the arrow.
        const int side = vertical ? (tipLast ? 1 : 0) : (tipLast ? 3 : 2);
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        switch (side) {
            case 0: return Tuvex::Point(cx, r.y - depth);
            case 1: return Tuvex::Point(cx, r.y + r.height + depth);
            case 2: return Tuvex::Point(r.x - depth, cy);
            default: return Tuvex::Point(r.x + r.width + depth, cy);
        }
    }

    // Drags from where the arrow points, once it shows, by the offset.
    std::optional<Tuvex::Point> DragWhereTheArrowPoints(int depth, int dx, int dy) {
        std::optional<Tuvex::Point> target;
        if (!PollUntil([&] { return (target = ArrowTarget(depth)).has_value(); })) return std::nullopt;
        MoveTo(target->x, target->y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (int i = 1; i <= 4; ++i) XTestFakeMotionEvent(mX, -1, target->x + dx * i / 4, target->y + dy * i / 4, CurrentTime);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        return target;
    }

    // Clicks where the arrow points, once it shows.
    std::optional<Tuvex::Point> ClickWhereTheArrowPoints(int depth, unsigned button = 1) {
        std::optional<Tuvex::Point> target;
        if (!PollUntil([&] { return (target = ArrowTarget(depth)).has_value(); })) return std::nullopt;
        MoveTo(target->x, target->y);
        XTestFakeButtonEvent(mX, button, True, CurrentTime);
        XTestFakeButtonEvent(mX, button, False, CurrentTime);
        XSync(mX, False);
        return target;
    }

    // A pop-up menu's row, by the rows and separators above it, as the
    // desktop's menus stack them (a border, then rows and separators). The
    // menu is the one open, or for a sub-menu the window at the point its
    // row's pick gave (a sub-menu opens beside its row, level with it).
    static constexpr int kMenuBorder = 4, kMenuRow = 24, kMenuSeparator = 8;
    static constexpr char kMenu[] = "PopupMenu";
    std::optional<Tuvex::Point> PickMenuRow(std::optional<Tuvex::Point> subMenu, int rowsAbove,
                                            int separatorsAbove = 0) {
        Window menu = 0;
        if (!PollUntil([&] {
                menu = subMenu ? TopLevelAt(subMenu->x + 2, subMenu->y + 2) : FindWindow(kMenu);
                return menu != 0 && (!subMenu || menu != FindWindow(kTitle));
            }))
            return std::nullopt;
        const Tuvex::Rect r = Placement(menu);
        const int y = r.y + kMenuBorder + rowsAbove * kMenuRow + separatorsAbove * kMenuSeparator;
        Click(r.x + r.width / 2, y + kMenuRow / 2);
        return Tuvex::Point(r.x + r.width, y);
    }

    // Whether the screen near the point changes from what it showed: the
    // whole screen's allowance for glyph edges would hide a trimmed edge.
    bool ChangesNear(const Tuvex::PixelBuffer& before, Tuvex::Point at) {
        const int left = std::clamp(at.x - kNear, 0, kScreenW - 2 * kNear);
        const int top = std::clamp(at.y - 10, 0, kScreenH - 2 * kNear);
        const Tuvex::Rect near{left, top, 2 * kNear, 2 * kNear};
        return AreaChanges(before, near, std::chrono::seconds(20));
    }
    static constexpr int kNear = 60;

    // The guided frame (yellow) drawn around the point: its left and top
    // edges, found along the screen from the point.
    std::optional<Tuvex::Point> FrameCornerAround(Tuvex::Point inside) {
        const Tuvex::PixelBuffer screen = ReadScreen();
        const auto yellow = [&](int x, int y) {
            const std::uint32_t p = screen.Raw(x, y);
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            return r > 200 && g > 150 && b < 100;
        };
        int left = inside.x, top = inside.y;
        while (left > 0 && !yellow(left, inside.y)) --left;
        while (top > 0 && !yellow(inside.x, top)) --top;
        if (left == 0 || top == 0) return std::nullopt;
        return Tuvex::Point(left, top);
    }

    // The middle of the right part of the first yellow frame in the main
    // window below y (a track the timeline frames), along its right side.
    std::optional<Tuvex::Point> FramedBelow(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer screen = ReadScreen();
        const int x = main.x + main.width - 60;
        for (int at = y; at < main.y + main.height; ++at) {
            const std::uint32_t p = screen.Raw(x, at);
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            if (r > 200 && g > 150 && b < 100) return Tuvex::Point(x - 40, at + 15);
        }
        return std::nullopt;
    }
    // A drag with the real pointer, in steps.
    void DragFromTo(Tuvex::Point from, Tuvex::Point to) {
        MoveTo(from.x, from.y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (int i = 1; i <= 8; ++i)
            XTestFakeMotionEvent(mX, -1, from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8,
                                 CurrentTime);
        XSync(mX, False);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
    }

    // The information window's Next (its strip's right button) and close box.
    std::optional<Tuvex::Point> InfoNext() {
        const Window info = FindWindow(kInfo);
        if (!info) return std::nullopt;
        const Tuvex::Rect r = Placement(info);
        return Tuvex::Point(r.x + r.width - 12 - 10, r.y + r.height - 20);
    }
    std::optional<Tuvex::Point> InfoClose() {
        const Window info = FindWindow(kInfo);
        if (!info) return std::nullopt;
        const Tuvex::Rect r = Placement(info);
        return Tuvex::Point(r.x + r.width - 20, r.y + 20);
    }
    bool ClickNext() {
        std::optional<Tuvex::Point> next;
        if (!PollUntil([&] { return (next = InfoNext()).has_value(); })) return false;
        Click(next->x, next->y);
        return true;
    }
    // The information window's picture, to see a step change.
    Tuvex::PixelBuffer InfoPicture() {
        const Window info = FindWindow(kInfo);
        return info ? ReadScreen(Placement(info)) : Tuvex::PixelBuffer(1, 1);
    }
    bool InfoChanges(const Tuvex::PixelBuffer& before) {
        return PollUntil([&] {
            const Tuvex::PixelBuffer now = InfoPicture();
            return now.Width() != before.Width() || now.Height() != before.Height() ||
                   !Matches(now, 0, 0, before, 0, 0, now.Width(), now.Height());
        });
    }

    // The screen once it settled; while a movie plays it never settles (it
    // would wait for the movie's end), so a shot then is taken as it is.
    std::string Shot(const std::string& edit, const std::string& name, bool settled = true) {
        ++mStep;
        const std::string file =
            "desktop-guided-" + edit + "-" + (mStep < 10 ? "0" : "") + std::to_string(mStep) + "-" + name;
        if (settled) SettledScreen();
        EditorOnTheDesktop::Shot(file);
        return file;
    }
    // Whether the screen comes to rest soon: no movie is playing.
    bool ComesToRest() {
        Tuvex::PixelBuffer before = ReadScreen();
        return PollUntil(
            [&] {
                Tuvex::PixelBuffer again = ReadScreen();
                const bool same = Matches(again, 0, 0, before, 0, 0, kScreenW, kScreenH);
                before = std::move(again);
                return same;
            },
            std::chrono::seconds(5));
    }

    // The guided-edit list, from the title bar's Guided (between Quick and
    // Expert in the selector, as the title bar lays it out at scale 1).
    std::optional<Tuvex::Rect> OpenGuidedList(const Tuvex::Rect& main) {
        Click(main.x + kGuidedButton.x, main.y + kGuidedButton.y);
        Window list = 0;
        if (!PollUntil([&] { return (list = FindWindow("FloatingWindow")) != 0; })) return std::nullopt;
        SettledScreen();
        return Placement(list);
    }
    // The list's category buttons are centred in the band along its top:
    // the last one ends where the band's last drawn pixel is.
    bool ClickLastCategory(const Tuvex::Rect& panel) {
        const Tuvex::PixelBuffer band = ReadScreen({panel.x, panel.y + kListBand / 2, panel.width, 1});
        const std::uint32_t ground = band.Raw(1, 0);
        int last = -1;
        for (int x = 1; x + 1 < panel.width; ++x)
            if (band.Raw(x, 0) != ground) last = x;
        if (last < 0) return false;
        const Tuvex::PixelBuffer before = ReadScreen(panel);
        Click(panel.x + last - 8, panel.y + kListBand / 2);
        return PollUntil([&] {
            const Tuvex::PixelBuffer now = ReadScreen(panel);
            return !Matches(now, 0, 0, before, 0, 0, panel.width, panel.height);
        });
    }
    // Cards are laid out in centred rows under the band, as the list lays
    // them out (a card 290 by 265, 58 between columns, rows 55 apart, 58
    // above the first); a click lands in the card's top part, which shows
    // even for a row the list cuts off at its bottom.
    void ClickCard(const Tuvex::Rect& panel, int index) {
        const int room = panel.width - 2 - 3 * 7;
        const int columns = std::max(1, room / (290 + 58));
        const int margin = std::max(0, (room - (columns - 1) * 58 - columns * 290) / 2);
        const int column = index % columns, row = index / columns;
        Click(panel.x + 1 + margin + column * (290 + 58) + 290 / 2, panel.y + kListBand + 58 + row * (265 + 55) + 60);
    }
    // After the list scrolled to its end its last row stands where the first
    // stood: its last card is the rightmost card drawn there.
    bool ClickLastCardOfFirstRow(const Tuvex::Rect& panel) {
        const int room = panel.width - 2 - 3 * 7;
        const int columns = std::max(1, room / (290 + 58));
        const int margin = std::max(0, (room - (columns - 1) * 58 - columns * 290) / 2);
        const int y = panel.y + kListBand + 58 + 60;
        const Tuvex::PixelBuffer row = ReadScreen({panel.x, y, panel.width, 1});
        const std::uint32_t ground = row.Raw(1, 0);
        for (int column = columns - 1; column >= 0; --column) {
            const int x = 1 + margin + column * (290 + 58) + 290 / 2;
            if (row.Raw(x, 0) == ground) continue;
            Click(panel.x + x, y);
            return true;
        }
        return false;
    }
    // The wheel over the list, until it scrolls no further: its last row
    // then stands where its first stood.
    bool ScrollListToEnd(const Tuvex::Rect& panel) {
        const Tuvex::Rect list{panel.x, panel.y + kListBand, panel.width, panel.height - kListBand};
        MoveTo(list.x + list.width / 2, list.y + list.height / 2);
        for (int turn = 0; turn < 40; ++turn) {
            const Tuvex::PixelBuffer before = SettledScreen();
            XTestFakeButtonEvent(mX, 5, True, CurrentTime);
            XTestFakeButtonEvent(mX, 5, False, CurrentTime);
            XSync(mX, False);
            const bool moved = PollUntil(
                [&] { return !SameArea(ReadScreen(), list, before, list); }, std::chrono::seconds(2));
            if (!moved) return turn > 0;
        }
        return false;
    }
    static constexpr int kListBand = 40;
    // Project Assets' first cell, from the corner of the list's frame, and
    // the distance between cells.
    static constexpr Tuvex::Point kFirstCell{55, 30};
    static constexpr Tuvex::Point kCellPitch{124, 95};
    static Tuvex::Rect MovedIn(const Tuvex::Rect& main, const Tuvex::Rect& r) {
        return {main.x + r.x, main.y + r.y, r.width, r.height};
    }

    // Starts the editor on the demo project and waits for its window.
    Window StartDemo(const std::string& name) {
        mEditor = StartEditor({"--demo"}, {"DISPLAY=" + mServer.Display()}, mDir / (name + ".err"));
        if (mEditor <= 0) return 0;
        Window window = 0;
        PollUntil([&] { return (window = FindWindow(kTitle)) != 0; });
        return window;
    }

    // Next, and the information window shows another step, shot as name.
    void NextTo(const std::string& edit, const std::string& name, const std::string& failure) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << failure;
        Shot(edit, name);
    }
    // The information window's close box, and OK to the exit question: the
    // edit ends.
    void LeaveWithOK(const std::string& edit) {
        std::optional<Tuvex::Point> close = InfoClose();
        ASSERT_TRUE(close);
        Click(close->x, close->y);
        Window question = 0;
        ASSERT_TRUE(PollUntil([&] { return (question = FindWindow(kBox)) != 0; }));
        Focus(question);
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) == 0; })) << "OK did not end the guided edit";
        Shot(edit, "left");
    }

    int mStep = 0;
};

// Getting started on the demo project: from the first card of the list's
// first category to the last step this build's views serve. At the
// timeline's steps the playhead and the clip's edge are dragged where the
// arrow points, then Next; the transition step points into the clip-options
// view, which this build has not: the walk stops there. On the way, leaving
// the edit at the zoom step is asked first: No keeps it going.
TEST_F(GuidedWalk, GettingStartedFromItsCard) {
    const std::string edit = "getting-started";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    Shot(edit, "list");
    ClickCard(*panel, 0);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "welcome");

    // The introduction: Next.
    for (const char* step : {"play"}) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to " << step;
        Shot(edit, step);
    }

    // Play, where the arrow points: the movie plays (the monitor's picture
    // moves).
    {
        std::optional<Tuvex::Point> target;
        ASSERT_TRUE(PollUntil([&] { return (target = ArrowTarget(kIntoTheBar)).has_value(); }))
            << "no arrow at the play step";
        const Tuvex::PixelBuffer before = ReadScreen();
        Click(target->x, target->y);
        EXPECT_TRUE(PollUntil([&] { return !Matches(ReadScreen(), 0, 0, before, 0, 0, kScreenW, kScreenH); }))
            << "the transport's button where the arrow points took no press";
        // Taken while it plays: waiting for a still screen here would wait
        // for the movie's end, and the second press would play it again.
        Shot(edit, "played", false);
        Click(target->x, target->y);
        EXPECT_TRUE(ComesToRest()) << "the second press on Play did not stop the movie";
    }

    // The playhead (a timeline step): its head, where the arrow points,
    // dragged to the right; then Next.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before));
        Shot(edit, "playhead");
        ASSERT_TRUE(DragWhereTheArrowPoints(kPastTheTip, 60, 0)) << "no arrow at the playhead step";
        Shot(edit, "playhead-moved");
    }
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "zoom", "Next did not move on to zoom"));

    // Zoom, where the arrow points: the slider dragged to the right zooms in
    // (the highlight goes out and the arrow hides).
    ASSERT_TRUE(DragWhereTheArrowPoints(kIntoTheSlider, 40, 0).has_value()) << "no arrow at the zoom step";
    EXPECT_TRUE(PollUntil([&] { return FindWindow(kArrow) == 0; })) << "the zoom slider took no press";
    Shot(edit, "zoomed");

    // Leaving asks first; No keeps the edit.
    {
        std::optional<Tuvex::Point> close = InfoClose();
        ASSERT_TRUE(close);
        Click(close->x, close->y);
        Window question = 0;
        ASSERT_TRUE(PollUntil([&] { return (question = FindWindow(kBox)) != 0; })) << "leaving did not ask";
        Shot(edit, "leave-question");
        Focus(question);
        Press({}, XK_Escape);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kBox) == 0; }));
        SettledScreen();
        EXPECT_NE(FindWindow(kInfo), 0u) << "No ended the guided edit";
        Shot(edit, "stayed");
    }

    // The clip's end edge, where the arrow points, dragged to the left trims
    // the clip; then Next.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to the clip edges";
        Shot(edit, "clip-edges");
        const Tuvex::PixelBuffer screen = ReadScreen();
        const std::optional<Tuvex::Point> at = DragWhereTheArrowPoints(kPastTheTip, -40, 0);
        ASSERT_TRUE(at) << "no arrow at the clip-edge step";
        EXPECT_TRUE(ChangesNear(screen, *at)) << "the clip's edge where the arrow points took no drag";
        Shot(edit, "trimmed");
    }
    // The split: Next. The scissors sit on the playhead, and where the
    // playhead stands after the play step depends on when the movie took the
    // second press, so the zoomed view may not show them: their click is
    // left to the timeline's own tests.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "split", "Next did not move on to the split"));
    // The transition step points into the clip-options view, which this
    // build has not: the walk stops there.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "transitions", "Next did not move on to the transitions"));

    // Leaving now, OK: the edit ends.
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

// Effects mask on the demo project, from its card (the last of the last
// category), in the Expert view already, so it opens at the mask step: the
// clip's menu where the arrow points applies the mask; the
// mask rectangle is the monitor's, which this build's monitor does not
// draw, so Next passes it; the effects step points into the clip-options
// view, which this build has not: the walk stops there. Leaving there,
// OK: the edit ends.
TEST_F(GuidedWalk, EffectsMaskFromItsCard) {
    const std::string edit = "effects-mask";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    ASSERT_TRUE(ScrollListToEnd(*panel)) << "the list did not scroll";
    Shot(edit, "list");
    ASSERT_TRUE(ClickLastCardOfFirstRow(*panel)) << "no card in the list's first row";
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "welcome");

    // The clip where the arrow points, right-clicked: Clip > Effects Mask >
    // Apply moves the edit on.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        const std::optional<Tuvex::Point> at = ClickWhereTheArrowPoints(kPastTheTip, 3);
        ASSERT_TRUE(at) << "no arrow at the effects-mask step";
        const std::optional<Tuvex::Point> clip = PickMenuRow(std::nullopt, 3, 1);
        ASSERT_TRUE(clip) << "the clip's menu did not open";
        Shot(edit, "clip-menu");
        const std::optional<Tuvex::Point> mask = PickMenuRow(*clip, 0);
        ASSERT_TRUE(mask) << "the Clip sub-menu did not open";
        Shot(edit, "mask-menu");
        ASSERT_TRUE(PickMenuRow(*mask, 0)) << "the Effects Mask sub-menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "applying the mask did not move on";
        Shot(edit, "adjust-mask");
    }

    // The mask rectangle (the monitor's, not drawn here): Next. The next
    // step's Effects button is in the clip-options view, which this build
    // has not: the walk stops there.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "effects-button", "Next did not move on to the effects button"));

    // Leaving now, OK: the edit ends.
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

// Time-lapse on the demo project, from its card (the fourth of the last
// category): it sorts the media first, in Project Assets: Panel Options >
// New Folder where the arrow points, a name, Enter; the folder opened;
// Add Media > Files and Folders, a batch of two clips imported; sorted by
// date; a clip dragged onto 'Video 1'. Back in the time-lapse: Delete
// Audio and Clip > Time Stretch from the clip's menu, 2500 % typed in the
// dialog, Play and Play again to stop. The title step points into the
// clip-options view, which this build has not: leaving there, OK.
TEST_F(GuidedWalk, TimeLapseFromItsCard) {
    const std::string edit = "time-lapse";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
    ASSERT_TRUE(panel) << "the guided-edit list did not open";
    ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
    Shot(edit, "list");
    ClickCard(*panel, 3);
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
    Shot(edit, "welcome");

    // Classic view, then the introduction: Next at each; the introduction
    // hands over to sorting the media first.
    for (const char* step : {"introduction", "new-folder"}) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to " << step;
        Shot(edit, step);
    }

    // Panel Options where the arrow points, New Folder, a name and Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the new-folder step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 0)) << "Panel Options did not open its menu";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kMenu) == 0; }));
        // The closed menu had the keyboard: back to the main window.
        Focus(window);
        Shot(edit, "folder-name");
        Type("Lapse");
        Press({}, XK_Return);
        ASSERT_TRUE(InfoChanges(before)) << "the new folder did not move on";
        Shot(edit, "open-folder");
    }

    // The folder, the list's first cell (folders come first), double-clicked
    // in the list where the arrow points (inside its yellow frame).
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the open-folder step";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*at);
        ASSERT_TRUE(corner) << "the list where the arrow points is not framed";
        Click(corner->x + kFirstCell.x, corner->y + kFirstCell.y);
        Click(corner->x + kFirstCell.x, corner->y + kFirstCell.y);
        ASSERT_TRUE(InfoChanges(before)) << "opening the folder did not move on";
        Shot(edit, "add-media-button");
    }

    // Add Media, where the arrow points; then its Files and Folders.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the Add Media step";
        ASSERT_TRUE(InfoChanges(before)) << "Add Media did not move on";
        Shot(edit, "files-and-folders");
    }
    {
        const Tuvex::PixelBuffer screen = SettledScreen();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Files and Folders";
        ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) << "the file chooser did not open";
        Shot(edit, "file-chooser");
    }

    // The batch's folder typed into the chooser, Go, both clips, Import: the
    // import moves the edit on.
    {
        const fs::path batch = mDir / "batch";
        fs::create_directories(batch);
        for (const char* name : {"lapse-1.mp4", "lapse-2.mp4"}) {
            Dravo::Media::SampleClipOptions options;
            options.width = 320;
            options.height = 180;
            options.frameRate = 15;
            options.frames = 45;
            std::string why;
            ASSERT_TRUE(Dravo::Media::WriteSampleClip((batch / name).string(), options, &why)) << why;
        }
        const Tuvex::PixelBuffer before = InfoPicture();
        Tuvex::PixelBuffer screen = SettledScreen();
        const auto in = [&](Tuvex::Point p) { return Tuvex::Point(main.x + p.x, main.y + p.y); };
        Retype(in(FileChooser::kPath).x, in(FileChooser::kPath).y, batch.string());
        Click(in(FileChooser::kGo).x, in(FileChooser::kGo).y);
        ASSERT_TRUE(AreaChanges(screen, MovedIn(main, FileChooser::kFiles))) << "the batch's folder showed no files";
        Click(in(FileChooser::FileRow(0)).x, in(FileChooser::FileRow(0)).y);
        Click(in(FileChooser::FileRow(1)).x, in(FileChooser::FileRow(1)).y, {XK_Shift_L});
        Shot(edit, "batch-chosen");
        Click(in(FileChooser::kImport).x, in(FileChooser::kImport).y);
        ASSERT_TRUE(InfoChanges(before)) << "the import did not move on";
        Shot(edit, "imported");
    }

    // Panel Options where the arrow points, Sort by Date Created.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at the sort step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 1)) << "Panel Options did not open its menu";
        ASSERT_TRUE(InfoChanges(before)) << "sorting did not move on";
        Shot(edit, "drag-to-video-1");
    }

    // A clip of the list where the arrow points (its second cell, after
    // the folder) dragged onto 'Video 1', which the timeline frames.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> at;
        ASSERT_TRUE(PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); }))
            << "no arrow at the drag step";
        const std::optional<Tuvex::Point> corner = FrameCornerAround(*at);
        ASSERT_TRUE(corner) << "the list where the arrow points is not framed";
        const std::optional<Tuvex::Point> track = FramedBelow(main, corner->y + kCellPitch.y * 3);
        ASSERT_TRUE(track) << "no track framed in the timeline";
        DragFromTo({corner->x + kFirstCell.x + kCellPitch.x, corner->y + kFirstCell.y}, *track);
        ASSERT_TRUE(InfoChanges(before)) << "the drop on 'Video 1' did not move on";
        Shot(edit, "remove-audio");
    }

    // The sorting child is done and the time-lapse's media check took the
    // batch: it asks to remove its sound, the clip's menu where the arrow
    // points (the batch's first clip, under the playhead), Delete Audio.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow at the remove-audio step";
        ASSERT_TRUE(PickMenuRow(std::nullopt, 1)) << "the clip's menu did not open";
        ASSERT_TRUE(InfoChanges(before)) << "Delete Audio did not move on";
        Shot(edit, "time-stretch");
    }

    // Clip > Time Stretch from the clip's menu where the arrow points: the
    // dialog opens (the edit moves on to the speed), 2500 typed, Enter.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip, 3)) << "no arrow at the time-stretch step";
        const std::optional<Tuvex::Point> clip = PickMenuRow(std::nullopt, 3, 1);
        ASSERT_TRUE(clip) << "the clip's menu did not open";
        ASSERT_TRUE(PickMenuRow(*clip, 1)) << "the Clip sub-menu did not open";
        Window dialog = 0;
        ASSERT_TRUE(PollUntil([&] { return (dialog = FindWindow("Time Stretch")) != 0; }))
            << "the time-stretch dialog did not open";
        ASSERT_TRUE(InfoChanges(before)) << "opening Time Stretch did not move on";
        Shot(edit, "speed-dialog");
        const Tuvex::PixelBuffer atSpeed = InfoPicture();
        Focus(dialog);
        Type("2500");
        Shot(edit, "speed-typed");
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow("Time Stretch") == 0; })) << "Enter did not close the dialog";
        ASSERT_TRUE(InfoChanges(atSpeed)) << "the new speed did not move on";
        Shot(edit, "preview");
    }

    // Play where the arrow points, and again to stop.
    {
        std::optional<Tuvex::Point> target;
        ASSERT_TRUE(PollUntil([&] { return (target = ArrowTarget(kIntoTheBar)).has_value(); }))
            << "no arrow at the preview step";
        const Tuvex::PixelBuffer before = ReadScreen();
        Click(target->x, target->y);
        EXPECT_TRUE(PollUntil([&] { return !Matches(ReadScreen(), 0, 0, before, 0, 0, kScreenW, kScreenH); }))
            << "Play where the arrow points took no press";
        Shot(edit, "playing", false);
        Click(target->x, target->y);
        EXPECT_TRUE(ComesToRest()) << "the second press on Play did not stop the movie";
    }
    // The title step points into the clip-options view, which this build
    // has not: the walk stops there.
    ASSERT_NO_FATAL_FAILURE(NextTo(edit, "title-button", "Next did not move on to the title step"));

    // Leaving now, OK: the edit ends.
    ASSERT_NO_FATAL_FAILURE(LeaveWithOK(edit));
}

}  // namespace
}  // namespace startup_desktop_test
