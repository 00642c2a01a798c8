// The time bar as a view: construction, creation and size, refresh states,
// painting with the cursor line, theme changes and the work-area tooltip.
#include "TimeBarControlImplBase.h"

#include <algorithm>

#include "TimeBarControlParts.h"
#include "TimeBarNumbers.h"
#include "Tuvex/NodeHost.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeMessages.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

using namespace timebar;
using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

TimeBarControlImplBase::TimeBarControlImplBase(ViewBase* parent, ZoomLimiter* zoomLimiter)
    : SubView(parent), TimeBarControlTracker(zoomLimiter), mOffscreen(std::make_unique<DC>(0, 0, 1.0f)) {
    // No drag until a button goes down.
    SetDraggedPart(kNoPart);
}

TimeBarControlImplBase::~TimeBarControlImplBase() {
    // Nothing may reach this object once it starts going: the drag ends
    // without a step, then the timer, the capture and the theme station are
    // given up.
    AbandonDrag();
    LeaveAllStations();
    mOffscreen.reset();
}

void TimeBarControlImplBase::AbandonDrag() {
    mLeftButtonDown = false;
    mAutoScroll = 0;
    SetAutoScrollTimer(false);
    if (ViewBase::IsMouseCaptured()) ReleaseMouse();
    SetDraggedPart(kNoPart);
    Drag().marker = {};
    Drag().dvdMarker = {};
}

void TimeBarControlImplBase::DestroySelf() {
    AbandonDrag();
    qelcore::messaging::RemoveListener(kStation_Theme, this);
    SetCreated(false);
}

// Creation and size.

void TimeBarControlImplBase::CreateControl(ViewBase* parent, const Point& topLeft, unsigned int width, bool enabled) {
    if (!parent)
        qelcore::debug::ReportInputContractViolation("inParent != NULL", __FILE__,
                                                     "Tuvex::TimeBarControlImplBase::Create");
    SetCachedRulerMode(enabled);
    SubView::Create(parent, Rect(topLeft.x, topLeft.y, int(width), GetHeight()));
    UpdateMarkVisibility();
    mEnabled = enabled;
    Refresh();
}

void TimeBarControlImplBase::CreateControl(qelui::ui::UI_Node* node, const Point& topLeft, unsigned int width,
                                           bool enabled) {
    if (!node)
        qelcore::debug::ReportInputContractViolation("inNode != NULL", __FILE__, "Tuvex::TimeBarControlImplBase::Create");
    SetCachedRulerMode(enabled);
    Rect bounds(topLeft.x, topLeft.y, int(width), GetHeight());
    ViewBase* host = node ? FindHostView(node, bounds) : nullptr;
    SubView::Create(host, bounds);
    UpdateMarkVisibility();
    mEnabled = enabled;
    Refresh();
}

void TimeBarControlImplBase::EnableControl(bool enable) {
    mEnabled = enable;
    Refresh();
}

void TimeBarControlImplBase::RebuildOffscreen() {
    const Extent size = Size();
    mOffscreen = std::make_unique<DC>(std::max(size.width, 0), std::max(size.height, 0), GetScaleFactor());
}

void TimeBarControlImplBase::FinishCreateSelf(const Rect&) {
    RebuildOffscreen();
    EnableDoubleBuffering(true);
    SetRefreshState(3);
    LoadImages();
    LayOutTops();
    LayOutBiases();
    SetCreated(true);
    // Range and zoom set before the window existed had no pixels to spread on.
    RecomputeNavigationTimePerPixel();
    if (Valid(GetZoomIn()) && Valid(GetZoomOut()) && GetZoomOut() > GetZoomIn())
        SetZoomInOut(GetZoomIn(), GetZoomOut());
    UpdateWorkAreaTooltip();
    qelcore::messaging::AddListener(kStation_Theme, this);
}

void TimeBarControlImplBase::SetBoundsSelf(const Rect&) {
    RebuildOffscreen();
    SetRefreshState(3);
    RecomputeNavigationTimePerPixel();
    if (mZoomLimiter && mZoomLimiter->IsZoomSynchedToSize() && Valid(GetZoomIn()) && Valid(GetZoomOut()))
        SetZoomInOut(GetZoomIn(), GetZoomOut());
    if (mEnabled) UpdateWorkAreaTooltip();
}

ViewBase::RefreshState_t TimeBarControlImplBase::SetRefreshState(RefreshState_t state) {
    const RefreshState_t old = mRefreshState;
    if (old == 4) {
        if (state == 1) mRefreshState = state;
    } else if (old == 3) {
        if (state != 2) mRefreshState = state;
    } else {
        mRefreshState = state;
    }
    return old;
}

void TimeBarControlImplBase::Refresh() {
    if (!IsControlCreated()) return;
    Invalidate();
}

void TimeBarControlImplBase::RedrawNow() {
    if (!IsControlCreated()) return;
    Invalidate();
    Redraw();
}

void TimeBarControlImplBase::MarkersChanged() {
    SetBackgroundValid(false);
    SetRefreshState(3);
    Refresh();
}

void TimeBarControlImplBase::PaintSelf(DC& dc) {
    if (Size().width <= GetItemExtent(partValue_NaviTime).width) return;
    DrawRuler(dc, ClientRect());
    // The repaint covered the cursor line: draw it again where it was.
    if (Valid(mCursorTime) && !mLeftButtonDown) {
        ForgetCursorPosition();
        DrawCursorPosition(dc, mCursorTime);
    }
}

void TimeBarControlImplBase::SetCursorPosition(TickTime t) {
    if (!IsControlCreated() || !mOffscreen) return;
    ShowCursorLine(t);
}

void TimeBarControlImplBase::DropCursorLine() {
    ClearCursorPositionBuffer();
    mCursorTime = qelmediatypes::kTime_Invalid;
}

void TimeBarControlImplBase::ShowCursorLine(TickTime t) {
    mCursorTime = t;
    DrawCursorPosition(*mOffscreen, t);
    // The window shows the line at its next update: the old and the new
    // column are repainted from the off-screen.
    const int x = RulerTimeToX(t);
    const int height = Size().height;
    if (x != mCursorLineX) {
        if (mCursorLineX != kNoCursorLine) InvalidateRect(Rect(mCursorLineX - 2, 0, 5, height));
        InvalidateRect(Rect(x - 2, 0, 5, height));
        mCursorLineX = x;
    }
}

void TimeBarControlImplBase::ListenToMessage(const qelcore::messaging::Message& message) {
    if (message.Is<ThemeChangedMessage>()) {
        ReloadImages();
        Refresh();
    }
}

// Tooltip.

void TimeBarControlImplBase::UpdateWorkAreaTooltip() {
    mToolTip.clear();
    if (IsWorkBarUsed()) GetToolTipTextForID(kWorkAreaToolTipID, mToolTip);
}

}  // namespace Tuvex
