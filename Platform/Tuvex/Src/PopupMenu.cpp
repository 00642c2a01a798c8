/*
 * Opens a popup menu and settles which item was picked, either for an OS menu or for a menu whose
 * pick goes to a commander. Both paths use the next scripted pick if one is queued, otherwise they
 * run the desktop's menu where modal windows run. A pick that cannot be honoured becomes 0, and
 * the outcome is recorded. Script and records share one process-wide state, reached from tests
 * through the functions at the end.
 */
#include "Tuvex/PopupMenu.h"

#include <deque>
#include <mutex>
#include <optional>

#include "DesktopMenu.h"
#include "Limits.h"
#include "ModalLoop.h"
#include "PointerRouter.h"
#include "Tuvex/Commander.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "qelcore/testing/Recorder.h"

namespace Tuvex {

namespace {

struct MenuState {
    std::mutex mutex;
    std::deque<int> script;
    qelcore::testing::Recorder<Testing::PopupMenuRecord> records;
};

MenuState& TheMenuState() {
    static MenuState state;
    return state;
}

// Picks are used first in, first out, one for each menu tracked. A queued 0 is still an answer and
// keeps the real menu from opening; only nullopt lets it run. The lock ends with this call, so it
// is not held while a menu is open.
std::optional<int> NextScriptedPick() {
    std::lock_guard lock(TheMenuState().mutex);
    if (TheMenuState().script.empty()) return std::nullopt;
    const int pick = TheMenuState().script.front();
    TheMenuState().script.pop_front();
    return pick;
}

}  // namespace

int TrackPopupMenu(const qelui::utility::OS_MenuPtr& menu, const Point& screenPoint, OSWindow* owner) {
    internal::CheckUIThread(__func__);
    if (!menu) return 0;
    // Scripted picks first; on a window system the user picks.
    const std::optional<int> scripted = NextScriptedPick();
    // Without a script or modal windows this stays 0, as if nothing had been picked.
    int picked = scripted.value_or(0);
    if (!scripted && internal::RunsModalWindows())
        picked = internal::RunDesktopMenu(*menu, screenPoint, owner);
    else
        internal::PointerRouter::Get().TakePress();
    // Only an enabled item of this menu can be picked.
    if (picked != 0 && (!menu->ItemExists(picked) || !menu->IsItemEnabled(picked))) picked = 0;
    TheMenuState().records.Append({menu->GetItemCount(), screenPoint, picked});
    return picked;
}

namespace {

// A submenu counts as the items inside it, not as itself: two plain items and a submenu of three
// give 5, and an empty submenu adds 0.
std::size_t CountItems(const Menu& menu) {
    std::size_t n = 0;
    for (const auto& item : menu.Items()) n += item.submenu ? CountItems(*item.submenu) : 1;
    return n;
}

}  // namespace

int MenuUtils::TrackContextMenu(const std::shared_ptr<Menu>& menu, Commander* origin, const Point& clientPoint, bool) {
    internal::CheckUIThread(__func__);
    if (!menu) return 0;
    Point screen = clientPoint;
    auto* view = dynamic_cast<ViewBase*>(origin);
    // For an origin that is not a view the point is taken as screen coordinates already, and the
    // menu gets no owner window.
    if (view) view->ClientToScreen(screen);
    const std::optional<int> scripted = NextScriptedPick();
    int picked = scripted.value_or(0);
    if (!scripted && internal::RunsModalWindows())
        picked = internal::RunDesktopMenu(*internal::ToOSMenu(*menu, origin), screen,
                                          view ? view->GetTopLevelWindow() : nullptr);
    else
        internal::PointerRouter::Get().TakePress();
    const MenuItem* item = picked != 0 ? menu->FindItem(picked) : nullptr;
    if (!item) picked = 0;
    if (picked != 0 && origin) {
        // A command nobody answers for stays enabled: it travels the chain
        // and finds no taker, as a menu of the platform's would.
        bool enabled = true, checked = false;
        MenuMark mark{};
        PlatformString text;
        if (origin->GetCommandStatus(picked, enabled, checked, mark, text) && !enabled) picked = 0;
    }
    TheMenuState().records.Append({CountItems(*menu), screen, picked});
    // origin is used after the menu has closed, so it must outlive the call. The pick is posted
    // here, so the caller must not send the returned ID to it again.
    if (picked != 0 && origin) origin->PostCommand(Command(picked), false);
    return picked;
}

}  // namespace Tuvex

namespace Tuvex::Testing {

void PopupMenuScript::Push(int commandID) {
    std::lock_guard lock(TheMenuState().mutex);
    TheMenuState().script.push_back(commandID);
}

void PopupMenuScript::Clear() {
    std::lock_guard lock(TheMenuState().mutex);
    TheMenuState().script.clear();
}

std::size_t PopupMenuScript::Pending() {
    std::lock_guard lock(TheMenuState().mutex);
    return TheMenuState().script.size();
}

std::vector<PopupMenuRecord> PopupMenuScript::GetRecords() { return TheMenuState().records.Snapshot(); }
void PopupMenuScript::ClearRecords() { TheMenuState().records.Clear(); }

}  // namespace Tuvex::Testing
