/*
 * Finds views by walking the view tree and works them through the bench with clicks and drags at
 * screen points. Views are looked up afresh on each call, and a missing one comes back as null or
 * false for the test to report.
 */
#include "PanelTiles.h"

#include <utility>

#include "ClipOptionsBay/DragTile.h"
#include "Tuvex/Testing/DragScript.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace EveryItem {

ClipOptionsBay::ClipOptionsView* OpenClipOptions(EditorBench::Bench& bench) {
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::OpenViewMessage(WSP::kClipOptionsViewID));
    bench.Settle();
    return dynamic_cast<ClipOptionsBay::ClipOptionsView*>(bench.FindView(WSP::kClipOptionsViewID));
}

// Walks the tree with its own stack, root included. The last child pushed is looked at first, so
// of two visible siblings with one name the later one is returned.
Tuvex::ViewBase* FindShown(Tuvex::ViewBase& root, const std::string& name) {
    std::vector<Tuvex::ViewBase*> todo{&root};
    while (!todo.empty()) {
        Tuvex::ViewBase* view = todo.back();
        todo.pop_back();
        if (view->GetName() == name && view->IsVisible()) return view;
        for (Tuvex::ViewBase* child : view->GetChildren()) todo.push_back(child);
    }
    return nullptr;
}

Tuvex::Point CentreOf(Tuvex::ViewBase& view) {
    Tuvex::Point p(view.ClientRect().width / 2, view.ClientRect().height / 2);
    view.ClientToScreen(p);
    return p;
}

bool ClickShown(EditorBench::Bench& bench, Tuvex::ViewBase& root, const std::string& name) {
    Tuvex::ViewBase* control = FindShown(root, name);
    if (!control) return false;
    // Apart from the click before, which may have been at the same place: not a double click.
    bench.Advance(1000);  // not-an-id: milliseconds
    bench.Click(CentreOf(*control));
    return true;
}

// A hidden child is passed over with all that lies in it, and a tile is not searched for further
// tiles.
std::vector<std::string> ShownTiles(Tuvex::ViewBase& view) {
    std::vector<std::string> names;
    for (Tuvex::ViewBase* child : view.GetChildren()) {
        if (!child->IsVisible()) continue;
        if (dynamic_cast<ClipOptionsBay::DragTile*>(child)) names.push_back(child->GetName());
        else for (std::string& inner : ShownTiles(*child)) names.push_back(std::move(inner));
    }
    return names;
}

void DragTileTo(EditorBench::Bench& bench, Tuvex::ViewBase& tile, const Tuvex::Point& target) {
    Tuvex::Testing::DragScript script;
    script.MoveTo(target).Drop();
    // The script must be in place before the drag starts, as the drag itself moves just 12 to the
    // side and does not know the target.
    Tuvex::Testing::DragScript::Push(std::move(script));
    const Tuvex::Point from = CentreOf(tile);
    bench.Drag(from, {from.x + 12, from.y}, 2);
}

}  // namespace EveryItem
