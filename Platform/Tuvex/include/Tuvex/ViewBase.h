#pragma once
// The base of every view and window: a node of the view tree (bounds in the
// parent's client coordinates, z-order = child order, later children on top),
// a member of the command chain and of the active-view set. Every view has a
// node in the window layer (GetQELNode) that mirrors its bounds, visibility,
// parent and z-order: changing either side changes the other. The paint order
// of one view is: background (painter or background colour), PaintSelf
// (through an off-screen when double buffering is on), AddendumPaintSelf,
// PaintHighlight when IsPaintHighlight, then the children in node order
// (views and plain window-layer nodes alike).
//
// Ownership: the code that makes a view owns the object; the parent does not.
// Destroy takes the view (and its children, first) off the screen and out of
// its parent; the object stays and may be created again. Deleting a view
// destroys it; its children become parentless (they are not deleted).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Tuvex/ActiveView.h"
#include "Tuvex/Color.h"
#include "Tuvex/Commander.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Types.h"
#include "Tuvex/WeakRef.h"
#include "qelui/ui/Node.h"

namespace Tuvex {

class DC;
class OSWindow;
namespace internal {
class ViewNode;
}

class ViewBase : public Commander, public ActiveView {
public:
    // Refresh states shared by views that cache their drawing: 0 nothing to
    // do, 1 partial, 2 incremental, 3 full repaint, 4 suspended.
    using RefreshState_t = int;
    using BackgroundPainter = std::function<void(DC& dc, const Rect& clientRect)>;

    explicit ViewBase(ActiveView* activeParent = nullptr);
    ~ViewBase() override;

    bool IsCreated() const { return mCreated; }
    // Destroys the platform side (and that of every child); the object stays.
    virtual void Destroy();

    virtual void SetBounds(const Rect& bounds);
    void SetPositionAndSize(const Rect& bounds) { SetBounds(bounds); }
    // Bounds in the parent's client coordinates (screen coordinates for a
    // top-level window).
    virtual Rect GetBounds() const { return mBounds; }
    // The client rectangle: (0, 0, w, h), or the bounds when inParent.
    virtual Rect ClientRect(bool inParent = false) const;
    Point Position() const { return mBounds.Origin(); }
    Extent Size() const { return mBounds.Extent(); }

    virtual void Show(bool show = true);
    virtual void Hide() { Show(false); }
    // This view's own flag.
    virtual bool IsShown() const { return mShown; }
    // Created, shown, and every ancestor too.
    bool IsVisible() const;
    virtual void Enable(bool enable = true);
    bool IsEnabled() const { return mEnabled; }
    // Enabled, and every ancestor too.
    bool IsEffectivelyEnabled() const;

    virtual ViewBase* GetParent() const { return mParent; }
    const std::vector<ViewBase*>& GetChildren() const { return mChildren; }
    // The top-level window this view is drawn in.
    OSWindow* GetTopLevelWindow() const;
    // The nearest window (OSWindow) at or above this view.
    OSWindow* GetParentWindowOf() const;
    void BringToFront();
    void SendToBack();
    // Moves the view under another parent, keeping its bounds.
    void Reparent(ViewBase* newParent);

    void ClientToScreen(Point& point) const;
    void ScreenToClient(Point& point) const;
    void ClientToScreen(Rect& rect) const;
    void ScreenToClient(Rect& rect) const;

    // Invalidation: the area is repainted when the UI loop next updates.
    virtual void Invalidate();
    virtual void InvalidateRect(const Rect& clientRect);
    // Paints the invalid area of this view's window now.
    void Redraw();
    // A context on this view's part of its window's pixels (client
    // coordinates, clipped to what the ancestors show): what is drawn there
    // is on the screen at once, without a paint, until the area is next
    // painted. Null while the view is in no window.
    std::unique_ptr<DC> GetDC();

    void SetBackgroundColorID(const GDIObjectID& id);
    const GDIObjectID& GetBackgroundColorID() const { return mBackgroundColor; }
    void SetBackgroundPainter(BackgroundPainter painter);
    // PaintSelf goes through an off-screen (GetOffscreenSelf, or one of the
    // view's size) when on.
    void EnableDoubleBuffering(bool on, bool eraseBackground = false);
    bool IsDoubleBuffered() const { return mDoubleBuffered; }
    virtual void SetPaintHighlight(bool on);
    bool IsPaintHighlight() const { return mPaintHighlight; }
    void SetPaintHighlightColor(const Color& color);

