/*
 * Keeps a cursor's display count and position in memory only, so the position read back is the
 * last one set.
 */
#include "Win/Cursor.h"

namespace {
struct CursorState {
    int displayCount = 0;
    POINT position{0, 0};
};
CursorState& TheCursorState() {
    static CursorState s;
    return s;
}
}  // namespace

// Returns the count after the change: a first hide from 0 gives -1.
int ShowCursor(BOOL show) { return show ? ++TheCursorState().displayCount : --TheCursorState().displayCount; }

BOOL SetCursorPos(int x, int y) {
    TheCursorState().position = POINT{x, y};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = TheCursorState().position;
    return TRUE;
}

namespace Win {
int GetCursorDisplayCount() { return TheCursorState().displayCount; }
void ResetCursor() { TheCursorState() = CursorState{}; }
}  // namespace Win
