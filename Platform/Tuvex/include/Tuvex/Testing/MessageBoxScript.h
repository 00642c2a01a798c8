#pragma once
// Scripted answers and records of message boxes, for tests.
#include <cstddef>
#include <functional>
#include <vector>

#include "Tuvex/MessageBox.h"

namespace Tuvex {
class OSWindow;
}

namespace Tuvex::Testing {

struct MessageBoxRecord {
    PlatformString text;
    PlatformString title;
    int buttons = 0;
    int icon = 0;
    int defaultAnswer = 0;
    std::vector<PlatformString> buttonTexts;
    bool showCheckBox = false;
    bool checked = false;
    bool scripted = false;
    MBResult::Type answer = MBResult::kNone;
};

class MessageBoxScript {
public:
    // The next boxes answer these, in order (and tick the check box when asked).
    static void Push(MBResult::Type answer, bool tickCheckBox = false);
    static void Clear();
    static std::size_t Pending();
    static std::vector<MessageBoxRecord> GetRecords();
    static void ClearRecords();
    // Called while a box is shown, with its window (for snapshots).
    static void SetObserver(std::function<void(OSWindow& box, const MessageBoxRecord& record)> observer);
};

}  // namespace Tuvex::Testing
