/*
 * Turns drag movement into times that are kept within their limits, stored in the control and
 * announced to listeners. TrackPart sends a part's new time to the handler for a single mark, a
 * work end or a whole span, while markers and zoom have entry points of their own. Most handlers
 * follow one path: limit the value, store it, read it back and notify, with the final flag telling
 * a finished change from one in progress. Span and marker tracking also read the shared drag
 * record, which has to be filled when the drag begins.
 */
#include "Widgetry/TimeBarControlTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "TimeBarNumbers.h"
#include "Tuvex/ZoomLimiter.h"
#include "Widgetry/TimeBarControlMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

using timebar::Valid;

namespace {
// Share of the visible span that one pixel or one step stands for: 0.5 s when 10 s are shown.
constexpr double kZoomStep = 0.05;
// In pixels, and to be exceeded: a movement of exactly 3 still leaves the marker where it was.
constexpr double kMarkerDeadZone = 3.0;
// In pixels beyond either end of the ruler.
constexpr std::int64_t kMarkerDropMargin = 10;

}  // namespace

TimeBarControlTracker::TimeBarControlTracker(ZoomLimiter* zoomLimiter) : TimeBarControlAppearance(zoomLimiter) {}
TimeBarControlTracker::~TimeBarControlTracker() = default;

void TimeBarControlTracker::Broadcast(const qelcore::messaging::Message& message) const {
    qelcore::messaging::BroadcastMessage(GetValueChangeStationID(), message);
}

void TimeBarControlTracker::BroadcastZoom(const qelcore::messaging::Message& message) const {
    qelcore::messaging::BroadcastMessage(GetZoomChangeStationID(), message);
}

// Gives the latest time a mark in may take, so that one frame is left before the end. The frame is
// an audio one for an audio mark when the audio display is in use, and for a joined mark only if
// audio-aligned points are allowed as well; a video mark uses the control's rate. With a maximum
// of 10 s at 25 frames a second the result is 9.96 s.
TimeBarControlTracker::TickTime TimeBarControlTracker::OneFrameBeforeMax(bool audioOnly, bool videoOnly) const {
    bool audio = false;
    if (audioOnly)
        audio = IsAudioDisplayInUse();
    else if (!videoOnly)
        audio = IsAudioDisplayInUse() && GetAllowAudioAlignedInOutPoints();
    const qelmediatypes::FrameRate rate = audio ? GetAudioDisplay().rate : GetFrameRate();
    return GetTimeMax() - TickTime::FromFrames(1, rate);
}

void TimeBarControlTracker::TrackMarkIn(std::int32_t part, bool final) {
    // The joined, video and audio parts are numbered in parallel, so one fixed distance leads from
    // each in to its own out.
    const std::int32_t outPart = part + (partValue_MarkOut - partValue_MarkIn);
    TickTime t = GetPartTime(part);
    if (t < GetTimeMin()) {
        t = GetTimeMin();
    } else if (Valid(GetPartTime(outPart))) {
        // An in may meet its out but not pass it; an invalid out sets no limit.
        t = std::min(GetPartTime(outPart), t);
    }
    t = std::min(t, OneFrameBeforeMax(part == partValue_AudioMarkIn, part == partValue_VideoMarkIn));
    SetPartTime(part, t);
    switch (part) {
        case partValue_MarkIn:
            SetMarkIn(t);
            // The part is read back after the setter, so listeners hear the time that was really
            // stored.
            return Notify<MarkInTimeChangingMessage, MarkInTimeChangedMessage>(final, false, GetPartTime(part));
        case partValue_VideoMarkIn:
            SetVideoMarkIn(t);
            return Notify<VideoMarkInTimeChangingMessage, VideoMarkInTimeChangedMessage>(final, false,
                                                                                         GetPartTime(part));
        default:
            SetAudioMarkIn(t);
            return Notify<AudioMarkInTimeChangingMessage, AudioMarkInTimeChangedMessage>(final, false,
                                                                                         GetPartTime(part));
    }
}

// Mirrors TrackMarkIn without the one-frame margin: an out may lie on the maximum itself, and it
// may equal its in. An invalid in sets no limit.
void TimeBarControlTracker::TrackMarkOut(std::int32_t part, bool final) {
    const std::int32_t inPart = part - (partValue_MarkOut - partValue_MarkIn);
    const TickTime t = GetPartTime(part);
    if (t > GetTimeMax())
        SetPartTime(part, GetTimeMax());
    else if (Valid(GetPartTime(inPart)) && t < GetPartTime(inPart))
        SetPartTime(part, GetPartTime(inPart));
    const TickTime out = GetPartTime(part);
    switch (part) {
        case partValue_MarkOut:
            SetMarkOut(out);
            return Notify<MarkOutTimeChangingMessage, MarkOutTimeChangedMessage>(final, false, GetPartTime(part));
        case partValue_VideoMarkOut:
            SetVideoMarkOut(out);
            return Notify<VideoMarkOutTimeChangingMessage, VideoMarkOutTimeChangedMessage>(final, false,
                                                                                           GetPartTime(part));
        default:
            SetAudioMarkOut(out);
            return Notify<AudioMarkOutTimeChangingMessage, AudioMarkOutTimeChangedMessage>(final, false,
                                                                                           GetPartTime(part));
    }
}

