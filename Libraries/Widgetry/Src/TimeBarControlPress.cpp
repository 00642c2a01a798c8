// A left press on the time bar: what it grabs, or where the current time
// jumps to.
#include "TimeBarControlImplBase.h"

#include "Plov/Plov.h"
#include "TimeBarControlParts.h"
#include "TimeBarNumbers.h"
#include "Tuvex/Cursor.h"

namespace Tuvex {

using namespace timebar;
using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

// Left button down.

void TimeBarControlImplBase::BeginDrag(std::int32_t part) {
    // TrackSpan subtracts this from the part's later time to get the distance moved, so it has to
    // be read before anything moves the part.
    Drag().dragStartTime = GetPartTime(part);
    Drag().dragStartOffset = GetUnbiasedPartOffset(part);
}

// Shift is settled before Alt: with both held and no work part under the point, the method returns
// false without trying the Alt grabs. A false result is not the end of the press, since
// LeftButtonDownSelf then goes on to the ordinary grabs.
bool TimeBarControlImplBase::GrabWithModifiers(const Point& point, KeyModifiers mods) {
    auto& drag = Drag();
    if (mods & kKeyModShift) {
        std::int32_t hit = kNoPart;
        // The out grip is tested first, so it wins where the work parts overlap.
        if (PtInPart(partValue_WorkOut, point)) {
            hit = partValue_WorkOut;
        } else if (PtInPart(partValue_WorkIn, point)) {
            hit = partValue_WorkIn;
        } else if (PtInPart(partValue_WorkCenter, point)) {
            hit = partValue_WorkCenter;
            // A centre drag moves both ends by one distance, so both are recorded as they stood at
            // the press. The single grips need no span, because TrackPart limits them against the
            // other end.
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
        // With Alt, a hit on either work grip also moves the whole work area, and the work area is
        // preferred to a marked span at the same point.
        if ((mThumbControls & kThumbWork) && (PtInWorkArea(point) || PtInPart(partValue_WorkCenter, point) ||
                                              PtInPart(partValue_WorkIn, point) || PtInPart(partValue_WorkOut, point))) {
            part = partValue_WorkCenter;
            drag.spanStart = GetWorkIn();
            drag.spanEnd = GetWorkOut();
        } else if ((mThumbControls & kThumbMarkers) && !PtInPart(partValue_MarkIn, point) && !IsInSplit() &&
                   !IsOutSplit() && (PtInMarkedSpan(point) || PtInPart(partValue_MarkGripper, point))) {
            // One gripper moves one in and out pair, so this is reached only while neither side is
            // split. A press on the mark in is kept out so that GrabPart receives it and can split
            // it.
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

// The first marker in list order that lies under the point is taken; without a list nothing is
// grabbed.
bool TimeBarControlImplBase::GrabDVDMarker(const Point& point) {
    const auto& list = GetDVDMarkers();
    if (!list) return false;
    for (const auto& marker : list->GetMarkers()) {
        if (!PtInDVDMarker(point, marker)) continue;
        auto& drag = Drag();
        drag.dvdMarker = marker;
        // Both times start equal, so a press that never leaves TrackMarker's dead zone reports the
        // marker at its old time.
        drag.markerNewTime = drag.markerStartTime = marker->GetTime();
        drag.discMarker = true;
        // TrackMarker takes this offset off the pointer's x, so that pressing beside the marker's
        // exact position does not count as movement.
        drag.markerGrabOffset = GrabOffsetOf(marker->GetTime(), point);
        const std::int32_t type = marker->GetType();
        // Types other than 1 and 2 count as scene markers; TrackMarker repeats this choice and the
        // two must agree.
        SetDraggedPart(type == 1   ? partValue_DVDMenuMarker
                       : type == 2 ? partValue_DVDStopMarker
                                   : partValue_DVDSceneMarker);
        return true;
    }
    return false;
}

// Parts are tried in numeric order and the first one under the point decides, so lower numbers win
// where parts overlap. The three results steer the caller: kGrabbed ends the search, kNone lets it
// try markers and then a time jump, and kEnd makes it return at once.
TimeBarControlImplBase::PartGrab TimeBarControlImplBase::GrabPart(const Point& point, KeyModifiers mods) {
    const bool narrow = Size().width < kNarrowWidth;
    for (std::int32_t part = 0; part <= partValue_NaviWorkArea; ++part) {
        if (!PtInPart(part, point)) continue;
        // This gives up the whole search instead of passing to the next part, so nothing numbered
        // after a zoom part can be grabbed through it.
        if (narrow && IsZoomPart(part)) return PartGrab::kNone;
        // Under a restricted mask the marker bit is looked at first, then work, then time. The
        // work and time bits therefore count here only while the marker bit is clear.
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
        // The press is used up with no dragged part set, and the caller neither jumps the time nor
        // redraws.
        if (IsMiniWorkGrip(part)) return PartGrab::kEnd;
        if (part >= partValue_MarkIn && part <= partValue_AudioMarkIn) Cursor::Set(Cursor::kTrimHead);
        if (part >= partValue_MarkOut && part <= partValue_AudioMarkOut) Cursor::Set(Cursor::kTrimTail);
        if (part == partValue_WorkCenter) Cursor::Set(Cursor::kFist);
        if (part >= partValue_MarkGripper && part <= partValue_AudioMarkGripper) {
            // A gripper can be held only while one of the centre bars is visible and the in/out
            // bar is not hidden. Otherwise a press below the navigation track moves the time, and
            // kGrabbed keeps the caller from trying the sequence markers.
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
        // Alt on a joined mark splits it first and then drags the half under the point, taking
        // audio when the video half is not hit. A mark that is already split is left as it is.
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
            // The zoom parts keep their exact tick time, while the others start from a
            // frame-aligned one.
            drag.dragStartTime = drag.dragStartTime.AlignToFrame(GetFrameRate());
        }
        drag.dragStartOffset = GetUnbiasedPartOffset(dragged);
        // Parts that move two ends together need both starting times; for a single grip the span
        // fields are left untouched.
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

// Works like GrabDVDMarker, except that an empty entry in the list throws.
bool TimeBarControlImplBase::GrabSequenceMarker(const Point& point) {
    const auto& list = GetMarkers();
    if (!list) return false;
    for (const auto& marker : list->GetMarkers()) {
        if (!marker) throw qelcore::classref::NullInterfaceException();
        // Beat markers are passed over before the hit test, so they cannot be dragged and do not
        // cover another marker at the same place.
        if (IsBeatMarker(marker.get())) continue;
        if (!PtInMarker(point, marker)) continue;
        auto& drag = Drag();
        drag.marker = marker;
        drag.markerNewTime = drag.markerStartTime = marker->GetTime();
        // TrackMarker reads this flag to choose between the sequence marker messages and the disc
        // marker ones.
        drag.discMarker = false;
        drag.markerGrabOffset = GrabOffsetOf(marker->GetTime(), point);
        SetDraggedPart(IsWorkBarUsed() ? partValue_Marker : partValue_MarkerMon);
        return true;
    }
    return false;
}

// Moves the current time to the frame under the point and leaves the time as the dragged part.
void TimeBarControlImplBase::JumpTimeTo(const Point& point) {
    const TickTime t = RulerXToTime(point.x).AlignToFrame(GetFrameRate());
    // The part is set before TrackPart runs, because TrackPart broadcasts the time stored in the
    // part and not its argument.
    SetPartTime(partValue_Time, t);
    TrackPart(partValue_Time, GetPartTime(partValue_Time), false);
    // Read after the move, so the drag starts from the new position and not from where the time
    // was before the press.
    Drag().dragStartOffset = GetUnbiasedPartOffset(partValue_Time);
    SetDraggedPart(partValue_Time);
}

// Tries the grabs in a fixed order and falls back to a time jump. The button state, mouse capture
// and down point are set before the enabled test, so a disabled control records the press too.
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
        // TrackMarker runs when either marker is set, so one left from an earlier drag has to be
        // dropped before the new search.
        drag.marker = {};
        drag.dvdMarker = {};
        const bool discShown = AreDVDMarkersUsed() && AreDVDMarkersShown();
        // For this application type disc markers come before the parts, so a marker lying over a
        // grip is the one taken.
        if (discShown && Plov::GetApplicationType() == kApplicationTypeDiscMarkerDrag && (mThumbControls & kThumbMarkers))
            grabbed = GrabDVDMarker(point);
        if (!grabbed) {
            const PartGrab part = GrabPart(point, mods);
            if (part == PartGrab::kEnd) return true;
            grabbed = part == PartGrab::kGrabbed;
        }
        if (!grabbed && AreSequenceMarkersShown() && (mThumbControls & kThumbMarkers)) grabbed = GrabSequenceMarker(point);
        // For this type disc markers come last, after the parts and the sequence markers, and the
        // thumb mask is not consulted.
        if (!grabbed && discShown && Plov::GetApplicationType() == kApplicationTypeDiscMarkers)
            grabbed = GrabDVDMarker(point);
        if (!grabbed) JumpTimeTo(point);
    }
    Invalidate();
    Redraw();
    DropCursorLine();
    return true;
}

}  // namespace Tuvex
