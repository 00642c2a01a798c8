// The panels outside any guided edit, on the private X server with the real
// pointer and keyboard only: the storyboard's Add Music box opens the Music
// panel, whose score dragged onto the audio row lands there; in Expert the
// action bar's Transitions opens the transitions, whose Cross Dissolve
// dragged onto an edit of the timeline shows there as one undo step; the
// transport bar's square plays the movie over the whole screen until Escape.
// The targets are found on the screen by the pictures the editor draws them
// with, and the clip-options panel's tiles by their look.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DesktopEditor.h"
#include "GuidedWalk.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"

namespace startup_desktop_test {
namespace {

class PanelWalk : public GuidedWalk {
protected:
    // The clip-options panel, by its window's title.
    static constexpr char kClipOptions[] = "Clip Options";

    // The bottom strip of the main window, where the action bar stands.
    static Tuvex::Rect ActionBarStrip(const Tuvex::Rect& main) {
        return {main.x, main.y + main.height - kBarStrip, main.width, kBarStrip};
    }
    static constexpr int kBarStrip = 60;

    // The middle of the first tile (a panel's item the user drags out) of
    // the window, in reading order: the tile's light fill inside its frame.
    std::optional<Tuvex::Point> FirstTile(Window window) {
        const Tuvex::Rect area = Placement(window);
        const Tuvex::PixelBuffer shot = SettledScreen();
        const auto is = [&](int x, int y, std::uint32_t rgb) { return (shot.Raw(x, y) & 0xFFFFFFu) == rgb; };
        for (int y = area.y + 1; y < area.y + area.height; ++y)
            for (int x = area.x + 1; x < area.x + area.width; ++x) {
                if (!is(x, y, kTileFill) || !is(x - 1, y, kTileFrame) || !is(x, y - 1, kTileFrame)) continue;
                int right = x, bottom = y;
                while (right + 1 < area.x + area.width && is(right + 1, y + 3, kTileFill)) ++right;
                while (bottom + 1 < area.y + area.height && is(x + 3, bottom + 1, kTileFill)) ++bottom;
                return Tuvex::Point((x + right) / 2, (y + bottom) / 2);
            }
        return std::nullopt;
    }
    static constexpr std::uint32_t kTileFill = 0xECF0F6;   // 236, 240, 246
    static constexpr std::uint32_t kTileFrame = 0x8C96A5;  // 140, 150, 165

    // A drag from one point to another as a hand makes it: each move waits
    // until the editor has read the one before (a tile starts its drag loop
    // at the first move past its threshold).
    void DragFromTo(Tuvex::Point from, Tuvex::Point to, const std::string& edit, const std::string& name) {
        MoveTo(from.x, from.y);
        XTestFakeButtonEvent(mX, 1, True, CurrentTime);
        for (int i = 1; i <= 10; ++i) {
            XTestFakeMotionEvent(mX, -1, from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10,
                                 CurrentTime);
            XSync(mX, False);
            EditorCaughtUp();
        }
        Shot(edit, name + "-over", false);
        XTestFakeButtonEvent(mX, 1, False, CurrentTime);
        XSync(mX, False);
        EditorCaughtUp();
    }

    // The storyboard's Add Music box: left of its folder button (found by
    // its picture), the first pixel of the box's grey frame along the
    // folder's row is the box's right side; its middle lies half a box in.
    std::optional<Tuvex::Point> AddMusicBox(const Tuvex::Rect& main) {
        const std::optional<Tuvex::Point> folder = WaitForPicture(CW_ADD_MUSIC_FOLDER_PICTURE, main);
        if (!folder) return std::nullopt;
        const Tuvex::PixelBuffer screen = SettledScreen();
        for (int x = folder->x - 12; x > folder->x - 80 && x > main.x; --x)
            if ((screen.Raw(x, folder->y) & 0xFFFFFFu) == kZoneFrame) return Tuvex::Point(x - 50, folder->y);
        return std::nullopt;
    }
    static constexpr std::uint32_t kZoneFrame = 0x969696;  // 150, 150, 150