// Moves both ends by one distance, and limits that distance instead of the ends, so the span keeps
// its length at the edges. For a span of 2 s to 5 s in a range of 0 s to 10 s, a drag of 7 s is
// cut to 5 s and gives 7 s to 10 s.
void TimeBarControlTracker::TrackSpan(std::int32_t part, bool final) {
    std::int32_t in = partValue_MarkIn, out = partValue_MarkOut;
    switch (part) {
        case partValue_VideoMarkGripper: in = partValue_VideoMarkIn, out = partValue_VideoMarkOut; break;
        case partValue_AudioMarkGripper: in = partValue_AudioMarkIn, out = partValue_AudioMarkOut; break;
        case partValue_WorkCenter: in = partValue_WorkIn, out = partValue_WorkOut; break;
        default: break;
    }
    // Measured from the start of the drag and not from the last move, so rounding does not add up
    // over many moves.
    TickTime delta = GetPartTime(part) - mDrag.dragStartTime;
    if (mDrag.spanStart + delta < GetTimeMin())
        delta = GetTimeMin() - mDrag.spanStart;
    else if (mDrag.spanEnd + delta > GetTimeMax())
        delta = GetTimeMax() - mDrag.spanEnd;
    SetPartTime(in, mDrag.spanStart + delta);
    SetPartTime(out, mDrag.spanEnd + delta);
    const TickTime a = GetPartTime(in), b = GetPartTime(out);
    switch (part) {
        case partValue_MarkGripper:
            // Both ends go in through one call and out in one message, so listeners are not told
            // of a half-moved span.
            SetMarkInOutPoints(a, b);
            return Notify<MarkInOutTimeChangingMessage, MarkInOutTimeChangedMessage>(final, false, a, b);
        case partValue_VideoMarkGripper:
            SetVideoMarkInOutPoints(a, b);
            return Notify<VideoMarkInOutTimeChangingMessage, VideoMarkInOutTimeChangedMessage>(final, false, a, b);
        case partValue_AudioMarkGripper:
            SetAudioMarkInOutPoints(a, b);
            return Notify<AudioMarkInOutTimeChangingMessage, AudioMarkInOutTimeChangedMessage>(final, false, a, b);
        default:
            SetWorkInOutPoints(a, b);
            return Notify<WorkInOutTimeChangingMessage, WorkInOutTimeChangedMessage>(final, false, a, b);
    }
}

// The caller stores the new time in the part first: the mark and span handlers read it from there,
// and the work ends use t only to test the limits. Parts without a case are ignored.
void TimeBarControlTracker::TrackPart(std::int32_t part, TickTime t, bool final) {
    switch (part) {
        case partValue_Time:
            // The navigation part remembers the time last reported, so a repeated time causes
            // neither a message nor a redraw. The final flag plays no role for this part.
            if (GetPartTime(partValue_NaviTime) == t) return;
            SetPartTime(partValue_NaviTime, t);
            Broadcast(EditTimeChangingMessage(GetPartTime(partValue_Time)));
            RedrawNow();
            return;
        case partValue_MarkIn:
        case partValue_VideoMarkIn:
        case partValue_AudioMarkIn: return TrackMarkIn(part, final);
        case partValue_MarkOut:
        case partValue_VideoMarkOut:
        case partValue_AudioMarkOut: return TrackMarkOut(part, final);
        case partValue_WorkOut:
            if (t > GetTimeMax())
                SetPartTime(part, GetTimeMax());
            else if (t < GetWorkIn())
                SetPartTime(part, GetWorkIn());
            // Inside the limits nothing has been written above, so this takes the time the caller
            // put in the part.
            SetWorkOut(GetPartTime(part));
            return Notify<WorkOutTimeChangingMessage, WorkOutTimeChangedMessage>(final, false, GetPartTime(part));
        case partValue_WorkIn:
            if (t < GetTimeMin())
                SetPartTime(part, GetTimeMin());
            else if (t > GetWorkOut())
                SetPartTime(part, GetWorkOut());
            SetWorkIn(GetPartTime(part));
            return Notify<WorkInTimeChangingMessage, WorkInTimeChangedMessage>(final, false, GetPartTime(part));
        case partValue_MarkGripper:
        case partValue_VideoMarkGripper:
        case partValue_AudioMarkGripper:
        case partValue_WorkCenter: return TrackSpan(part, final);
        default: return;
    }
}

