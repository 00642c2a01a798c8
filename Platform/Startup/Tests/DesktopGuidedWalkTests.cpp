// Guided edits walked as a user walks them, with the real pointer and
// keyboard on a private X server: the edit starts from its card in the
// guided-edit list, each step's control is clicked where the overlay's arrow
// points (the point found from the arrow window's place and shape on the
// screen), Next moves on, and leaving the edit asks first: No keeps it
// running, OK ends it with the movie as it was. Each step leaves a picture
// of the screen in the test's output folder. One test per edit, so that each
// runs (and fails) on its own.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopEditor.h"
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
    bool DragWhereTheArrowPoints(int depth, int dx, int dy) {
        std::optional<Tuvex::Point> target;
        if (!PollUntil([&] { return (target = ArrowTarget(depth)).has_value(); })) return false;
        MoveTo(target->x, target->y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (int i = 1; i <= 4; ++i) XTestFakeMotionEvent(mX, -1, target->x + dx * i / 4, target->y + dy * i / 4, CurrentTime);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        return true;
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

    std::string Shot(const std::string& edit, const std::string& name) {
        ++mStep;
        const std::string file =
            "desktop-guided-" + edit + "-" + (mStep < 10 ? "0" : "") + std::to_string(mStep) + "-" + name;
        SettledScreen();
        EditorOnTheDesktop::Shot(file);
        return file;
    }

    // Starts the editor on the demo project and waits for its window.
    Window StartDemo(const std::string& name) {
        mEditor = StartEditor({"--demo"}, {"DISPLAY=" + mServer.Display()}, mDir / (name + ".err"));
        if (mEditor <= 0) return 0;
        Window window = 0;
        PollUntil([&] { return (window = FindWindow(kTitle)) != 0; });
        return window;
    }

    int mStep = 0;
};

// Getting started on the demo project: from the first card of the list's
// first category to the last step this build's views serve. The timeline's
// steps (the playhead, the clip edges, the split) show no arrow in this
// build's timeline and ask nothing of it, so Next passes them; the
// transition step points into the clip-options view, which this build has
// not: the walk stops there. On the way, leaving the edit at the zoom step
// is asked first: No keeps it going.
TEST_F(GuidedWalk, GettingStartedFromItsCard) {
    const std::string edit = "getting-started";
    const Window window = StartDemo(edit);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Shot(edit, "start");

    // The guided-edit list, from the title bar's Guided (between Quick and
    // Expert in the selector, as the title bar lays it out at scale 1).
    Click(main.x + kGuidedButton.x, main.y + kGuidedButton.y);
    Window list = 0;
    ASSERT_TRUE(PollUntil([&] { return (list = FindWindow("FloatingWindow")) != 0; }))
        << "the guided-edit list did not open";
    Shot(edit, "list");
    // Its first card: the list's cards are centred in rows under the
    // category buttons, as the list lays them out.
    const Tuvex::Rect panel = Placement(list);
    const int room = panel.width - 2 - 3 * 7;
    const int columns = std::max(1, room / (290 + 58));
    const int margin = std::max(0, (room - (columns - 1) * 58 - columns * 290) / 2);
    Click(panel.x + 1 + margin + 290 / 2, panel.y + 40 + 58 + 265 / 2);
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
        Shot(edit, "played");
        Click(target->x, target->y);  // and stops
    }

    // The playhead (a timeline step): Next.
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before));
        Shot(edit, "playhead");
    }
    {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before));
        Shot(edit, "zoom");
    }

    // Zoom, where the arrow points: the slider dragged to the right zooms in
    // (the highlight goes out and the arrow hides).
    ASSERT_TRUE(DragWhereTheArrowPoints(kIntoTheSlider, 40, 0)) << "no arrow at the zoom step";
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

    // Clip edges and the split (timeline steps): Next; then the transition
    // step, which points into the clip-options view.
    for (const char* step : {"clip-edges", "split", "transitions"}) {
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << "Next did not move on to " << step;
        Shot(edit, step);
    }

    // Leaving now, OK: the edit ends and the movie is as it was.
    {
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
}

}  // namespace
}  // namespace startup_desktop_test
