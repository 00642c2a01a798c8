/*
 * Keeps a menu as a list of items, some holding submenus, next to a native menu handle that
 * appending does not touch. Commands are looked up by ID through the whole tree, and reading,
 * enabling and testing an item all rest on that one search. ID 0 marks submenu entries, so no
 * lookup matches it.
 */
#include "qelui/utility/OS_Menu.h"

namespace qelui::utility {

RefPtr<OS_Menu> OS_Menu::Create() { return RefPtr<OS_Menu>(new OS_Menu()); }

OS_Menu::OS_Menu() : mHandle(::CreateMenu()) {}

OS_Menu::~OS_Menu() { DestroyPlatformMenu(); }

// Clearing the handle makes a second call do nothing, so the destructor may follow an earlier
// explicit call.
void OS_Menu::DestroyPlatformMenu() {
    if (mHandle) ::DestroyMenu(mHandle);
    mHandle = nullptr;
}

void OS_Menu::AppendItem(int commandID, const qelcore::utility::PlatformString& text, bool enabled) {
    mItems.push_back({commandID, text, {}, enabled, {}});
}

void OS_Menu::AppendSeparator() { mItems.push_back({}); }

void OS_Menu::AppendSubMenu(const qelcore::utility::PlatformString& text, const RefPtr<OS_Menu>& subMenu) {
    mItems.push_back({0, text, {}, true, subMenu});
}

const OS_Menu::Item* OS_Menu::Find(int commandID) const {
    if (commandID == 0) return nullptr;
    // This menu's own items win over those in submenus, even when the submenu stands earlier in
    // the list. Among duplicates in one menu the first is found.
    for (const Item& item : mItems)
        if (item.commandID == commandID) return &item;
    for (const Item& item : mItems)
        if (item.subMenu)
            if (const Item* found = static_cast<const OS_Menu&>(*item.subMenu).Find(commandID)) return found;
    return nullptr;
}

OS_Menu::Item* OS_Menu::Find(int commandID) {
    // Shares the const search; casting const away is allowed because this object is not const
    // here.
    return const_cast<Item*>(static_cast<const OS_Menu*>(this)->Find(commandID));
}

bool OS_Menu::ItemExists(int commandID) const { return Find(commandID) != nullptr; }

qelcore::utility::PlatformString OS_Menu::GetItemText(int commandID) const {
    const Item* item = Find(commandID);
    if (!item) return {};
    // The count is that of the menu being asked, not of the submenu holding the item. Text "Open"
    // with shortcut "Ctrl+O" gives "Open", a tab, then "Ctrl+O".
    if (mAllowShortcuts > 0 && !item->shortcutText.empty()) return item->text + u"\t" + item->shortcutText;
    return item->text;
}

bool OS_Menu::IsItemEnabled(int commandID) const {
    const Item* item = Find(commandID);
    return item && item->enabled;
}

void OS_Menu::EnableItem(int commandID, bool enabled) {
    if (Item* item = Find(commandID)) item->enabled = enabled;
}

void OS_Menu::SetItemShortcutText(int commandID, const qelcore::utility::PlatformString& shortcut) {
    // Every item of the command shows the key, wherever it sits in the tree.
    for (Item& item : mItems) {
        if (commandID != 0 && item.commandID == commandID) item.shortcutText = shortcut;
        if (item.subMenu) item.subMenu->SetItemShortcutText(commandID, shortcut);
    }
}

// Returns the menu that holds the item directly, which may be a nested one, in the same search
// order as Find.
OS_Menu* OS_Menu::FindMenuHolding(int commandID) {
    for (const Item& item : mItems)
        if (commandID != 0 && item.commandID == commandID) return this;
    for (const Item& item : mItems)
        if (item.subMenu)
            if (OS_Menu* found = item.subMenu->FindMenuHolding(commandID)) return found;
    return nullptr;
}

// Counting lets scopes nest: two allowing scopes take the count 0, 1, 2 and back to 0. A scope
// with allow false adds 0, so it does not switch off an outer one.
ScAllowShortcuts::ScAllowShortcuts(OS_Menu* menu, bool allow) : mMenu(menu), mChange(allow ? 1 : 0) {
    if (mMenu) mMenu->mAllowShortcuts += mChange;
}

ScAllowShortcuts::~ScAllowShortcuts() {
    if (mMenu) mMenu->mAllowShortcuts -= mChange;
}

}  // namespace qelui::utility
