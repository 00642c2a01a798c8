/*
 * Gives a view its public interface and forwards nearly all of it to a reference-counted node,
 * mImpl, which sits in the UI tree and calls back into the view's hooks. The node exists from
 * Create to Destroy. Outside that span setters do nothing and queries return false, null or empty
 * values, so callers need not test first; the mouse points and the drag data source also report a
 * contract violation.
 */
#include "Widgetry/PlatformView.h"

#include "PlatformViewImpl.h"
#include "Tuvex/Geometry.h"
#include "qelcore/debug/Debug.h"

namespace Tuvex {

namespace {
const Point kZeroPoint{0, 0};
}

PlatformView::PlatformView(ViewBase* parent) : ViewBase(parent) {}

// A view deleted without Destroy takes its node out too: the node must not
// call back into a view that is gone.
PlatformView::~PlatformView() {
    if (mImpl) Destroy();
}

// mImpl is set before the node's own Create runs, because that calls FinishCreateSelf on the view,
// and a hook that makes child views needs GetQELNode to return this node.
void PlatformView::MakeImpl(bool useProxy) {
    mImpl = qelui::RefPtr<PlatformViewImpl>(new WinPlatformViewImpl(this, useProxy));
}

void PlatformView::Create(ViewBase* parent, const Rect& bounds, bool useProxy) {
    mParent = parent;
    if (mImpl) return;
    MakeImpl(useProxy);
    mImpl->Create(parent, bounds);
}

// Attaches to a bare node instead of a view, so mParent is left as it is. As in the other form, an
// existing node is kept and the call does nothing.
void PlatformView::Create(qelui::ui::UI_Node* parentNode, const Rect& bounds, bool useProxy) {
    if (mImpl) return;
    MakeImpl(useProxy);
    mImpl->Create(parentNode, bounds);
}

void PlatformView::Destroy() {
    if (!mImpl) return;
    // The node's Destroy calls DestroySelf, which clears mImpl; without this second reference the
    // node could be deleted in the middle of its own call.
    const qelui::RefPtr<PlatformViewImpl> impl = mImpl;
    impl->Destroy();
    mImpl = nullptr;
}

void PlatformView::DestroySelf() { mImpl = nullptr; }

void PlatformView::Show(bool show) {
    if (!mImpl) return;
    show ? mImpl->UI_Show() : mImpl->UI_Hide();
}
void PlatformView::Hide() { Show(false); }
bool PlatformView::IsShown() const { return mImpl && mImpl->UI_IsShown(); }
void PlatformView::SetBounds(const Rect& bounds) {
    if (mImpl) mImpl->SetBounds(bounds);
}
Rect PlatformView::GetBounds() const { return mImpl ? mImpl->GetBounds(true) : Rect(); }
Rect PlatformView::ClientRect(bool inParent) const { return mImpl ? mImpl->GetBounds(inParent) : Rect(); }
void PlatformView::Invalidate() {
    if (mImpl) mImpl->UI_Invalidate();
}
void PlatformView::InvalidateRect(const Rect& rect) {
    if (mImpl) mImpl->UI_Invalidate(QELConversionUtilities::RectToQELRectF(rect));
}
void PlatformView::Redraw() {
    if (mImpl) mImpl->UI_UpdateNow(-1);
}
void PlatformView::SetFocus() {
    if (mImpl) mImpl->SetFocus();
}
void PlatformView::KillFocus() {
    if (mImpl) mImpl->KillFocus();
}
void PlatformView::CaptureMouse() {
    // Only a flag: during a left press the node's capture object reads it to decide whether moves
    // outside the view are still delivered.
    if (mImpl) mImpl->mouseCaptured = true;
}
void PlatformView::ReleaseMouse() {
    if (mImpl) mImpl->mouseCaptured = false;
}
bool PlatformView::IsMouseCaptured() const { return mImpl && mImpl->mouseCaptured; }
bool PlatformView::IsLeftMouseDown() const { return mImpl && mImpl->leftMouseDown; }
bool PlatformView::IsRightMouseDown() const { return mImpl && mImpl->rightMouseDown; }
void PlatformView::NowOnDuty() {
    if (mImpl) mImpl->NowOnDuty();
}
void PlatformView::NowOffDuty() {
    if (mImpl) mImpl->NowOffDuty();
}
void PlatformView::DoMigrateMouseEventsToParent(bool migrate) {
    if (mImpl) mImpl->migrateMouseEventsToParent = migrate;
}

// The reference points into the node and is good only as long as the node lives; copy the point to
// keep it.
const Point& PlatformView::MouseDownPoint() const {
    if (!mImpl) {
        qelcore::debug::ReportInputContractViolation("mImpl != NULL", __FILE__, __func__);
        return kZeroPoint;
    }
    return mImpl->mouseDownPoint;
}
const Point& PlatformView::MouseUpPoint() const {
    if (!mImpl) {
        qelcore::debug::ReportInputContractViolation("mImpl != NULL", __FILE__, __func__);
        return kZeroPoint;
    }
    return mImpl->mouseUpPoint;
}
const Point& PlatformView::MouseMovePoint() const {
    if (!mImpl) {
        qelcore::debug::ReportInputContractViolation("mImpl != NULL", __FILE__, __func__);
        return kZeroPoint;
    }
    return mImpl->mouseMovePoint;
}

// Usable only inside MouseMoveSelf, since the node sets osEvent just for that call. The data is
// built on the first request and shared by later ones in the same move. The node frees it when the
// hook returns, so the result must not be kept.
DataSource PlatformView::GetDataSource() {
    if (!mImpl || !mImpl->osEvent) {
        qelcore::debug::ReportInputContractViolation("mOSEvent != NULL", __FILE__, __func__);
        return DataSource();
    }
    if (!mImpl->sendData) mImpl->sendData = std::make_unique<qelui::datatransfer::OS_SendData>(*mImpl->osEvent);
    return DataSource(mImpl->sendData.get());
}

// Leaves the state a release would have left: no buttons down, and the last move position as the
// up point. The caller must have released the mouse capture before.
void PlatformView::FinishDragAndDrop() {
    if (!mImpl) return;
    mImpl->leftMouseDown = mImpl->rightMouseDown = false;
    mImpl->mouseUpPoint = mImpl->mouseMovePoint;
    if (IsMouseCaptured())
        qelcore::debug::ReportInputContractViolation("IsMouseCaptured() == false", __FILE__, __func__);
}

HWND PlatformView::GetPlatformViewPtr() const {
    return mImpl ? static_cast<HWND>(mImpl->GetPlatformWindow(true)) : nullptr;
}
bool PlatformView::IsUsingProxy() const { return mImpl && mImpl->UsesProxy(); }
void PlatformView::SetOSControlClipping(bool on) {
    if (mImpl) mImpl->osControlClipping = on;
}
void PlatformView::WantsDragAndDropEvents(bool on) {
    if (mImpl) mImpl->wantsDragAndDrop = on;
}
void PlatformView::WantsRightClickEvents(bool on) {
    if (mImpl) mImpl->wantsRightClicks = on;
}
void PlatformView::SetOpacity(float opacity) {
    if (mImpl) mImpl->UI_SetOpacity(opacity);
}

// Fractions are cut toward zero, so 10.7 becomes 10 and -10.7 becomes -10. Without a node the
// point stays unchanged.
void PlatformView::ClientToScreen(Point& point) const {
    if (!mImpl) return;
    const auto p = mImpl->UI_LocalToGlobal({float(point.x), float(point.y)});
    point = Point(int(p.x), int(p.y));
}
void PlatformView::ScreenToClient(Point& point) const {
    if (!mImpl) return;
    const auto p = mImpl->UI_GlobalToLocal({float(point.x), float(point.y)});
    point = Point(int(p.x), int(p.y));
}

qelui::RefPtr<qelui::ui::UI_Container> PlatformView::GetQELNode() const {
    // The returned reference keeps the node alive even if the view is destroyed meanwhile.
    return mImpl ? qelui::RefPtr<qelui::ui::UI_Container>(mImpl.Get()) : nullptr;
}

void PlatformView::DeactivateView() {
    if (mImpl) mImpl->wantsRightClicks = true;
}

}  // namespace Tuvex
