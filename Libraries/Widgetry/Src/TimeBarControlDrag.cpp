// Following the pointer: drag steps, zoom thumbs, auto-scroll at the edges,
// cursors, the cursor time, the release, double and right clicks.
#include "TimeBarControlImplBase.h"

#include <algorithm>

#include "TimeBarControlParts.h"
#include "TimeBarNumbers.h"
#include "Tuvex/Cursor.h"
#include "Tuvex/Input.h"
#include "Widgetry/TimeBarControlMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

using namespace timebar;
using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

// Dragging.

std::int32_t TimeBarControlImplBase::ZoomAnchor() const {
    // The first match wins: while the time part is shown, the disabled thumbs are not consulted,
    // and the answer rests on mTimeWasVisible alone. With the time part hidden, a disabled mark-in
    // thumb is tested before a disabled mark-out thumb.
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
    // Works from the distance moved since the press, so the part does not jump to the pointer.
    // With a start offset of 100 and a press at 104, x = 110 gives 106. The sum is made in 64 bits
    // and then clamped, so extreme coordinates cannot wrap.
    const std::int32_t at = timebar::ClampToInt32(Drag().dragStartOffset + (std::int64_t(x) - mDownPoint.x));
    const TickTime t = IsNavigationPart(part) ? NavigationXToTime(at) : RulerXToTime(at);
    // Marks snap to video frames unless audio-aligned points are allowed; then they use the
    // ruler's own frame rate like the other parts.
    if (IsMarkPart(part) && !GetAllowAudioAlignedInOutPoints()) return t.AlignToFrame(GetVideoDisplay().rate);
    return t.AlignToFrame(GetFrameRate());
}

TickTime TimeBarControlImplBase::MarkerCandidate(std::int32_t x) const {
    // The inverse of GrabOffsetOf: pointer x less the grab offset is the marker's distance in
    // pixels from the last zoom in. With an offset of 3, x = 73 stands for 70 pixels past it.
    const double pixels = double(std::int64_t(x) - Drag().markerGrabOffset);
    return (GetLastZoomIn() + timebar::SecondsToTicks(pixels * GetTimePerPixel())).AlignToFrame(GetFrameRate());
}

// Serves ordinary parts and, through TrackMarker, markers. Zoom parts and the mini work grips are
// turned away here. A marker part with no marker held in Drag() falls through and moves as an
// ordinary part.
void TimeBarControlImplBase::MoveDraggedPart(TickTime t, std::int32_t x, bool final) {
    const std::int32_t part = GetDraggedPart();
    if (part == kNoPart || IsMiniWorkGrip(part) || IsZoomPart(part)) return;
    if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker)) return TrackMarker(t, x, final);
    SetPartTime(part, t);
    if (part == partValue_Time) {
        // The time follows the pointer past the ruler's edge; only what the
        // tracker shows waits until the release scrolls it into view.
        const bool inView = t >= GetZoomIn() && t <= GetZoomOut() && t >= GetTimeMin() && t <= GetTimeMax();
        // The test uses the unclamped t, so a pointer beyond the time range still stores a time
        // but tracks nothing. This holds for the final step too; ReleaseDrag then scrolls and
        // broadcasts the time itself.
        if (!inView) return;
    }
    // The time is read back rather than passed on as t, because SetPartTime may have clamped it to
    // the time range.
    TrackPart(part, GetPartTime(part), final);
}

