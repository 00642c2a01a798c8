/*
 * Null-tolerant helpers over the platform menu: a null menu reference gives an empty result
 * instead of a call through it.
 */
#include "Tuvex/MenuUtils.h"

namespace Tuvex::MenuUtils {

MenuRef FindSubMenuWith(const MenuRef& menu, int commandID) {
    return menu ? MenuRef(menu->FindMenuHolding(commandID)) : MenuRef();
}

HMENU GetPlatformMenuFromQELMenu(const MenuRef& menu) { return menu ? menu->GetPlatformMenu() : nullptr; }

MenuRef CreatePopupMenu() { return qelui::utility::OS_Menu::Create(); }

}  // namespace Tuvex::MenuUtils