    virtual RefreshState_t RefreshState() const { return mRefreshState; }
    // Returns the old state.
    virtual RefreshState_t SetRefreshState(RefreshState_t state);

    void CaptureMouse();
    // Gives the capture up. The view is not told (CaptureLostSelf is for
    // losses it did not make), so a release handler may free the capture
    // first and still read what its press began.
    void ReleaseMouse();
    bool IsMouseCaptured() const;
    bool IsCaptured() const { return IsMouseCaptured(); }
    static ViewBase* GetCapturedView();

    // Keyboard focus; the focused view is also the command target.
    virtual void SetFocus();
    virtual void KillFocus();
    bool HasFocus() const;
    static ViewBase* GetFocusedView();

    // Repeating timers on the UI loop's clock; TimerNotifySelf(id) fires.
    void SetTimer(int timerID, int periodMilliseconds);
    void RemoveTimer(int timerID);

    // The view's node in the window layer (never null).
    virtual qelui::RefPtr<qelui::ui::UI_Container> GetQELNode() const;
    // While an active-view set gates input, this view and its descendants
    // still take button input when on.
    virtual void EnableMouseEventsIfNonActive(bool enable) { mMouseIfNonActive = enable; }
    bool TakesMouseEventsIfNonActive() const;
    // Active when no active-view set is declared, or when this view, one of
    // its active parents or one of its parents in the tree is in the set.
    bool IsActiveInTree() const;
    // Mouse events the view does not handle go to its parent when on.
    virtual void DoMigrateMouseEventsToParent(bool migrate) { mMigrateMouse = migrate; }
    bool MigratesMouseEventsToParent() const { return mMigrateMouse; }

    // The whole paint of this view and its children into dc, whose origin is
    // this view's client origin.
    void PaintTree(DC& dc, const Rect& clipInClient);

    // Event entry points, in client coordinates (used by the event driver).
    bool HandleMouseDown(MouseButton button, const Point& point, KeyModifiers mods, int clickCount);
    bool HandleMouseUp(MouseButton button, const Point& point, KeyModifiers mods);
    bool HandleMouseMove(const Point& point, KeyModifiers mods);
    bool HandleMouseWheel(const Point& point, KeyModifiers mods, int delta);
    bool HandleHorizontalScroll(const Point& point, KeyModifiers mods, int delta);
    bool HandleSetCursor(const Point& point, KeyModifiers mods);
    void HandleMouseLeave() { MouseLeaveSelf(); }
    bool HandleKeyDown(int virtualKey, KeyModifiers mods, bool repeat);
    bool HandleKeyUp(int virtualKey, KeyModifiers mods);
    // A typed character (after the key translation).
    bool HandleChar(char16_t character);
    void HandleCaptureLost() { CaptureLostSelf(); }
    bool HandleTimer(int timerID) { return TimerNotifySelf(timerID); }
    bool HandleGestureMagnify(double magnification) { return GestureMagnifySelf(magnification); }
    PlatformString HandleToolTipText(const Point& point) { return GetToolTipTextSelf(point); }

    // The deepest shown and enabled view at a client point (this view when no
    // child takes it), or null when the point is outside.
    ViewBase* FindViewAt(const Point& clientPoint);

    // Drag and drop: while wanted, the view's node takes drags (the loop of
    // DataSource::DoDragAndDrop and desktop drops) through the Drag...Self
    // hooks, at client points.
    void WantsDragAndDropEvents(bool on) { mWantsDragAndDrop = on; }
    bool WantsDragAndDrop() const { return mWantsDragAndDrop; }
    // Only from inside MouseMoveSelf: the source of a drag started by this
    // move (the same one for the whole move).
    DataSource GetDataSource();

    virtual std::string GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

protected:
    // Called by Create of the derived classes.
    void AttachToParent(ViewBase* parent);
    void MarkCreated(bool created) { mCreated = created; }
    // Sets the bounds (and the node's) without invalidating or telling hooks.
    void SetBoundsOnly(const Rect& bounds);
    void InvalidateParentArea(const Rect& boundsInParent);
    // Derived classes hear about size and position changes.
    virtual void BoundsChanged(const Rect& oldBounds, const Rect& newBounds) {}

