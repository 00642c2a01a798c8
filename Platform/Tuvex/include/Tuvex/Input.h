#pragma once
// The mouse pointer as the platform knows it, and the entry through which a
// window system hands the user's input to the framework's routing.
#include <string_view>

#include "Tuvex/Types.h"

namespace Tuvex {

// Where the mouse pointer is, in screen coordinates.
Point GetGlobalMousePosition();
// Moves the mouse pointer (no event is sent; the next move starts there).
void OS_MoveCursor(const Point& screen);

// A press becomes a drag once the pointer has left this many view pixels
// around the press point, either way, however far the first move goes.
inline constexpr int kDragThreshold = 5;
bool IsBeyondDragThreshold(const Point& press, const Point& now);

// Input from the window system, at screen points: the one way in for the
// pointer and the keys (tests inject theirs here too). Presses count clicks
// by the framework's own double-click rule unless clickCount gives the
// count; keys are Windows virtual-key codes and go through the framework's
// key routing (shortcuts first). A wheel's delta counts whole notches (the
// views scroll a step per notch): positive turns the wheel away from the
// user, and tilts or swipes a horizontal wheel towards the left (both
// towards the start of what is scrolled).
//
// While a button is held its moves and its release go to the view that
// took its press (or the capture), wherever the pointer is; a drag or a
// modal window borrows the pointer for its loop and gives it back with
// nothing held by anyone.
struct InputEvents {
    static void MouseDown(const Point& screen, MouseButton button, KeyModifiers mods, int clickCount = -1);
    static void MouseUp(const Point& screen, MouseButton button, KeyModifiers mods);
    static void MouseMove(const Point& screen, KeyModifiers mods);
    static bool MouseWheel(const Point& screen, int delta, KeyModifiers mods);
    static bool HorizontalWheel(const Point& screen, int delta, KeyModifiers mods);
    static bool KeyDown(int virtualKey, KeyModifiers mods, bool repeat);
    static bool KeyUp(int virtualKey, KeyModifiers mods);
    // Characters the user typed, to the focused view.
    static bool Text(std::u16string_view text);
    // A pinch gesture (positive magnification spreads the fingers), to the
    // view under the point or its parents.
    static bool Pinch(const Point& screen, double magnification);
    // The window system took the pointer away (the editor lost the keyboard
    // with a button held, or a release went unseen): the buttons count as
    // let go, the view that held them hears that it lost them, and a drag
    // is cancelled.
    static void CancelPointer();
    // The mouse buttons held as far as the framework knows.
    static KeyModifiers HeldButtons();
};

}  // namespace Tuvex
