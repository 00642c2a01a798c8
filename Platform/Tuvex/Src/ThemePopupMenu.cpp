/*
 * Opens a pop-up menu under the button when it is clicked and posts the picked item as a command.
 * mInClick is set only while the base class handles the button release, so ObeyCommand opens the
 * menu for the button's own command during a click and passes other commands on.
 */
#include "Tuvex/ThemePopupMenu.h"

#include "Tuvex/OSWindow.h"
#include "Tuvex/PopupMenu.h"

namespace Tuvex {

ThemePopupMenu::ThemePopupMenu(ViewBase* parent, int commandID) : ThemeButton(parent, commandID) {}

bool ThemePopupMenu::CreateThemePopupMenu(ViewBase* parent, ThemePopupMenu& button, const ThemeButton::Info& info,
                                          const PopupMenuInfo& menuInfo) {
    button.mMenuInfo = menuInfo;
    return CreateThemeButton(parent, button, info);
}

void ThemePopupMenu::SetMenu(const qelui::utility::OS_MenuPtr& menu, bool redraw) {
    mMenuInfo.menu = menu;
    if (redraw && IsCreated()) Invalidate();
}

bool ThemePopupMenu::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    // The button's click comes back to ObeyCommand below, which opens the menu.
    mInClick = true;
    const bool handled = ThemeButton::LeftButtonUpSelf(point, mods);
    mInClick = false;
    return handled;
}

bool ThemePopupMenu::ObeyCommand(const Command& command) {
    if (!mInClick || static_cast<int>(command.GetID()) != GetCommandID()) return ThemeButton::ObeyCommand(command);
    // Cleared first, so the same command arriving while the menu is open does not open a second
    // one.
    mInClick = false;
    Point below(0, Size().height);
    ClientToScreen(below);
    WeakRef<ThemePopupMenu> self(this);
    const int picked = TrackPopupMenu(mMenuInfo.menu, below, GetTopLevelWindow());
    if (picked != 0 && self.Get()) PostCommand(Command(picked));
    return true;
}

}  // namespace Tuvex
