#include "TimeBarControlImplBase.h"

#include <algorithm>
#include <cstdlib>

#include "Plov/Plov.h"
#include "TimeBarNumbers.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/Input.h"
#include "Tuvex/NodeHost.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ThemeMessages.h"
#include "Widgetry/TimeBarControlMessages.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

namespace {

using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

constexpr std::uint32_t kThumbWork = 1;
constexpr std::uint32_t kThumbMarkers = 4;
constexpr std::uint32_t kThumbTime = 8;
constexpr int kApplicationTypeDiscMarkerDrag = 4;
constexpr int kApplicationTypeDiscMarkers = 5;
constexpr std::int32_t kKeepInViewMargin = 4;
constexpr std::int32_t kWorkStripMargin = 5;
constexpr std::int32_t kWorkStripHeight = 20;

bool Valid(TickTime t) { return t != kTime_Invalid; }

bool IsZoomPart(std::int32_t part) {
    return part == TimeBarControlModel::partValue_ZoomIn || part == TimeBarControlModel::partValue_ZoomOut ||
           part == TimeBarControlModel::partValue_ZoomCenter;
}

bool IsMarkPart(std::int32_t part) {
    return part >= TimeBarControlModel::partValue_MarkIn && part <= TimeBarControlModel::partValue_AudioMarkOut;
}

bool IsMiniWorkGrip(std::int32_t part) {
    return part == TimeBarControlModel::partValue_NaviWorkIn || part == TimeBarControlModel::partValue_NaviWorkOut;
}

bool IsMarkerPart(std::int32_t part) {
    return part == TimeBarControlModel::partValue_Marker || part == TimeBarControlModel::partValue_MarkerMon ||
           (part >= TimeBarControlModel::partValue_DVDMenuMarker && part <= TimeBarControlModel::partValue_DVDStopMarker);
}

}  // namespace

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

// Hit tests.

std::int32_t TimeBarControlImplBase::PartLeft(std::int32_t part) const {
    return timebar::ClampToInt32(std::int64_t(GetUnbiasedPartOffset(part)) + GetItemBias(part));
}

std::int32_t TimeBarControlImplBase::ZoomPartX(std::int32_t part) const { return GetUnbiasedPartOffset(part); }

bool TimeBarControlImplBase::PtInPart(std::int32_t part, const Point& point) const {
    if (!IsItemVisible(part)) return false;
    const std::int64_t left = PartLeft(part);
    const std::int64_t top = GetItemTop(part);
    if (part == partValue_ZoomCenter) {
        const std::int64_t right = PartLeft(partValue_ZoomOut);
        return point.x >= left && point.x <= right && point.y >= top &&
               point.y <= top + GetItemExtent(partValue_ZoomOut).height - 5;
    }
    const Extent e = GetItemExtent(part);
    return point.x >= left && point.x <= left + e.width && point.y >= top && point.y <= top + e.height;
}

bool TimeBarControlImplBase::PtInMarkedSpan(const Point& point) const {
    const std::int64_t top = GetItemTop(partValue_MarkCenter);
    return point.x >= PartLeft(partValue_MarkIn) && point.x <= PartLeft(partValue_MarkOut) && point.y >= top &&
           point.y <= top + GetItemExtent(partValue_WorkIn).height;
}

bool TimeBarControlImplBase::PtInWorkArea(const Point& point) const {
    return point.x >= PartLeft(partValue_WorkIn) && point.x <= PartLeft(partValue_WorkOut) && point.y > 0 &&
           point.y <= GetItemExtent(partValue_WorkArea).height + 3;
}

std::int64_t TimeBarControlImplBase::MarkerX(TickTime time, std::int32_t bias) const {
    const qelmediatypes::FrameRate p = timebar::TicksPerPixel(GetTimePerPixel());
    if (p.GetTicksPerFrame() <= 0) return std::int64_t(bias);
    return time.ToFrame64(p) - GetZoomIn().ToFrame64(p) + bias;
}

std::int64_t TimeBarControlImplBase::GrabOffsetOf(TickTime markerTime, const Point& point) const {
    const double tpp = GetTimePerPixel();
    const double pixels = tpp > 0.0 ? (markerTime - GetLastZoomIn()).GetSeconds() / tpp : 0.0;
    return std::int64_t(point.x) - timebar::SaturateTo<std::int64_t>(pixels);
}

