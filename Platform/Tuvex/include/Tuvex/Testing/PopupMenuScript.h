#pragma once
// Scripted picks and records of pop-up menus, for tests.
#include <cstddef>
#include <vector>

#include "Tuvex/Types.h"

namespace Tuvex::Testing {

struct PopupMenuRecord {
    std::size_t itemCount = 0;
    Point screenPoint;
    int picked = 0;
};

class PopupMenuScript {
public:
    // The next menus pick these commands, in order (0 dismisses).
    static void Push(int commandID);
    static void Clear();
    static std::size_t Pending();
    static std::vector<PopupMenuRecord> GetRecords();
    static void ClearRecords();
};

}  // namespace Tuvex::Testing