void TimeBarControlImplBase::FollowWithZoom(const Point& point, bool final) {
    const std::int32_t part = GetDraggedPart();
    // The distance the thumb still lags behind the pointer: pointer at 130, grab offset 4 and
    // thumb at 120 give 6. A release counts as no movement, so it always takes one of the Track
    // calls below with final set and never PlaceZoomThumb.
    const std::int64_t pixels = final ? 0 : std::int64_t(point.x) - mZoomGrabOffset - ZoomPartX(part);
    const bool thumb = part == partValue_ZoomIn || part == partValue_ZoomOut;
    if (thumb && GetZoomLimiter() && pixels != 0) {
        // The thumb goes where the pointer took it: a step of a twentieth of
        // the span per pixel would zoom by far more or less than the place
        // the thumb is dragged to stands for.
        const std::int32_t x = timebar::ClampToInt32(std::int64_t(point.x) - mZoomGrabOffset);
        PlaceZoomThumb(part, part == partValue_ZoomIn ? ZoomInOffsetToTime(x) : ZoomOutOffsetToTime(x), false);
    } else if (part == partValue_ZoomCenter) {
        TrackZoomBar(pixels, (mDownMods & kKeyModShift) != 0, final);
    } else if (part == partValue_ZoomIn) {
        TrackZoomIn(pixels, ZoomAnchor(), final);
    } else {
        TrackZoomOut(pixels, ZoomAnchor(), final);
    }
    // A release leaves the pointer where it is. During the drag the thumb's x is read again below,
    // since the step may have moved it. The pointer is then put back at the grab offset, at the
    // height of the press, so that the next step measures only new movement.
    if (final) return;
    // Keep the pointer on the thumb it holds.
    Point screen(ZoomPartX(part) + mZoomGrabOffset, mDownPoint.y);
    ClientToScreen(screen);
    OS_MoveCursor(screen);
}

// Sets the signed amount ScrollOnce uses: negative beyond the left edge, positive beyond the
// right, zero inside. The limit is 20 either way, so a pointer at x = -7 gives -10 and one at x =
// -40 gives -20.
void TimeBarControlImplBase::UpdateAutoScroll(const Point& point) {
    const std::int32_t x = point.x - 3;
    const std::int32_t width = GetScrollWidthInPixels();
    if (x < width) {
        mAutoScroll = (x >= 0 || GetLastZoomIn() == TickTime(0)) ? 0 : std::max(x, -kAutoScrollLimit);
    } else {
        mAutoScroll = std::min(x - width, kAutoScrollLimit);
        // No scrolling to the right once the time under the pointer has reached the end of the
        // range.
        const TickTime atPointer = GetLastZoomIn() + timebar::SecondsToTicks(double(point.x) * GetTimePerPixel());
        if (atPointer >= GetTimeMax()) mAutoScroll = 0;
    }
    Invalidate();
    Redraw();
    SetAutoScrollTimer(mAutoScroll != 0);
}

// Runs on every auto-scroll update of a drag, so mTimerRunning keeps a running timer from being
// set again and a stopped one from being removed twice.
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
    // With Alt held, only the work strip and the marked span choose a cursor; the thumbs and
    // grippers further down are not looked at.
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
        // The mark thumbs are left out of the span, so the fist does not appear over its two ends.
        if (!IsInSplit() && !IsOutSplit() && PtInMarkedSpan(point) && !PtInPart(partValue_MarkIn, point) &&
            !PtInPart(partValue_MarkOut, point)) {
            Cursor::Set(Cursor::kFist);
        }
        return;
    }
    if (PtInPart(partValue_Time, point)) return;
    // During a capture the dragged part answers, not the point, so the cursor stays the same while
    // the pointer crosses other parts. Otherwise each part from first to last is tested, which
    // relies on the part values of a group being consecutive.
    const auto hovering = [&](std::int32_t first, std::int32_t last) {
        if (captured) return dragged >= first && dragged <= last;
        for (std::int32_t p = first; p <= last; ++p)
            if (PtInPart(p, point)) return true;
        return false;
    };
    if (hovering(partValue_MarkIn, partValue_AudioMarkIn)) return Cursor::Set(Cursor::kTrimHead);
    // Where a mark-out thumb overlaps a zoom thumb, the zoom thumb wins and no trim cursor is set.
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
    // The zero point offset is added before aligning, so the time sent out lies on a frame even
    // when the offset does not.
    const TickTime shown = (t + GetZeroPointOffset()).AlignToFrame(GetFrameRate());
    qelcore::messaging::BroadcastMessage(kStation_CursorTime, CursorTimeChangedMessage(shown, IsAudioDisplayInUse()));
}

