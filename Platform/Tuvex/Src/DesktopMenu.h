#pragma once
// Pop-up menus on a window system: a window of the menu's rows, open until
// the user picks an enabled command, presses outside or presses Escape. A
// sub-menu opens beside its row when the pointer comes onto the row or the
// row is clicked, and closes when the pointer rests on another row of its
// menu.
#include "Tuvex/Menu.h"
#include "Tuvex/Types.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {
class Commander;
class OSWindow;
}  // namespace Tuvex

namespace Tuvex::internal {

// The menu in the window layer's form, its texts localised; with an origin,
// the commands it does not enable are disabled.
qelui::utility::OS_MenuPtr ToOSMenu(const Menu& menu, Commander* origin = nullptr);

// Runs the menu at a screen point (its top left) and returns the command
// picked, 0 when it was dismissed.
int RunDesktopMenu(const qelui::utility::OS_Menu& menu, const Point& screen, OSWindow* owner);

}  // namespace Tuvex::internal