double TimeBarControlTracker::PixelsOf(TickTime duration) const {
    const double tpp = GetTimePerPixel();
    // Written as a negation so that a scale that is not a number is caught along with zero and
    // negative ones.
    if (!(tpp > 0.0)) return 0.0;
    return duration.GetSeconds() / tpp;
}

// Works on the marker that the press stored in the drag record and does nothing when there is
// none.
void TimeBarControlTracker::TrackMarker(TickTime t, std::int64_t x, bool final) {
    if (!mDrag.marker && !mDrag.dvdMarker) return;
    // Compares the pointer, less its grab offset, with the pixel where the marker started. With a
    // start pixel of 200 and an offset of 2, x = 205 gives 3 and stays in the dead zone, while x =
    // 206 gives 4 and moves the marker.
    const double travelled =
        std::fabs(double(x - mDrag.markerGrabOffset) - PixelsOf(mDrag.markerStartTime - GetLastZoomIn()));
    if (travelled > kMarkerDeadZone) {
        mDrag.markerNewTime = t;
        SetBackgroundValid(false);
    }
    // Letting go outside the margin reports an invalid time in place of a new one. This waits for
    // the final call, so a marker dragged out and back in again is kept.
    if (final && (x < -kMarkerDropMargin || x > std::int64_t(GetScrollWidthInPixels()) + kMarkerDropMargin))
        mDrag.markerNewTime = qelmediatypes::kTime_Invalid;
    if (mDrag.discMarker) {
        const std::int32_t type = mDrag.dvdMarker ? mDrag.dvdMarker->GetType() : 0;
        SetDraggedPart(type == 1   ? partValue_DVDMenuMarker
                       : type == 2 ? partValue_DVDStopMarker
                                   : partValue_DVDSceneMarker);
        Notify<DVDMarkerTimeChangingMessage, DVDMarkerTimeChangedMessage>(final, false, mDrag.dvdMarker,
                                                                          mDrag.markerNewTime, mDrag.markerStartTime);
    } else {
        SetDraggedPart(IsWorkBarUsed() ? partValue_Marker : partValue_MarkerMon);
        Notify<MarkerTimeChangingMessage, MarkerTimeChangedMessage>(final, false, mDrag.marker, mDrag.markerNewTime,
                                                                    mDrag.markerStartTime);
    }
    // Cleared after Notify, because the message carries the marker; a later call then returns at
    // the top.
    if (final) {
        mDrag.marker = {};
        mDrag.dvdMarker = {};
    }
}

// The zoom ends are read back after the slide, so the message carries what was applied and not
// what was asked for.
void TimeBarControlTracker::SlideZoomAndNotify(TickTime zoomIn, bool final) {
    SlideZoom(zoomIn);
    Notify<ZoomInOutTimeChangingMessage, ZoomInOutTimeChangedMessage>(final, true, GetZoomIn(), GetZoomOut(),
                                                                      GetTimePerPixel());
}

// Scrolls the visible span without changing its length, at one of two speeds. With the modifier a
// pixel is worth its share of the whole time range; without it, a twentieth of the visible span.
void TimeBarControlTracker::TrackZoomBar(std::int64_t pixels, bool modifier, bool final) {
    TickTime delta(0);
    if (modifier) {
        // The track pixels left over by the gap between the thumbs. With a width of 500 and thumbs
        // at 100 and 200 there are 400, so a range of 4000 ticks moves 10 ticks a pixel. With no
        // room left the distance stays zero.
        const std::int64_t room = std::int64_t(GetScrollWidthInPixels()) + GetUnbiasedPartOffset(partValue_ZoomIn) -
                                  GetUnbiasedPartOffset(partValue_ZoomOut);
        if (room >= 1) delta = TickTime((GetTimeMax() - GetTimeMin()).GetTicks() / room * pixels);
    } else {
        delta = (GetZoomOut() - GetZoomIn()) * (kZoomStep * double(pixels));
    }
    // An unchanged position is not worth a message during the drag, but the final call has to
    // report in any case. The test is repeated below because the limits can cut the distance to
    // zero.
    if (delta == TickTime(0) && !final) return;
    const TickTime lower = std::max(GetZoomMin(), GetTimeMin());
    const TickTime upper = std::min(GetZoomMax(), GetTimeMax());
    if (GetZoomIn() + delta < lower)
        delta = lower - GetZoomIn();
    else if (GetZoomOut() + delta > upper)
        delta = upper - GetZoomOut();
    if (delta == TickTime(0) && !final) return;
    SlideZoomAndNotify(GetZoomIn() + delta, final);
}