std::int32_t TimeBarControlImplBase::DVDMarkerItem(std::int32_t type) const {
    if (!IsWorkBarUsed()) return partValue_MarkerMon;
    switch (type) {
        case 0: return partValue_DVDSceneMarker;
        case 1: return partValue_DVDMenuMarker;
        case 2: return partValue_DVDStopMarker;
        default: return partValue_Marker;
    }
}

bool TimeBarControlImplBase::PtInMarker(const Point& point, const BE::Ref<BE::IMarker>& marker) const {
    if (!marker) throw qelcore::classref::NullInterfaceException();
    const std::int32_t item = IsWorkBarUsed() ? std::int32_t(partValue_Marker) : partValue_MarkerMon;
    const std::int64_t x = MarkerX(marker->GetTime(), GetItemBias(item));
    const Extent e = GetItemExtent(item);
    const std::int64_t top = GetItemTop(item);
    return point.x >= x && point.x <= x + e.width && point.y >= top && point.y <= top + e.height;
}

bool TimeBarControlImplBase::PtInDVDMarker(const Point& point, const BE::Ref<BE::IDVDMarker>& marker) const {
    if (!marker) throw qelcore::classref::NullInterfaceException();
    const std::int32_t item = DVDMarkerItem(marker->GetType());
    const std::int32_t bias = GetItemBias(IsWorkBarUsed() ? std::int32_t(partValue_DVDSceneMarker) : partValue_MarkerMon);
    const std::int64_t x = MarkerX(marker->GetTime(), bias);
    const Extent e = GetItemExtent(item);
    const std::int64_t top = GetItemTop(item);
    return point.x >= x && point.x <= x + e.width && point.y >= top && point.y <= top + e.height;
}

// Left button down.

void TimeBarControlImplBase::BeginDrag(std::int32_t part) {
    Drag().dragStartTime = GetPartTime(part);
    Drag().dragStartOffset = GetUnbiasedPartOffset(part);
}

bool TimeBarControlImplBase::GrabWithModifiers(const Point& point, KeyModifiers mods) {
    auto& drag = Drag();
    if (mods & kKeyModShift) {
        std::int32_t hit = kNoPart;
        if (PtInPart(partValue_WorkOut, point)) {
            hit = partValue_WorkOut;
        } else if (PtInPart(partValue_WorkIn, point)) {
            hit = partValue_WorkIn;
        } else if (PtInPart(partValue_WorkCenter, point)) {
            hit = partValue_WorkCenter;
            drag.spanStart = GetWorkIn();
            drag.spanEnd = GetWorkOut();
        }
        if (hit == kNoPart) return false;
        if (!(mThumbControls & kThumbWork)) {
            SetDraggedPart(kNoPart);
            return false;
        }
        SetDraggedPart(hit);
        BeginDrag(hit);
        return true;
    }
    if (mods & kKeyModAlt) {
        std::int32_t part = kNoPart;
        if ((mThumbControls & kThumbWork) && (PtInWorkArea(point) || PtInPart(partValue_WorkCenter, point) ||
                                              PtInPart(partValue_WorkIn, point) || PtInPart(partValue_WorkOut, point))) {
            part = partValue_WorkCenter;
            drag.spanStart = GetWorkIn();
            drag.spanEnd = GetWorkOut();
        } else if ((mThumbControls & kThumbMarkers) && !PtInPart(partValue_MarkIn, point) && !IsInSplit() &&
                   !IsOutSplit() && (PtInMarkedSpan(point) || PtInPart(partValue_MarkGripper, point))) {
            part = partValue_MarkGripper;
            drag.spanStart = GetMarkIn();
            drag.spanEnd = GetMarkOut();
        }
        if (part == kNoPart) return false;
        SetDraggedPart(part);
        BeginDrag(part);
        return true;
    }
    return false;
}

