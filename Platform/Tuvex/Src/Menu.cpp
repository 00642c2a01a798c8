/*
 * Builds menus from a line-based text and looks up commands in them. Each line holds one keyword:
 * item, separator, submenu or end. Parse keeps a stack of open menus, adds every entry to the top
 * one, and gives up with a report and a null result at the first bad line. The
 * CreateNewMenuFromFile overloads fetch the text from a resource collection and hand it to Parse;
 * a missing resource gives null without a report.
 */
#include "Tuvex/Menu.h"

#include <cctype>
#include <sstream>

#include "Tuvex/ResourceCollection.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace Tuvex {

namespace {

void Report(const std::string& what) { qelcore::debug::ReportInputContractViolation(what.c_str(), __FILE__, "Menu"); }

// Reads a double-quoted string; backslash escapes the next character.
bool ReadQuoted(std::istream& in, std::string& out) {
    in >> std::ws;
    if (in.get() != '"') return false;
    out.clear();
    for (int c; (c = in.get()) != EOF;) {
        if (c == '"') return true;
        // The escaped character is taken literally, so \n gives the letter n. If the line ends
        // after the backslash, the EOF test below rejects it.
        if (c == '\\') c = in.get();
        if (c == EOF) return false;
        out.push_back(char(c));
    }
    return false;
}

bool ReadCommand(std::istream& in, MenuItem& item) {
    in >> std::ws;
    if (in.peek() == '\'') {
        // A four-character code; its characters may include spaces ('cut ').
        char code[5] = {};
        in.get();
        // Exactly four characters must stand between the quotes: 'cut ' passes, while 'cut' fails
        // because its closing quote is read as the fourth.
        if (!in.read(code, 4) || in.get() != '\'') return false;
        item.commandID = MakeCommandID(code);
        return true;
    }
    std::string token;
    if (!(in >> token) || token.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-') {
        try {
            std::size_t used = 0;
            const long long v = std::stoll(token, &used);
            // A number must fill the whole token and fit 32 bits, so 12a is refused. A lone minus
            // makes stoll throw and ends in the catch.
            if (used != token.size() || v < INT32_MIN || v > INT32_MAX) return false;
            item.commandID = CommandID(v);
            return true;
        } catch (...) {
            return false;
        }
    }
    // The name is kept beside the ID it was looked up to, and the lookup's result isn't checked
    // here.
    item.commandName = token;
    item.commandID = FindCommandID(qelcore::utility::UTF8to16(token));
    return true;
}

}  // namespace

// Searches depth first in menu order, so the first match wins if an ID occurs twice. The pointer
// leads into the menu's own items and is good only while they stay unchanged.
const MenuItem* Menu::FindItem(CommandID id) const {
    for (const auto& item : mItems) {
        if (item.kind == MenuItem::Kind::kCommand && item.commandID == id) return &item;
        if (item.submenu)
            if (const MenuItem* found = item.submenu->FindItem(id)) return found;
    }
    return nullptr;
}

std::shared_ptr<Menu> Menu::Parse(const std::string& text, const std::string& nameForErrors) {
    auto root = std::make_shared<Menu>();
    std::vector<Menu*> stack{root.get()};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Comments start at a '#' outside quotes.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // An escaped character inside quotes is skipped, so \" doesn't end the quoted part and
            // a later # still counts as text.
            if (line[i] == '\\' && quoted) ++i;
            else if (line[i] == '"') quoted = !quoted;
            else if (line[i] == '#' && !quoted) {
                line.erase(i);
                break;
            }
        }
        std::istringstream in(line);
        std::string keyword;
        // Blank and comment-only lines are skipped but still counted, which keeps the line numbers
        // in reports right.
        if (!(in >> keyword)) continue;
        const std::string where = nameForErrors + ":" + std::to_string(number);
        MenuItem item;
        if (keyword == "item") {
            if (!ReadQuoted(in, item.textKey) || !ReadCommand(in, item)) {
                Report(where + ": item \"<text>\" <command>");
                return nullptr;
            }
        } else if (keyword == "separator") {
            item.kind = MenuItem::Kind::kSeparator;
        } else if (keyword == "submenu") {
            item.kind = MenuItem::Kind::kSubmenu;
            item.submenu = std::make_shared<Menu>();
            if (!ReadQuoted(in, item.textKey)) {
                Report(where + ": submenu \"<text>\"");
                return nullptr;
            }
        } else if (keyword == "end") {
            if (stack.size() == 1) {
                Report(where + ": end without submenu");
                return nullptr;
            }
            stack.pop_back();
            continue;
        } else {
            Report(where + ": unknown keyword " + keyword);
            return nullptr;
        }
        std::string rest;
        if (in >> rest) {
            Report(where + ": unexpected " + rest);
            return nullptr;
        }
        // Taken before the move empties item. The submenu lives on the heap, so this pointer stays
        // valid when mItems grows.
        Menu* sub = item.submenu.get();
        stack.back()->mItems.push_back(std::move(item));
        if (sub) stack.push_back(sub);
    }
    // Only the root may be left at the end; anything more is a submenu that was never closed.
    if (stack.size() != 1) {
        Report(nameForErrors + ": submenu without end");
        return nullptr;
    }
    return root;
}

std::shared_ptr<Menu> CreateNewMenuFromFile(const ResourceCollection* collection, const std::string& name,
                                            const std::string& folder) {
    if (!collection || name.empty() || name.find('/') != std::string::npos) return nullptr;
    // "Menus_Win" and an empty folder both mean "Menus", so the name Main leads to
    // Menus/Main.menu.
    const std::string dir = (folder == "Menus_Win" || folder.empty()) ? "Menus" : folder;
    const auto* bytes = collection->FindResource(dir + "/" + name + ".menu");
    if (!bytes) return nullptr;
    return Menu::Parse(std::string(bytes->begin(), bytes->end()), name);
}

std::shared_ptr<Menu> CreateNewMenuFromFile(const Module& module, const std::string& name, const std::string& type) {
    return CreateNewMenuFromFile(module.GetResourceCollection(), name, type);
}

std::shared_ptr<Menu> CreateNewMenuFromFile(const std::shared_ptr<Module>& module, const std::string& name,
                                            const std::string& type) {
    return module ? CreateNewMenuFromFile(*module, name, type) : nullptr;
}

}  // namespace Tuvex
