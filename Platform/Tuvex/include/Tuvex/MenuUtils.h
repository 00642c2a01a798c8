#pragma once
// Helpers over the window layer's menus.
#include "Tuvex/ShortcutManager.h"
#include "Win/Menus.h"

namespace Tuvex::MenuUtils {

// The menu (the given one or one of its sub-menus, depth first) whose own
// items hold the command; null when none does.
MenuRef FindSubMenuWith(const MenuRef& menu, int commandID);
// The platform menu behind a window-layer menu (null for none).
HMENU GetPlatformMenuFromQELMenu(const MenuRef& menu);
// A new, empty menu to fill and show as a pop-up.
MenuRef CreatePopupMenu();

}  // namespace Tuvex::MenuUtils