bool TimeBarControlImplBase::GrabDVDMarker(const Point& point) {
    const auto& list = GetDVDMarkers();
    if (!list) return false;
    for (const auto& marker : list->GetMarkers()) {
        if (!PtInDVDMarker(point, marker)) continue;
        auto& drag = Drag();
        drag.dvdMarker = marker;
        drag.markerNewTime = drag.markerStartTime = marker->GetTime();
        drag.discMarker = true;
        drag.markerGrabOffset = GrabOffsetOf(marker->GetTime(), point);
        const std::int32_t type = marker->GetType();
        SetDraggedPart(type == 1   ? partValue_DVDMenuMarker
                       : type == 2 ? partValue_DVDStopMarker
                                   : partValue_DVDSceneMarker);
        return true;
    }
    return false;
}

TimeBarControlImplBase::PartGrab TimeBarControlImplBase::GrabPart(const Point& point, KeyModifiers mods) {
    const bool narrow = Size().width < kNarrowWidth;
    for (std::int32_t part = 0; part <= partValue_NaviWorkArea; ++part) {
        if (!PtInPart(part, point)) continue;
        if (narrow && IsZoomPart(part)) return PartGrab::kNone;
        if (mThumbControls != kAllThumbControls) {
            bool allowed = false;
            if (mThumbControls & kThumbMarkers)
                allowed = part >= partValue_DVDMenuMarker && part <= partValue_DVDStopMarker;
            else if (mThumbControls & kThumbWork)
                allowed = part == partValue_WorkIn || part == partValue_WorkOut || part == partValue_WorkCenter;
            else if (mThumbControls & kThumbTime)
                allowed = part == partValue_Time || part == partValue_TimeFrame;
            if (!allowed) return PartGrab::kNone;
        }
        if (IsMiniWorkGrip(part)) return PartGrab::kEnd;
        if (part >= partValue_MarkIn && part <= partValue_AudioMarkIn) Cursor::Set(Cursor::kTrimHead);
        if (part >= partValue_MarkOut && part <= partValue_AudioMarkOut) Cursor::Set(Cursor::kTrimTail);
        if (part == partValue_WorkCenter) Cursor::Set(Cursor::kFist);
        if (part >= partValue_MarkGripper && part <= partValue_AudioMarkGripper) {
            const bool bar = (IsItemVisible(partValue_MarkCenter) || IsItemVisible(partValue_VideoMarkCenter) ||
                              IsItemVisible(partValue_AudioMarkCenter)) &&
                             !IsInOutBarHidden();
            if (!bar) {
                SetDraggedPart(kNoPart);
                if (point.y > GetItemExtent(itemNaviTrack).height) {
                    JumpTimeTo(point);
                    return PartGrab::kGrabbed;
                }
                return PartGrab::kNone;
            }
            Cursor::Set(Cursor::kFist);
        }
        std::int32_t dragged = part;
        if (GetAllowSplitMarkInAndOuts() && (mods & kKeyModAlt)) {
            if (part == partValue_MarkIn && !IsInSplit()) {
                SplitJoinedIn();
                dragged = PtInPart(partValue_VideoMarkIn, point) ? partValue_VideoMarkIn : partValue_AudioMarkIn;
            } else if (part == partValue_MarkOut && !IsOutSplit()) {
                SplitJoinedOut();
                dragged = PtInPart(partValue_VideoMarkOut, point) ? partValue_VideoMarkOut : partValue_AudioMarkOut;
            }
        }
        SetDraggedPart(dragged);
        auto& drag = Drag();
        drag.dragStartTime = GetPartTime(dragged);
        if (dragged == partValue_ZoomIn || dragged == partValue_ZoomOut) {
            mTimeWasVisible = GetZoomIn() <= GetTime() && GetTime() <= GetZoomOut();
            mZoomGrabOffset = point.x - ZoomPartX(dragged);
        } else if (dragged == partValue_ZoomCenter) {
            mZoomGrabOffset = point.x - ZoomPartX(dragged);
        } else {
            drag.dragStartTime = drag.dragStartTime.AlignToFrame(GetFrameRate());
        }
        drag.dragStartOffset = GetUnbiasedPartOffset(dragged);
        switch (dragged) {
            case partValue_ZoomIn:
            case partValue_ZoomOut:
            case partValue_ZoomCenter:
                drag.spanStart = GetZoomIn(), drag.spanEnd = GetZoomOut();
                break;
            case partValue_MarkGripper: drag.spanStart = GetMarkIn(), drag.spanEnd = GetMarkOut(); break;
            case partValue_VideoMarkGripper:
                drag.spanStart = GetVideoMarkIn(), drag.spanEnd = GetVideoMarkOut();
                break;
            case partValue_AudioMarkGripper:
                drag.spanStart = GetAudioMarkIn(), drag.spanEnd = GetAudioMarkOut();
                break;
            case partValue_WorkCenter: drag.spanStart = GetWorkIn(), drag.spanEnd = GetWorkOut(); break;
            default: break;
        }
        return PartGrab::kGrabbed;
    }
    return PartGrab::kNone;
}

