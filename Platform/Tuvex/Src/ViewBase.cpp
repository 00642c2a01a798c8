#include "Tuvex/ViewBase.h"

#include <algorithm>
#include <cmath>

#include "InputState.h"
#include "Tuvex/DC.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Scale.h"
#include "Tuvex/UILoop.h"
#include "WindowSurface.h"

namespace Tuvex {

namespace internal {
InputState& Input() {
    static InputState state;
    return state;
}
void ForgetView(ViewBase* view) {
    auto& s = Input();
    if (s.capture == view) s.capture = nullptr;
    if (s.focus == view) s.focus = nullptr;
    if (s.hover == view) s.hover = nullptr;
}
}  // namespace internal

ViewBase::ViewBase(ActiveView* activeParent) : ActiveView(activeParent) {}

ViewBase::~ViewBase() {
    UILoop::RemoveTimers(this);
    internal::ForgetView(this);
    for (ViewBase* child : mChildren) {
        child->mParent = nullptr;
        child->mCreated = false;
    }
    mChildren.clear();
    DetachFromParent();
}

void ViewBase::AttachToParent(ViewBase* parent) {
    if (parent == mParent) return;
    DetachFromParent();
    mParent = parent;
    if (parent) {
        parent->mChildren.push_back(this);
        // A view without a super-commander joins the chain under its parent.
        if (!GetSuperCommander()) SetSuperCommander(parent);
    }
}

void ViewBase::DetachFromParent() {
    if (!mParent) return;
    if (IsVisible()) InvalidateParentArea(mBounds);
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = nullptr;
}

void ViewBase::Reparent(ViewBase* newParent) {
    if (newParent == this) return;
    for (ViewBase* p = newParent; p; p = p->mParent)
        if (p == this) return;  // would make a cycle
    AttachToParent(newParent);
    Invalidate();
}

void ViewBase::Destroy() {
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
    if (!mCreated) return;
    if (IsVisible()) Invalidate();
    DestroySelf();
    mCreated = false;
    UILoop::RemoveTimers(this);
    internal::ForgetView(this);
}

void ViewBase::SetBounds(const Rect& bounds) {
    if (bounds == mBounds) return;
    const Rect old = mBounds;
    const bool visible = IsVisible();
    if (visible) InvalidateParentArea(old);
    mBounds = bounds;
    if (visible) InvalidateParentArea(bounds);
    BoundsChanged(old, bounds);
}

Rect ViewBase::ClientRect(bool inParent) const {
    return inParent ? mBounds : Rect(0, 0, mBounds.width, mBounds.height);
}

void ViewBase::Show(bool show) {
    if (show == mShown) return;
    if (!show && IsVisible()) Invalidate();
    mShown = show;
    if (show) {
        if (IsVisible()) Invalidate();
        DidShow();
    } else {
        auto& s = internal::Input();
        for (ViewBase* v = s.capture; v; v = v->mParent)
            if (v == this) s.capture = nullptr;
        DidHide();
    }
}

bool ViewBase::IsVisible() const {
    for (const ViewBase* v = this; v; v = v->mParent) {
        if (!v->mCreated || !v->mShown) return false;
    }
    return true;
}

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
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    Invalidate();
}

void ViewBase::SendToBack() {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
    Invalidate();
}

void ViewBase::ClientToScreen(Point& point) const {
    for (const ViewBase* v = this; v; v = v->mParent) point = point + v->mBounds.Origin();
}

void ViewBase::ScreenToClient(Point& point) const {
    for (const ViewBase* v = this; v; v = v->mParent) point = point - v->mBounds.Origin();
}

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
    // Walk up to the top-level window, clipping to each ancestor.
    Rect r = clientRect.Intersect(ClientRect());
    const ViewBase* v = this;
    while (v->mParent) {
        r = r.Offset(v->mBounds.x, v->mBounds.y).Intersect(v->mParent->ClientRect());
        v = v->mParent;
    }
    if (r.IsEmpty()) return;
    auto* w = dynamic_cast<const OSWindow*>(v);
    if (w && w->GetSurface()) w->GetSurface()->Invalidate(r);
}

void ViewBase::InvalidateParentArea(const Rect& boundsInParent) {
    if (mParent) {
        mParent->InvalidateRect(boundsInParent);
    }
}