bool TimeBarControlImplBase::MouseMoveSelf(const Point& point, KeyModifiers mods) {
    // With Shift held, a move to the same point is consumed without a drag step, a cursor change
    // or a broadcast.
    if (point == mLastPoint && (mods & kKeyModShift)) return true;
    // Kept for later use without a mouse event: ScrollOnce and CaptureLostSelf take the pointer
    // from here.
    mLastPoint = point;
    const TickTime t = RulerXToTime(point.x).AlignToFrame(GetFrameRate());
    if (mEnabled) {
        UpdateCursor(point, mods);
        const std::int32_t part = GetDraggedPart();
        if (ViewBase::IsMouseCaptured() && mLeftButtonDown && part != kNoPart) {
            // Mini work grips take no step here, and neither auto-scroll nor the cursor time
            // follows them.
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
        // Times before zero, left of the start, are not broadcast.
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
    // Whole-number division comes first, so pixels go in steps of 6: an amount of 7 gives 18, or
    // 12 in the audio display, and the limit of 20 gives 60 or 36. An amount of 1 gives 0.
    const std::int32_t pixels = (IsAudioDisplayInUse() ? n / 3 : n / 2) * 6;
    TickTime d = timebar::SecondsToTicks(double(pixels) * tpp);
    // Shortens the step so that the right edge stops at the end of the range; the next line does
    // the same for the start.
    if (GetZoomOut() + d > GetTimeMax()) d = GetTimeMax() - GetZoomOut();
    const TickTime newIn = std::max(GetLastZoomIn() + d, GetTimeMin());
    if (newIn == GetZoomIn()) return;
    SlideZoomAndNotify(newIn, true);
    // Taken after the slide, so it refers to the new zoom. The full amount of 20 puts the dragged
    // part on the edge itself; an amount of 5 puts it 15 pixels inside.
    const TickTime edge = n > 0 ? GetZoomOut() - timebar::SecondsToTicks(double(kAutoScrollLimit - n) * tpp)
                                : GetZoomIn() + timebar::SecondsToTicks(double(n + kAutoScrollLimit) * tpp);
    const std::int32_t part = GetDraggedPart();
    if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker)) {
        if (edge != Drag().markerNewTime) TrackMarker(edge.AlignToFrame(GetFrameRate()), mLastPoint.x, false);
    } else {
        MoveDraggedPart(edge.AlignToFrame(GetFrameRate()), mLastPoint.x, false);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    BroadcastZoom(SlideZoomMessage(std::clamp(GetZoomIn(), GetTimeMin(), std::max(GetTimeMin(), GetTimeMax())),
                                   GetZoomOut(), GetTimePerPixel()));
}

// Release.

void TimeBarControlImplBase::ResetDrag() {
    // The dragged part is left set on purpose: ReleaseDrag runs afterwards and still needs it.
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
    // A time left of the view is placed a margin inside the left edge, or the view goes to the
    // start when that is nearer than a margin. A time at or past the right edge ends up a margin
    // inside it.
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
    // Chooses the same way as MouseMoveSelf but with final set, so a drag ends with one last step
    // of its own kind.
    if (IsMarkerPart(part) && (Drag().marker || Drag().dvdMarker)) {
        TrackMarker(MarkerCandidate(point.x), point.x, true);
    } else if (IsZoomPart(part)) {
        FollowWithZoom(point, true);
    } else if (!IsMiniWorkGrip(part)) {
        MoveDraggedPart(DraggedPartTime(point.x), point.x, true);
        if (part == partValue_Time) {
            // The view is scrolled before the message goes out, so listeners find the new time
            // already in view.
            KeepTimeInView();
            Broadcast(EditTimeChangedMessage(GetTime()));
        }
    }
    // Cleared only after the last step, since the tracking calls above read the dragged part.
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
    // Sequence markers are tried before DVD markers, and the first one hit ends the search, so one
    // double click opens at most one marker.
    if (AreSequenceMarkersShown() && GetMarkers()) {
        for (const auto& marker : GetMarkers()->GetMarkers()) {
            if (!marker) throw qelcore::classref::NullInterfaceException();
            // Beat markers come from the music's analysis and have no edit dialog; a double click passes through them.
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
    // Without the work bar its strip is ruler: a click there is no work-bar click.
    if (!IsWorkBarUsed()) return true;
    // The second flag tells whether the click fell inside the work area or elsewhere on its strip.
    // Clicks below the strip are consumed without a message.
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