bool TimeBarControlImplBase::GrabSequenceMarker(const Point& point) {
    const auto& list = GetMarkers();
    if (!list) return false;
    for (const auto& marker : list->GetMarkers()) {
        if (!marker) throw qelcore::classref::NullInterfaceException();
        if (IsBeatMarker(marker.get())) continue;
        if (!PtInMarker(point, marker)) continue;
        auto& drag = Drag();
        drag.marker = marker;
        drag.markerNewTime = drag.markerStartTime = marker->GetTime();
        drag.discMarker = false;
        drag.markerGrabOffset = GrabOffsetOf(marker->GetTime(), point);
        SetDraggedPart(IsWorkBarUsed() ? partValue_Marker : partValue_MarkerMon);
        return true;
    }
    return false;
}

void TimeBarControlImplBase::JumpTimeTo(const Point& point) {
    const TickTime t = RulerXToTime(point.x).AlignToFrame(GetFrameRate());
    SetPartTime(partValue_Time, t);
    TrackPart(partValue_Time, GetPartTime(partValue_Time), false);
    Drag().dragStartOffset = GetUnbiasedPartOffset(partValue_Time);
    SetDraggedPart(partValue_Time);
}

bool TimeBarControlImplBase::LeftButtonDownSelf(const Point& point, KeyModifiers mods) {
    mLeftButtonDown = true;
    CaptureMouse();
    SetDraggedPart(kNoPart);
    mDownPoint = mLastPoint = point;
    mDownMods = mods;
    if (!mEnabled) return true;

    bool grabbed = (mods & (kKeyModShift | kKeyModAlt)) && GrabWithModifiers(point, mods);
    if (!grabbed) {
        auto& drag = Drag();
        drag.marker = {};
        drag.dvdMarker = {};
        const bool discShown = AreDVDMarkersUsed() && AreDVDMarkersShown();
        if (discShown && Plov::GetApplicationType() == kApplicationTypeDiscMarkerDrag && (mThumbControls & kThumbMarkers))
            grabbed = GrabDVDMarker(point);
        if (!grabbed) {
            const PartGrab part = GrabPart(point, mods);
            if (part == PartGrab::kEnd) return true;
            grabbed = part == PartGrab::kGrabbed;
        }
        if (!grabbed && AreSequenceMarkersShown() && (mThumbControls & kThumbMarkers)) grabbed = GrabSequenceMarker(point);
        if (!grabbed && discShown && Plov::GetApplicationType() == kApplicationTypeDiscMarkers)
            grabbed = GrabDVDMarker(point);
        if (!grabbed) JumpTimeTo(point);
    }
    Invalidate();
    Redraw();
    DropCursorLine();
    return true;
}

// Dragging.

std::int32_t TimeBarControlImplBase::ZoomAnchor() const {
    if (IsItemVisible(partValue_Time)) return mTimeWasVisible ? 1 : 0;
    if (IsMarkInThumbDisabled()) return 3;
    if (IsMarkOutThumbDisabled()) return 2;
    return 0;
}

TickTime TimeBarControlImplBase::DraggedPartTime(std::int32_t x) const {
    const std::int32_t part = GetDraggedPart();
    // The pointer back where it went down: the part stays (its x and the
    // pointer's need not map to the same frame).
    if (x == mDownPoint.x) return GetPartTime(part);
    const std::int32_t at = timebar::ClampToInt32(Drag().dragStartOffset + (std::int64_t(x) - mDownPoint.x));
    const TickTime t = IsNavigationPart(part) ? NavigationXToTime(at) : RulerXToTime(at);
    if (IsMarkPart(part) && !GetAllowAudioAlignedInOutPoints()) return t.AlignToFrame(GetVideoDisplay().rate);
    return t.AlignToFrame(GetFrameRate());
}

