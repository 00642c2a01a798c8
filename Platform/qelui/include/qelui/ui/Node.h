#pragma once
// The node tree of the window layer. A node has a local rectangle in its
// parent's coordinates (mapped by its self-to-parent matrix, identity unless
// set); events and drawing reach it in client coordinates ((0, 0) at the top
// left of its rectangle). Containers hold counted references to children.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qelui/RefCounted.h"
#include "qelui/pennik/Pennik.h"
#include "qelui/ui/Events.h"

namespace qelui::ui {

class UI_Container;

struct ScaleOffsetMatrix {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    PointF Map(const PointF& p) const { return {p.x * sx + tx, p.y * sy + ty}; }
};

// Kinds passed to UI_NodeChanged.
inline constexpr int kNodeChange_Bounds = 1;
inline constexpr int kNodeChange_Visibility = 2;
inline constexpr int kNodeChange_BecomingTranslucent = 5;
inline constexpr int kNodeChange_BecameOpaque = 6;

// A function that sees a key before the focused node of the tree it was
// added to: (the focused node, the event, the handled flag); it sets the
// flag and returns it. Handled stops the key.
using CustomKeyboardEventFunction = std::function<bool(class UI_Node* node, const KeyboardEvent& event, bool& handled)>;

class UI_Node : public RefCounted {
public:
    UI_Node() = default;

    // The topmost node of this node's tree (this node without a parent).
    UI_Node* UI_GetRootNode();
    // Adds a keyboard function to this node (meant for a root); functions run
    // by insertion order, equal orders in the order added. Returns an id for
    // removing it.
    int UI_AddCustomKeyboardEventFunction(CustomKeyboardEventFunction function, int insertionOrder);
    void UI_RemoveCustomKeyboardEventFunction(int id);
    // Runs this node's keyboard functions for a key aimed at focused until
    // one reports it handled; returns whether one did.
    bool UI_RunCustomKeyboardEventFunctions(UI_Node* focused, const KeyboardEvent& event);

    void UI_SetLocalRectF(const RectF& rect);
    const RectF& UI_GetLocalRectF() const { return mRect; }
    void UI_SetSelfToParentMatrix(const ScaleOffsetMatrix& m) { mMatrix = m; }
    const ScaleOffsetMatrix& UI_GetSelfToParentMatrix() const { return mMatrix; }

    void UI_Show();
    // Hides the node; with updateNow, the area it covered is repainted at once.
    void UI_Hide(bool updateNow = false);
    bool UI_IsShown() const { return mShown; }
    bool UI_AreAllParentsVisible() const;
    void UI_SetOpacity(float opacity);
    float UI_GetOpacity() const { return mOpacity; }

    void UI_Invalidate();
    void UI_Invalidate(const RectF& clientRect);
    // Repaints now whatever is invalid (flags: which layers; -1 all).
    void UI_UpdateNow(int flags = -1);

    // Client coordinates to and from screen coordinates.
    PointF UI_LocalToGlobal(const PointF& p) const;
    PointF UI_GlobalToLocal(const PointF& p) const;

    bool UI_HasKeyboardFocus() const;
    // True when this node or a descendant has the focus.
    bool UI_HasKeyboardFocusInTree() const;
    void UI_GainKeyboardFocus(int reason);
    void UI_LoseKeyboardFocus();

    void UI_DispatchNodeChange(int kind) { UI_NodeChanged(kind); }
    UI_Container* UI_GetParentContainer() const { return mParent; }
    UI_Node* UI_GetParentEventRecipientNode() const;

