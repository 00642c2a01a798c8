#pragma once
// Dialogs of the editor's own (a window of fields and buttons the user fills
// in and closes) on a window system: while one is up it is the only window
// taking presses, and its focused field takes the keys and the typing.
// Headless, the callers answer from their test scripts and show nothing.
#include <functional>

#include "Tuvex/Types.h"

namespace Tuvex {

class DC;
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

// The editor's own dialogs look alike: the window's ground, a dark frame,
// a blue band along the top and the title under it.
void PaintDialogChrome(DC& dc, const Rect& client, const PlatformString& title);
// Where a dialog's answer buttons stand along its bottom right, counted
// from the right (0: the last, Cancel).
Rect DialogButtonRect(const Extent& dialog, int fromRight);

}  // namespace Tuvex
