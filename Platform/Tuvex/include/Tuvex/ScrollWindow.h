#pragma once
// Scrolling a window's contents by a pixel delta. Here the contents are
// simply repainted; each delta is kept for tests.
#include <vector>

#include "Tuvex/Types.h"

namespace Tuvex {

class OSWindow;

// Moves the window's contents by (dx, dy); the scroll and clip rectangles
// (null: the whole client area) are accepted. False for an unknown window.
bool ScrollWindow(HWND window, int dx, int dy, const Rect* scroll = nullptr, const Rect* clip = nullptr);

namespace Testing {
struct ScrollRecord {
    OSWindow* window;
    int dx;
    int dy;
};
std::vector<ScrollRecord> GetWindowScrolls();
void ClearWindowScrolls();
}  // namespace Testing

}  // namespace Tuvex
