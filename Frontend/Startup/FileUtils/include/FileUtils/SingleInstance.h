#pragma once
// One instance per user: the first process to take a named cross-process
// mutex is the instance; a later one can bring the first one's window up.
#include <string>

#include "Win/Types.h"

namespace FU {

struct WindowMatchRequest {
    std::u16string titleSuffix;  // empty: any title
    std::u16string className;    // empty: any class
};

// True when another process holds the instance name (or the mutex cannot be
// made); false when this process now holds it. The mutex stays held until
// the process ends.
bool CheckOtherInstance(const std::string& instanceName, const std::string& windowClass, bool bringToFront);
// Window-enumeration callback: activates the first window whose title ends
// with the suffix and whose class matches, then stops the enumeration.
BOOL ActivateMatchingWindow(HWND window, LPARAM request);

}  // namespace FU