void ViewBase::Redraw() {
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

ViewBase::RefreshState_t ViewBase::SetRefreshState(RefreshState_t state) {
    const RefreshState_t old = mRefreshState;
    mRefreshState = state;
    return old;
}

void ViewBase::CaptureMouse() { internal::Input().capture = this; }
void ViewBase::ReleaseMouse() {
    if (internal::Input().capture == this) internal::Input().capture = nullptr;
}
bool ViewBase::IsMouseCaptured() const { return internal::Input().capture == this; }
ViewBase* ViewBase::GetCapturedView() { return internal::Input().capture; }

void ViewBase::SetFocus() {
    auto& s = internal::Input();
    if (s.focus == this) return;
    ViewBase* old = s.focus;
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

void ViewBase::PaintTree(DC& dc, const Rect& clipInClient) {
    if (!mCreated || !mShown) return;
    const Rect clip = clipInClient.Intersect(ClientRect());
    if (clip.IsEmpty()) return;
    dc.Save();
    dc.ClipRect(clip);
    PaintBody(dc, clip);
    for (ViewBase* child : std::vector<ViewBase*>(mChildren)) {
        const Rect cb = child->mBounds;
        const Rect childClip = clip.Intersect(cb);
        if (childClip.IsEmpty()) continue;
        dc.Save();
        dc.Translate(cb.x, cb.y);
        child->PaintTree(dc, childClip.Offset(-cb.x, -cb.y));
        dc.Restore();
    }
    // Window-layer nodes hosted by a window draw above its views.
    if (auto* window = dynamic_cast<OSWindow*>(this)) window->PaintHostedNodes(dc);
    dc.Restore();
}

void ViewBase::PaintBody(DC& dc, const Rect& clip) {
    const Rect client = ClientRect();
    if (!PaintWindowBackgroundSelf(dc)) {
        if (mBackgroundPainter) {
            mBackgroundPainter(dc, client);
        } else if (mBackgroundColor.IsValid()) {
            dc.FillRect(client, ColorManager::GetColor(mBackgroundColor));
        }
    }
    DC* offscreen = mDoubleBuffered ? GetOffscreenSelf() : nullptr;
    if (mDoubleBuffered && !offscreen && !client.IsEmpty()) {
        const float scale = GetScaleFactor();
        if (!mOffscreen || mOffscreen->GetSize() != client.Extent() || mOffscreen->GetScale() != scale)
            mOffscreen = std::make_unique<DC>(client.width, client.height, scale);
        mOffscreen->Clear();
        offscreen = mOffscreen.get();
    }
    if (offscreen) {
        PaintSelf(*offscreen);
        dc.BitBlt(0, 0, client.width, client.height, *offscreen, 0, 0);
    } else {
        PaintSelf(dc);
    }
    AddendumPaintSelf(dc);
    if (mPaintHighlight) dc.FrameRect(client, mHighlightColor, 2.0f);
}

ViewBase* ViewBase::FindViewAt(const Point& clientPoint) {
    if (!mCreated || !mShown || !mEnabled || !ClientRect().Contains(clientPoint)) return nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        ViewBase* child = *it;
        const Point local = clientPoint - child->mBounds.Origin();
        if (ViewBase* hit = child->FindViewAt(local)) return hit;
    }
    return this;
}

void ViewBase::HandleMouseDown(MouseButton button, const Point& point, KeyModifiers mods, int clickCount) {
    const bool twice = clickCount >= 2;
    switch (button) {
        case MouseButton::kLeft:
            twice ? LeftButtonDoubleClickSelf(point, mods) : LeftButtonDownSelf(point, mods);
            break;
        case MouseButton::kRight:
            twice ? RightButtonDoubleClickSelf(point, mods) : RightButtonDownSelf(point, mods);
            break;
        case MouseButton::kMiddle:
            MiddleButtonDownSelf(point, mods);
            break;
    }
}

void ViewBase::HandleMouseUp(MouseButton button, const Point& point, KeyModifiers mods) {
    switch (button) {
        case MouseButton::kLeft: LeftButtonUpSelf(point, mods); break;
        case MouseButton::kRight: RightButtonUpSelf(point, mods); break;
        case MouseButton::kMiddle: MiddleButtonUpSelf(point, mods); break;
    }
}

void ViewBase::HandleMouseMove(const Point& point, KeyModifiers mods) { MouseMoveSelf(point, mods); }

bool ViewBase::HandleMouseWheel(const Point& point, KeyModifiers mods, int delta) {
    // Unhandled wheel turns go up to the parents (a list inside a scroller).
    Point p = point;
    for (ViewBase* v = this; v; v = v->mParent) {
        if (v->MouseWheelSelf(p, mods, delta)) return true;
        p = p + v->mBounds.Origin();
    }
    return false;
}

bool ViewBase::HandleSetCursor(const Point& point, KeyModifiers mods) { return SetCursorSelf(point, mods); }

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

}  // namespace Tuvex
