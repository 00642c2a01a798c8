#pragma once
// Dialogs of the editor's own (a window of fields and buttons the user fills
// in and closes) on a window system: while one is up it is the only window
// taking presses, and its focused field takes the keys and the typing.
// Headless, the callers answer from their test scripts and show nothing.
#include <functional>

namespace Tuvex {

class OSWindow;
class ViewBase;

// Whether dialogs are windows the user answers (a window system's backend).
bool RunsModalDialogs();

// Shows the dialog (a created top-level window), gives the keyboard to its
// first field and runs the desktop's input until done holds or the editor
// quits. Each key goes to onKey first (Enter and Escape are the dialog's
// answers); the keys it leaves and typed text go to the focused control,
// which the dialog keeps inside itself. The focus the editor had comes back
// afterwards.
void RunModalDialog(OSWindow& dialog, ViewBase& firstField, const std::function<bool(int virtualKey)>& onKey,
                    const std::function<bool()>& done);

}  // namespace Tuvex
