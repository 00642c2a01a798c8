#include "Tuvex/ThemeCapsulePopupMenu.h"

#include "Tuvex/PopupMenu.h"
#include "qelcore/config/Localizer.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {

namespace {

qelui::utility::OS_MenuPtr ToOSMenu(const Menu& menu) {
    auto os = qelui::utility::OS_Menu::Create();
    for (const MenuItem& item : menu.Items()) {
        const PlatformString text = qelcore::config::Localizer::Get()->Localize(item.textKey.c_str());
        switch (item.kind) {
            case MenuItem::Kind::kCommand: os->AppendItem(item.commandID, text); break;
            case MenuItem::Kind::kSeparator: os->AppendSeparator(); break;
            case MenuItem::Kind::kSubmenu:
                if (item.submenu) os->AppendSubMenu(text, ToOSMenu(*item.submenu));
                break;
        }
    }
    return os;
}

}  // namespace

ThemeCapsulePopupMenu::ThemeCapsulePopupMenu(ViewBase* parent, int commandID) : ThemeCapsuleButton(parent, commandID) {}

bool ThemeCapsulePopupMenu::CreateThemeCapsulePopupMenu(ViewBase* parent, ThemeCapsulePopupMenu& button,
                                                        const PopupMenuInfo& info) {
    button.SetCommandID(info.GetID());
    return CreateThemeButton(parent, button, info);
}

void ThemeCapsulePopupMenu::SetImageLists(const ImageList& left, const ImageList& centre, const ImageList& right, int,
                                          int) {
    ThemeCapsuleButton::SetImageLists(left, right, centre, Bitmap(), 0, 0, false);
}

bool ThemeCapsulePopupMenu::LeftButtonUpSelf(const Point& point, KeyModifiers mods) {
    // The click comes back to ObeyCommand below, which opens the menu.
    mInClick = true;
    const bool handled = ThemeCapsuleButton::LeftButtonUpSelf(point, mods);
    mInClick = false;
    return handled;
}

bool ThemeCapsulePopupMenu::ObeyCommand(const Command& command) {
    if (!mInClick || static_cast<int>(command.GetID()) != GetCommandID()) return ThemeCapsuleButton::ObeyCommand(command);
    mInClick = false;
    if (!mMenu) return true;
    Point below(0, Size().height);
    ClientToScreen(below);
    WeakRef<ThemeCapsulePopupMenu> self(this);
    const int picked = TrackPopupMenu(ToOSMenu(*mMenu), below, GetTopLevelWindow());
    if (picked != 0 && self.Get()) PostCommand(Command(picked));
    return true;
}

}  // namespace Tuvex
