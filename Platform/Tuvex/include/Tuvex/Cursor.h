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
    };
    static void Set(Kind kind);
    static void SetArrowCursor() { Set(kOSArrow); }
    static void SetWaitCursor() { Set(kWait); }
    static Kind GetCurrent();
};

}  // namespace Tuvex
