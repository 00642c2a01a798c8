/*
 * Routes mouse events, cursor queries and keyboard focus for the node trees through one
 * process-wide manager. An active pointer capture is served first; otherwise the node under the
 * point gets the event, and unhandled mouse events climb towards the root. Positions arrive in the
 * root's client space and are converted for each receiver.
 */
#include "qelui/ui/NodeManager.h"

#include <atomic>

#include "qelcore/threads/MainThread.h"
#include "qelui/utility/ModKeys.h"

namespace qelui::ui {

namespace {
std::atomic<UI_NodeManager*> gMade{nullptr};
}

UI_NodeManager::UI_NodeManager() = default;

UI_NodeManager& UI_NodeManager::Get() {
    static UI_NodeManager* manager = [] {
        auto* made = new UI_NodeManager();  // lives as long as the process: nodes forget themselves late
        gMade.store(made, std::memory_order_release);
        return made;
    }();
    return *manager;
}

UI_NodeManager* UI_NodeManager::Get(bool create) {
    if (create) return &Get();
    // Gives null if no manager has been made yet; the acquire pairs with the release store in
    // Get().
    return gMade.load(std::memory_order_acquire);
}

void UI_Executor::Post(std::function<void()> call) {
    if (call) qelcore::threads::AsyncCallFromMainThread(std::move(call));
}

void UI_NodeManager::BeginInputCapture(const RefPtr<InputCapture>& capture) {
    // The earlier capture ends uncommitted before the new one takes over.
    if (mCapture) EndInputCapture(false);
    mCapture = capture;
}

void UI_NodeManager::EndInputCapture(bool commit) {
    // Cleared first: the end hook may start a new capture.
    RefPtr<InputCapture> ending = std::move(mCapture);
    mCapture = nullptr;
    if (ending) ending->UI_EndCapture(commit);
}

bool UI_NodeManager::DispatchMouseEvent(UI_Container& root, MouseEvent event, RefPtr<UI_Node>* handledBy) {
    if (handledBy) *handledBy = nullptr;
    if (mCapture) {
        // A capture that is not a PointerCapture lets mouse events go on to the hit test.
        if (auto* pointer = dynamic_cast<PointerCapture*>(mCapture.Get())) {
            // Handling the event may end the capture, which clears mCapture.
            const RefPtr<InputCapture> keep = mCapture;
            event.SetPosition(root.UI_LocalToGlobal(event.GetPosition()));
            return pointer->UI_HandlePointerEvent(event);
        }
    }
    UI_Node* target = root.UI_FindNodeAt(event.GetPosition());
    if (!target) return false;
    // Each handler on the way up is also given the target, so it has to outlive the whole climb.
    const RefPtr<UI_Node> keepTarget = target;
    // Taken once, before handlers can move nodes; each step converts from this fixed point.
    const PointF global = root.UI_LocalToGlobal(event.GetPosition());
    for (UI_Node* n = target; n; n = n->UI_GetParentEventRecipientNode()) {
        const RefPtr<UI_Node> keep = n;
        event.SetPosition(n->UI_GlobalToLocal(global));
        if (n->UI_HandleMouseEvent(event, target)) {
            if (handledBy) *handledBy = keep;
            return true;
        }
        // The root has had its turn by now; events do not climb past it.
        if (n == &root) break;
    }
    return false;
}

// Gives the event to one chosen node without a hit test or a climb, though a capture still takes
// precedence. A node outside root's tree gets nothing.
bool UI_NodeManager::DeliverMouseEvent(UI_Container& root, UI_Node& node, MouseEvent event) {
    if (mCapture) return DispatchMouseEvent(root, std::move(event));
    bool inTree = false;
    for (const UI_Node* n = &node; n && !inTree; n = n->UI_GetParentContainer()) inTree = n == &root;
    if (!inTree) return false;
    const RefPtr<UI_Node> keep = &node;
    event.SetPosition(node.UI_GlobalToLocal(root.UI_LocalToGlobal(event.GetPosition())));
    return node.UI_HandleMouseEvent(event, &node);
}

bool UI_NodeManager::QueryCursor(UI_Container& root, const PointF& clientPoint, ModKeys mods) {
    if (mCapture) {
        if (auto* pointer = dynamic_cast<PointerCapture*>(mCapture.Get()))
            return pointer->UI_SetCursor(root.UI_LocalToGlobal(clientPoint), mods);
    }
    UI_Node* target = root.UI_FindNodeAt(clientPoint);
    // The root is not asked for a cursor; the result is false as if nothing were hit.
    if (!target || target == &root) return false;
    return target->UI_SetCursor(target->UI_GlobalToLocal(root.UI_LocalToGlobal(clientPoint)), mods);
}

void UI_NodeManager::SetKeyboardFocus(UI_Node* node) {
    if (node == mFocus) return;
    UI_Node* old = mFocus;
    // Set before either callback, so both nodes already see the new focus when they ask; the old
    // one is told first.
    mFocus = node;
    if (old) old->UI_KeyboardFocusChanged();
    if (node) node->UI_KeyboardFocusChanged();
}

void UI_NodeManager::Forget(UI_Node* node) {
    // No callback here: the node is being destroyed.
    if (mFocus == node) mFocus = nullptr;
}

}  // namespace qelui::ui

namespace qelui::utility {

namespace {
// Holds whatever SetCurrentModKeys last stored, starting with no keys.
ui::ModKeys gMods = 0;
}

ui::ModKeys GetCurrentModKeys() { return gMods; }
void SetCurrentModKeys(ui::ModKeys mods) { gMods = mods; }

}  // namespace qelui::utility
