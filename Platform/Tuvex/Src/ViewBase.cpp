/*
 * Implements the view tree: links, bounds, visibility, invalidation, painting, focus and input.
 * Each view has a node in a parallel window-layer tree, and both trees have to keep the same
 * parents and order. Bounds are relative to the parent, so walks through the tree shift points and
 * rectangles by mBounds at each level. PaintTree draws a view with PaintBody and then its child
 * nodes with PaintNode, which calls PaintTree again for views. The Handle methods pass input to
 * the Self methods, and keys and wheel turns climb the parents until one returns true.
 */
#include "Tuvex/ViewBase.h"

#include "qelcore/debug/Debug.h"

#include <algorithm>
#include <cmath>

#include "InputState.h"
#include "PointerRouter.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/UILoop.h"
#include "DrawnState.h"
#include "Limits.h"
#include "ViewNode.h"
#include "WindowSurface.h"
#include "qelui/pennik/Pennik.h"

namespace Tuvex {

namespace internal {
InputState& Input() {
    static InputState state;
    return state;
}
// Drops the router's and the focus pointers to a view that is going away. Unlike KillFocus it does
// not call KillFocusSelf.
void ForgetView(ViewBase* view) {
    PointerRouter::Get().Forget(view);
    if (Input().focus == view) Input().focus = nullptr;
}
}  // namespace internal

ViewBase::ViewBase(ActiveView* activeParent)
    : ActiveView(activeParent), mNode(qelui::MakeRef<internal::ViewNode>(this)) {
    internal::ViewNode::FromView guard(*mNode);
    mNode->UI_Hide();
}

ViewBase::~ViewBase() {
    // First, so that nothing called during the teardown can reach this view through a weak
    // reference.
    ExpireWeakReferences();
    UILoop::RemoveTimers(this);
    internal::ForgetView(this);
    internal::ViewNode::FromView guard(*mNode);
    // Children are not deleted: they are cut loose and marked as not created, so they no longer
    // count as visible.
    for (ViewBase* child : mChildren) {
        internal::ViewNode::FromView childGuard(*child->mNode);
        mNode->ChildRequestRemove(child->mNode.Get());
        child->mParent = nullptr;
        child->mCreated = false;
    }
    mChildren.clear();
    DetachFromParent();
    // GetQELNode hands out references, so the node may outlive the view.
    mNode->Orphan();
}

qelui::RefPtr<qelui::ui::UI_Container> ViewBase::GetQELNode() const { return mNode; }

// Updates the child lists and the command chain only; the node tree is the business of
// AttachToParent.
void ViewBase::LinkParent(ViewBase* parent) {
    if (parent == mParent) return;
    UnlinkParent();
    // Read after UnlinkParent, which stores the parent being left in mLastParent.
    ViewBase* old = mLastParent.Get();
    mParent = parent;
    if (!parent) return;
    parent->mChildren.push_back(this);
    // The chain follows the view when its super-commander was its parent:
    // set from the parent here, or named explicitly as the old parent.
    Commander* super = GetSuperCommander();
    // A view that had its parent A as super-commander gets B when moved to B. One that was given
    // some other commander C keeps C.
    if (!super || super == mImplicitSuper.Get() || (old && super == old)) {
        SetSuperCommander(parent);
        mImplicitSuper = parent;
    }
}

void ViewBase::UnlinkParent() {
    if (!mParent) return;
    // Has to come before mParent is cleared, because both the test and the invalidation go through
    // the parent.
    if (IsVisible()) InvalidateParentArea(mBounds);
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mLastParent = mParent;
    mParent = nullptr;
}

void ViewBase::AttachToParent(ViewBase* parent) {
    internal::CheckUIThread(__func__);
    if (parent == mParent) return;
    internal::ViewNode::FromView guard(*mNode);
    // The node moves first, then LinkParent does the same for the view. A null parent only
    // detaches.
    if (parent) {
        parent->mNode->ChildPushBack(mNode);
    } else if (auto* container = mNode->UI_GetParentContainer()) {
        container->ChildRequestRemove(mNode.Get());
    }
    LinkParent(parent);
}

void ViewBase::DetachFromParent() {
    internal::ViewNode::FromView guard(*mNode);
    if (auto* container = mNode->UI_GetParentContainer()) container->ChildRequestRemove(mNode.Get());
    UnlinkParent();
}

void ViewBase::Reparent(ViewBase* newParent) {
    internal::CheckUIThread(__func__);
    if (newParent == this) return;
    // Walks such as IsVisible climb mParent until it is null, so a view placed under itself would
    // make them endless.
    for (ViewBase* p = newParent; p; p = p->mParent)
        if (p == this) return;  // would make a cycle
    AttachToParent(newParent);
    Invalidate();
}

// Ends the view's life on the screen but does not free the object. A second call does nothing,
// because mCreated is already false.
void ViewBase::Destroy() {
    internal::CheckUIThread(__func__);
    if (!mCreated) return;
    DestroyTree();
    DetachFromParent();
}

void ViewBase::DestroyTree() {
    // Children first, so a parent's DestroySelf sees them already gone.
    const auto children = mChildren;
    for (ViewBase* child : children) {
        child->Destroy();
    }
    // Tested again, as destroying the children may have led to this view being destroyed too.
    if (!mCreated) return;
    // Must happen while mCreated is still true, or IsVisible would be false and the area would
    // keep its old picture.
    if (IsVisible()) Invalidate();
    DestroySelf();
    mCreated = false;
    // After DestroySelf, so that a timer or the focus it may have taken is dropped as well.
    UILoop::RemoveTimers(this);
    internal::ForgetView(this);
}

void ViewBase::SetBounds(const Rect& bounds) {
    internal::CheckUIThread(__func__);
    if (bounds == mBounds) return;
    const Rect old = mBounds;
    const bool visible = IsVisible();
    // The area left behind and the new one both need a repaint. BoundsChanged comes last and so
    // sees mBounds already updated; it is not called for equal bounds.
    if (visible) InvalidateParentArea(old);
    mBounds = bounds;
    {
        internal::ViewNode::FromView guard(*mNode);
        mNode->UI_SetLocalRectF(QELConversionUtilities::RectToQELRectF(bounds));
    }
    if (visible) InvalidateParentArea(bounds);
    BoundsChanged(old, bounds);
}

// Unlike SetBounds, neither repaints nor calls BoundsChanged.
void ViewBase::SetBoundsOnly(const Rect& bounds) {
    mBounds = bounds;
    internal::ViewNode::FromView guard(*mNode);
    mNode->UI_SetLocalRectF(QELConversionUtilities::RectToQELRectF(bounds));
}

// In the parent's coordinates when inParent is true, otherwise with its origin at 0, 0.
Rect ViewBase::ClientRect(bool inParent) const {
    return inParent ? mBounds : Rect(0, 0, mBounds.width, mBounds.height);
}

void ViewBase::Show(bool show) {
    internal::CheckUIThread(__func__);
    if (show == mShown) return;
    // Before mShown changes, since IsVisible would be false afterwards. Showing is the reverse:
    // there the test follows the change.
    if (!show && IsVisible()) Invalidate();
    mShown = show;
    {
        internal::ViewNode::FromView guard(*mNode);
        show ? mNode->UI_Show() : mNode->UI_Hide();
    }
    if (show) {
        if (IsVisible()) Invalidate();
        DidShow();
    } else {
        internal::PointerRouter::Get().Hidden(*this);
        DidHide();
    }
}

// True only if this view and all its ancestors are created and shown; it does not tell whether the
// tree hangs in a window.
bool ViewBase::IsVisible() const {
    for (const ViewBase* v = this; v; v = v->mParent) {
        if (!v->mCreated || !v->mShown) return false;
    }
    return true;
}

// Only this view's own flag; IsEffectivelyEnabled takes the ancestors into account.
void ViewBase::Enable(bool enable) {
    if (enable == mEnabled) return;
    mEnabled = enable;
    Invalidate();
}

bool ViewBase::IsEffectivelyEnabled() const {
    for (const ViewBase* v = this; v; v = v->mParent)
        if (!v->mEnabled) return false;
    return true;
}

// Looks at the root of the tree only and gives null when that is not a top-level OSWindow.
// GetParentWindowOf instead returns the nearest OSWindow, which may be this view itself.
OSWindow* ViewBase::GetTopLevelWindow() const {
    const ViewBase* v = this;
    while (v->mParent) v = v->mParent;
    auto* w = dynamic_cast<const OSWindow*>(v);
    return (w && w->IsTopLevel()) ? const_cast<OSWindow*>(w) : nullptr;
}

OSWindow* ViewBase::GetParentWindowOf() const {
    for (const ViewBase* v = this; v; v = v->mParent)
        if (auto* w = dynamic_cast<const OSWindow*>(v)) return const_cast<OSWindow*>(w);
    return nullptr;
}

void ViewBase::BringToFront() {
    if (!mParent) {
        if (auto* w = dynamic_cast<OSWindow*>(this)) w->BringWindowToTop();
        return;
    }
    // The last child is the front one. FindViewAt goes by this list and painting by the node
    // order, so both are changed together; otherwise a click could reach a view other than the one
    // seen on top.
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    mParent->mNode->ChildBringToFront(mNode.Get());
    Invalidate();
}

void ViewBase::SendToBack() {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
    mParent->mNode->ChildSendToBack(mNode.Get());
    Invalidate();
}

// The root's bounds are added too, because a top-level window's origin is in screen coordinates.
// For a view at (10, 20) in a window at (100, 50), the point (5, 5) becomes (115, 75).
void ViewBase::ClientToScreen(Point& point) const {
    for (const ViewBase* v = this; v; v = v->mParent) point = point + v->mBounds.Origin();
}

void ViewBase::ScreenToClient(Point& point) const {
    for (const ViewBase* v = this; v; v = v->mParent) point = point - v->mBounds.Origin();
}

// Only the origin moves; there is no scaling, so the size stays.
void ViewBase::ClientToScreen(Rect& rect) const {
    Point p = rect.Origin();
    ClientToScreen(p);
    rect.x = p.x;
    rect.y = p.y;
}

void ViewBase::ScreenToClient(Rect& rect) const {
    Point p = rect.Origin();
    ScreenToClient(p);
    rect.x = p.x;
    rect.y = p.y;
}

void ViewBase::Invalidate() { InvalidateRect(ClientRect()); }

void ViewBase::InvalidateRect(const Rect& clientRect) {
    internal::CheckUIThread(__func__);
    // Walk up to the top-level window, clipping to each ancestor.
    Rect r = clientRect.Intersect(ClientRect());
    const ViewBase* v = this;
    while (v->mParent) {
        // A child 20 wide at x 90 in a parent 100 wide: its rectangle (0, 20 wide) becomes (90, 20
        // wide) and is cut to 10 wide.
        r = r.Offset(v->mBounds.x, v->mBounds.y).Intersect(v->mParent->ClientRect());
        v = v->mParent;
    }
    if (r.IsEmpty()) return;
    auto* w = dynamic_cast<const OSWindow*>(v);
    // Without a window or a surface there is nothing to repaint, and the call has no effect.
    if (w && w->GetSurface()) w->GetSurface()->Invalidate(r);
}

// Gives a DC on the window's own pixels, with its origin at this view and clipped to the part that
// lies within all ancestors. Returns null if the root is not an OSWindow with a surface.
std::unique_ptr<DC> ViewBase::GetDC() {
    internal::CheckUIThread(__func__);
    Rect clip = ClientRect();
    int x = 0, y = 0;
    const ViewBase* v = this;
    while (v->mParent) {
        x += v->mBounds.x;
        y += v->mBounds.y;
        clip = clip.Offset(v->mBounds.x, v->mBounds.y).Intersect(v->mParent->ClientRect());
        v = v->mParent;
    }
    auto* w = dynamic_cast<const OSWindow*>(v);
    if (!w || !w->GetSurface()) return nullptr;
    // What is drawn there goes to the screen even while no paint runs (a
    // drag's own loop, say).
    w->GetSurface()->MarkDrawn(clip);
    auto dc = std::make_unique<DC>(w->GetSurface()->Pixels(), w->GetSurface()->Scale());
    // The clip is in window coordinates here, so it has to be set before the origin moves.
    dc->ClipRect(clip);
    dc->Translate(x, y);
    return dc;
}

void ViewBase::InvalidateParentArea(const Rect& boundsInParent) {
    if (mParent) {
        mParent->InvalidateRect(boundsInParent);
    }
}

void ViewBase::Redraw() {
    // Updates everything the desktop has pending, not just this view.
    if (GetTopLevelWindow()) Desktop::Get().UpdateAll();
}

void ViewBase::SetBackgroundColorID(const GDIObjectID& id) {
    mBackgroundColor = id;
    Invalidate();
}

void ViewBase::SetBackgroundPainter(BackgroundPainter painter) {
    mBackgroundPainter = std::move(painter);
    Invalidate();
}

void ViewBase::EnableDoubleBuffering(bool on, bool) {
    mDoubleBuffered = on;
    if (!on) mOffscreen.reset();
}

void ViewBase::SetPaintHighlight(bool on) {
    if (on == mPaintHighlight) return;
    mPaintHighlight = on;
    Invalidate();
}

void ViewBase::SetPaintHighlightColor(const Color& color) {
    mHighlightColor = color;
    if (mPaintHighlight) Invalidate();
}

// Returns the previous state, so a caller can put it back later.
ViewBase::RefreshState_t ViewBase::SetRefreshState(RefreshState_t state) {
    const RefreshState_t old = mRefreshState;
    mRefreshState = state;
    return old;
}

void ViewBase::CaptureMouse() { internal::PointerRouter::Get().SetCapture(this); }
void ViewBase::ReleaseMouse() {
    internal::PointerRouter::Get().ReleaseCapture(this);
}
bool ViewBase::IsMouseCaptured() const { return internal::PointerRouter::Get().GetCapture() == this; }
ViewBase* ViewBase::GetCapturedView() { return internal::PointerRouter::Get().GetCapture(); }

void ViewBase::SetFocus() {
    auto& s = internal::Input();
    if (s.focus == this) return;
    ViewBase* old = s.focus;
    // Switched before the callbacks, so KillFocusSelf already finds the new view in
    // GetFocusedView. The old view loses the focus before the new one is told.
    s.focus = this;
    if (old) old->KillFocusSelf();
    Commander::SwitchTarget(this);
    SetFocusSelf();
}

void ViewBase::KillFocus() {
    auto& s = internal::Input();
    if (s.focus != this) return;
    s.focus = nullptr;
    KillFocusSelf();
}

bool ViewBase::HasFocus() const { return internal::Input().focus == this; }
ViewBase* ViewBase::GetFocusedView() { return internal::Input().focus; }

void ViewBase::SetTimer(int timerID, int periodMilliseconds) { UILoop::SetTimer(this, timerID, periodMilliseconds); }
void ViewBase::RemoveTimer(int timerID) { UILoop::RemoveTimer(this, timerID); }

// The clip is in this view's coordinates. A view that is not created or not shown leaves out its
// whole subtree.
void ViewBase::PaintTree(DC& dc, const Rect& clipInClient) {
    if (!mCreated || !mShown) return;
    const Rect clip = clipInClient.Intersect(ClientRect());
    if (clip.IsEmpty()) return;
    dc.Save();
    dc.ClipRect(clip);
    PaintBody(dc, clip);
    // Children in node order: views, and plain window-layer nodes among them.
    std::vector<qelui::RefPtr<qelui::ui::UI_Node>> children;
    // Painting may change the child list, so the loop runs over a copy whose references keep the
    // nodes alive.
    children.reserve(mNode->ChildCount());
    for (std::size_t i = 0; i < mNode->ChildCount(); ++i) children.emplace_back(mNode->ChildAt(i));
    for (const auto& child : children) PaintNode(dc, clip, *child);
    dc.Restore();
}

void ViewBase::PaintNode(DC& dc, const Rect& clip, qelui::ui::UI_Node& node) {
    if (auto* viewNode = dynamic_cast<internal::ViewNode*>(&node); viewNode && viewNode->GetView()) {
        ViewBase* child = viewNode->GetView();
        const Rect cb = child->mBounds;
        // The clip is in the parent's coordinates and is moved into the child's for PaintTree, to
        // match the translated DC.
        const Rect childClip = clip.Intersect(cb);
        if (childClip.IsEmpty()) return;
        dc.Save();
        dc.Translate(cb.x, cb.y);
        child->PaintTree(dc, childClip.Offset(-cb.x, -cb.y));
        dc.Restore();
        return;
    }
    if (!node.UI_IsShown() || !node.UI_WantsDraw()) return;
    // Translation only, in whole pixels: the layer keeps nodes on the grid.
    const qelui::ui::RectF& r = node.UI_GetLocalRectF();
    const qelui::ui::PointF at = node.UI_GetSelfToParentMatrix().Map({r.x, r.y});
    // The position is rounded to the nearest pixel and the size up, so x 10.4 and width 20.2
    // become 10 and 21.
    const Rect nb(internal::ClampToInt(std::round(at.x)), internal::ClampToInt(std::round(at.y)),
                  internal::ClampToInt(std::ceil(r.width)), internal::ClampToInt(std::ceil(r.height)));
    const Rect nodeClip = clip.Intersect(nb);
    if (nodeClip.IsEmpty()) return;
    dc.Save();
    dc.Translate(nb.x, nb.y);
    dc.ClipRect(nodeClip.Offset(-nb.x, -nb.y));
    qelui::pennik::Pennik pennik = dc.GetPennik();
    node.UI_Draw(pennik);
    // The node drew through Pennik and not through the DC's own calls, so the DC is told here.
    dc.MarkPixelsChanged();
    dc.Restore();
}

void ViewBase::PaintBody(DC& dc, const Rect& clip) {
    const Rect client = ClientRect();
    // A true result replaces the whole background. Otherwise the painter takes precedence over the
    // colour, and with neither set nothing is filled.
    if (!PaintWindowBackgroundSelf(dc)) {
        if (mBackgroundPainter) {
            mBackgroundPainter(dc, client);
        } else if (mBackgroundColor.IsValid()) {
            dc.FillRect(client, ColorManager::GetColor(mBackgroundColor));
        }
    }
    // A view may supply its own off-screen DC; mOffscreen is made only if it does not.
    DC* offscreen = mDoubleBuffered ? GetOffscreenSelf() : nullptr;
    if (mDoubleBuffered && !offscreen && !client.IsEmpty()) {
        const float scale = GetScaleFactor();
        // Made again when the size or the scale has changed, because its pixels would no longer
        // match the view.
        if (!mOffscreen || mOffscreen->GetSize() != client.Extent() || mOffscreen->GetScale() != scale)
            mOffscreen = std::make_unique<DC>(client.width, client.height, scale);
        offscreen = mOffscreen.get();
    }
    if (offscreen) {
        // Only the area being painted is drawn and shown: the rest of the
        // off-screen keeps its pixels, so a small repaint of a large view
        // costs what it shows. An off-screen nothing was ever drawn into is
        // still transparent: it needs no clearing and showing it would change
        // nothing, so a view that paints nothing of its own (a container of
        // other views) never touches, and never makes resident, its pixels.
        // One the view keeps itself is cleared as well: what it drew there
        // before is not under what it draws now (a translucent splitter drawn
        // again over its old self would grow darker at every repaint).
        offscreen->Save();
        offscreen->ClipRect(clip);
        if (internal::HasDrawn(*offscreen)) offscreen->Clear();
        PaintSelf(*offscreen);
        offscreen->Restore();
        // Asked again because PaintSelf may just have drawn into it for the first time.
        if (internal::HasDrawn(*offscreen)) dc.BitBlt(0, 0, client.width, client.height, *offscreen, 0, 0);
    } else {
        PaintSelf(dc);
    }
    // Goes straight to the target after the off-screen is copied, so it lies on top; the highlight
    // covers even this.
    AddendumPaintSelf(dc);
    if (mPaintHighlight) PaintHighlight(dc);
}

void ViewBase::PaintHighlight(DC& dc) { dc.FrameRect(ClientRect(), mHighlightColor, 2.0f); }

// Goes from the front child to the back and returns the deepest view hit. A hidden or disabled
// child is passed over with all its children, and the point then falls to a sibling behind it or
// to this view.
ViewBase* ViewBase::FindViewAt(const Point& clientPoint) {
    if (!mCreated || !mShown || !mEnabled || !ClientRect().Contains(clientPoint)) return nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        ViewBase* child = *it;
        const Point local = clientPoint - child->mBounds.Origin();
        if (ViewBase* hit = child->FindViewAt(local)) return hit;
    }
    return this;
}

