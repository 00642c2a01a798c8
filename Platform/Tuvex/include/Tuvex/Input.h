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

// Input from the window system, at screen points. Presses count clicks by
// the framework's own double-click rule; keys are Windows virtual-key codes
// and go through the framework's key routing (shortcuts first). A wheel's
// delta counts whole notches (the views scroll a step per notch): positive
// turns the wheel away from the user, and tilts or swipes a horizontal
// wheel towards the left (both towards the start of what is scrolled).
struct InputEvents {
    static void MouseDown(const Point& screen, MouseButton button, KeyModifiers mods);
    static void MouseUp(const Point& screen, MouseButton button, KeyModifiers mods);
    static void MouseMove(const Point& screen, KeyModifiers mods);
    static bool MouseWheel(const Point& screen, int delta, KeyModifiers mods);
    static bool HorizontalWheel(const Point& screen, int delta, KeyModifiers mods);
    static bool KeyDown(int virtualKey, KeyModifiers mods, bool repeat);
    static bool KeyUp(int virtualKey, KeyModifiers mods);
    // Characters the user typed, to the focused view.
    static bool Text(std::u16string_view text);
};

}  // namespace Tuvex
