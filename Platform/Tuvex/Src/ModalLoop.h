#pragma once
// Modal windows on a window system (a message box, a pop-up menu): while one
// is up, a nested loop runs the desktop's input and only that window takes
// presses; the caller's answer comes when the user gives it. Headless, the
// boxes and menus answer from their test scripts instead and no loop runs.
#include <functional>

#include "Tuvex/Types.h"

namespace Tuvex {
class OSWindow;
}

namespace Tuvex::internal {

// What the innermost modal window does with the desktop's input; each answers
// whether it took the event (then no view sees it).
class ModalInput {
public:
    virtual ~ModalInput() = default;
    // A press outside the modal window (inside, its views take it).
    virtual void PressOutside(const Point& screen) = 0;
    // Where the pointer moved to, anywhere on the screen (the views under it
    // hear the move as well).
    virtual void PointerAt(const Point& /*screen*/) {}
    virtual bool Key(int virtualKey) = 0;
    // A dialog with a text field: the keys Key leaves and the typed text go
    // to the focused control, which lies inside the window.
    virtual bool PassesTyping() const { return false; }
};

// Whether boxes and menus are windows the user answers (a window system's
// backend) rather than scripts.
bool RunsModalWindows();

// Shows the window (a created top-level) as the only one taking input and
// runs the desktop's input until done holds or the editor quits: the window
// borrows the pointer (whoever held it hears that it lost it) and takes the
// presses on it and the keys it answers; the rest of the editor gets no key,
// text or wheel, and a press outside goes to PressOutside.
void RunModal(OSWindow& window, ModalInput& input, const std::function<bool()>& done);

}  // namespace Tuvex::internal
