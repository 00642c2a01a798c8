#pragma once
// The mouse cursor's display counter and position. The counter starts at 0:
// the cursor shows while it is 0 or more. The position is the pointer the
// UI layer's injected input moves; SetCursorPos moves that same pointer.
#include "Win/Gdi.h"
#include "Win/Types.h"

// Adds 1 (show) or takes 1 (hide) and returns the new counter.
int ShowCursor(BOOL show);
// Screen coordinates.
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

namespace Win {
int GetCursorDisplayCount();
// Counter 0 and pointer at (0, 0) (between tests).
void ResetCursor();
}  // namespace Win