    // Hooks.
    virtual bool UI_WantsDraw() const { return true; }
    // Draws this node into the pennik (origin at the client origin).
    virtual void UI_Draw(pennik::Pennik& pennik) {}
    // target: the node the event is aimed at (this node or a descendant).
    virtual bool UI_HandleMouseEvent(MouseEvent& event, UI_Node* target) { return false; }
    virtual bool UI_SetCursor(const PointF& position, ModKeys mods) { return false; }
    virtual bool UI_WantsKeyboardFocus() const { return false; }
    virtual void UI_KeyboardFocusChanged() {}
    virtual std::u16string UI_GetToolTipText(const PointF& position) { return {}; }
    virtual void UI_SizeChanged() {}
    virtual void UI_NodeChanged(int kind) {}
    // After the node was added to a container or removed from one.
    virtual void UI_ParentChanged() {}

protected:
    ~UI_Node() override;

private:
    friend class UI_Container;
    struct KeyboardFunction {
        int id;
        int order;
        CustomKeyboardEventFunction function;
    };
    UI_Container* mParent = nullptr;
    std::unique_ptr<std::vector<KeyboardFunction>> mKeyboardFunctions;
    RectF mRect;
    ScaleOffsetMatrix mMatrix;
    bool mShown = true;
    float mOpacity = 1.0f;
};

class UI_Container : public UI_Node {
public:
    void ChildPushBack(const RefPtr<UI_Node>& child);
    // Removes a child (the container drops its reference).
    void ChildRequestRemove(UI_Node* child);
    // Z-order: later children are drawn above and hit first.
    void ChildBringToFront(UI_Node* child);
    void ChildSendToBack(UI_Node* child);
    std::size_t ChildCount() const { return mChildren.size(); }
    UI_Node* ChildAt(std::size_t i) const { return mChildren[i].Get(); }

    // The deepest shown node at a client point (this container when no child
    // takes it), or null outside.
    UI_Node* UI_FindNodeAt(const PointF& clientPoint);
    // Draws the shown children, each at its place, clipped to its rectangle.
    void UI_DrawChildren(pennik::Pennik& pennik);
    void UI_Draw(pennik::Pennik& pennik) override { UI_DrawChildren(pennik); }

    // A root container is hosted by a window: its screen origin and its
    // invalidation and update go there.
    struct Host {
        std::function<PointF()> globalOrigin;
        std::function<void(const RectF&)> invalidate;
        std::function<void()> update;
    };
    void SetHost(Host host) { mHost = std::move(host); }
    const Host& GetHost() const { return mHost; }

protected:
    ~UI_Container() override;

private:
    std::vector<RefPtr<UI_Node>> mChildren;
    Host mHost;
};

class UI_SubView : public UI_Container {};

class ThemeClient {
public:
    virtual ~ThemeClient() = default;
    virtual void UI_SetThemeSupplier(void* supplier) { mSupplier = supplier; }
    virtual void UI_ThemeUpdated() {}

protected:
    void* mSupplier = nullptr;
};


class UI_DragDropHandler {
public:
    virtual ~UI_DragDropHandler() = default;
    virtual bool UI_AcceptsDragAndDrop() const { return false; }
    // Effects: 0 none; other values are the handler's.
    virtual int UI_DragEnter(const void* data, const PointF& p) { return 0; }
    virtual int UI_DragOver(const void* data, const PointF& p) { return 0; }
    virtual void UI_DragLeave() {}
    virtual bool UI_Drop(const void* data, const PointF& p) { return false; }
};

// A sub-view with a platform window of its own (or a proxy standing in).
class UI_SubWindowView : public UI_SubView, public ThemeClient, public UI_DragDropHandler {
public:
    void SetProxy(UI_SubWindowView* proxy) { mProxy = proxy; }
    UI_SubWindowView* GetProxy() const { return mProxy; }
    // The platform window handle; with ownWindow false, the window the view
    // lives in. Null once ownership was released.
    void* GetPlatformWindow(bool ownWindow) const;
    void ReleaseWindowOwnership() { mOwnsWindow = false; }

    struct ClipEntry {
        void* owner;
        RectF rect;
    };
    virtual void UI_GetOSControlClipRects(std::vector<ClipEntry>& rects) {}

private:
    UI_SubWindowView* mProxy = nullptr;
    bool mOwnsWindow = true;
};

}  // namespace qelui::ui