TickTime TimeBarControlImplBase::MarkerCandidate(std::int32_t x) const {
    const double pixels = double(std::int64_t(x) - Drag().markerGrabOffset);
    return (GetLastZoomIn() + timebar::SecondsToTicks(pixels * GetTimePerPixel())).AlignToFrame(GetFrameRate());
}

void TimeBarControlImplBase::MoveDraggedPart(TickTime t, std::int32_t x, bool final) {
    const std::int32_t part = GetDraggedPart();
    if (part == kNoPart || IsMiniWorkGrip(part) || IsZoomPart(part)) return;
    if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker)) return TrackMarker(t, x, final);
    if (part == partValue_Time) {
        const bool inView = t >= GetZoomIn() && t <= GetZoomOut() && t >= GetTimeMin() && t <= GetTimeMax();
        if (!inView) return;
    }
    SetPartTime(part, t);
    TrackPart(part, GetPartTime(part), final);
}

void TimeBarControlImplBase::FollowWithZoom(const Point& point, bool final) {
    const std::int32_t part = GetDraggedPart();
    const std::int64_t pixels = final ? 0 : std::int64_t(point.x) - mZoomGrabOffset - ZoomPartX(part);
    if (part == partValue_ZoomCenter)
        TrackZoomBar(pixels, (mDownMods & kKeyModShift) != 0, final);
    else if (part == partValue_ZoomIn)
        TrackZoomIn(pixels, ZoomAnchor(), final);
    else
        TrackZoomOut(pixels, ZoomAnchor(), final);
    if (final) return;
    // Keep the pointer on the thumb it holds.
    Point screen(ZoomPartX(part) + mZoomGrabOffset, mDownPoint.y);
    ClientToScreen(screen);
    OS_MoveCursor(screen);
}

void TimeBarControlImplBase::UpdateAutoScroll(const Point& point) {
    const std::int32_t x = point.x - 3;
    const std::int32_t width = GetScrollWidthInPixels();
    if (x < width) {
        mAutoScroll = (x >= 0 || GetLastZoomIn() == TickTime(0)) ? 0 : std::max(x, -kAutoScrollLimit);
    } else {
        mAutoScroll = std::min(x - width, kAutoScrollLimit);
        const TickTime atPointer = GetLastZoomIn() + timebar::SecondsToTicks(double(point.x) * GetTimePerPixel());
        if (atPointer >= GetTimeMax()) mAutoScroll = 0;
    }
    Invalidate();
    Redraw();
    SetAutoScrollTimer(mAutoScroll != 0);
}

void TimeBarControlImplBase::SetAutoScrollTimer(bool on) {
    if (on && !mTimerRunning) {
        SetTimer(kAutoScrollTimer, kAutoScrollPeriodMs);
        mTimerRunning = true;
    } else if (!on && mTimerRunning) {
        RemoveTimer(kAutoScrollTimer);
        mTimerRunning = false;
    }
}

