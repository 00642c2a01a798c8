// The demo's storyboard on the desktop: files dropped onto it scrolled
// sideways, as a file manager drops them (a drop past the last clip adds the
// files at the end, and says which files did not import and why; a drop over
// the right half of a clip puts the file just after that clip, wherever the
// storyboard is scrolled, and the storyboard keeps it in view), a clip turned
// by Rotate redrawn at once, the title bar's Export & Share drawn as before
// once the Share page is closed by its window's close box, and a clip dragged
// along the storyboard that leaves the pointer free.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopEditor.h"
#include "DravoMedia/SampleMedia.h"
#include "GuidedWalk.h"
#include "SharePage.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test::storyboard {
namespace {

struct RGB {
    int r, g, b;
};
constexpr int kStills = 15;
constexpr RGB kMarker{250, 0, 250};
// Colours far from one another and from the demo's footage and the storyboard.
RGB StillColour(int i) { return {40 + 14 * i, 230 - 12 * i, i % 2 ? 40 : 200}; }
// The editor's boxes, by the name they show the window system.
constexpr char kBox[] = "MessageBox";
// The middle of a contextual pop-up's first row, under its title band (at a
// view scale of 1).
constexpr int kPopupFirstRow = 30 + 13;

bool Near(const RGB& c, const RGB& want) {
    return std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 && std::abs(c.b - want.b) < 12;
}
RGB ColourAt(const Tuvex::PixelBuffer& screen, int x, int y) {
    const std::uint32_t p = screen.Raw(x, y);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

bool WriteStill(const fs::path& file, const RGB& c) {
    Tuvex::PixelBuffer still(320, 180);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            still.SetRaw(x, y, 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b));
    return still.WritePNG(file.string());
}

// The runs of one colour along a line of the screen, as [first, last] x.
std::vector<std::pair<int, int>> RunsOf(const Tuvex::PixelBuffer& screen, int y, const RGB& c) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < screen.Width(); ++x) {
        if (!Near(ColourAt(screen, x, y), c)) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    std::erase_if(runs, [](const auto& r) { return r.second - r.first < 40; });
    return runs;
}

