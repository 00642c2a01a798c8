#pragma once
// A capsule button that opens a menu: a click opens the attached menu under
// the button and the picked item's command goes up the command chain; with
// no menu attached a click opens nothing.
#include <memory>

#include "Tuvex/Menu.h"
#include "Tuvex/ThemeCapsuleButton.h"

namespace Tuvex {

class ThemeCapsulePopupMenu : public ThemeCapsuleButton {
public:
    // The creation record of a menu button: a button record.
    using PopupMenuInfo = ThemeButton::Info;

    explicit ThemeCapsulePopupMenu(ViewBase* parent = nullptr, int commandID = 0);

    static bool CreateThemeCapsulePopupMenu(ViewBase* parent, ThemeCapsulePopupMenu& button, const PopupMenuInfo& info);

    // The pieces of the three states and the two end widths.
    void SetImageLists(const ImageList& left, const ImageList& centre, const ImageList& right, int leftWidth,
                       int rightWidth);
    void SetMenu(std::shared_ptr<Menu> menu) { mMenu = std::move(menu); }
    const std::shared_ptr<Menu>& GetMenu() const { return mMenu; }

    bool ObeyCommand(const Command& command) override;

protected:
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;

private:
    std::shared_ptr<Menu> mMenu;
    bool mInClick = false;
};

}  // namespace Tuvex
