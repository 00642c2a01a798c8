#pragma once
// The editor as ./run.sh starts it, on a private X server, and what a user
// at that screen does: find its windows, click, type, press keys, and look
// at the screen's pixels.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Types.h"
#include "Xvfb.h"

namespace startup_desktop_test {

namespace fs = std::filesystem;

inline constexpr char kTitle[] = "Vantrelle Mirovel";
// The screens a run can have: one with room around the editor's window, and
// one of the window's own size, which the window then fills.
inline constexpr Tuvex::Extent kLargeScreen{1600, 1000};
inline constexpr Tuvex::Extent kSmallScreen{1280, 800};
// The main window's first size, centred on the screen (a smaller screen
// gives the window what it has: FirstPlacement is the window a run gets).
inline constexpr int kWindowW = 1280, kWindowH = 800;
// The title bar's Quick and Expert, in the main window at its first size and
// scale 1 (on either screen: the small one is the window's own size).
inline constexpr Tuvex::Point kQuickButton{464, 20};
inline constexpr Tuvex::Point kExpertButton{698, 20};
// CW_TEST_SCREEN=WIDTHxHEIGHT in the environment makes every run use that
// screen, whatever screen its test chose (the suite on a laptop's 1366x768).
inline constexpr char kScreenVariable[] = "CW_TEST_SCREEN";
// The screen that names, if it is set and well formed (a bad value fails
// the test that reads it).
std::optional<Tuvex::Extent> ScreenFromEnvironment();

// Starts the editor with extra environment entries; -1 when it cannot.
pid_t StartEditor(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                  const fs::path& errors);
// The exit status of the editor, or -1 when it is still running after the wait.
int WaitForExit(pid_t pid, std::chrono::seconds patience);
// How long a run waits for the editor to answer. Generous: on a loaded
// machine (two cores running other tests beside a sanitizer build) the
// editor answers many times slower, and a wait that is met returns at once.
inline constexpr std::chrono::seconds kPatience{60};
bool PollUntil(const std::function<bool()>& done, std::chrono::seconds patience = kPatience);

// Whether a (at ax, ay) shows what b (at bx, by) shows over w x h. Text is
// rasterised by the desktop's font settings on one side and the headless
// defaults on the other, so glyph edges may differ a little; a missing or
// misplaced control changes far more than the allowance. An area reaching
// outside either picture is a fault of the test: reported, and no match.
bool Matches(const Tuvex::PixelBuffer& a, int ax, int ay, const Tuvex::PixelBuffer& b, int bx, int by, int w, int h);
// The same over two rectangles of one size.
bool SameArea(const Tuvex::PixelBuffer& a, const Tuvex::Rect& ra, const Tuvex::PixelBuffer& b, const Tuvex::Rect& rb);
// The same piece by piece along a long strip: squares of the strip's height
// (the last one narrower), each with its own allowance. Over a whole strip
// of a bar the allowance is larger than a changed number: two digits of a
// time display differ in fewer pixels than a 600 by 20 strip allows.
bool SameAlongTheStrip(const Tuvex::PixelBuffer& a, const Tuvex::Rect& ra, const Tuvex::PixelBuffer& b,
                       const Tuvex::Rect& rb);

// A clip's cell of the storyboard as the screen shows it: the cell's light
// panel and the clip's picture on it. The cells' size follows the
// storyboard's height, so a run finds them on the screen, never at a place
// known for one window size.
struct StoryboardCell {
    Tuvex::Rect cell;
    Tuvex::Rect picture;
    // The middle of the picture, which a selection frame leaves alone.
    Tuvex::Rect Inside() const {
        return {cell.x + 30, picture.y + 9, cell.width - 60, std::min(80, picture.height - 18)};
    }
    // The duration label under the picture.
    Tuvex::Rect Label() const {
        const int top = picture.y + picture.height + 5;
        return {cell.x + 4, top, 90, cell.y + cell.height - 5 - top};
    }
    Tuvex::Point Middle() const { return {cell.x + cell.width / 2, picture.y + picture.height / 2}; }
};
// The storyboard's clip cells, left to right, in the lower half of the area
// (the main window on the screen's picture): the first row of footage
// pictures there and the light panels round them. Empty when none shows.
std::vector<StoryboardCell> FindStoryboardCells(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& area);
// A cell's menu triangle: the light grey run across the top right of its
// picture; none when it does not show.
std::optional<Tuvex::Point> FindMenuTriangle(const Tuvex::PixelBuffer& screen, const StoryboardCell& cell);
// The storyboard's empty cell (its black frame, after the clips' cells and
// of their size) in the lower half of the area; none when it does not show.
std::optional<Tuvex::Rect> FindEmptyStoryboardCell(const Tuvex::PixelBuffer& screen, const Tuvex::Rect& area);

// A desktop test without its display: thrown, it ends the test at once.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EditorOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen of this run: the large one unless the test chooses another
    // before it first needs the display (the private server starts then);
    // CW_TEST_SCREEN overrides both.
    void UseScreen(Tuvex::Extent size);
    const Tuvex::Extent& Screen() const { return mScreen; }
    int ScreenW() const { return mScreen.width; }
    int ScreenH() const { return mScreen.height; }
    // The private server's display name, the server started at the first call.
    // Without a display the test cannot go on: a server that did not start
    // (its own words in the message) ends the test at once with a failure.
    const std::string& DisplayName();
    // This test's own folder for the pictures it keeps (screens, decoded
    // frames): made under the folder CW_DESKTOP_PICTURES names, else the
    // system's temporary folder, so that runs side by side keep theirs apart.
    // It stays when the test fails or CW_DESKTOP_PICTURES is set, and goes
    // with a test that passed.
    static const fs::path& Pictures();
    // Where the main window first shows: its first size, centred on the screen.
    Tuvex::Rect FirstPlacement() const;
    int Left() const { return FirstPlacement().x; }
    int Top() const { return FirstPlacement().y; }

