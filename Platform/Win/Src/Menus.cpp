#include "Win/Menus.h"

#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace {

// Handles are numbers that are never reused, so a stale handle can never
// name a later menu.
struct MenuTable {
    std::mutex mutex;
    std::unordered_set<std::uintptr_t> live;
    std::uintptr_t next = 0x1000;
};

MenuTable& Table() {
    static MenuTable table;
    return table;
}

}  // namespace

HMENU CreateMenu() {
    MenuTable& table = Table();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t handle = table.next;
    table.next += 4;
    table.live.insert(handle);
    return reinterpret_cast<HMENU>(handle);
}

BOOL DestroyMenu(HMENU menu) {
    MenuTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.live.erase(reinterpret_cast<std::uintptr_t>(menu)) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu) {
    MenuTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.live.count(reinterpret_cast<std::uintptr_t>(menu)) ? TRUE : FALSE;
}
