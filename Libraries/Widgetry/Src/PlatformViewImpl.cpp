/*
 * Connects a view to the UI tree: node events come in, are turned into the view's points and
 * modifiers, and go out to the owner's hooks. A left press creates a capture object that follows
 * the pointer until release, feeds moves through DeliverMove and ends in EndPress, which calls the
 * owner's button-up hook. Hooks may destroy the view, which clears mOwner, so the code holds
 * references to itself and tests mOwner again where it goes on using it. The Windows form adds key
 * filters, window registration and clip rectangles for OS controls.
 */
#include "PlatformViewImpl.h"

#include <algorithm>
#include <cmath>

#include "Pell/PlatformWindowManager.h"
#include "Tuvex/DC.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/Scale.h"
#include "Tuvex/WinOSEventFilterer.h"
#include "Widgetry/PlatformView.h"
#include "qelcore/messaging/Messaging.h"
#include "qelui/pennik/Pennik.h"
#include "qelui/utility/ModKeys.h"

namespace Tuvex {

namespace ui = qelui::ui;

namespace {
// Rounds down and not toward zero, so -0.5 becomes -1 and a point just left of the view stays
// outside it.
Point ToPoint(const ui::PointF& p) { return Point(int(std::floor(p.x)), int(std::floor(p.y))); }
KeyModifiers ToMods(ui::ModKeys m) { return KeyModifiers(m) & kKeyModKeysMask; }

// The owner's active-view test: while an active-view set is declared, only
// views in it take button events.
bool OwnerTakesButtons(const PlatformView& owner) { return owner.IsActiveInTree(); }

// Keys typed into child windows of the view would be turned into the layer's
// keyboard events here; nothing uses them, and no message is consumed.
bool FilterKeys(const OSMessage&, void*) { return false; }
}  // namespace

void PlatformViewImpl::Create(ViewBase* parent, const Rect& bounds) {
    Create(parent ? parent->GetQELNode().Get() : nullptr, bounds);
}

void PlatformViewImpl::Create(ui::UI_Node* parentNode, const Rect& bounds) {
    // A parent that is null or no container is skipped, and the node then starts outside any tree.
    if (auto* container = dynamic_cast<ui::UI_Container*>(parentNode)) container->ChildPushBack(qelui::RefPtr<ui::UI_Node>(this));
    if (mUsesProxy) SetProxy(this);
    // Runs before the node has its rectangle, so a FinishCreateSelf hook must use the bounds it is
    // given and not ask the view for them. Setting the rectangle afterwards can lead to
    // SetBoundsSelf, which then finds the children already made.
    if (mOwner) mOwner->FinishCreateSelf(bounds);
    UI_SetLocalRectF(QELConversionUtilities::RectToQELRectF(bounds));
}

void PlatformViewImpl::Destroy() {
    // Removing the node from its container may drop the last other reference, so this one keeps
    // the object alive to the end of the function.
    const qelui::RefPtr<PlatformViewImpl> keep(this);
    // The hook runs while the owner is still connected. Clearing mOwner next makes later callbacks
    // do nothing.
    if (mOwner) mOwner->DestroySelf();
    mOwner = nullptr;
    // A press in progress ends here; with no owner, no hook runs.
    if (mCapture) ui::UI_NodeManager::Get().EndInputCapture(false);
    mCapture = nullptr;
    // Fetched before ownership is released and the node leaves its parent, so that
    // RemoveDependency is given the window the view was in.
    void* window = GetPlatformWindow(true);
    ReleaseWindowOwnership();
    Pell::PlatformWindowManager::RemoveDependency(window);
    if (auto* container = UI_GetParentContainer()) container->ChildRequestRemove(this);
}

// An unchanged rectangle still sends a bounds change, so a caller can count on a notification
// either way.
void PlatformViewImpl::SetBounds(const Rect& bounds) {
    const ui::RectF r = QELConversionUtilities::RectToQELRectF(bounds);
    const ui::RectF& cur = UI_GetLocalRectF();
    if (r.x != cur.x || r.y != cur.y || r.width != cur.width || r.height != cur.height)
        UI_SetLocalRectF(r);
    else
        UI_DispatchNodeChange(ui::kNodeChange_Bounds);
}

Rect PlatformViewImpl::GetBounds(bool inParent) const {
    const ui::RectF& r = UI_GetLocalRectF();
    if (!inParent) return QELConversionUtilities::QELRectFToRect(ui::RectF{0, 0, r.width, r.height});
    // The local rectangle sits in the parent at its own origin.
    return QELConversionUtilities::QELRectFToRect(r);
}

void PlatformViewImpl::SetFocus() {
    // If a child such as a text editor already has the focus, it keeps it.
    if (!UI_HasKeyboardFocusInTree()) UI_GainKeyboardFocus(3);
}

void PlatformViewImpl::KillFocus() { UI_LoseKeyboardFocus(); }

void PlatformViewImpl::UI_KeyboardFocusChanged() {
    if (!mOwner) return;
    if (UI_HasKeyboardFocusInTree()) {
        // The whole chain, not the owner's super alone: commands start at the
        // root commander, which must lead down to the view, and the views
        // that lose the focus go off duty as it moves.
        Commander::SwitchTarget(mOwner);
        mOwner->SetFocusSelf();
    } else {
        mOwner->KillFocusSelf();
    }
}

void PlatformViewImpl::UI_Draw(qelui::pennik::Pennik& pennik) {
    // Rounds both edges and subtracts, instead of rounding the size, so neighbouring views meet
    // without a gap. With x 10.4 and width 20.2 the edges are 10 and 31, giving 21, where rounding
    // the width alone would give 20.
    const ui::RectF& r = UI_GetLocalRectF();
    const float w = std::floor(r.x + r.width + 0.5f) - std::floor(r.x + 0.5f);
    const float h = std::floor(r.y + r.height + 0.5f) - std::floor(r.y + 0.5f);
    if (w > 0 && h > 0 && pennik.IsRectVisible(ui::RectF(0, 0, w, h)) && mOwner) {
        const qelui::RefPtr<PlatformViewImpl> keep(this);
        DC dc(pennik, std::trunc(GetScaleFactor()));
        mOwner->PaintSelf(dc);
    }
    UI_SubWindowView::UI_Draw(pennik);
}

void PlatformViewImpl::DeliverMove(const Point& point, KeyModifiers mods, const ui::OS_Event& os) {
    if (!mOwner) return;
    mouseMovePoint = point;
    // The owner's GetDataSource reads this copy through osEvent. Both the pointer and any data
    // built from it are dropped after the hook, because the copy ends with this function.
    const ui::OS_Event copy = os;
    osEvent = &copy;
    mOwner->MouseMoveSelf(point, mods);
    osEvent = nullptr;
    sendData.reset();
}

bool PlatformViewImpl::UI_HandleMouseEvent(ui::MouseEvent& event, ui::UI_Node* target) {
    if (!mOwner) return false;
    const qelui::RefPtr<PlatformViewImpl> keep(this);
    // The parent's node gets the event first, and this view sees it only if the parent did not
    // handle it.
    if (migrateMouseEventsToParent)
        if (ViewBase* parent = mOwner->GetParent())
            if (auto node = parent->GetQELNode())
                if (node->UI_HandleMouseEvent(event, node.Get())) return true;
    // Of the events aimed at other nodes, only the wheel is handled here, so scrolling over a
    // child still reaches this view.
    if (target != this && !event.IsAction(ui::PointerEvent::kAction_Wheel)) return false;

    const Point p = ToPoint(event.GetPosition());
    const KeyModifiers mods = ToMods(event.GetModKey());
    const int button = event.GetButton(), clicks = event.GetClickCount();
    switch (event.GetAction()) {
        case ui::PointerEvent::kAction_Down:
            if (!OwnerTakesButtons(*mOwner)) return false;
            mouseDownPoint = p;
            mOwner->SetFocus();
            if (!mOwner) return true;  // the focus hook destroyed the view
            if (button == 1) {
                if (clicks == 1) {
                    // State and capture are in place before the hook runs, so a hook that destroys
                    // the view finds a capture to end. mOwner is not used after the hook for the
                    // same reason.
                    leftMouseDown = true;
                    mCapture = qelui::MakeRef<PlatformViewMouseCaptureImpl>(this, qelui::utility::GetCurrentModKeys(), p);
                    ui::UI_NodeManager::Get().BeginInputCapture(mCapture);
                    mOwner->LeftButtonDownSelf(p, mods);
                    qelcore::messaging::BroadcastMessage(kStation_SubViewMouseDown, SubViewMouseDownMessage());
                } else if (clicks >= 2) {
                    mOwner->LeftButtonDoubleClickSelf(p, mods);
                } else {
                    return false;
                }
            } else if (button == 4) {
                // An unwanted right press is still consumed, and rightMouseDown stays false.
                if (!wantsRightClicks) return true;
                rightMouseDown = true;
                if (clicks == 1) {
                    mOwner->RightButtonDownSelf(p, mods);
                    qelcore::messaging::BroadcastMessage(kStation_SubViewMouseDown, SubViewMouseDownMessage());
                } else if (clicks >= 2) {
                    mOwner->RightButtonDoubleClickSelf(p, mods);
                }
            } else {
                return false;
            }
            return true;
        case ui::PointerEvent::kAction_Up:
            if (!OwnerTakesButtons(*mOwner)) return false;
            // The owner's left button-up hook is not called here; it runs from EndPress when the
            // capture ends.
            leftMouseDown = rightMouseDown = false;
            mouseUpPoint = p;
            if (button != 4) return false;
            if (wantsRightClicks) mOwner->RightButtonUpSelf(p, mods);
            return true;
        case ui::PointerEvent::kAction_Move: DeliverMove(p, mods, event.GetOSEvent()); return true;
        case ui::PointerEvent::kAction_Wheel:
            if (event.GetMouseWheelDelta() == 0) return false;
            return mOwner->MouseWheelSelf(p, mods, event.GetMouseWheelDelta());
        case ui::PointerEvent::kAction_Leave: mOwner->MouseLeaveSelf(); return false;
        default: return true;
    }
}

// Flags and the up point are updated before the hook, so the owner already sees the button as up.
// An owner that is gone just skips the hook.
void PlatformViewImpl::EndPress(const Point& position, KeyModifiers mods) {
    const qelui::RefPtr<PlatformViewImpl> keep(this);
    mCapture = nullptr;
    mouseUpPoint = position;
    leftMouseDown = false;
    if (mOwner) mOwner->LeftButtonUpSelf(position, mods);
}

bool PlatformViewImpl::UI_SetCursor(const ui::PointF& position, ui::ModKeys mods) {
    return mOwner ? mOwner->SetCursorSelf(ToPoint(position), ToMods(mods)) : false;
}

std::u16string PlatformViewImpl::UI_GetToolTipText(const ui::PointF& position) {
    return mOwner ? mOwner->GetToolTipTextSelf(ToPoint(position)) : std::u16string();
}

void PlatformViewImpl::UI_SizeChanged() {
    UI_SubWindowView::UI_SizeChanged();
    // The owner gets the rectangle in its parent's coordinates, after the base class has dealt
    // with the new size.
    if (mOwner) mOwner->SetBoundsSelf(QELConversionUtilities::QELRectFToRect(UI_GetLocalRectF()));
}

void PlatformViewImpl::DidShow() {
    if (mOwner) mOwner->DidShow();
}

void PlatformViewImpl::DidHide() {
    if (mOwner) mOwner->DidHide();
}

void PlatformViewImpl::DidMoveToNewParentWindow() {
    if (mOwner) mOwner->DidMoveToNewParentWindow();
}

void PlatformViewImpl::UI_ParentChanged() {
    UI_SubWindowView::UI_ParentChanged();
    DidMoveToNewParentWindow();
}

void PlatformViewImpl::UI_NodeChanged(int kind) {
    UI_SubWindowView::UI_NodeChanged(kind);
    if (!mOwner) return;
    if (kind == ui::kNodeChange_Visibility) {
        if (UI_IsShown())
            DidShow();
        else
            DidHide();
    } else if (kind == ui::kNodeChange_BecomingTranslucent) {
        translucent = true;
        mOwner->BecomingTranslucentSelf();
    } else if (kind == ui::kNodeChange_BecameOpaque && translucent) {
        mOwner->BecameOpaqueSelf();
        translucent = false;
    }
}

int PlatformViewImpl::UI_DragEnter(const void* data, const ui::PointF& p) {
    if (!wantsDragAndDrop || !mOwner) return 0;
    return mOwner->DragEnterSelf(DataObject(data), ToMods(qelui::utility::GetCurrentModKeys()), ToPoint(p));
}

int PlatformViewImpl::UI_DragOver(const void* data, const ui::PointF& p) {
    if (!wantsDragAndDrop || !mOwner) return 0;
    return mOwner->DragOverSelf(DataObject(data), ToMods(qelui::utility::GetCurrentModKeys()), ToPoint(p));
}

void PlatformViewImpl::UI_DragLeave() {
    if (wantsDragAndDrop && mOwner) mOwner->DragLeaveSelf();
}

bool PlatformViewImpl::UI_Drop(const void* data, const ui::PointF& p) {
    if (!wantsDragAndDrop || !mOwner) return false;
    // Asks the owner once more at the drop point, so the drop uses the effect for that place; 0
    // refuses it. mOwner is tested again because the hook may have destroyed the view.
    const int effect = UI_DragOver(data, p);
    return effect != 0 && mOwner && mOwner->DropSelf(DataObject(data), effect, ToPoint(p));
}

// The Windows form.

WinPlatformViewImpl::~WinPlatformViewImpl() { WinOSEventFilterer::UnregisterFilter(&FilterKeys, this); }

void WinPlatformViewImpl::Create(ViewBase* parent, const Rect& bounds) {
    // The base call attaches the node first, so the window that is registered is the one it ended
    // up in.
    PlatformViewImpl::Create(parent, bounds);
    Pell::PlatformWindowManager::Register(GetPlatformWindow(true));
}

// The filter is registered with this object as its context, so it must be removed before the
// object goes; the destructor does that if NowOffDuty was not called. Views with a proxy register
// none.
void WinPlatformViewImpl::NowOnDuty() {
    if (!UsesProxy()) WinOSEventFilterer::RegisterFilter(&FilterKeys, this);
}

void WinPlatformViewImpl::NowOffDuty() {
    if (!UsesProxy()) WinOSEventFilterer::UnregisterFilter(&FilterKeys, this);
}

namespace {
// A node's rectangle in global coordinates.
ui::RectF GlobalRect(const ui::UI_Node& node) {
    const ui::RectF& r = node.UI_GetLocalRectF();
    const ui::PointF origin = node.UI_LocalToGlobal({0, 0});
    return {origin.x, origin.y, r.width, r.height};
}

}  // namespace

void WinPlatformViewImpl::UI_GetOSControlClipRects(std::vector<ClipEntry>& rects) {
    // Only a view straight in an OS window (its parent is a window's root
    // node) clips the window's OS controls, by the part of it on screen.
    const ui::UI_Node* parent = UI_GetParentContainer();
    if (!osControlClipping || !parent || parent->UI_GetParentContainer() || !UI_AreAllParentsVisible() ||
        !GetPlatformWindow(true))
        return;
    // Cuts the view's rectangle by that of each ancestor up to the root. A view from 0 to 100 in a
    // parent that shows 0 to 60 gives 0 to 60.
    ui::RectF visible = GlobalRect(*this);
    for (const ui::UI_Node* n = UI_GetParentContainer(); n; n = n->UI_GetParentContainer())
        visible = visible.Intersect(GlobalRect(*n));
    rects.push_back({nullptr, visible});
}

// The capture.

bool PlatformViewMouseCaptureImpl::UI_HandlePointerEvent(ui::MouseEvent& event) {
    // The event arrives in global coordinates. The position is stored for each event, so a capture
    // that ends without a button-up still reports the last known point.
    mPosition = ToPoint(mImpl->UI_GlobalToLocal(event.GetPosition()));
    PlatformView* owner = mImpl->Owner();
    if (event.IsAction(ui::PointerEvent::kAction_Move)) {
        if (!owner) return false;
        const ui::RectF& r = mImpl->UI_GetLocalRectF();
        // The right and bottom edges are outside: a width of 100 takes x from 0 to 99. Moves
        // beyond the view are delivered only after CaptureMouse, which is what lets a drag go on
        // out there.
        const bool inside = r.width >= 1 && r.height >= 1 && mPosition.x >= 0 && mPosition.y >= 0 &&
                            mPosition.x < r.width && mPosition.y < r.height;
        if (mImpl->mouseCaptured || inside)
            mImpl->DeliverMove(mPosition, ToMods(event.GetModKey()), event.GetOSEvent());
        return false;
    }
    if (event.IsAction(ui::PointerEvent::kAction_Up) && event.GetPhysicalButton() == 1) {
        // Stored for UI_EndCapture, which is not given the event and passes these modifiers to the
        // button-up hook.
        mModifiers = event.GetModKey();
        // EndPress clears the node's mCapture, which may be the last other reference to this
        // object while its method is still running.
        const qelui::RefPtr<ui::InputCapture> keep(this);
        ui::UI_NodeManager::Get().EndInputCapture(false);
        return true;
    }
    return false;
}

// The flag is ignored, so an ended and a cancelled capture both reach the owner as a button-up.
// The local reference keeps the node alive even if EndPress lets go of this capture.
void PlatformViewMouseCaptureImpl::UI_EndCapture(bool) {
    const qelui::RefPtr<PlatformViewImpl> impl = mImpl;
    impl->EndPress(mPosition, ToMods(mModifiers));
}

bool PlatformViewMouseCaptureImpl::UI_SetCursor(const ui::PointF& screenPosition, ui::ModKeys mods) {
    return mImpl->UI_SetCursor(mImpl->UI_GlobalToLocal(screenPosition), mods);
}

}  // namespace Tuvex