bool ViewBase::HandleMouseDown(MouseButton button, const Point& point, KeyModifiers mods, int clickCount) {
    // A third or later click counts as a double click again. The middle button has no double-click
    // method and always gets a plain press.
    const bool twice = clickCount >= 2;
    switch (button) {
        case MouseButton::kLeft:
            return twice ? LeftButtonDoubleClickSelf(point, mods) : LeftButtonDownSelf(point, mods);
        case MouseButton::kRight:
            return twice ? RightButtonDoubleClickSelf(point, mods) : RightButtonDownSelf(point, mods);
        case MouseButton::kMiddle:
            return MiddleButtonDownSelf(point, mods);
    }
    return false;
}

bool ViewBase::HandleMouseUp(MouseButton button, const Point& point, KeyModifiers mods) {
    switch (button) {
        case MouseButton::kLeft: return LeftButtonUpSelf(point, mods);
        case MouseButton::kRight: return RightButtonUpSelf(point, mods);
        case MouseButton::kMiddle: return MiddleButtonUpSelf(point, mods);
    }
    return false;
}

bool ViewBase::HandleMouseMove(const Point& point, KeyModifiers mods) {
    // A drag's data lives for the move that started it, however that ends.
    struct InMove {
        // Counted, because a move may arrive while another is still being handled; the data goes
        // when the outermost one ends.
        explicit InMove(ViewBase& v) : view(v) { ++view.mInMouseMove; }
        ~InMove() {
            if (--view.mInMouseMove == 0) view.mSendData.reset();
        }
        InMove(const InMove&) = delete;
        InMove& operator=(const InMove&) = delete;
        ViewBase& view;
    } inMove(*this);
    return MouseMoveSelf(point, mods);
}

