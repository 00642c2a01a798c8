/*
 * Forwards each mouse, wheel, pinch, key and text call with its arguments unchanged to the one
 * PointerRouter and keeps no state of its own. Where a function returns bool, the answer is the
 * router's, except for the drag test, which is worked out here from its two points alone.
 */
#include "PointerRouter.h"
#include "Tuvex/Input.h"

// The window system's input and the tests' injected input take this one way
// in: the router keeps the pointer's state and routes each event.
namespace Tuvex {

Point GetGlobalMousePosition() { return internal::PointerRouter::Get().Position(); }
void OS_MoveCursor(const Point& screen) { internal::PointerRouter::Get().MoveCursor(screen); }

// Each axis is tested on its own, with strict comparisons: the pointer may move exactly
// kDragThreshold in x, in y or in both and it still isn't a drag. One unit more on either axis is
// enough.
bool IsBeyondDragThreshold(const Point& press, const Point& now) {
    return now.x < press.x - kDragThreshold || now.x > press.x + kDragThreshold || now.y < press.y - kDragThreshold ||
           now.y > press.y + kDragThreshold;
}

void InputEvents::MouseDown(const Point& screen, MouseButton button, KeyModifiers mods, int clickCount) {
    internal::PointerRouter::Get().Press(screen, button, mods, clickCount);
}
void InputEvents::MouseUp(const Point& screen, MouseButton button, KeyModifiers mods) {
    internal::PointerRouter::Get().Release(screen, button, mods);
}
void InputEvents::MouseMove(const Point& screen, KeyModifiers mods) { internal::PointerRouter::Get().Move(screen, mods); }
bool InputEvents::MouseWheel(const Point& screen, int delta, KeyModifiers mods) {
    return internal::PointerRouter::Get().Wheel(screen, delta, mods);
}
bool InputEvents::HorizontalWheel(const Point& screen, int delta, KeyModifiers mods) {
    return internal::PointerRouter::Get().HorizontalWheel(screen, delta, mods);
}
bool InputEvents::Pinch(const Point& screen, double magnification) {
    return internal::PointerRouter::Get().Pinch(screen, magnification);
}
bool InputEvents::KeyDown(int virtualKey, KeyModifiers mods, bool repeat) {
    return internal::PointerRouter::Get().KeyDown(virtualKey, mods, repeat);
}
bool InputEvents::KeyUp(int virtualKey, KeyModifiers mods) {
    return internal::PointerRouter::Get().KeyUp(virtualKey, mods);
}
bool InputEvents::Text(std::u16string_view text) { return internal::PointerRouter::Get().Text(text); }
void InputEvents::CancelPointer() { internal::PointerRouter::Get().Cancel(); }
// Buttons come back as flags of the same type as the modifier keys.
KeyModifiers InputEvents::HeldButtons() { return internal::PointerRouter::Get().HeldButtons(); }

}  // namespace Tuvex