    virtual void DestroySelf() {}
    virtual bool PaintWindowBackgroundSelf(DC& dc) { return false; }
    virtual void PaintSelf(DC& dc) {}
    virtual void AddendumPaintSelf(DC& dc) {}
    // Draws the highlight (a frame in the highlight colour) over PaintSelf.
    virtual void PaintHighlight(DC& dc);
    // A view that keeps its own off-screen returns it here.
    virtual DC* GetOffscreenSelf() { return nullptr; }

    // Button, move and timer hooks answer whether they handled the event.
    virtual bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool RightButtonDownSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool RightButtonUpSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool RightButtonDoubleClickSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool MiddleButtonDownSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool MiddleButtonUpSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool MouseMoveSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual void MouseLeaveSelf() {}
    virtual bool MouseWheelSelf(const Point& point, KeyModifiers mods, int delta) { return false; }
    // A horizontal wheel or a sideways swipe; delta as the wheel's.
    virtual bool HorizontalScrollSelf(const Point& point, KeyModifiers mods, int delta) { return false; }
    // Returns true when it set a cursor; otherwise the arrow is shown.
    virtual bool SetCursorSelf(const Point& point, KeyModifiers mods) { return false; }
    virtual bool KeyDownSelf(int virtualKey, KeyModifiers mods, bool repeat) { return false; }
    virtual bool KeyUpSelf(int virtualKey, KeyModifiers mods) { return false; }
    virtual bool CharSelf(char16_t character) { return false; }
    // The mouse capture went away from this view (released, taken by another
    // view, hidden or destroyed).
    virtual void CaptureLostSelf() {}
    virtual PlatformString GetToolTipTextSelf(const Point& point) { return {}; }
    // Answers the drop effect the view would take (0 refuses).
    virtual std::int32_t DragEnterSelf(const DataObject& data, KeyModifiers mods, const Point& point) { return 0; }
    virtual std::int32_t DragOverSelf(const DataObject& data, KeyModifiers mods, const Point& point) { return 0; }
    virtual void DragLeaveSelf() {}
    // Only after an answer other than 0; effect is that answer.
    virtual bool DropSelf(const DataObject& data, std::int32_t effect, const Point& point) { return false; }
    virtual bool TimerNotifySelf(int timerID) { return false; }
    // A pinch: positive magnification spreads the fingers (zoom in).
    virtual bool GestureMagnifySelf(double magnification) { return false; }
    virtual void SetFocusSelf() {}
    virtual void KillFocusSelf() {}
    virtual void DidShow() {}
    virtual void DidHide() {}

private:
    friend class internal::ViewNode;
    void DetachFromParent();
    // The view side of a parent change (the node side is the caller's).
    void LinkParent(ViewBase* parent);
    void UnlinkParent();
    void DestroyTree();
    void PaintBody(DC& dc, const Rect& clip);
    void PaintNode(DC& dc, const Rect& clip, qelui::ui::UI_Node& node);

    qelui::RefPtr<internal::ViewNode> mNode;
    // The super-commander this view set itself from its parent: it follows
    // the view when it moves.
    WeakRef<Commander> mImplicitSuper;
    WeakRef<ViewBase> mLastParent;  // the parent before the last detach
    ViewBase* mParent = nullptr;
    std::vector<ViewBase*> mChildren;
    Rect mBounds;
    bool mCreated = false;
    bool mShown = false;
    bool mEnabled = true;
    bool mDoubleBuffered = false;
    bool mPaintHighlight = false;
    bool mMigrateMouse = false;
    bool mMouseIfNonActive = false;
    Color mHighlightColor{255, 200, 0};
    GDIObjectID mBackgroundColor;
    BackgroundPainter mBackgroundPainter;
    RefreshState_t mRefreshState = 0;
    std::unique_ptr<DC> mOffscreen;  // framework-made, when double buffered
    std::unique_ptr<qelui::datatransfer::OS_SendData> mSendData;  // during one mouse move
    bool mWantsDragAndDrop = false;
    int mInMouseMove = 0;
    std::string mName;
};

}  // namespace Tuvex
