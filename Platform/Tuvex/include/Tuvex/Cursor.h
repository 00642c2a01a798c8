#pragma once
// Mouse cursors. Headless: the current cursor is recorded for tests.
#include <vector>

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
    static std::vector<Kind> GetHistory();
    static void ClearHistory();
};

}  // namespace Tuvex
