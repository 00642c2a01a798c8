#pragma once
// Filters that see each Windows message before it is dispatched. A filter
// returning true consumes the message. Nothing in this layer feeds it: the
// message loop of a real window system would call Filter.
#include <cstdint>

#include "Win/Types.h"

namespace Tuvex {

struct OSMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class WinOSEventFilterer {
public:
    using FilterProc = bool (*)(const OSMessage& msg, void* user);
    // Registering the same pair twice is one registration.
    static void RegisterFilter(FilterProc proc, void* user);
    static void UnregisterFilter(FilterProc proc, void* user);
    static bool IsRegistered(FilterProc proc, void* user);
    // Runs the filters in registration order; true when one consumed it.
    static bool Filter(const OSMessage& msg);
};

}  // namespace Tuvex