void TimeBarControlImplBase::UpdateCursor(const Point& point, KeyModifiers mods) {
    const bool captured = ViewBase::IsMouseCaptured();
    const std::int32_t dragged = GetDraggedPart();
    if (mods & kKeyModAlt) {
        if (IsWorkBarUsed()) {
            const double tpp = GetTimePerPixel();
            const std::int64_t left = RulerTimeToX(GetWorkIn()) - kWorkStripMargin;
            const std::int64_t right = RulerTimeToX(GetWorkOut()) + kWorkStripMargin;
            const std::int32_t bottom = Size().height - GetItemExtent(itemWorkTrack).height;
            if (tpp > 0.0 && point.x >= left && point.x <= right && point.y >= bottom - kWorkStripHeight &&
                point.y <= bottom) {
                Cursor::Set(Cursor::kFist);
                return;
            }
        }
        if (!IsInSplit() && !IsOutSplit() && PtInMarkedSpan(point) && !PtInPart(partValue_MarkIn, point) &&
            !PtInPart(partValue_MarkOut, point)) {
            Cursor::Set(Cursor::kFist);
        }
        return;
    }
    if (PtInPart(partValue_Time, point)) return;
    const auto hovering = [&](std::int32_t first, std::int32_t last) {
        if (captured) return dragged >= first && dragged <= last;
        for (std::int32_t p = first; p <= last; ++p)
            if (PtInPart(p, point)) return true;
        return false;
    };
    if (hovering(partValue_MarkIn, partValue_AudioMarkIn)) return Cursor::Set(Cursor::kTrimHead);
    if (hovering(partValue_MarkOut, partValue_AudioMarkOut) && !PtInPart(partValue_ZoomIn, point) &&
        !PtInPart(partValue_ZoomOut, point))
        return Cursor::Set(Cursor::kTrimTail);
    const bool bar = (IsItemVisible(partValue_MarkCenter) || IsItemVisible(partValue_VideoMarkCenter) ||
                      IsItemVisible(partValue_AudioMarkCenter)) &&
                     !IsInOutBarHidden();
    if (captured && dragged >= partValue_MarkGripper && dragged <= partValue_AudioMarkGripper)
        return Cursor::Set(Cursor::kFist);
    if (!captured) {
        if (PtInPart(partValue_WorkCenter, point)) return Cursor::Set(Cursor::kFistAdd);
        if (bar && hovering(partValue_MarkGripper, partValue_AudioMarkGripper)) return Cursor::Set(Cursor::kFistAdd);
    }
}

void TimeBarControlImplBase::BroadcastCursorTime(TickTime t) const {
    const TickTime shown = (t + GetZeroPointOffset()).AlignToFrame(GetFrameRate());
    qelcore::messaging::BroadcastMessage(kStation_CursorTime, CursorTimeChangedMessage(shown, IsAudioDisplayInUse()));
}

bool TimeBarControlImplBase::MouseMoveSelf(const Point& point, KeyModifiers mods) {
    if (point == mLastPoint && (mods & kKeyModShift)) return true;
    mLastPoint = point;
    const TickTime t = RulerXToTime(point.x).AlignToFrame(GetFrameRate());
    if (mEnabled) {
        UpdateCursor(point, mods);
        const std::int32_t part = GetDraggedPart();
        if (ViewBase::IsMouseCaptured() && mLeftButtonDown && part != kNoPart) {
            if (IsMiniWorkGrip(part)) return true;
            if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker))
                TrackMarker(MarkerCandidate(point.x), point.x, false);
            else if (IsZoomPart(part))
                FollowWithZoom(point, false);
            else
                MoveDraggedPart(DraggedPartTime(point.x), point.x, false);
            UpdateAutoScroll(point);
        } else if (IsControlCreated() && mOffscreen && !mLeftButtonDown) {
            ShowCursorLine(t);
        }
        if (t >= TickTime(0)) BroadcastCursorTime(t);
    }
    return true;
}

bool TimeBarControlImplBase::TimerNotifySelf(int timerID) {
    if (timerID != kAutoScrollTimer) return false;
    if (mAutoScroll != 0) ScrollOnce();
    return true;
}

void TimeBarControlImplBase::ScrollOnce() {
    const std::int32_t n = mAutoScroll;
    const double tpp = GetTimePerPixel();
    const std::int32_t pixels = (IsAudioDisplayInUse() ? n / 3 : n / 2) * 6;
    TickTime d = timebar::SecondsToTicks(double(pixels) * tpp);
    if (GetZoomOut() + d > GetTimeMax()) d = GetTimeMax() - GetZoomOut();
    const TickTime newIn = std::max(GetLastZoomIn() + d, GetTimeMin());
    if (newIn == GetZoomIn()) return;
    SlideZoomAndNotify(newIn, true);
    const TickTime edge = n > 0 ? GetZoomOut() - timebar::SecondsToTicks(double(kAutoScrollLimit - n) * tpp)
                                : GetZoomIn() + timebar::SecondsToTicks(double(n + kAutoScrollLimit) * tpp);
    const std::int32_t part = GetDraggedPart();
    if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker)) {
        if (edge != Drag().markerNewTime) TrackMarker(edge.AlignToFrame(GetFrameRate()), mLastPoint.x, false);
    } else {
        MoveDraggedPart(edge.AlignToFrame(GetFrameRate()), mLastPoint.x, false);
    }
    BroadcastZoom(SlideZoomMessage(std::clamp(GetZoomIn(), GetTimeMin(), std::max(GetTimeMin(), GetTimeMax())),
                                   GetZoomOut(), GetTimePerPixel()));
}