TEST_F(EditorOnTheDesktop, AFileDroppedOnAScrolledStoryboardGoesInAfterTheClipUnderThePointer) {
    const fs::path media = mDir / "drops";
    fs::create_directories(media);
    std::vector<fs::path> stills;
    for (int i = 0; i < kStills; ++i) {
        stills.push_back(media / ("still " + std::to_string(i) + ".png"));
        ASSERT_TRUE(WriteStill(stills.back(), StillColour(i)));
    }
    const fs::path marker = media / "marker.png";
    ASSERT_TRUE(WriteStill(marker, kMarker));

    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + DisplayName()}, mDir / "drops.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The storyboard's cells as the screen shows them; the line through the
    // middle of their thumbnails (a cell past the last clip: one pitch on).
    std::vector<StoryboardCell> cells;
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer screen = ReadScreen();
        cells = FindStoryboardCells(screen, Placement(window));
        if (cells.size() < 5) return false;
        const Tuvex::Point m = cells[4].Middle();
        const std::uint32_t p = screen.Raw(m.x, m.y) & 0xFFFFFF;
        return p != 0x262A33 && p != (screen.Raw(m.x - 138, m.y - 42) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    const int kLine = cells[0].Middle().y, kCellPitch = cells[1].cell.x - cells[0].cell.x;
    const auto middle = [&](int i) { return cells[0].Middle().x + i * kCellPitch; };
    SettledScreen();

    // Fifteen stills dropped past the demo's five clips, with a sound, a
    // file that is no media and one that is damaged: twenty clips. The
    // sound has no place on the picture row and the other two do not
    // import: each is told in a box, the sound first; Enter closes each.
    const fs::path song = media / "song.wav", notes = media / "notes.txt", damaged = media / "zero.mp4";
    std::string why;
    ASSERT_TRUE(Dravo::Media::WriteSampleSound(song.string(), 1.0, 440.0, &why)) << why;
    std::ofstream(notes) << "words";
    std::ofstream(damaged) << "";
    std::vector<fs::path> dropped = stills;
    dropped.insert(dropped.begin() + 3, {song, notes, damaged});
    ASSERT_TRUE(DropFiles(middle(5), kLine, dropped));
    const struct {
        const char* what;
        const char* shot;
    } boxes[] = {{"the sound", "desktop-drop-told-sound"}, {"the files that did not import", "desktop-drop-told-refused"}};
    for (const auto& told : boxes) {
        Window box = 0;
        ASSERT_TRUE(PollUntil([&] { return (box = FindWindow(kBox)) != 0; })) << told.what << " was not told";
        Shot(told.shot);
        Focus(box);
        Press({}, XK_Return);
        ASSERT_TRUE(PollUntil([&] { return FindWindow(kBox) != box; })) << "Enter did not close the box";
    }
    ASSERT_TRUE(PollUntil([&] { return FindWindow(kBox) == 0; })) << "a third box";
    ASSERT_TRUE(PollUntil([&] { return RunsOf(ReadScreen(), kLine, StillColour(0)).size() == 1; }))
        << "the dropped stills did not show after the demo's clips";
    Shot("desktop-drop-twenty");

    // Thirty notches: 600 pixels, three cells; the first still (clip 6) is now
    // the third clip in view and the second still the fourth.
    Wheel(middle(2), kLine, -30);
    ASSERT_TRUE(PollUntil([&] {
        const auto runs = RunsOf(ReadScreen(), kLine, StillColour(1));
        return runs.size() == 1 && runs[0].first <= middle(3) && runs[0].second >= middle(3);
    })) << "the storyboard did not scroll three cells";
    const Tuvex::PixelBuffer scrolled = SettledScreen();
    Shot("desktop-drop-scrolled");

    // The marker over the right half of the fourth clip in view.
    const auto over = RunsOf(scrolled, kLine, StillColour(1)).front();
    ASSERT_TRUE(DropFiles(over.first + (over.second - over.first) * 3 / 4, kLine, {marker}));
    // The monitor shows the new clip once it is in (the current time moves to it).
    ASSERT_TRUE(PollUntil([&] { return RunsOf(ReadScreen(), Top() + 200, kMarker).size() == 1; }))
        << "the dropped file did not go into the movie";
    // The pointer off the storyboard: resting over a cell it brings up the
    // cell's tool tip, which may cover the neighbour read below.
    MoveTo(0, 0);
    // The storyboard shows the new clip where it was dropped, between the
    // clip dropped on and the next, without being scrolled back to it. The
    // cells' pictures come back one by one after the drop: read until they
    // are all there, on the line through the cells alone.
    std::vector<std::pair<int, int>> found;
    const auto inViewWithNeighbours = [&] {
        const Tuvex::PixelBuffer line = ReadScreen({0, kLine, ScreenW(), 1});
        found = RunsOf(line, 0, kMarker);
        if (found.size() != 1) return false;
        const int left = found[0].first - kCellPitch / 2, right = found[0].second + kCellPitch / 2;
        return left > 0 && right < line.Width() && Near(ColourAt(line, left, 0), StillColour(1)) &&
               Near(ColourAt(line, right, 0), StillColour(2));
    };
    const bool shown = PollUntil(inViewWithNeighbours);
    Shot("desktop-drop-marker");
    EXPECT_TRUE(shown) << "the new clip is not in view after the clip dropped on and before the next ("
                       << found.size() << " runs of its colour on the cells' line)";

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

// Rotate with the first clip selected: its cell shows the turned picture at
// once, with no other input to make it redraw; the other cells stay.
TEST_F(EditorOnTheDesktop, RotateRedrawsTheSelectedClipsCellAtOnce) {
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + DisplayName()}, mDir / "rotate.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The cells as the screen shows them.
    std::vector<StoryboardCell> cells;
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer screen = ReadScreen();
        cells = FindStoryboardCells(screen, Placement(window));
        if (cells.size() < 5) return false;
        const Tuvex::Rect r = cells[4].Inside();
        const std::uint32_t p = screen.Raw(r.x + r.width / 2, r.y + r.height / 2) & 0xFFFFFF;
        return p != 0x262A33 && p != (screen.Raw(r.x - 40, r.y - 30) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    const auto inside = [&](int i) { return cells[std::size_t(i)].Inside(); };
    // The clip selected first: with nothing selected the button is dimmed.
    Click(inside(0).x + inside(0).width / 2, inside(0).y + inside(0).height / 2);
    const Tuvex::PixelBuffer selected = SettledScreen();
    const Tuvex::PixelBuffer& shown = selected;
    // The storyboard's Rotate button, left of the time in the bar above the
    // storyboard, 60 pixels into the window: going up from the cells, the
    // first band of rows only partly inked is its glyph. Bands inked across
    // (the storyboard's top edge, the frame of the selected clip's add-text
    // place) are passed.
    const int kRotateX = Placement(window).x + 60;
    const auto inkAt = [&](int y) {
        int n = 0;
        for (int x = kRotateX - 12; x < kRotateX + 14; ++x)
            if (((shown.Raw(x, y) >> 16) & 0xFF) <= 140 && ((shown.Raw(x, y) >> 8) & 0xFF) <= 140 &&
                (shown.Raw(x, y) & 0xFF) <= 140)
                ++n;
        return n;
    };
    const int top = Placement(window).y;
    int y = cells[0].cell.y - 1;
    int glyphBottom = y;
    for (int band = 0; band < 6; ++band) {
        while (y > top && inkAt(y) == 0) --y;
        glyphBottom = y;
        while (y > top && inkAt(y) > 0 && inkAt(y) < 20) --y;
        if (glyphBottom - y > 4) break;
        while (y > top && inkAt(y) > 0) --y;
    }
    ASSERT_GT(glyphBottom - y, 4) << "no Rotate button above the storyboard";
    const Tuvex::Point rotate{kRotateX, (y + 1 + glyphBottom) / 2};
    Click(rotate.x, rotate.y);
    // No other input until the cell shows the change.
    EXPECT_TRUE(AreaChanges(selected, inside(0))) << "the turned clip's cell was not redrawn after Rotate";
    const Tuvex::PixelBuffer turned = SettledScreen();
    Shot("desktop-rotate");
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(SameArea(turned, inside(i), selected, inside(i))) << "clip " << i + 1;

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

TEST_F(EditorOnTheDesktop, ExportAndShareLooksAsBeforeOnceItsPageIsClosedByTheCloseBox) {
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + DisplayName()}, mDir / "share.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    // The button in the title bar (window coordinates at the first size).
    constexpr Tuvex::Point kExportAndShare{1131, 21};
    const Tuvex::Rect button{Left() + kExportAndShare.x - 60, Top() + 2, 120, 40};
    const Tuvex::PixelBuffer before = SettledScreen();
    Click(Left() + kExportAndShare.x, Top() + kExportAndShare.y);
    Window share = 0;
    ASSERT_TRUE(PollUntil([&] { return (share = FindWindow("Export & Share")) != 0; }))
        << "the Share page did not open";
    ASSERT_TRUE(AreaChanges(before, button)) << "the button is not drawn open";
    Shot("desktop-share-open");
    // Away from the button, so no hover look is left on it.
    MoveTo(Left() + 600, Top() + 300);
    AskToClose(share);
    ASSERT_TRUE(PollUntil([&] { return FindWindow("Export & Share") == 0; })) << "the Share page did not close";
    const bool back = PollUntil([&] { return SameArea(ReadScreen(), button, before, button); });
    Shot("desktop-share-closed");
    EXPECT_TRUE(back) << "Export & Share is still drawn open";

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

// This desktop has no window manager, so the page's window has no close
// box: Escape closes the page, and so does a second press of Export & Share
// (a third opens it again).
TEST_F(EditorOnTheDesktop, TheSharePageClosesByEscapeAndByASecondPressOfItsButton) {
    mEditor = StartEditor({"--demo"}, {"DISPLAY=" + DisplayName()}, mDir / "share-keys.err");
    ASSERT_GT(mEditor, 0);
    Window window = 0;
    ASSERT_TRUE(PollUntil([&] { return (window = FindWindow(kTitle)) != 0; }))
        << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Point button{Left() + kExportButton.x, Top() + kExportButton.y};
    const auto open = [&] { return FindWindow("Export & Share") != 0; };
    SettledScreen();
    Click(button.x, button.y);
    ASSERT_TRUE(PollUntil(open)) << "the Share page did not open";
    SettledScreen();
    Press({}, XK_Escape);
    ASSERT_TRUE(PollUntil([&] { return !open(); })) << "Escape left the Share page open";
    Click(button.x, button.y);
    ASSERT_TRUE(PollUntil(open)) << "a press after Escape did not open the page again";
    SettledScreen();
    Click(button.x, button.y);
    ASSERT_TRUE(PollUntil([&] { return !open(); })) << "a second press of Export & Share left the page open";
    Shot("desktop-share-closed-by-its-button");

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

// On the editor's own size of screen, each click held as a person holds it:
// the second clip dragged to the edit between the fourth and the fifth moves
// once (one undo step). Afterwards the pointer is free: moved off the
// storyboard and back across the old press point with no button held it
// drags nothing, a click on a clip only selects it, a press on another
// clip's menu triangle let go over the monitor leaves that selection, a
// click on that triangle shows the clip's pop-up whose Fade In fades it, a
// scrub while playing leaves the time where it was let go (no click: the
// playing goes on), and a click on Expert switches the workspace.
TEST_F(GuidedWalk, AClipDraggedAlongTheStoryboardLeavesThePointerFree) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const Window window = StartDemo("rearrange");
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    std::vector<StoryboardCell> cells;
    ASSERT_TRUE(PollUntil([&] {
        const Tuvex::PixelBuffer screen = ReadScreen();
        cells = FindStoryboardCells(screen, main);
        if (cells.size() < 5) return false;
        const Tuvex::Point m = cells[4].Middle();
        const std::uint32_t p = screen.Raw(m.x, m.y) & 0xFFFFFF;
        return p != 0x262A33 && p != (screen.Raw(m.x - 138, m.y - 42) & 0xFFFFFF);
    })) << "the demo's clips did not show";
    const auto middle = [&](int i) { return cells[std::size_t(i)].Middle(); };
    SettledScreen();

    // To the edit between the fourth and the fifth cell.
    DragFromTo(middle(1), {cells[4].cell.x - 2, middle(1).y});
    ASSERT_TRUE(UndoHistoryIs({"Extract & Insert Selection"})) << "the drag did not move the clip once";
    Shot("rearrange", "dragged");

    // Over the monitor and back over the storyboard, no button held.
    MoveTo(main.x + 640, main.y + 200);
    MoveTo(middle(1).x + 40, middle(1).y);
    MoveTo(middle(2).x, middle(2).y);
    Click(middle(2).x, middle(2).y);
    Shot("rearrange", "clicked");
    EXPECT_TRUE(UndoHistoryIs({"Extract & Insert Selection"})) << "the click moved a clip";

    // A press held as a person holds it, carried in steps and let go.
    const auto heldPressCarried = [&](Tuvex::Point from, Tuvex::Point to) {
        MoveTo(from.x, from.y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        XSync(mX, False);
        ScreenAtRest(std::chrono::seconds(3));
        for (int i = 1; i <= 8; ++i)
            XTestFakeMotionEvent(mX, -1, from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8,
                                 CurrentTime);
        XSync(mX, False);
        ScreenAtRest(std::chrono::seconds(3));
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
    };
    // A selected cell's name strip under its picture is the selection's blue.
    const auto selected = [&](const Tuvex::PixelBuffer& screen, int i) {
        const Tuvex::Rect strip = cells[std::size_t(i)].Label();
        const std::uint32_t p = screen.Raw(cells[std::size_t(i)].Middle().x, strip.y + strip.height / 2);
        const int r = int(p >> 16 & 0xFF), b = int(p & 0xFF);
        return b > 150 && r < 130;
    };
    ASSERT_TRUE(PollUntil([&] { return selected(ReadScreen(), 2); })) << "the clicked clip does not show selected";
    // The fourth clip's menu triangle, found in the top right of its picture
    // as the light grey run across its top.
    const std::optional<Tuvex::Point> triangle = FindMenuTriangle(SettledScreen(), cells[3]);
    ASSERT_TRUE(triangle) << "no menu triangle on the fourth clip";
    heldPressCarried(*triangle, {main.x + 640, main.y + 200});
    const Tuvex::PixelBuffer offTheTriangle = ScreenAtRest(std::chrono::seconds(5));
    Shot("rearrange", "menu-press-let-go-off");
    EXPECT_TRUE(selected(offTheTriangle, 2)) << "a press let go over the monitor took the selection away";
    EXPECT_FALSE(selected(offTheTriangle, 3));

    // A click on the triangle shows the clip's pop-up beside it; its first
    // row, Fade In, fades the clip in (one undo step) and closes it.
    Click(triangle->x, triangle->y);
    Window popup = 0;
    ASSERT_TRUE(PollUntil([&] { return (popup = FindWindow(kPopup)) != 0; })) << "the triangle showed no pop-up";
    const Tuvex::Rect beside = Placement(popup);
    EXPECT_LE(std::abs(beside.x - triangle->x), 40) << "the pop-up is not beside the triangle";
    EXPECT_LE(std::abs(beside.y - triangle->y), beside.height + 40) << "the pop-up is not beside the triangle";
    Shot("rearrange", "clip-popup");
    Click(beside.x + beside.width / 2, beside.y + kPopupFirstRow);
    EXPECT_TRUE(PollUntil([&] { return FindWindow(kPopup) == 0; })) << "Fade In did not close the pop-up";
    EXPECT_TRUE(UndoHistoryIs({"Extract & Insert Selection", "Fade In"})) << "Fade In in the pop-up did not fade";
    // The closed pop-up had the keyboard: back to the main window.
    Focus(window);

    // Playing, a press on the second clip scrubs to the fourth's middle and is
    // let go there: the time stays there and the playing goes on (a click
    // would stop it at the fourth clip's start).
    // The red time line's place along the row above the cells, read from
    // that row alone: a read of the whole screen takes a loaded machine a
    // good part of the seconds the movie has.
    const int lineLeft = cells[0].cell.x, lineRight = cells[4].cell.x + cells[4].cell.width;
    const auto timeLine = [&] {
        const Tuvex::PixelBuffer row = ReadScreen({lineLeft, cells[0].cell.y - 20, lineRight - lineLeft, 1});
        for (int x = 0; x < row.Width(); ++x) {
            const std::uint32_t p = row.Raw(x, 0);
            if (int(p >> 16 & 0xFF) > 180 && int(p >> 8 & 0xFF) < 80 && int(p & 0xFF) < 80) return lineLeft + x;
        }
        return -1;
    };
    // From the movie's start (a click on the first clip, away from the
    // time, takes it there): from the third clip's the movie ends ten
    // seconds after Space, which a busy editor can take to read the press,
    // and the press then drags the clip.
    Click(middle(0).x, middle(0).y);
    ASSERT_TRUE(PollUntil([&] { return timeLine() >= 0 && timeLine() < middle(0).x; }))
        << "a click on the first clip did not take the time to its start";
    // The line before Space: once playing the screen never rests, and waiting
    // for it to could outlast the movie.
    SettledScreen();
    const int beforePlay = timeLine();
    Press({}, XK_space);
    ASSERT_TRUE(PollUntil([&] { return timeLine() != beforePlay; })) << "Space did not play";
    heldPressCarried(middle(1), middle(3));
    const int fourthStart = cells[3].cell.x;
    EXPECT_TRUE(PollUntil([&] { return timeLine() > middle(3).x; }))
        << "the time did not play on from where the scrub was let go (line at " << timeLine()
        << ", the fourth clip from " << fourthStart << ")";
    Shot("rearrange", "scrub-let-go");
    EXPECT_TRUE(selected(ReadScreen(), 3)) << "the scrub's release did not select the clip under the pointer";
    Press({}, XK_space);

    // The title bar's selector: Expert takes the selected look from Quick.
    const Tuvex::Point expert{main.x + kExpertButton.x, main.y + kExpertButton.y};
    MoveTo(expert.x, expert.y);
    const Tuvex::Rect selector{expert.x - 280, main.y + 4, 340, 34};
    const Tuvex::PixelBuffer before = SettledScreen();
    Click(expert.x, expert.y);
    EXPECT_TRUE(AreaChanges(before, selector)) << "a click on Expert did not switch";
    Shot("rearrange", "expert");
    EXPECT_TRUE(UndoHistoryIs({"Extract & Insert Selection", "Fade In"}));

    AskToClose(window);
    EXPECT_EQ(WaitForExit(mEditor, kPatience), 0);
    mEditor = -1;
}

}  // namespace
}  // namespace startup_desktop_test::storyboard