    // How a click's button goes down and up: at once, as a script clicks, or
    // held as a person holds it, the release waiting until the editor took
    // the press and the screen shows what it made of it.
    enum class ClickStyle { kInstant, kHeld };
    void UseClicks(ClickStyle style) { mClicks = style; }
    // The button pressed and released where the pointer is, in the run's style.
    void ClickButton(unsigned button = 1);


    // The mapped top-level window of the given role (the name the editor's
    // backend gives the window system, which stays while the title shows
    // what the user sees), else the one with the given title (0 while there
    // is none).
    Window FindWindow(const std::string& roleOrTitle);
    // A window's role and title as the X server has them (empty when none).
    std::string RoleOf(Window window);
    std::string TitleOf(Window window);
    // The window's rectangle on the screen.
    Tuvex::Rect Placement(Window window);
    // The keyboard to this window, as a window manager gives it when the user
    // clicks it (the private server has no window manager).
    void Focus(Window window);
    // The close box, as a window manager sends it.
    void AskToClose(Window window);
    Tuvex::PixelBuffer ReadScreen(const Tuvex::Rect& r);
    Tuvex::PixelBuffer ReadScreen() { return ReadScreen({0, 0, ScreenW(), ScreenH()}); }
    // Reads the screen until two reads agree (whatever was arriving has
    // arrived), once the editor has read every input sent so far: two quick
    // reads agree as well before a fast editor has taken the last key.
    Tuvex::PixelBuffer SettledScreen();
    // The screen once it shows the same twice running, or as it is after atMost.
    Tuvex::PixelBuffer ScreenAtRest(std::chrono::seconds atMost);
    // The whole screen, kept as a PNG under the given name in Pictures().
    Tuvex::PixelBuffer Shot(const std::string& name);
    // Waits until the area of the screen no longer shows what it showed in
    // the given picture of the whole screen.
    bool AreaChanges(const Tuvex::PixelBuffer& before, const Tuvex::Rect& area,
                     std::chrono::seconds patience = kPatience);

    // The real pointer and keyboard, through the X server's test extension.
    // A click gives the keyboard to the top-level window under it first, as
    // a click-to-focus window manager does: without one, a panel window that
    // took the focus and closed leaves the keyboard with no window.
    void MoveTo(int x, int y);
    void Click(int x, int y, std::initializer_list<KeySym> held = {});
    void Press(std::initializer_list<KeySym> held, KeySym key);
    // Turns the wheel at that point: notches away from the user when
    // positive, towards the user when negative.
    void Wheel(int x, int y, int notches);
    // Types printable ASCII as key presses (Shift where the character needs it).
    void Type(const std::string& text);
    // Clicks an edit field, selects its old text with Ctrl+A and types the
    // new over it.
    void Retype(int x, int y, const std::string& text);
    // Drops files at that point as a file manager does: the pointer moves
    // there and the X drag-and-drop protocol offers the files as a URI list
    // to the window under it. Fails, saying why, when that window takes no
    // drops, refuses these or does not finish the drop.
    ::testing::AssertionResult DropFiles(int x, int y, const std::vector<fs::path>& files);

    // The topmost mapped top-level window at that point of the screen (0: none).
    Window TopLevelAt(int x, int y);

    fs::path mDir;
    Display* mX = nullptr;
    pid_t mEditor = -1;

    // Until the editor has read everything sent so far: its window under the
    // pointer answers a ping in its turn (waited for as long as a loaded
    // machine needs). False when no window, or one that takes no pings, is
    // there, or it did not answer.
    bool EditorCaughtUp();

private:
    static fs::path sPictures;
    bool mKeepPictures = false;
    Tuvex::Extent mScreen = kLargeScreen;
    std::optional<Tuvex::Extent> mForcedScreen;
    ClickStyle mClicks = ClickStyle::kInstant;
    std::optional<tuvexsdl_test::Xvfb> mServer;
    // A connection of its own for the pings: their answers come to the root
    // window with every other window's comings and goings.
    Display* mPingX = nullptr;
    long mPings = 0;
};

}  // namespace startup_desktop_test
