#pragma once
// The mouse pointer as the platform knows it.
#include "Tuvex/Types.h"

namespace Tuvex {

// Where the mouse pointer is, in screen coordinates.
Point GetGlobalMousePosition();
// Moves the mouse pointer (no event is sent; the next move starts there).
void OS_MoveCursor(const Point& screen);

}  // namespace Tuvex
