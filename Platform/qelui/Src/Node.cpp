/*
 * Implements the tree of UI nodes: geometry, visibility, key hooks, hit testing and drawing.
 * Containers hold references to their children, and children point back through mParent. A node's
 * rectangle offset and then its matrix take a client point into its parent's client space; at the
 * root, the host's callbacks take over for repainting and the global origin. Child order is back
 * to front, so drawing walks it forward and hit testing backward.
 */
#include "qelui/ui/Node.h"

#include <algorithm>
#include <cmath>

#include "qelui/ui/NodeManager.h"

namespace qelui::ui {

namespace {
RectF Intersect(const RectF& a, const RectF& b) { return a.Intersect(b); }
}  // namespace

// The manager holds the focused node by plain pointer, which would dangle otherwise.
UI_Node::~UI_Node() { UI_NodeManager::Get().Forget(this); }

UI_Node* UI_Node::UI_GetRootNode() {
    UI_Node* n = this;
    while (n->mParent) n = n->mParent;
    return n;
}

// Returns an id for later removal, counting from 1; 0 means the function was empty and nothing was
// added.
int UI_Node::UI_AddCustomKeyboardEventFunction(CustomKeyboardEventFunction function, int insertionOrder) {
    static int nextID = 0;  // UI thread only
    if (!function) return 0;
    if (!mKeyboardFunctions) mKeyboardFunctions = std::make_unique<std::vector<KeyboardFunction>>();
    auto& list = *mKeyboardFunctions;
    const int id = ++nextID;
    // upper_bound places a new entry after those of equal order, so equal orders run in the order
    // they were added.
    auto at = std::upper_bound(list.begin(), list.end(), insertionOrder,
                               [](int order, const KeyboardFunction& f) { return order < f.order; });
    list.insert(at, KeyboardFunction{id, insertionOrder, std::move(function)});
    return id;
}

void UI_Node::UI_RemoveCustomKeyboardEventFunction(int id) {
    if (!mKeyboardFunctions) return;
    std::erase_if(*mKeyboardFunctions, [id](const KeyboardFunction& f) { return f.id == id; });
}

bool UI_Node::UI_RunCustomKeyboardEventFunctions(UI_Node* focused, const KeyboardEvent& event) {
    if (!mKeyboardFunctions || mKeyboardFunctions->empty()) return false;
    // A function may drop the last outside reference to this node.
    const RefPtr<UI_Node> keep = this;
    // A copy: a function may add or remove functions.
    const auto functions = *mKeyboardFunctions;
    // Since the copy is walked, a function removed by an earlier one still runs for this event,
    // and a new one waits for the next.
    for (const auto& f : functions) {
        bool handled = false;
        f.function(focused, event, handled);
        if (handled) return true;
    }
    return false;
}

void UI_Node::UI_SetLocalRectF(const RectF& rect) {
    if (rect == mRect) return;
    const bool resized = rect.width != mRect.width || rect.height != mRect.height;
    // Invalidated both before and after the change, so the area left behind is repainted as well
    // as the new one.
    UI_Invalidate();
    mRect = rect;
    UI_Invalidate();
    if (resized) UI_SizeChanged();
    UI_NodeChanged(kNodeChange_Bounds);
}

void UI_Node::UI_Show() {
    if (mShown) return;
    mShown = true;
    UI_Invalidate();
    UI_NodeChanged(kNodeChange_Visibility);
}

void UI_Node::UI_Hide(bool updateNow) {
    if (!mShown) return;
    UI_Invalidate();
    mShown = false;
    UI_NodeChanged(kNodeChange_Visibility);
    if (updateNow) UI_UpdateNow();
}

// Leaves out the node's own flag; a node without a parent gives true.
bool UI_Node::UI_AreAllParentsVisible() const {
    for (const UI_Node* p = mParent; p; p = p->mParent)
        if (!p->mShown) return false;
    return true;
}

void UI_Node::UI_SetOpacity(float opacity) {
    mOpacity = std::clamp(opacity, 0.0f, 1.0f);
    UI_Invalidate();
}

// Client coordinates start at the node's own corner, hence 0, 0 and not mRect's position.
void UI_Node::UI_Invalidate() { UI_Invalidate(RectF(0, 0, mRect.width, mRect.height)); }

void UI_Node::UI_Invalidate(const RectF& clientRect) {
    // Up to the root, in each parent's client coordinates.
    RectF r = clientRect;
    const UI_Node* n = this;
    while (n->mParent) {
        // A node at 10, 20 with scale 2 and no translation maps to 20, 40, so a client rectangle
        // at 5, 5 sized 4 x 4 becomes 30, 50 sized 8 x 8 in the parent.
        const PointF o = n->mMatrix.Map({n->mRect.x, n->mRect.y});
        r = RectF(r.x * n->mMatrix.sx + o.x, r.y * n->mMatrix.sy + o.y, r.width * n->mMatrix.sx, r.height * n->mMatrix.sy);
        n = n->mParent;
    }
    // In a detached tree the topmost node has no host callback, and the request is dropped.
    if (auto* root = dynamic_cast<const UI_Container*>(n); root && root->GetHost().invalidate && !r.IsEmpty())
        root->GetHost().invalidate(r);
}

void UI_Node::UI_UpdateNow(int) {
    const UI_Node* n = this;
    while (n->mParent) n = n->mParent;
    if (auto* root = dynamic_cast<const UI_Container*>(n); root && root->GetHost().update) root->GetHost().update();
}

PointF UI_Node::UI_LocalToGlobal(const PointF& p) const {
    PointF q = p;
    const UI_Node* n = this;
    // Stops short of the root, whose own rectangle and matrix are not applied; the host's origin
    // places it instead.
    while (n->mParent) {
        q = n->mMatrix.Map({q.x + n->mRect.x, q.y + n->mRect.y});
        n = n->mParent;
    }
    if (auto* root = dynamic_cast<const UI_Container*>(n); root && root->GetHost().globalOrigin) {
        const PointF o = root->GetHost().globalOrigin();
        q = {q.x + o.x, q.y + o.y};
    }
    return q;
}

PointF UI_Node::UI_GlobalToLocal(const PointF& p) const {
    // Invert the chain from the root down.
    std::vector<const UI_Node*> chain;
    for (const UI_Node* n = this; n; n = n->mParent) chain.push_back(n);
    PointF q = p;
    if (auto* root = dynamic_cast<const UI_Container*>(chain.back()); root && root->GetHost().globalOrigin) {
        const PointF o = root->GetHost().globalOrigin();
        q = {q.x - o.x, q.y - o.y};
    }
    // Starts one past the root, matching UI_LocalToGlobal. If this node is the root, the loop does
    // not run.
    for (auto it = chain.rbegin() + 1; it < chain.rend(); ++it) {
        const UI_Node* n = *it;
        const auto& m = n->mMatrix;
        // Undoes the translation, the scale, then the rectangle offset: with scale 2 and x at 10,
        // a parent x of 30 gives 30 / 2 - 10 = 5. A zero scale counts as 1 to avoid dividing by
        // zero.
        q = {(q.x - m.tx) / (m.sx ? m.sx : 1) - n->mRect.x, (q.y - m.ty) / (m.sy ? m.sy : 1) - n->mRect.y};
    }
    return q;
}

bool UI_Node::UI_HasKeyboardFocus() const { return UI_NodeManager::Get().GetKeyboardFocus() == this; }

bool UI_Node::UI_HasKeyboardFocusInTree() const {
    // Climbs from the focused node, so focus on this node itself counts too.
    for (const UI_Node* f = UI_NodeManager::Get().GetKeyboardFocus(); f; f = f->mParent)
        if (f == this) return true;
    return false;
}

void UI_Node::UI_GainKeyboardFocus(int) { UI_NodeManager::Get().SetKeyboardFocus(this); }

void UI_Node::UI_LoseKeyboardFocus() {
    // Does nothing when another node holds the focus, so it cannot take that away.
    if (UI_HasKeyboardFocus()) UI_NodeManager::Get().SetKeyboardFocus(nullptr);
}

// DispatchMouseEvent climbs through this when a node leaves an event unhandled.
UI_Node* UI_Node::UI_GetParentEventRecipientNode() const { return mParent; }

UI_Container::~UI_Container() {
    // Children may outlive the container through other references and must not keep pointing at
    // it.
    for (auto& c : mChildren) c->mParent = nullptr;
}

void UI_Container::ChildPushBack(const RefPtr<UI_Node>& child) {
    if (!child || child.Get() == this) return;
    for (UI_Node* p = this; p; p = p->mParent)
        if (p == child.Get()) return;  // would make a cycle
    const RefPtr<UI_Node> keep = child;
    // Leaving the old parent first keeps a node in one list only. A moved node gets
    // UI_ParentChanged twice, first without a parent and then with the new one. Adding a child
    // this container already has moves it to the front.
    if (child->mParent) child->mParent->ChildRequestRemove(child.Get());
    child->mParent = this;
    mChildren.push_back(child);
    child->UI_Invalidate();
    child->UI_ParentChanged();
}

void UI_Container::ChildRequestRemove(UI_Node* child) {
    const auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](const RefPtr<UI_Node>& c) { return c.Get() == child; });
    if (it == mChildren.end()) return;
    const RefPtr<UI_Node> keep = *it;  // alive until we are done with it
    // Must come before mParent is cleared: the request climbs through the parents to reach the
    // host.
    child->UI_Invalidate();
    child->mParent = nullptr;
    mChildren.erase(it);
    child->UI_ParentChanged();
}

