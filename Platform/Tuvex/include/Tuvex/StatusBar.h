#pragma once
// The application's status line: one text that views set while the pointer
// is over something worth a hint, and clear when it leaves.
#include "Tuvex/Types.h"

namespace Tuvex {

class StatusBar {
public:
    static void SetText(const PlatformString& text);
    static void ClearText();
    static const PlatformString& GetText();
};

}  // namespace Tuvex
