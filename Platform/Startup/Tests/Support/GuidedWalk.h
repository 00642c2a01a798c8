#pragma once
// The guided-edit walks' fixture: the editor on the private X server, and
// what a user does with the guided-edit overlay there: find where the
// overlay's arrow points (from the arrow window's place and shape on the
// screen), click or drag there, pick rows of pop-up menus, press the
// information window's Next and close box, open the guided-edit list and
// its cards. Each step leaves a picture of the screen in the test's output
// folder.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DesktopEditor.h"
#include "MovieFile.h"
#include "SharePage.h"
#include "TimelineOnScreen.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {

// How far past the arrow's tip a click lands, inside the control: a button's
// edge, the zoom slider's middle (the arrow stands over the slider's rectangle
// grown three up), the transport bar's middle, where Play sits (its frame
// stands four over the bar).
constexpr int kPastTheTip = 6;
constexpr int kIntoTheSlider = 2 + 3 + 10;
constexpr int kIntoTheBar = 4 + 17;
// The title bar's arrow stands clear of the bar, about 15 pixels under its
// button's bottom edge, where clip options lie: a click reaches the button
// this far past the arrow.
constexpr int kIntoTheTitleBar = 15 + 12;
// The title bar's Guided, in the main window at its first size and scale 1
// (on either screen: the small one is the window's own size).
constexpr Tuvex::Point kGuidedButton{577, 20};