void UI_Container::ChildBringToFront(UI_Node* child) {
    const auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](const RefPtr<UI_Node>& c) { return c.Get() == child; });
    if (it == mChildren.end()) return;
    // Moves the child to the end and keeps the others in order: A, B, C with B chosen becomes A,
    // C, B.
    std::rotate(it, it + 1, mChildren.end());
    child->UI_Invalidate();
}

void UI_Container::ChildSendToBack(UI_Node* child) {
    const auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](const RefPtr<UI_Node>& c) { return c.Get() == child; });
    if (it == mChildren.end()) return;
    // The reverse: A, B, C with C chosen becomes C, A, B.
    std::rotate(mChildren.begin(), it, it + 1);
    child->UI_Invalidate();
}

UI_Node* UI_Container::UI_FindNodeAt(const PointF& p) {
    const RectF& r = UI_GetLocalRectF();
    // The point is in this container's client space. Anything outside its bounds stops here, so
    // parts of children that stick out cannot be hit.
    if (!UI_IsShown() || p.x < 0 || p.y < 0 || p.x >= r.width || p.y >= r.height) return nullptr;
    // Last child first, as it is drawn on top.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        UI_Node* c = it->Get();
        if (!c->UI_IsShown()) continue;
        const auto& m = c->UI_GetSelfToParentMatrix();
        const RectF& cr = c->UI_GetLocalRectF();
        const PointF local{(p.x - m.tx) / (m.sx ? m.sx : 1) - cr.x, (p.y - m.ty) / (m.sy ? m.sy : 1) - cr.y};
        if (auto* cc = dynamic_cast<UI_Container*>(c)) {
            // The nested call checks the child's own bounds; a miss goes on to the sibling behind.
            if (UI_Node* hit = cc->UI_FindNodeAt(local)) return hit;
        } else if (local.x >= 0 && local.y >= 0 && local.x < cr.width && local.y < cr.height) {
            return c;
        }
    }
    return this;
}

