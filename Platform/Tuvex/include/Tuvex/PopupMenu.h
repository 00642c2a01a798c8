#pragma once
// Pop-up menus: shown at a screen point, answered with the command picked.
#include "Tuvex/Types.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {

class OSWindow;

// Shows the menu at a screen point for owner and returns the command of the
// item picked: 0 when the menu was dismissed or the pick names no enabled
// item of the menu (sub-menus included). Headless, the pick is the next one
// scripted (Testing/PopupMenuScript.h), else the menu is dismissed.
int TrackPopupMenu(const qelui::utility::OS_MenuPtr& menu, const Point& screenPoint, OSWindow* owner);

}  // namespace Tuvex
