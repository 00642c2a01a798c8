/*
 * Implements windows that are either children inside another view or top-level windows with their
 * own pixel surface, registered with the Desktop. The Create overloads lead to CreateCommon, which
 * sets bounds, surface and registration before the subclass hook runs. Destroy undoes this and
 * takes owned windows along. The desktop's window list is also what turns a handle back into a
 * window.
 */
#include "Tuvex/OSWindow.h"

#include <algorithm>
#include <cmath>

#include "Tuvex/Application.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Scale.h"
#include "Tuvex/DC.h"
#include "Limits.h"
#include "ViewNode.h"
#include "WindowSurface.h"
#include "Win/WindowServices.h"
#include "qelcore/debug/Debug.h"
#include "qelui/ui/Node.h"

namespace Tuvex {

// Pixel sizes round up so that a fractional edge is still covered: 101 at scale 1.5 is 151.5 and
// becomes 152. A size beyond the limits is reported and leaves an empty buffer, though the logical
// size is kept. An unchanged pixel size reuses the buffer but is still invalidated.
void WindowSurface::Resize(const Extent& logicalSize) {
    mSize = logicalSize;
    int w = std::max(0, internal::ClampToInt(std::ceil(double(logicalSize.width) * mScale)));
    int h = std::max(0, internal::ClampToInt(std::ceil(double(logicalSize.height) * mScale)));
    if (!internal::IsSurfaceSizeAllowed(w, h)) {
        qelcore::debug::ReportInputContractViolation("window size within limits", __FILE__, __func__);
        w = h = 0;
    }
    if (w != mPixels.Width() || h != mPixels.Height()) mPixels = PixelBuffer(w, h);
    InvalidateAll();
}

OSWindow::OSWindow(ActiveView* activeParent) : ViewBase(activeParent) {}

OSWindow::~OSWindow() {
    // The surface is still there only if Destroy was not called first, and then the desktop must
    // forget this window here.
    if (Application* app = Application::Instance()) app->WindowDying(this);
    // Windows this one owned outlive it as unowned windows (their weak
    // reference to it turns null).
    if (mSurface) Desktop::Get().RemoveWindow(this);
}

void OSWindow::CreateCommon(const std::string& name, const Rect& bounds) {
    SetName(name);
    SetBoundsOnly(bounds);
    if (IsTopLevel()) {
        mSurface = std::make_unique<WindowSurface>(bounds.Extent(), GetScaleFactor());
        Desktop::Get().AddWindow(this);
    }
    // Comes before the hook, because subclasses create their child views in it and need a created
    // parent.
    MarkCreated(true);
    FinishCreateSelf(bounds.Origin(), bounds.Extent());
}

void OSWindow::Create(const std::string& name, OSWindow* parent, const Rect& bounds, bool, bool) {
    Create(name, static_cast<ViewBase*>(parent), bounds);
}

void OSWindow::Create(const std::string& name, ViewBase* parent, const Rect& bounds, bool, bool) {
    if (IsCreated()) Destroy();
    if (!parent) {
        CreateTopLevel(name, bounds);
        return;
    }
    mKind = WindowKind::kChild;
    AttachToParent(parent);
    CreateCommon(name, bounds);
}

// Any container that is not a view's node is refused with a report, and the window stays as it
// was.
void OSWindow::Create(const std::string& name, qelui::ui::UI_Container* parentNode, const Rect& bounds, bool, bool) {
    auto* node = dynamic_cast<internal::ViewNode*>(parentNode);
    ViewBase* parent = node ? node->GetView() : nullptr;
    if (!parent) {
        qelcore::debug::ReportInputContractViolation("parentNode is a view's node", __FILE__, __func__);
        return;
    }
    Create(name, parent, bounds);
}

void OSWindow::CreateTopLevel(const std::string& name, const Rect& screenBounds, OSWindow* owner, WindowKind kind) {
    if (IsCreated()) Destroy();
    // A window made here always gets a surface of its own, so the child kind is turned into an
    // ordinary top-level one.
    mKind = kind == WindowKind::kChild ? WindowKind::kTopLevel : kind;
    mOwner = owner;
    // A commander set earlier is kept; the owner only fills the gap.
    if (owner && !GetSuperCommander()) SetSuperCommander(owner);
    CreateCommon(name, screenBounds);
}

void OSWindow::Destroy() {
    if (!IsCreated()) return;
    // Owned top-level windows go with their owner.
    for (OSWindow* w : Desktop::Get().GetTopLevelWindows())
        if (w->mOwner.Get() == this) w->Destroy();
    ViewBase::Destroy();
    if (mSurface) {
        Desktop::Get().RemoveWindow(this);
        mSurface.reset();
    }
}

void OSWindow::SetParent(qelui::ui::UI_Container* parentNode) {
    mParentNode = qelui::RefPtr<qelui::ui::UI_Container>(parentNode);
}

OSWindow* OSWindow::GetParentWindow() const {
    return GetParent() ? GetParent()->GetParentWindowOf() : nullptr;
}

// The handle is the object's address in disguise, not a system handle, and is null while the
// window is not created.
HWND OSWindow::GetWindowHWND() const {
    return IsCreated() ? reinterpret_cast<HWND>(const_cast<OSWindow*>(this)) : nullptr;
}

OSWindow* OSWindow::FromHWND(HWND handle) {
    if (!handle) return nullptr;
    // Only handles of live windows are valid: look them up rather than cast.
    for (OSWindow* w : Desktop::Get().GetTopLevelWindows()) {
        if (reinterpret_cast<HWND>(w) == handle) return w;
        const std::vector<ViewBase*>& top = w->GetChildren();
        std::vector<ViewBase*> stack(top.begin(), top.end());
        // Walks the whole view tree with an explicit stack, since child windows may sit below
        // plain views. The handle is only compared, never dereferenced, so a stale one finds
        // nothing.
        while (!stack.empty()) {
            ViewBase* v = stack.back();
            stack.pop_back();
            if (auto* ow = dynamic_cast<OSWindow*>(v); ow && reinterpret_cast<HWND>(ow) == handle) return ow;
            const std::vector<ViewBase*>& children = v->GetChildren();
            stack.insert(stack.end(), children.begin(), children.end());
        }
    }
    return nullptr;
}

std::int32_t OSWindow::GetWindowStyle() const {
    std::int32_t style = mStyle;
    if (!mStyleSet) {
        switch (mKind) {
            case WindowKind::kChild: style = WS_CHILD; break;
            case WindowKind::kTopLevel:
            case WindowKind::kFloating: style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME; break;
            case WindowKind::kPopup:
            case WindowKind::kToolTip: style = WS_POPUP; break;
        }
    }
    // Visibility follows the actual state, never the stored style; SetWindowStyles strips the same
    // bit for that reason.
    return IsShown() ? (style | WS_VISIBLE) : (style & ~WS_VISIBLE);
}

void OSWindow::SetWindowStyles(std::int32_t style, std::int32_t exStyle) {
    mStyle = style & ~WS_VISIBLE;
    mExStyle = exStyle;
    mStyleSet = true;
}

void OSWindow::SetWindowOpacity(float opacity) {
    mOpacity = std::clamp(opacity, 0.0f, 1.0f);
}

void OSWindow::SetWindowShape(std::shared_ptr<const PixelBuffer> mask) {
    // An empty mask counts as no shape.
    mShape = (mask && !mask->IsEmpty()) ? std::move(mask) : nullptr;
}

void OSWindow::RequestClose() {
    // OnClose may destroy this object, so the weak reference is asked before the application is
    // told.
    WeakRef<OSWindow> self(this);
    OnClose();
    if (Application* app = Application::Instance(); app && self.Get()) app->WindowCloseRequested(*this);
}

void OSWindow::BringWindowToTop() {
    if (IsTopLevel() && mSurface) Desktop::Get().RaiseWindow(this);
}

void OSWindow::BoundsChanged(const Rect& oldBounds, const Rect& newBounds) {
    // A pure move keeps the pixels and does not reach SetSizeSelf.
    if (oldBounds.Extent() == newBounds.Extent()) return;
    if (mSurface) mSurface->Resize(newBounds.Extent());
    SetSizeSelf(newBounds.width, newBounds.height);
}

}  // namespace Tuvex