void UI_Container::UI_DrawChildren(pennik::Pennik& pennik) {
    // Walks a copy that holds references, so a child's drawing can change the list without
    // upsetting the loop.
    for (const auto& child : std::vector<RefPtr<UI_Node>>(mChildren)) {
        if (!child->UI_IsShown() || !child->UI_WantsDraw()) continue;
        const RectF& cr = child->UI_GetLocalRectF();
        // Translation only: scaled nodes are drawn unscaled.
        const PointF at = child->UI_GetSelfToParentMatrix().Map({cr.x, cr.y});
        pennik::Pennik sub = pennik;
        sub.origin = {pennik.origin.x + at.x, pennik.origin.y + at.y};
        // Shifts the parent's clip into the child's space and cuts it to the child's size: clip 0,
        // 0, 100, 100 with a 50 x 80 child at 30, 40 leaves 0, 0, 50, 60.
        sub.clip = Intersect(RectF(pennik.clip.x - at.x, pennik.clip.y - at.y, pennik.clip.width, pennik.clip.height),
                             RectF(0, 0, cr.width, cr.height));
        if (sub.clip.IsEmpty()) continue;
        // The parent's surface draws at the parent's origin: a child makes its own.
        sub.supplier.reset();
        sub.surface.reset();
        child->UI_Draw(sub);
    }
}

// The handle is a node's address, not a system window: this view, or the root of its tree. It is
// null when the view owns no window.
void* UI_SubWindowView::GetPlatformWindow(bool ownWindow) const {
    if (!mOwnsWindow) return nullptr;
    if (ownWindow) return const_cast<UI_SubWindowView*>(this);
    // The window it lives in: the nearest hosted root.
    const UI_Node* n = this;
    while (n->UI_GetParentContainer()) n = n->UI_GetParentContainer();
    return const_cast<UI_Node*>(n);
}

}  // namespace qelui::ui