// A thumb is placed only while it stays on its own side of the other one. A refused position
// changes nothing, yet the message is still sent with the current zoom.
void TimeBarControlTracker::PlaceZoomThumb(std::int32_t part, TickTime t, bool final) {
    if (part == partValue_ZoomOut && t > GetZoomIn()) {
        SetPartTime(partValue_ZoomOut, t);
        SetZoomIn(GetZoomIn());  // spreads the new span over the ruler
    } else if (part == partValue_ZoomIn && t < GetZoomOut()) {
        SetZoomIn(t);
    }
    Notify<ZoomInOutTimeChangingMessage, ZoomInOutTimeChangedMessage>(final, true, GetZoomIn(), GetZoomOut(),
                                                                      GetTimePerPixel());
}

// Zooms in 5 percent steps, inwards for positive pixels and outwards for negative ones. Anchor 1
// holds to the current time, 2 to the mark in and 3 to the mark out; with 0 both ends move equally
// about the centre.
void TimeBarControlTracker::TrackZoomIn(std::int64_t pixels, std::int32_t anchor, bool final) {
    TickTime anchorTime(0);
    if (anchor == 1) anchorTime = GetTime();
    if (anchor == 2) anchorTime = GetMarkIn();
    if (anchor == 3) anchorTime = GetMarkOut();
    const std::pair<double, double> factors =
        mZoomLimiter ? mZoomLimiter->CalculateZoomFactors() : std::pair<double, double>(0.0, 0.0);
    const double lo = factors.first, hi = factors.second;
    const double width = GetScrollWidthInPixels();
    // Every division below needs a positive lower factor, an upper factor
    // not below it and pixels to spread on; otherwise the step only reports.
    const bool usable = std::isfinite(lo) && std::isfinite(hi) && lo > 0.0 && hi >= lo && width > 0.0;
    // Each pixel is a step of its own and the steps compound: two inward steps take a span of 100
    // s to 95 s and then to 90.25 s.
    const std::int64_t steps = std::llabs(pixels);
    for (std::int64_t i = 0; usable && i < steps; ++i) {
        // Read afresh in every round, since the previous step has moved both ends.
        TickTime in = GetZoomIn(), out = GetZoomOut();
        const TickTime span = out - in;
        // A span that collapsed to nothing widens again through the limiter's
        // upper factor below, and a reversed one (out before in) through its
        // lower factor: its factor is negative.
        const double ratio =
            span == TickTime(0) ? 0.0 : double((anchorTime - in).GetTicks()) / double(span.GetTicks());
        TickTime step = span * (pixels < 0 ? -kZoomStep : kZoomStep);
        TickTime newSpan = span - step;
        const double newSeconds = newSpan.GetSeconds();
        // Pixels per second, the unit of the limiter's factors: 500 pixels over 10 s give 50. An
        // empty span counts as infinitely far zoomed in and so meets the upper limit.
        const double factor = newSeconds != 0.0 ? 1.0 / (newSeconds / width) : HUGE_VAL;
        if (factor < lo) {
            // The lower factor allows the longest span and the upper one the shortest. The step is
            // worked out again from the limited span because the ends below are moved by halves of
            // it.
            newSpan = timebar::SecondsToTicks(width / lo);
            step = span - newSpan;
        } else if (factor > hi) {
            newSpan = timebar::SecondsToTicks(width / hi);
            step = span - newSpan;
        }
        in = in + step / 2;
        out = out - step / 2;
        if (anchor != 0) {
            // The anchor does not stay at its exact place in the view: each step takes it a third
            // of the way towards the centre. An anchor at 0.2 of the old span lands at 0.5 - 0.3 *
            // 2 / 3 = 0.3 of the new one.
            const TickTime w = out - in;
            in = anchorTime - w * (0.5 - (0.5 - ratio) * 2.0 / 3.0);
            out = in + w;
        }
        const TickTime lower = std::max(GetZoomMin(), GetTimeMin());
        const TickTime upper = std::min(GetZoomMax(), GetTimeMax());
        // A span pushed over one limit is shifted back, not cut, as far as the other limit allows:
        // -1 s to 9 s with a lower limit of 0 s becomes 0 s to 10 s.
        if (in < lower) {
            out = std::min(out + (lower - in), upper);
            in = lower;
        } else if (out > upper) {
            in = std::max(in - (out - upper), lower);
            out = upper;
        }
        // The out goes first, as in PlaceZoomThumb, because SetZoomIn fits the ruler to the out
        // already stored.
        SetPartTime(partValue_ZoomOut, out);
        SetZoomIn(in);
    }
    // One message covers all the steps, and it is sent even when none could be made.
    Notify<ZoomInOutTimeChangingMessage, ZoomInOutTimeChangedMessage>(final, true, GetZoomIn(), GetZoomOut(),
                                                                      GetTimePerPixel());
}

}  // namespace Tuvex
