#pragma once
// Whether the manager's start makes its title bar. Everything the manager
// does with the title bar is already skipped when there is none; tests turn
// it off to run the editor that way (the guided edits, for one, must pass
// over a missing title bar).

namespace WM::Testing {

// Process-wide, on unless a test turns it off; read by the next Initialize.
void SetTitleBarMade(bool made);
bool IsTitleBarMade();

}  // namespace WM::Testing
