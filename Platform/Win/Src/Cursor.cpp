#include "Win/Cursor.h"

namespace {
struct CursorState {
    int displayCount = 0;
    POINT position{0, 0};
};
CursorState& State() {
    static CursorState s;
    return s;
}
}  // namespace

int ShowCursor(BOOL show) { return show ? ++State().displayCount : --State().displayCount; }

BOOL SetCursorPos(int x, int y) {
    State().position = POINT{x, y};
    return TRUE;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = State().position;
    return TRUE;
}

namespace Win {
int GetCursorDisplayCount() { return State().displayCount; }
void ResetCursor() { State() = CursorState{}; }
}  // namespace Win