DataSource ViewBase::GetDataSource() {
    // Outside a mouse move nothing would release the data, so the misuse is reported and an empty
    // source returned. Repeated calls within one move share the same data.
    if (mInMouseMove == 0) {
        qelcore::debug::ReportInputContractViolation("inside MouseMoveSelf", __FILE__, __func__);
        return DataSource();
    }
    if (!mSendData) mSendData = std::make_unique<qelui::datatransfer::OS_SendData>();
    return DataSource(mSendData.get(), this);
}

// One ancestor with the flag is enough for everything below it.
bool ViewBase::TakesMouseEventsIfNonActive() const {
    for (const ViewBase* v = this; v; v = v->mParent)
        if (v->mMouseIfNonActive) return true;
    return false;
}

bool ViewBase::IsActiveInTree() const {
    // As long as no active view has been set, every view counts as active.
    if (!IsActiveViewSet()) return true;
    for (const ViewBase* v = this; v; v = v->mParent)
        if (v->IsActiveView()) return true;
    return false;
}

bool ViewBase::HandleMouseWheel(const Point& point, KeyModifiers mods, int delta) {
    // Unhandled wheel turns go up to the parents (a list inside a scroller).
    Point p = point;
    for (ViewBase* v = this; v; v = v->mParent) {
        if (v->MouseWheelSelf(p, mods, delta)) return true;
        // The point is moved into the parent's coordinates before the parent is asked: (5, 5) in a
        // child at (10, 20) becomes (15, 25).
        p = p + v->mBounds.Origin();
    }
    return false;
}

bool ViewBase::HandleHorizontalScroll(const Point& point, KeyModifiers mods, int delta) {
    Point p = point;
    for (ViewBase* v = this; v; v = v->mParent) {
        if (v->HorizontalScrollSelf(p, mods, delta)) return true;
        p = p + v->mBounds.Origin();
    }
    return false;
}

bool ViewBase::HandleSetCursor(const Point& point, KeyModifiers mods) { return SetCursorSelf(point, mods); }

// Starts at this view, and the first one to return true ends the climb. False means that no view
// up to the root took the key.
bool ViewBase::HandleKeyDown(int virtualKey, KeyModifiers mods, bool repeat) {
    for (ViewBase* v = this; v; v = v->mParent)
        if (v->KeyDownSelf(virtualKey, mods, repeat)) return true;
    return false;
}

bool ViewBase::HandleKeyUp(int virtualKey, KeyModifiers mods) {
    for (ViewBase* v = this; v; v = v->mParent)
        if (v->KeyUpSelf(virtualKey, mods)) return true;
    return false;
}

bool ViewBase::HandleChar(char16_t character) {
    for (ViewBase* v = this; v; v = v->mParent)
        if (v->CharSelf(character)) return true;
    return false;
}

}  // namespace Tuvex