    // The picture of the build's pictures where the area shows it, once it does.
    std::optional<Tuvex::Point> WaitForPicture(const char* path, const Tuvex::Rect& area) {
        const Tuvex::PixelBuffer picture = Tuvex::PixelBuffer::ReadPNG(path);
        std::optional<Tuvex::Point> at;
        PollUntil([&] { return (at = PictureOnScreen(picture, area)).has_value(); });
        return at;
    }
};

// The demo in Quick: the Add Music box (found beside its folder) opens the
// clip-options panel at Music, which offers the scores; the first one
// dragged onto the box, on the audio row, lands there as one undo step.
TEST_F(PanelWalk, TheStoryboardsAddMusicBoxOpensTheMusicAndAScoreLandsOnTheAudioRow) {
    const std::string name = "panels-add-music";
    const Window window = StartDemo(name);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    const std::optional<Tuvex::Point> box = AddMusicBox(main);
    ASSERT_TRUE(box) << "the storyboard shows no Add Music box";
    Shot(name, "storyboard");
    Click(box->x, box->y);
    Window panel = 0;
    ASSERT_TRUE(PollUntil([&] { return (panel = FindWindow(kClipOptions)) != 0; }))
        << "the Add Music box opened nothing";
    std::optional<Tuvex::Point> score;
    ASSERT_TRUE(PollUntil([&] { return (score = FirstTile(panel)).has_value(); })) << "the panel offers no music";
    Shot(name, "music-panel");

    const Tuvex::PixelBuffer before = SettledScreen();
    DragFromTo(*score, *box, name, "score");
    EXPECT_TRUE(UndoHistoryIs({"Insert"})) << "the score did not land";
    EXPECT_TRUE(ChangesNear(before, *box)) << "the audio row shows no score";
    EXPECT_EQ(FindWindow(kInfo), 0u) << "a guided edit runs";
    Shot(name, "score-placed");
}

// The demo in Expert, on the editor's own size of screen with each click
// held as a person holds it: the action bar's Transitions (found by its
// icon) opens the transitions; the first, Cross Dissolve, dragged onto the
// second edit of 'Video 1' shows there, one undo step, with no guided edit
// running. Then the transport bar's square plays the movie over the whole
// screen, and Escape ends that.
TEST_F(PanelWalk, TheActionBarsTransitionsAddATransitionAndTheSquarePlaysFullScreen) {
    UseScreen(kSmallScreen);
    UseClicks(ClickStyle::kHeld);
    const std::string name = "panels-transitions";
    const Window window = StartDemo(name);
    ASSERT_NE(window, 0u) << "no window titled \"" << kTitle << "\" appeared";
    const Tuvex::Rect main = Placement(window);
    Click(main.x + kExpertButton.x, main.y + kExpertButton.y);
    ASSERT_TRUE(PollUntil([&] { return !ClipRows(main).empty(); })) << "Expert's timeline shows no clips";
    const std::optional<Tuvex::Point> transitions = WaitForPicture(CW_TRANSITIONS_PICTURE, ActionBarStrip(main));
    ASSERT_TRUE(transitions) << "the action bar shows no Transitions";
    Shot(name, "expert");
    Click(transitions->x, transitions->y);
    Window panel = 0;
    ASSERT_TRUE(PollUntil([&] { return (panel = FindWindow(kClipOptions)) != 0; })) << "Transitions opened nothing";
    std::optional<Tuvex::Point> dissolve;
    ASSERT_TRUE(PollUntil([&] { return (dissolve = FirstTile(panel)).has_value(); })) << "no transition is offered";
    Shot(name, "transitions");

    const std::vector<int> rows = ClipRows(main);
    ASSERT_FALSE(rows.empty());
    const std::vector<int> edits = EditsAlong(main, rows.back());
    ASSERT_GE(edits.size(), 2u) << "the timeline shows fewer than two edits";
    const Tuvex::PixelBuffer before = SettledScreen();
    DragFromTo(*dissolve, {edits[1], rows.back()}, name, "dissolve");
    EXPECT_TRUE(UndoHistoryIs({"Apply Transition"}));
    EXPECT_TRUE(ChangesNear(before, {edits[1], rows.back() + 10})) << "no transition shows on the edit";
    EXPECT_EQ(FindWindow(kInfo), 0u) << "a guided edit runs";
    Shot(name, "dissolved");

    const std::optional<Tuvex::Point> square = WaitForPicture(CW_FULL_SCREEN_PICTURE, main);
    ASSERT_TRUE(square) << "the transport bar shows no Play Full Screen";
    Click(square->x, square->y);
    Window full = 0;
    ASSERT_TRUE(PollUntil([&] { return (full = FindWindow("FullScreenPlayer")) != 0; })) << "the square showed nothing";
    EXPECT_EQ(Placement(full), Tuvex::Rect(0, 0, ScreenW(), ScreenH()));
    Shot(name, "full-screen", false);
    Focus(full);
    Press({}, XK_Escape);
    EXPECT_TRUE(PollUntil([&] { return FindWindow("FullScreenPlayer") == 0; })) << "Escape did not end full screen";
    Shot(name, "back");
}

}  // namespace
}  // namespace startup_desktop_test
