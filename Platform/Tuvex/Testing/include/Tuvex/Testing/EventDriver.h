#pragma once
// Injects user input for tests, through InputEvents: the window system's own
// way in, so a test's clicks take the desktop's path. A press goes to the
// deepest shown and enabled view under the point in the topmost window
// there; while its button is held, the moves and the release go to that view
// (or the capture). Keys use the Windows virtual-key numbering and go to the
// focused view, then up its parents.
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/Types.h"

#include <string_view>

namespace Tuvex {
class ViewBase;
}

namespace Tuvex::Testing {

namespace VK = ::Tuvex::VK;

class EventDriver {
public:
    // clickCount < 0: counted from the previous press (same button, within
    // the double-click time and distance on the UI clock).
    static void MouseDown(const Point& screen, MouseButton button = MouseButton::kLeft,
                          KeyModifiers mods = kKeyModNone, int clickCount = -1);
    static void MouseUp(const Point& screen, MouseButton button = MouseButton::kLeft, KeyModifiers mods = kKeyModNone);
    static void MouseMove(const Point& screen, KeyModifiers mods = kKeyModNone);
    // Wheel deltas count notches (see InputEvents).
    static bool MouseWheel(const Point& screen, int delta, KeyModifiers mods = kKeyModNone);
    static bool HorizontalWheel(const Point& screen, int delta, KeyModifiers mods = kKeyModNone);
    // A pinch gesture (positive magnification spreads the fingers).
    static bool Pinch(const Point& screen, double magnification);
    static void Click(const Point& screen, MouseButton button = MouseButton::kLeft, KeyModifiers mods = kKeyModNone);
    static void DoubleClick(const Point& screen, KeyModifiers mods = kKeyModNone);
    static bool KeyDown(int virtualKey, KeyModifiers mods = kKeyModNone, bool repeat = false);
    static bool KeyUp(int virtualKey, KeyModifiers mods = kKeyModNone);

    // Types characters into the focused view (then up its parents); true
    // when every character was taken.
    static bool TypeText(std::u16string_view text);

    // The modifier keys and buttons held now.
    static KeyModifiers GetCurrentModifiers();
    static Point GetGlobalMousePosition();
    // The view under the mouse (hover), if any.
    static ViewBase* GetHoverView();
    // Between tests: forgets the press history, the hover and where the
    // pointer is. A button still held, a capture, a press's holder or a
    // loop's grab left by the test before is a contract report (its gesture
    // never ended), and is cancelled.
    static void Reset();
};

}  // namespace Tuvex::Testing
