#pragma once
// A themed button that opens a pop-up menu: a click shows the menu below the
// button and sends the command of the item picked up the command chain.
#include "Tuvex/GDIObjectID.h"
#include "Tuvex/ThemeButton.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {

class ThemePopupMenu : public ThemeButton {
public:
    // The menu the button opens and the colour of its marks.
    struct PopupMenuInfo {
        PopupMenuInfo() = default;
        PopupMenuInfo(qelui::utility::OS_MenuPtr menu, GDIObjectID color)
            : menu(std::move(menu)), color(std::move(color)) {}
        qelui::utility::OS_MenuPtr menu;
        GDIObjectID color;
    };

    explicit ThemePopupMenu(ViewBase* parent = nullptr, int commandID = 0);

    // Creates the button under parent (or the view given at construction)
    // from the record; false when there is no parent to create it in.
    static bool CreateThemePopupMenu(ViewBase* parent, ThemePopupMenu& button, const ThemeButton::Info& info,
                                     const PopupMenuInfo& menuInfo);

    // The menu the next click opens; with redraw the button repaints.
    void SetMenu(const qelui::utility::OS_MenuPtr& menu, bool redraw);
    const qelui::utility::OS_MenuPtr& GetMenu() const { return mMenuInfo.menu; }
    const GDIObjectID& GetMenuColorID() const { return mMenuInfo.color; }

    bool ObeyCommand(const Command& command) override;

protected:
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;

private:
    PopupMenuInfo mMenuInfo;
    bool mInClick = false;
};

}  // namespace Tuvex
