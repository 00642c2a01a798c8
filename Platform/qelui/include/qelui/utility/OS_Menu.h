#pragma once
// The window layer's menus: a tree of command items, separators and
// sub-menus, each menu with its platform handle. Item texts may carry a
// mnemonic ("&Open"); the shortcut text set for an item is shown after a tab
// only while a ScAllowShortcuts scope for the menu asked is active.
#include <cstddef>
#include <vector>

#include "Win/Menus.h"
#include "qelcore/utility/PlatformString.h"
#include "qelui/RefCounted.h"

namespace qelui::utility {

class OS_Menu : public RefCounted {
public:
    struct Item {
        int commandID = 0;  // 0 for separators and sub-menus
        qelcore::utility::PlatformString text;
        qelcore::utility::PlatformString shortcutText;
        bool enabled = true;
        RefPtr<OS_Menu> subMenu;
    };

    static RefPtr<OS_Menu> Create();

    void AppendItem(int commandID, const qelcore::utility::PlatformString& text, bool enabled = true);
    void AppendSeparator();
    void AppendSubMenu(const qelcore::utility::PlatformString& text, const RefPtr<OS_Menu>& subMenu);
    std::size_t GetItemCount() const { return mItems.size(); }
    const Item& GetItem(std::size_t index) const { return mItems.at(index); }

    // Queries by command, searching sub-menus depth first.
    bool ItemExists(int commandID) const;
    // The item's text, with a tab and its shortcut text inside an allowing
    // scope for this menu; empty when no item has the command.
    qelcore::utility::PlatformString GetItemText(int commandID) const;
    bool IsItemEnabled(int commandID) const;
    void EnableItem(int commandID, bool enabled);
    void SetItemShortcutText(int commandID, const qelcore::utility::PlatformString& shortcut);
    // The direct sub-menu (or this menu) whose items hold the command, else null.
    OS_Menu* FindMenuHolding(int commandID);

    HMENU GetPlatformMenu() const { return mHandle; }
    // Destroys the platform menu: the handle is no menu any more.
    void DestroyPlatformMenu();

private:
    friend class ScAllowShortcuts;
    OS_Menu();
    ~OS_Menu() override;
    Item* Find(int commandID);
    const Item* Find(int commandID) const;

    std::vector<Item> mItems;
    HMENU mHandle = nullptr;
    int mAllowShortcuts = 0;
};

// Lets the menu's item texts show their shortcuts for the scope's lifetime.
class ScAllowShortcuts {
public:
    ScAllowShortcuts(OS_Menu* menu, bool allow);
    ~ScAllowShortcuts();
    ScAllowShortcuts(const ScAllowShortcuts&) = delete;
    ScAllowShortcuts& operator=(const ScAllowShortcuts&) = delete;

private:
    RefPtr<OS_Menu> mMenu;
    int mChange = 0;
};

using OS_MenuPtr = RefPtr<OS_Menu>;

}  // namespace qelui::utility
