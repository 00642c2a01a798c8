#pragma once
// Mouse cursors. Headless: the current cursor is remembered, and its changes
// recorded for tests (Tuvex/Testing/CursorHistory.h).
namespace Tuvex {

class Cursor {
public:
    enum Kind {
        kOSArrow = 0,
        kWait,
        kHand,
        kHandPoint,
        kHandPointSlider,
        kFist,
        kFistAdd,
        kTrimHead,
        kTrimTail,
        kSplitterVertical,
        kSplitterHorizontal,
        kIBeam,
        kNotAllowed,
        // Drag and drop: the drop is refused here; a direct selection is
        // refused here; the drop inserts.
        kMoveCopyNo,
        kDirectSelectNo,
        kTuvexInsert,
    };
    static void Set(Kind kind);
    static void SetArrowCursor() { Set(kOSArrow); }
    static void SetWaitCursor() { Set(kWait); }
    static Kind GetCurrent();
    // Counts every Set, so a caller can tell whether a call it made set one.
    static unsigned long long GetSetCount();
};

}  // namespace Tuvex
