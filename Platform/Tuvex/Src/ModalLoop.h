#pragma once
// Modal windows on a window system (a message box, a pop-up menu): while one
// is up, a nested loop runs the desktop's input and only that window takes
// presses; the caller's answer comes when the user gives it. Headless, the
// boxes and menus answer from their test scripts instead and no loop runs.
#include <functional>

#include "Tuvex/Types.h"

namespace Tuvex {
class OSWindow;
class ViewBase;
}

namespace Tuvex::internal {

// What the innermost modal window does with the desktop's input; each answers
// whether it took the event (then no view sees it).
class ModalInput {
public:
    virtual ~ModalInput() = default;
    // A press outside the modal window (inside, its views take it).
    virtual void PressOutside(const Point& screen) = 0;
    virtual bool Key(int virtualKey) = 0;
    // A dialog with a text field: the keys Key leaves and the typed text go
    // to the focused control, which lies inside the window.
    virtual bool PassesTyping() const { return false; }
};

// Whether boxes and menus are windows the user answers (a window system's
// backend) rather than scripts.
bool RunsModalWindows();

// Runs the desktop's input (waiting when there is none) until done holds or
// the editor quits: the nested loop of modal windows and of drags.
void PumpDesktopUntil(const std::function<bool()>& done);

// Shows the window (a created top-level) as the only one taking input and
// runs the desktop's input until done holds or the editor quits.
void RunModal(OSWindow& window, ModalInput& input, const std::function<bool()>& done);

// The desktop's input while a modal window is up: the window takes the
// presses on it and the keys it answers; the rest of the editor gets no key
// (but the modifiers, so their held state stays true), no text and no wheel.
bool IsModalRunning();
bool FeedModalPress(const Point& screen);
bool FeedModalKey(int virtualKey);
// Whether the view lies in the innermost modal window: it takes presses
// whatever active-view set is declared, since a guided step that shows while
// the window is up declares its set anew without it.
bool InInnermostModalWindow(const ViewBase& view);
// Whether typed text goes on to the focused control (a dialog's field).
bool ModalTakesText();

}  // namespace Tuvex::internal
