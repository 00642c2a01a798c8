#include "Tuvex/PopupMenu.h"

#include <deque>
#include <mutex>

#include "Limits.h"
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

int NextScriptedPick() {
    std::lock_guard lock(TheMenuState().mutex);
    if (TheMenuState().script.empty()) return 0;
    const int pick = TheMenuState().script.front();
    TheMenuState().script.pop_front();
    return pick;
}

}  // namespace

int TrackPopupMenu(const qelui::utility::OS_MenuPtr& menu, const Point& screenPoint, OSWindow*) {
    internal::CheckUIThread(__func__);
    if (!menu) return 0;
    int picked = NextScriptedPick();
    // Only an enabled item of this menu can be picked.
    if (picked != 0 && (!menu->ItemExists(picked) || !menu->IsItemEnabled(picked))) picked = 0;
    TheMenuState().records.Append({menu->GetItemCount(), screenPoint, picked});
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