// Release.

void TimeBarControlImplBase::ResetDrag() {
    mLeftButtonDown = false;
    DropCursorLine();
    mAutoScroll = 0;
    SetAutoScrollTimer(false);
}

void TimeBarControlImplBase::KeepTimeInView() {
    const double tpp = GetTimePerPixel();
    const TickTime margin = timebar::SecondsToTicks(double(kKeepInViewMargin) * tpp);
    const TickTime t = GetTime();
    if (t < GetTimeMin() || t > GetTimeMax()) return;
    if (t < GetZoomIn())
        SlideZoomAndNotify(t < GetTimeMin() + margin ? GetTimeMin() : t - margin, true);
    else if (t >= GetZoomOut())
        SlideZoomAndNotify(t - GetVisibleDuration() + margin, true);
}

bool TimeBarControlImplBase::LeftButtonUpSelf(const Point& point, KeyModifiers) {
    // The flag goes first, so that losing the capture here ends nothing.
    ResetDrag();
    if (ViewBase::IsMouseCaptured()) ReleaseMouse();
    ReleaseDrag(point);
    return true;
}

void TimeBarControlImplBase::ReleaseDrag(const Point& point) {
    const std::int32_t part = GetDraggedPart();
    if (part == kNoPart) return;
    if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker)) {
        TrackMarker(MarkerCandidate(point.x), point.x, true);
    } else if (IsZoomPart(part)) {
        FollowWithZoom(point, true);
    } else if (!IsMiniWorkGrip(part)) {
        MoveDraggedPart(DraggedPartTime(point.x), point.x, true);
        if (part == partValue_Time) {
            KeepTimeInView();
            Broadcast(EditTimeChangedMessage(GetTime()));
        }
    }
    SetDraggedPart(kNoPart);
    Invalidate();
    Redraw();
}

void TimeBarControlImplBase::CaptureLostSelf() {
    // Another view took the mouse: the drag ends where the pointer was last
    // seen, as a release there would.
    if (!mLeftButtonDown) return;
    ResetDrag();
    ReleaseDrag(mLastPoint);
}

// Double and right clicks.

bool TimeBarControlImplBase::LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) {
    if (!mEnabled) return true;
    if (AreSequenceMarkersShown() && GetMarkers()) {
        for (const auto& marker : GetMarkers()->GetMarkers()) {
            if (!marker) throw qelcore::classref::NullInterfaceException();
            if (IsBeatMarker(marker.get()) || !PtInMarker(point, marker)) continue;
            Drag().marker = marker;
            Broadcast(EditSequenceMarkerMessage(marker));
            if (ViewBase::IsMouseCaptured()) ReleaseMouse();
            return true;
        }
    }
    if (AreDVDMarkersUsed() && AreDVDMarkersShown() && GetDVDMarkers()) {
        for (const auto& marker : GetDVDMarkers()->GetMarkers()) {
            if (!PtInDVDMarker(point, marker)) continue;
            Drag().dvdMarker = marker;
            Broadcast(EditDVDMarkerMessage(marker));
            if (ViewBase::IsMouseCaptured()) ReleaseMouse();
            return true;
        }
    }
    if (!IsWorkBarUsed()) return true;
    if (PtInWorkArea(point)) {
        Broadcast(WorkBarDoubleClickedMessage((mods & kKeyModAlt) != 0, true));
    } else if (point.x >= 0 && point.x < Size().width && point.y >= 0 &&
               point.y < GetItemExtent(partValue_WorkArea).height) {
        Broadcast(WorkBarDoubleClickedMessage((mods & kKeyModAlt) != 0, false));
    }
    return true;
}

bool TimeBarControlImplBase::RightButtonDownSelf(const Point& point, KeyModifiers) {
    // During a left drag the offset belongs to the dragged part: a right
    // press then changes nothing.
    if (mLeftButtonDown) return true;
    Drag().dragStartOffset = point.x;
    Broadcast(TimebarRightButtonDownMessage(qelcore::geom::PointT<int>(point.x, point.y)));
    return true;
}

}  // namespace Tuvex
