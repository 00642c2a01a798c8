#pragma once
// Helpers over the window layer's menus, and context menus loaded from menu
// files, tracked modally at a point of a view.
#include <memory>

#include "Tuvex/Menu.h"
#include "Tuvex/ShortcutManager.h"
#include "Tuvex/Types.h"
#include "Win/Menus.h"

namespace Tuvex {
class Commander;
}

namespace Tuvex::MenuUtils {

// The menu (the given one or one of its sub-menus, depth first) whose own
// items hold the command; null when none does.
MenuRef FindSubMenuWith(const MenuRef& menu, int commandID);
// The platform menu behind a window-layer menu (null for none).
HMENU GetPlatformMenuFromQELMenu(const MenuRef& menu);
// A new, empty menu to fill and show as a pop-up.
MenuRef CreatePopupMenu();

// Shows the menu at the client point of origin (a view, whose commander
// chain the pick travels) and returns the command picked: the pick is sent
// down the chain from origin before the call returns. No pick, a command the
// menu does not hold, or one the chain reports disabled sends nothing and
// answers 0. The last flag is the caller's. Headless, the pick is the next
// one scripted (Testing/PopupMenuScript.h), and recorded there.
int TrackContextMenu(const std::shared_ptr<Menu>& menu, Commander* origin, const Point& clientPoint, bool flag);

}  // namespace Tuvex::MenuUtils
