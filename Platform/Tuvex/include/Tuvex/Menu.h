#pragma once
// Menus loaded from a library's menu files ("Resources/Menus/<name>.menu",
// embedded as "Menus/<name>.menu"). One item a line:
//   item "<text key>" <command>      command: a number, a 'four' character
//                                    code or a registered command name
//   separator
//   submenu "<text key>"  ...  end
// "#" starts a comment.
#include <memory>
#include <string>
#include <vector>

#include "Tuvex/Command.h"

namespace Tuvex {

class ResourceCollection;
class Module;

struct MenuItem {
    enum class Kind { kCommand, kSeparator, kSubmenu };
    Kind kind = Kind::kCommand;
    std::string textKey;        // localisation key with its default
    CommandID commandID = 0;
    std::string commandName;    // when the file named it
    std::shared_ptr<class Menu> submenu;
};

class Menu {
public:
    std::vector<MenuItem>& Items() { return mItems; }
    const std::vector<MenuItem>& Items() const { return mItems; }
    // The first item (searching submenus too) with the command, or null.
    const MenuItem* FindItem(CommandID id) const;

    // Parses menu text; null with a contract report when malformed.
    static std::shared_ptr<Menu> Parse(const std::string& text, const std::string& nameForErrors);

private:
    std::vector<MenuItem> mItems;
};

// The menu file name + ".menu" in the folder type ("Menus"; "Menus_Win" is
// the same folder) of a collection or module, or null when there is none.
std::shared_ptr<Menu> CreateNewMenuFromFile(const ResourceCollection* collection, const std::string& name,
                                            const std::string& type);
std::shared_ptr<Menu> CreateNewMenuFromFile(const Module& module, const std::string& name, const std::string& type);
std::shared_ptr<Menu> CreateNewMenuFromFile(const std::shared_ptr<Module>& module, const std::string& name,
                                            const std::string& type);

}  // namespace Tuvex