class GuidedWalk : public EditorOnTheDesktop {
protected:
    // The overlay's windows, the guided-edit list and the boxes, by their
    // roles (their titles show the user what they hold).
    static constexpr char kArrow[] = "GEArrowWindow";
    static constexpr char kInfo[] = "GEInfoWindow";
    static constexpr char kBox[] = "MessageBox";
    static constexpr char kList[] = "GEWorkflowListPanel";
    // The contextual pop-ups (a clip's, a score's settings, ...).
    static constexpr char kPopup[] = "ContextualPopup";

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
        // A user clicks once nothing moves: the information window may still
        // be sliding beside a panel that just opened, across what the arrow
        // points at.
        if (!InfoWindowAtRest()) return std::nullopt;
        // Where the arrow stays: a fast editor moves it to the new step's
        // target just after the step shows, so one read may find it still
        // at the step before's. (Its pulse moves it a few pixels at most.)
        constexpr int kPulse = 12;
        std::optional<Tuvex::Point> target, last;
        if (!PollUntil([&] {
                last = std::exchange(target, ArrowTarget(depth));
                return target && last && std::abs(target->x - last->x) <= kPulse &&
                       std::abs(target->y - last->y) <= kPulse;
            }))
            return std::nullopt;
        MoveTo(target->x, target->y);
        ClickButton(button);
        return target;
    }

    // A pop-up menu's row, by the rows and separators above it, as the
    // desktop's menus stack them (a border, then rows and separators). The
    // menu is the one open, or for a sub-menu the one its row's pick opened
    // (beside the row, to the right or, at the screen's edge, to the left).
    static constexpr int kMenuBorder = 4, kMenuRow = 24, kMenuSeparator = 8;
    static constexpr char kMenu[] = "PopupMenu";
    std::optional<Tuvex::Point> PickMenuRow(std::optional<Tuvex::Point> subMenu, int rowsAbove,
                                            int separatorsAbove = 0) {
        Window menu = 0;
        if (!PollUntil([&] { return (menu = subMenu ? SubMenuOf(*subMenu) : FindWindow(kMenu)) != 0; }))
            return std::nullopt;
        const Tuvex::Rect r = Placement(menu);
        const int y = r.y + kMenuBorder + rowsAbove * kMenuRow + separatorsAbove * kMenuSeparator;
        Click(r.x + r.width / 2, y + kMenuRow / 2);
        return Tuvex::Point(r.x + r.width, y);
    }

    // The sub-menu a row's pick opened (row: the row's right end, as
    // PickMenuRow answers it): a menu stacked above the row's own (which is
    // looked for well inside the row: a sub-menu may overlap its border).
    Window SubMenuOf(Tuvex::Point row) {
        const Window parent = TopLevelAt(row.x - 4 * kMenuBorder, row.y + kMenuRow / 2);
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        if (!parent || !XQueryTree(mX, DefaultRootWindow(mX), &root, &up, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = count; i-- > 0 && !found && children[i] != parent;) {
            XWindowAttributes a;
            if (XGetWindowAttributes(mX, children[i], &a) && a.map_state == IsViewable && RoleOf(children[i]) == kMenu)
                found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    // Whether the screen near the point changes from what it showed: the
    // whole screen's allowance for glyph edges would hide a trimmed edge.
    bool ChangesNear(const Tuvex::PixelBuffer& before, Tuvex::Point at) {
        const int left = std::clamp(at.x - kNear, 0, ScreenW() - 2 * kNear);
        const int top = std::clamp(at.y - 10, 0, ScreenH() - 2 * kNear);
        const Tuvex::Rect near{left, top, 2 * kNear, 2 * kNear};
        return AreaChanges(before, near);
    }
    static constexpr int kNear = 60;

    // Whether a pixel is the guided frame's yellow.
    static bool GuidedYellow(std::uint32_t p) {
        const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        return r > 200 && g > 150 && b < 100;
    }

    // The guided frame (yellow) drawn around the point: its left and top
    // edges, found along the screen from the point.
    std::optional<Tuvex::Point> FrameCornerAround(Tuvex::Point inside) {
        const Tuvex::PixelBuffer screen = ReadScreen();
        const auto yellow = [&](int x, int y) { return GuidedYellow(screen.Raw(x, y)); };
        int left = inside.x, top = inside.y;
        while (left > 0 && !yellow(left, inside.y)) --left;
        while (top > 0 && !yellow(inside.x, top)) --top;
        if (left == 0 || top == 0) return std::nullopt;
        return Tuvex::Point(left, top);
    }

    // The whole guided frame around the point (wherever the arrow points at
    // it from): its corner, and its right edge along the screen.
    std::optional<Tuvex::Rect> FrameAround(Tuvex::Point inside) {
        const std::optional<Tuvex::Point> corner = FrameCornerAround(inside);
        if (!corner) return std::nullopt;
        const Tuvex::PixelBuffer screen = ReadScreen();
        int right = inside.x;
        while (right + 1 < screen.Width() && !GuidedYellow(screen.Raw(right, inside.y))) ++right;
        if (right + 1 >= screen.Width()) return std::nullopt;
        return Tuvex::Rect(corner->x, corner->y, right - corner->x, std::max(0, inside.y - corner->y));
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
    // The bottom right corner of the monitor's box where the arrow points at
    // its right side: down that side, where the highlight frame runs across
    // (the frame lies 4 to 6 pixels out of the box; the corner a few in).
    std::optional<Tuvex::Point> BoxCornerUnderTheArrow() {
        std::optional<Tuvex::Point> side;
        if (!PollUntil([&] { return (side = ArrowTarget(kPastTheTip)).has_value(); })) return std::nullopt;
        const Tuvex::PixelBuffer screen = SettledScreen();
        const auto yellow = [&](int x, int y) {
            const std::uint32_t p = screen.Raw(x, y);
            const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
            return r > 200 && g > 150 && b < 100;
        };
        int bottom = side->y;
        while (bottom + 1 < ScreenH() && !yellow(side->x - 12, bottom)) ++bottom;
        if (bottom + 1 >= ScreenH()) return std::nullopt;
        return Tuvex::Point(side->x - 2, bottom - 8);
    }
    // The guided frame's yellow, as the views draw a step's target.
    static bool IsFrame(std::uint32_t p) {
        const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
        return r > 200 && g > 150 && b < 100;
    }
    // Whether a side of a guided frame (a straight line of the frame's
    // yellow, longer than a glyph or a picture's speck) runs within reach
    // of the point: a step's target is framed so while the step shows.
    bool FramedNear(Tuvex::Point at, int reach = 20) {
        static constexpr int kSide = 24;
        const int left = std::clamp(at.x - reach - kSide, 0, ScreenW() - 1);
        const int top = std::clamp(at.y - reach - kSide, 0, ScreenH() - 1);
        const int right = std::clamp(at.x + reach + kSide, left + 1, ScreenW());
        const int bottom = std::clamp(at.y + reach + kSide, top + 1, ScreenH());
        const Tuvex::PixelBuffer area = ReadScreen({left, top, right - left, bottom - top});
        for (int y = 0; y < area.Height(); ++y)
            for (int x = 0, run = 0; x < area.Width(); ++x)
                if ((run = IsFrame(area.Raw(x, y)) ? run + 1 : 0) >= kSide) return true;
        for (int x = 0; x < area.Width(); ++x)
            for (int y = 0, run = 0; y < area.Height(); ++y)
                if ((run = IsFrame(area.Raw(x, y)) ? run + 1 : 0) >= kSide) return true;
        return false;
    }
    // Waits until no guided frame runs near the point any more.
    bool FrameGoesNear(Tuvex::Point at) {
        return PollUntil([&] { return !FramedNear(at); });
    }

    // A drag with the real pointer, in steps.
    void DragFromTo(Tuvex::Point from, Tuvex::Point to) { DragThrough({from, to}); }
    // A drag pressed at the first point, carried in steps through the others
    // and let go at the last.
    void DragThrough(std::initializer_list<Tuvex::Point> points) {
        const Tuvex::Point* at = points.begin();
        MoveTo(at->x, at->y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (const Tuvex::Point* to = at + 1; to != points.end(); at = to++)
            for (int i = 1; i <= 8; ++i)
                XTestFakeMotionEvent(mX, -1, at->x + (to->x - at->x) * i / 8, at->y + (to->y - at->y) * i / 8,
                                     CurrentTime);
        XSync(mX, False);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
    }

    // The ends of a slider's track through the point (the grey line it draws
    // across its middle, the thumb on it), as the screen shows it.
    std::optional<std::pair<int, int>> SliderTrackThrough(Tuvex::Point at) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        const auto onTrack = [&](int x) {
            if (x < 0 || x >= ScreenW()) return false;
            for (int y = at.y - 1; y <= at.y + 1; ++y) {
                const std::uint32_t p = screen.Raw(x, std::clamp(y, 0, ScreenH() - 1));
                const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                if (std::abs(r - 112) < 24 && std::abs(g - 112) < 24 && std::abs(b - 112) < 24) return true;
            }
            return false;
        };
        if (!onTrack(at.x)) return std::nullopt;
        int left = at.x, right = at.x;
        while (onTrack(left - 1)) --left;
        while (onTrack(right + 1)) ++right;
        if (right - left < 20) return std::nullopt;
        return std::pair(left, right);
    }

    // A slider the arrow points at from either end, dragged to a share of
    // its range: pressed where the arrow points and released at the share of
    // its track's length.
    std::optional<Tuvex::Point> DragSliderWhereTheArrowPointsTo(double share) {
        std::optional<Tuvex::Point> at;
        if (!PollUntil([&] { return (at = ArrowTarget(kPastTheTip)).has_value(); })) return std::nullopt;
        const std::optional<std::pair<int, int>> track = SliderTrackThrough(*at);
        if (!track) return std::nullopt;
        const auto [left, right] = *track;
        const Tuvex::Point to{left + int(std::clamp(share, 0.0, 1.0) * (right - left)), at->y};
        DragFromTo(*at, to);
        return to;
    }

    // The information window's Next (its strip's right button) and close box.
    std::optional<Tuvex::Point> InfoNext() {
        const Window info = FindWindow(kInfo);
        if (!info) return std::nullopt;
        const Tuvex::Rect r = Placement(info);
        return Tuvex::Point(r.x + r.width - 12 - 10, r.y + r.height - 20);
    }
    // Back stands left of Next in the strip (each button 64 wide, 7 apart).
    std::optional<Tuvex::Point> InfoBack() {
        const Window info = FindWindow(kInfo);
        if (!info) return std::nullopt;
        const Tuvex::Rect r = Placement(info);
        return Tuvex::Point(r.x + r.width - 12 - 64 - 7 - 10, r.y + r.height - 20);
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
    // Clicks where the arrow points and waits for the next step.
    void ClickArrowTo(const std::string& edit, const std::string& name, const std::string& failure,
                      int depth = kPastTheTip) {
        const Tuvex::PixelBuffer before = InfoPicture();
        const std::optional<Tuvex::Point> at = ClickWhereTheArrowPoints(depth);
        ASSERT_TRUE(at) << "no arrow before " << name;
        if (!InfoChanges(before)) {
            Shot(edit, name + "-missed");
            FAIL() << failure << " (clicked at " << at->x << ", " << at->y << ")";
        }
        Shot(edit, name);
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
    // Every step shot is also a check of where the overlay stands: once it
    // has come to rest. The information window slides for a moment after a
    // step or a panel moves it, and the arrow leaves its way at the next
    // pulse; two equal reads of the screen may fall between two of those
    // moves, which a fast editor makes a few milliseconds apart.
    std::string Shot(const std::string& edit, const std::string& name, bool settled = true) {
        ++mStep;
        const std::string file =
            "desktop-guided-" + edit + "-" + (mStep < 10 ? "0" : "") + std::to_string(mStep) + "-" + name;
        if (settled) SettledScreen();
        std::string problem = OverlayPlacementProblem();
        if (!problem.empty() &&
            PollUntil([&] { return (problem = OverlayPlacementProblem()).empty(); }, kOverlayComesToRest) && settled)
            SettledScreen();
        EditorOnTheDesktop::Shot(file);
        if (!problem.empty()) ADD_FAILURE() << file << ": " << problem;
        return file;
    }
    // Whether the information window (if any) stands still: in one place for
    // several of its slide's steps (50 ms apart), read from the X server.
    bool InfoWindowAtRest() {
        constexpr std::chrono::milliseconds kStill{200};
        std::optional<Tuvex::Rect> last;
        auto since = std::chrono::steady_clock::now();
        return PollUntil([&] {
            const Window info = FindWindow(kInfo);
            const std::optional<Tuvex::Rect> now = info ? std::optional(Placement(info)) : std::nullopt;
            const auto at = std::chrono::steady_clock::now();
            if (!(now == last)) {
                last = now;
                since = at;
            }
            return at - since >= kStill;
        }, kOverlayComesToRest);
    }
    // Longer than any slide of the information window takes, however slowly
    // the editor runs: a place wrong after that is where the overlay stays.
    static constexpr std::chrono::seconds kOverlayComesToRest{10};

    // What is wrong with where the overlay stands, read from the X server
    // (empty when nothing): a shown arrow lies wholly in the main window
    // (every control it points at is in it) and the information window
    // wholly on the screen, and no window the window system stacks (the main
    // window, panels; pop-ups and menus come and go over anything) lies over
    // either.
    std::string OverlayPlacementProblem() {
        const int screenW = DisplayWidth(mX, DefaultScreen(mX)), screenH = DisplayHeight(mX, DefaultScreen(mX));
        const Window main = FindWindow(kTitle);
        const Tuvex::Rect mainRect = main ? Placement(main) : Tuvex::Rect(0, 0, screenW, screenH);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(mX, DefaultRootWindow(mX), &root, &parent, &children, &count)) return {};
        std::vector<Window> stack(children, children + count);  // bottom first
        if (children) XFree(children);
        const auto inside = [](const Tuvex::Rect& r, const Tuvex::Rect& in) {
            return r.x >= in.x && r.y >= in.y && r.Right() <= in.Right() && r.Bottom() <= in.Bottom();
        };
        const struct {
            const char* what;
            Window window;
            Tuvex::Rect within;
        } overlay[] = {
            {"the arrow", FindWindow(kArrow), mainRect},
            {"the information window", FindWindow(kInfo), Tuvex::Rect(0, 0, screenW, screenH)},
        };
        for (const auto& o : overlay) {
            if (!o.window) continue;
            const Tuvex::Rect r = Placement(o.window);
            std::ostringstream where;
            where << " (" << r.width << "x" << r.height << "+" << r.x << "+" << r.y << ")";
            if (!inside(r, o.within))
                return std::string(o.what) + where.str() + " is not wholly " +
                       (o.within == mainRect ? "in the main window" : "on the screen");
            const auto at = std::find(stack.begin(), stack.end(), o.window);
            for (auto above = at == stack.end() ? at : at + 1; above != stack.end(); ++above) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(mX, *above, &a) || a.map_state != IsViewable || a.override_redirect) continue;
                if (!Placement(*above).Intersect(r).IsEmpty())
                    return std::string(o.what) + where.str() + " lies under another window of the editor";
            }
        }
        return {};
    }
    // Whether the screen comes to rest soon: no movie is playing.
    bool ComesToRest() {
        Tuvex::PixelBuffer before = ReadScreen();
        return PollUntil(
            [&] {
                Tuvex::PixelBuffer again = ReadScreen();
                const bool same = Matches(again, 0, 0, before, 0, 0, ScreenW(), ScreenH());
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
        if (!PollUntil([&] { return (list = FindWindow(kList)) != 0; })) return std::nullopt;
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
        return last >= 0 && ClickInTheBand(panel, last - 8);
    }
    // The list's categories by their place in the band along its top.
    static constexpr int kVideoAdjustments = 1, kAudioAdjustments = 2;
    // A category's button: the buttons stand side by side, each framed by
    // dark edges, so a line across the band above their names meets only
    // the frames' sides.
    bool ClickCategory(const Tuvex::Rect& panel, int index) {
        static constexpr int kAboveTheNames = 6;
        const Tuvex::PixelBuffer line = ReadScreen({panel.x, panel.y + kAboveTheNames, panel.width, 1});
        const auto dark = [&](int x) {
            const std::uint32_t p = line.Raw(x, 0);
            return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 96;
        };
        std::vector<int> sides;
        for (int x = 0; x < panel.width; ++x)
            if (dark(x) && (sides.empty() || x - sides.back() > 3)) sides.push_back(x);
        if (int(sides.size()) < index + 2) return false;
        return ClickInTheBand(panel, (sides[std::size_t(index)] + sides[std::size_t(index) + 1]) / 2);
    }
    // A click at x along the band, and the list shows something else.
    bool ClickInTheBand(const Tuvex::Rect& panel, int x) {
        const Tuvex::PixelBuffer before = ReadScreen(panel);
        Click(panel.x + x, panel.y + kListBand / 2);
        return PollUntil([&] {
            const Tuvex::PixelBuffer now = ReadScreen(panel);
            return !Matches(now, 0, 0, before, 0, 0, panel.width, panel.height);
        });
    }
    // How many cards stand in a row of the list.
    static int CardColumns(const Tuvex::Rect& panel) { return std::max(1, (panel.width - 2 - 3 * 7) / (290 + 58)); }
    // After the list scrolled to its end its last row stands where the first
    // stood: the card's place there, in a category of that many cards
    // (negative when the card is not in the last row).
    static int PlaceInTheLastRow(const Tuvex::Rect& panel, int card, int cards) {
        const int columns = CardColumns(panel);
        return card - (cards - 1) / columns * columns;
    }
    // Cards are laid out in centred rows under the band, as the list lays
    // them out (a card 290 by 265, 58 between columns, rows 55 apart, 58
    // above the first).
    static Tuvex::Rect CardPlace(const Tuvex::Rect& panel, int index) {
        const int room = panel.width - 2 - 3 * 7;
        const int columns = CardColumns(panel);
        const int margin = std::max(0, (room - (columns - 1) * 58 - columns * 290) / 2);
        const int column = index % columns, row = index / columns;
        return {panel.x + 1 + margin + column * (290 + 58), panel.y + kListBand + 58 + row * (265 + 55), 290, 265};
    }
    // A click lands in the card's top part, which shows even for a row the
    // list cuts off at its bottom.
    void ClickCard(const Tuvex::Rect& panel, int index) {
        const Tuvex::Rect card = CardPlace(panel, index);
        Click(card.x + card.width / 2, card.y + 60);
    }
    // Whether the card's title shows whole: its white letters on the dark
    // band over the bottom of the picture end short of the band's text edge
    // (a cut title runs up to it, 10 pixels in from the card's side).
    ::testing::AssertionResult CardTitleShowsWhole(const Tuvex::Rect& panel, int index) {
        const Tuvex::Rect card = CardPlace(panel, index);
        const Tuvex::Rect band{card.x, card.y + 175 - 30, card.width, 30};
        if (band.y + band.height > panel.y + panel.height)
            return ::testing::AssertionFailure() << "the card's title band is not in the list's view";
        const Tuvex::PixelBuffer pixels = ReadScreen(band);
        int right = -1;
        for (int y = 0; y < band.height; ++y)
            for (int x = 0; x < band.width; ++x) {
                const std::uint32_t p = pixels.Raw(x, y);
                if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) right = std::max(right, x);
            }
        if (right < 0) return ::testing::AssertionFailure() << "no title on the card's band";
        if (right >= band.width - 10 - 3)
            return ::testing::AssertionFailure() << "the title runs to the band's edge (" << right << " of " << band.width
                                                 << "): it is cut";
        return ::testing::AssertionSuccess();
    }
    // After the list scrolled to its end its last row stands where the first
    // stood: its last card is the rightmost card drawn there.
    bool ClickLastCardOfFirstRow(const Tuvex::Rect& panel) {
        const int room = panel.width - 2 - 3 * 7;
        const int columns = CardColumns(panel);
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
            // The first notch must scroll, however slowly the editor answers;
            // a later one that shows nothing for a while means the end.
            const bool moved = PollUntil([&] { return !SameArea(ReadScreen(), list, before, list); },
                                         turn == 0 ? kPatience : std::chrono::seconds(6));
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

    // Starts the editor on the demo project and waits for its window. Its
    // trace is on: the platform's debug sink writes the guided steps shown
    // and, at every change, the whole undo history to the editor's standard
    // error, which ShownHeadings and UndoHistoryIs read back.
    Window StartDemo(const std::string& name, const std::vector<std::string>& moreEnvironment = {}) {
        return StartTraced(name, "--demo", moreEnvironment);
    }
    // The same on a new, empty project.
    Window StartNew(const std::string& name) { return StartTraced(name, "--new", {}); }
    Window StartTraced(const std::string& name, const std::string& project,
                       const std::vector<std::string>& moreEnvironment) {
        std::vector<std::string> environment{"DISPLAY=" + DisplayName(), "CW_DEBUG_TRACE=1"};
        environment.insert(environment.end(), moreEnvironment.begin(), moreEnvironment.end());
        mErrors = mDir / (name + ".err");
        mEditor = StartEditor({project}, environment, mErrors);
        if (mEditor <= 0) return 0;
        Window window = 0;
        PollUntil([&] { return (window = FindWindow(kTitle)) != 0; });
        return window;
    }

    // The headings of the guided steps the information window has shown so
    // far, in order, each once where it stayed on screen (from the editor's
    // trace: the screen shows the same text, but no font-independent way
    // reads it back).
    std::vector<std::string> ShownHeadings() const {
        std::vector<std::string> headings;
        std::ifstream in(mErrors);
        static constexpr std::string_view kStep = "[guided step] ";
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find(kStep);
            if (at == std::string::npos) continue;
            const std::size_t from = at + kStep.size();
            std::string heading = line.substr(from, line.find(" | ", from) - from);
            if (headings.empty() || headings.back() != heading) headings.push_back(std::move(heading));
        }
        return headings;
    }
    // The description shown with the last step of that heading ("" if none).
    std::string ShownText(const std::string& heading) const {
        std::string text;
        std::ifstream in(mErrors);
        const std::string step = "[guided step] " + heading + " | ";
        for (std::string line; std::getline(in, line);)
            if (const std::size_t at = line.find(step); at != std::string::npos) text = line.substr(at + step.size());
        return text;
    }
    // Whether the steps shown had these headings, in order, each with a text.
    ::testing::AssertionResult ShowedSteps(const std::vector<std::string>& headings) const {
        const std::vector<std::string> shown = ShownHeadings();
        if (shown != headings) {
            auto failure = ::testing::AssertionFailure() << "the steps shown were:";
            for (const std::string& heading : shown) failure << " \"" << heading << "\"";
            return failure;
        }
        for (const std::string& heading : shown)
            if (ShownText(heading).empty()) return ::testing::AssertionFailure() << "\"" << heading << "\" had no text";
        return ::testing::AssertionSuccess();
    }
    // The undo history as the editor last wrote it: the line whole, and the steps that can be undone, oldest first.
    struct UndoHistory {
        std::string line;
        std::vector<std::string> done;
    };
    UndoHistory LastUndoHistory() const {
        static constexpr char kPrefix[] = "undo history (";
        std::ifstream in(mErrors);
        std::string text, line;
        while (std::getline(in, text))
            if (text.starts_with(kPrefix)) line = text;
        UndoHistory history{line, {}};
        const std::size_t colon = line.find("):");
        if (colon == std::string::npos) return history;
        const std::size_t done = std::strtoul(line.c_str() + sizeof kPrefix - 1, nullptr, 10);
        std::string rest = line.substr(colon + 2);
        for (std::size_t from = 0; history.done.size() < done && from < rest.size();) {
            if (rest[from] == ' ') ++from;
            const std::size_t bar = rest.find(" | ", from);
            history.done.push_back(rest.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 2;
        }
        return history;
    }
    // Waits until the undo history's done steps are these, in order.
    ::testing::AssertionResult UndoHistoryIs(const std::vector<std::string>& done) {
        if (PollUntil([&] { return LastUndoHistory().done == done; })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the undo history reads \"" << LastUndoHistory().line << "\"";
    }

    // Next, and the information window shows another step, shot as name.
    void NextTo(const std::string& edit, const std::string& name, const std::string& failure) {
        // Next as a user presses it: once what was done before shows (a clip
        // clicked just before reselects it, and Next follows the selection).
        SettledScreen();
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(InfoChanges(before)) << failure;
        Shot(edit, name);
    }
    // Back, and the information window shows the step before.
    void BackTo(const std::string& edit, const std::string& name, const std::string& failure) {
        const Tuvex::PixelBuffer before = InfoPicture();
        std::optional<Tuvex::Point> back;
        ASSERT_TRUE(PollUntil([&] { return (back = InfoBack()).has_value(); }));
        Click(back->x, back->y);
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

    // Effects mask from its card, the last of the last category (the list
    // scrolled to its end), at its first step.
    void StartEffectsMaskFromItsCard(const std::string& edit, const Tuvex::Rect& main) {
        const std::optional<Tuvex::Rect> panel = OpenGuidedList(main);
        ASSERT_TRUE(panel) << "the guided-edit list did not open";
        ASSERT_TRUE(ClickLastCategory(*panel)) << "the last category's button took no click";
        ASSERT_TRUE(ScrollListToEnd(*panel)) << "the list did not scroll";
        Shot(edit, "list");
        ASSERT_TRUE(ClickLastCardOfFirstRow(*panel)) << "no card in the list's first row";
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) != 0; })) << "the card did not start its guided edit";
        Shot(edit, "welcome");
    }
    // The clip where the arrow points, right-clicked: Clip > Effects Mask >
    // Apply moves the edit on.
    void ApplyEffectsMaskWhereTheArrowPoints(const std::string& edit) {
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

    // The timeline's clips as the screen shows them, and drags from where
    // the arrow points, shared by the walks that read or change the clips.
    // A clip's fill in the timeline: blue, as the timeline paints its clips,
    // but not the playhead's brighter blue crossing them.
    static bool IsClipFill(std::uint32_t pixel) {
        const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
        const Tuvex::Color playhead = kPlayheadOnScreen;
        const bool isPlayhead = r == playhead.red && g == playhead.green && b == playhead.blue;
        return b > r + 60 && b > g + 30 && !isPlayhead;
    }

    // The rows of clips the timeline shows in the main window's lower half,
    // top-down: for each, a line through its clips, at their middle height.
    std::vector<int> ClipRows(const Tuvex::Rect& main) {
        const Tuvex::PixelBuffer screen = SettledScreen();
        std::vector<int> rows;
        int runTop = -1;
        for (int y = main.y + main.height / 2; y < main.y + main.height; ++y) {
            int longest = 0, run = 0;
            for (int x = main.x; x < main.x + main.width; ++x) {
                run = IsClipFill(screen.Raw(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            const bool clips = longest >= 60;
            if (clips && runTop < 0) runTop = y;
            if (!clips && runTop >= 0) {
                if (y - runTop >= 16) rows.push_back((runTop + y) / 2);
                runTop = -1;
            }
        }
        return rows;
    }

    // Where a row of clips ends: the last pixel of clip fill along it.
    int RowEnd(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, y, main.width, 1});
        int end = -1;
        for (int x = 0; x < main.width; ++x)
            if (IsClipFill(line.Raw(x, 0))) end = main.x + x;
        return end;
    }
    // Where it starts: the first pixel of clip fill along it.
    int RowStart(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, y, main.width, 1});
        for (int x = 0; x < main.width; ++x)
            if (IsClipFill(line.Raw(x, 0))) return main.x + x;
        return -1;
    }

    // The edits of a row of clips: where one clip's fill stops and the next
    // one's starts a few pixels on.
    std::vector<int> EditsAlong(const Tuvex::Rect& main, int y) {
        const Tuvex::PixelBuffer line = ReadScreen({main.x, y, main.width, 1});
        std::vector<int> edits;
        for (int x = 3; x + 3 < main.width; ++x)
            if (!IsClipFill(line.Raw(x, 0)) && IsClipFill(line.Raw(x - 3, 0)) && IsClipFill(line.Raw(x + 3, 0)))
                if (edits.empty() || main.x + x - edits.back() > 4) edits.push_back(main.x + x);
        return edits;
    }

    // Presses where the arrow points and drags to the target as a quick hand
    // does: the first move goes a long way at once (64 pixels towards the
    // target, or all of it when it is nearer), the rest in steps, and the
    // button is let go there.
    std::optional<Tuvex::Point> DragFromTheArrowTo(Tuvex::Point to) {
        std::optional<Tuvex::Point> from;
        if (!PollUntil([&] { return (from = ArrowTarget(kPastTheTip)).has_value(); })) return std::nullopt;
        MoveTo(from->x, from->y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        const double dx = to.x - from->x, dy = to.y - from->y, length = std::hypot(dx, dy);
        const double first = length > 0 ? std::min(1.0, kQuickFirstMove / length) : 1.0;
        const Tuvex::Point start{from->x + int(dx * first), from->y + int(dy * first)};
        XTestFakeMotionEvent(mX, -1, start.x, start.y, CurrentTime);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i)
            XTestFakeMotionEvent(mX, -1, start.x + (to.x - start.x) * i / kSteps, start.y + (to.y - start.y) * i / kSteps,
                                 CurrentTime);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        return from;
    }
    static constexpr double kQuickFirstMove = 64;

    // Cross Dissolve, from where the arrow points at the transition list,
    // onto the second edit of the lowest row of clips (the demo's first edit
    // has a transition already): the edit moves on and the transition shows.
    void DropTransitionOnTheSecondEdit(const std::string& edit, const Tuvex::Rect& main) {
        const std::vector<int> rows = ClipRows(main);
        ASSERT_FALSE(rows.empty()) << "the timeline shows no clips";
        const std::vector<int> edits = EditsAlong(main, rows.back());
        ASSERT_GE(edits.size(), 2u) << "the timeline shows fewer than two edits";
        const Tuvex::PixelBuffer before = InfoPicture();
        const Tuvex::PixelBuffer screen = ReadScreen();
        ASSERT_TRUE(DragFromTheArrowTo({edits[1], rows.back()})) << "no arrow at the transition list";
        ASSERT_TRUE(InfoChanges(before)) << "the transition dropped on the edit did not move on";
        EXPECT_TRUE(ChangesNear(screen, {edits[1], rows.back() + 10})) << "no transition shows on the edit";
        Shot(edit, "transition-dropped");
    }

    // Next at "You're Done!" ends the edit.
    void NextEnds(const std::string& edit) {
        ASSERT_TRUE(ClickNext());
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kInfo) == 0; })) << "Next at the last step did not end the edit";
        Shot(edit, "ended");
    }

    // The transport bar's Play where the screen shows it: the picture the
    // editor draws it with (from the build's pictures), found in the main
    // window by its opaque pixels; none while it shows nowhere there.
    std::optional<Tuvex::Point> TransportPlayOnScreen(const Tuvex::Rect& main) {
        static const Tuvex::PixelBuffer play = Tuvex::PixelBuffer::ReadPNG(CW_TRANSPORT_PLAY_PICTURE);
        return PictureOnScreen(play, main);
    }
    // A picture of the editor's (an icon of the build's pictures, drawn at
    // the view scale of 1) where the area of the screen shows it: its middle.
    // Its opaque pixels must match and its clear margin must show what is
    // around (a plain area of the icon's colour is no icon); the first place
    // from the area's top left, none while it shows nowhere there.
    std::optional<Tuvex::Point> PictureOnScreen(const Tuvex::PixelBuffer& picture, const Tuvex::Rect& area) {
        if (picture.IsEmpty()) return std::nullopt;
        struct Dot {
            int x, y;
            std::uint32_t p;
        };
        std::vector<Dot> opaque, clear;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const std::uint32_t alpha = picture.Raw(x, y) >> 24;
                if (alpha == 0xFF) opaque.push_back({x, y, picture.Raw(x, y)});
                if (alpha == 0) clear.push_back({x, y, 0});
            }
        if (opaque.empty() || clear.empty()) return std::nullopt;
        const auto near = [](std::uint32_t a, std::uint32_t b, int by) {
            for (int shift : {16, 8, 0})
                if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > by) return false;
            return true;
        };
        const std::uint32_t ink = opaque.front().p;
        const Tuvex::PixelBuffer screen = ReadScreen(area);
        for (int y = 0; y + picture.Height() <= screen.Height(); ++y)
            for (int x = 0; x + picture.Width() <= screen.Width(); ++x)
                if (std::all_of(opaque.begin(), opaque.end(),
                                [&](const Dot& d) { return near(screen.Raw(x + d.x, y + d.y), d.p, 24); }) &&
                    std::none_of(clear.begin(), clear.end(),
                                 [&](const Dot& d) { return near(screen.Raw(x + d.x, y + d.y), ink, 40); }))
                    return Tuvex::Point(area.x + x + picture.Width() / 2, area.y + y + picture.Height() / 2);
        return std::nullopt;
    }

    // At an edit's last step, which asks for Play: the transport bar's Play,
    // found on the screen, plays the movie (the bar's time display and the
    // row around the button change while it plays), and the movie stops at
    // its end.
    void PlayAtTheLastStep(const std::string& edit, const Tuvex::Rect& main) {
        std::optional<Tuvex::Point> play;
        ASSERT_TRUE(PollUntil([&] { return (play = TransportPlayOnScreen(main)).has_value(); }))
            << "no Play of the transport bar shows at the last step";
        MoveTo(play->x, play->y - 40);
        const Tuvex::PixelBuffer before = SettledScreen();
        // The bar's row beside the button (its picture turns to Pause),
        // compared piece by piece: a loaded editor may draw few of the
        // times it passes, and a short movie may be over between two looks,
        // and then the time it ended at differs from the start's in two
        // digits only. Only the row is read, so that the looks come often.
        const Tuvex::Rect left{main.x, play->y - 10, play->x - 14 - main.x, 20};
        const Tuvex::Rect right{play->x + 14, play->y - 10, main.Right() - play->x - 14, 20};
        const auto moved = [&](const Tuvex::Rect& strip) {
            const Tuvex::Rect read{0, 0, strip.width, strip.height};
            return !SameAlongTheStrip(ReadScreen(strip), read, before, strip);
        };
        Click(play->x, play->y);
        EXPECT_TRUE(PollUntil([&] { return moved(left) || moved(right); })) << "Play at the last step did not play";
        Shot(edit, "last-step-playing", false);
        EXPECT_TRUE(PollUntil([&] { return ComesToRest(); }, std::chrono::seconds(120)))
            << "the movie did not stop at its end";
        EXPECT_NE(FindWindow(kInfo), 0u) << "Play ended the guided edit";
        Shot(edit, "last-step-played");
    }

    // How the user leaves a question without answering it.
    enum class LeftBy { kEscape, kTheCloseBox };

    // During the edit, in Expert: Quick asks whether to leave the guided
    // edit, and Cancel keeps it (by Escape, or the desktop's close request
    // as a window manager's close box or Alt+F4 sends it): the edit goes on
    // and the title bar's workspace selector still shows Expert, as before
    // the click.
    void QuickThenCancel(const std::string& edit, const Tuvex::Rect& main, LeftBy leftBy = LeftBy::kEscape) {
        const Tuvex::Rect selector{main.x + kQuickButton.x - 50, main.y + 2, kExpertButton.x - kQuickButton.x + 100, 36};
        const Tuvex::Point away{main.x + main.width / 2, main.y + main.height / 2};
        MoveTo(away.x, away.y);
        const Tuvex::PixelBuffer before = SettledScreen();
        Click(main.x + kQuickButton.x, main.y + kQuickButton.y);
        Window question = 0;
        ASSERT_TRUE(PollUntil([&] { return (question = FindWindow(kBox)) != 0; })) << "Quick did not ask";
        Shot(edit, "quick-question");
        if (leftBy == LeftBy::kTheCloseBox) {
            AskToClose(question);
        } else {
            Focus(question);
            Press({}, XK_Escape);
        }
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kBox) == 0; })) << "Cancel did not close the question";
        MoveTo(away.x, away.y);
        EXPECT_TRUE(PollUntil([&] { return SameArea(ReadScreen(), selector, before, selector); }))
            << "after Cancel the title bar's selector no longer shows the workspace that is open";
        EXPECT_NE(FindWindow(kInfo), 0u) << "Cancel ended the guided edit";
        Shot(edit, "quick-cancelled");
    }

    // At a guided step that points at the Share page's Save: a name and a
    // folder of the test's own filled in, then Save where the arrow points,
    // which writes the movie and moves the edit on. Sets the movie's path;
    // the walk reads it back once the edit has ended.
    void SaveWhereTheArrowPoints(const std::string& edit, const std::string& name, std::filesystem::path& movie) {
        namespace fs = std::filesystem;
        Window share = 0;
        ASSERT_TRUE(PollUntil([&] { return (share = FindWindow("Export & Share")) != 0; }));
        const SharePage page{Placement(share)};
        const fs::path exports = mDir / "exports";
        fs::create_directories(exports);
        Retype(page.NameField().x, page.NameField().y, name);
        Retype(page.FolderField().x, page.FolderField().y, exports.string());
        Shot(edit, "share-filled");
        movie = exports / (name + ".mp4");
        const Tuvex::PixelBuffer before = InfoPicture();
        ASSERT_TRUE(ClickWhereTheArrowPoints(kPastTheTip)) << "no arrow at Save";
        ASSERT_TRUE(PollUntil([&] { return fs::is_regular_file(movie); }, std::chrono::seconds(240)))
            << movie << " was not written";
        ASSERT_TRUE(InfoChanges(before)) << "Save did not move on";
        Shot(edit, "done");
    }

    // The sequence saved through the title bar's Export & Share as the quick
    // video into a folder of the test's own; empty when no readable movie came.
    std::optional<std::filesystem::path> ExportMovie(const std::string& edit, const Tuvex::Rect& main,
                                                     const std::string& name) {
        namespace fs = std::filesystem;
        // The Share page of an export before may still be open, and a second
        // press of Export & Share would close it.
        if (FindWindow("Export & Share") == 0) Click(main.x + kExportButton.x, main.y + kExportButton.y);
        Window share = 0;
        if (!PollUntil([&] { return (share = FindWindow("Export & Share")) != 0; })) return std::nullopt;
        const SharePage page{Placement(share)};
        SettledScreen();
        Click(page.FirstDestination().x, page.FirstDestination().y);
        const fs::path exports = mDir / "exports";
        fs::create_directories(exports);
        Retype(page.NameField().x, page.NameField().y, name);
        Retype(page.FolderField().x, page.FolderField().y, exports.string());
        Shot(edit, "share-filled");
        Click(page.Save().x, page.Save().y);
        const fs::path movie = exports / (name + ".mp4");
        if (!PollUntil([&] { return fs::is_regular_file(movie) && ReadMovie(movie).problem.empty() &&
                                    ReadMovie(movie).seconds > 0; },
                       std::chrono::seconds(240)))
            return std::nullopt;
        Shot(edit, "saved");
        return movie;
    }

    int mStep = 0;
    fs::path mErrors;
};

}  // namespace startup_desktop_test
