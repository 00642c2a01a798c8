// Which part or marker of the time bar lies under a point.
#include "TimeBarControlImplBase.h"

#include "TimeBarNumbers.h"

namespace Tuvex {

using namespace timebar;
using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

// Hit tests.

std::int32_t TimeBarControlImplBase::PartLeft(std::int32_t part) const {
    // Adds in 64 bits and clamps, so a part far outside the view keeps an extreme x instead of
    // wrapping to the other side.
    return timebar::ClampToInt32(std::int64_t(GetUnbiasedPartOffset(part)) + GetItemBias(part));
}

// Leaves out the bias that PartLeft adds. FollowWithZoom uses it both to measure the drag and to
// put the pointer back, so the two must stay on the same basis.
std::int32_t TimeBarControlImplBase::ZoomPartX(std::int32_t part) const { return GetUnbiasedPartOffset(part); }

// Hidden parts are never hit. Both edges count: a part at 20 with a width of 10 is hit from 20 to
// 30.
bool TimeBarControlImplBase::PtInPart(std::int32_t part, const Point& point) const {
    if (!IsItemVisible(part)) return false;
    const std::int64_t left = PartLeft(part);
    const std::int64_t top = GetItemTop(part);
    // The zoom bar has no fixed width: it reaches from its own left to the left of the zoom-out
    // thumb. Its height is that thumb's less 5.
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

// The top row, y = 0, does not count, while 3 pixels below the strip still do.
bool TimeBarControlImplBase::PtInWorkArea(const Point& point) const {
    return point.x >= PartLeft(partValue_WorkIn) && point.x <= PartLeft(partValue_WorkOut) && point.y > 0 &&
           point.y <= GetItemExtent(partValue_WorkArea).height + 3;
}

std::int64_t TimeBarControlImplBase::MarkerX(TickTime time, std::int32_t bias) const {
    // Ticks per pixel serve as a frame rate, so frame numbers are pixel columns. Both times are
    // turned into columns before subtracting. A zoom without a usable scale returns the bias
    // alone.
    const qelmediatypes::FrameRate p = timebar::TicksPerPixel(GetTimePerPixel());
    if (p.GetTicksPerFrame() <= 0) return std::int64_t(bias);
    return time.ToFrame64(p) - GetZoomIn().ToFrame64(p) + bias;
}

// Pointer x less the marker's distance from the last zoom in: a marker 50 pixels along and a press
// at 53 give 3. MarkerCandidate undoes this. Without a scale the distance counts as 0.
std::int64_t TimeBarControlImplBase::GrabOffsetOf(TickTime markerTime, const Point& point) const {
    const double tpp = GetTimePerPixel();
    const double pixels = tpp > 0.0 ? (markerTime - GetLastZoomIn()).GetSeconds() / tpp : 0.0;
    return std::int64_t(point.x) - timebar::SaturateTo<std::int64_t>(pixels);
}

std::int32_t TimeBarControlImplBase::DVDMarkerItem(std::int32_t type) const {
    // Without the work bar one item serves all marker types.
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
    // The bias does not depend on the marker's type; only the extent and the top come from the
    // item chosen above.
    const std::int32_t bias = GetItemBias(IsWorkBarUsed() ? std::int32_t(partValue_DVDSceneMarker) : partValue_MarkerMon);
    const std::int64_t x = MarkerX(marker->GetTime(), bias);
    const Extent e = GetItemExtent(item);
    const std::int64_t top = GetItemTop(item);
    return point.x >= x && point.x <= x + e.width && point.y >= top && point.y <= top + e.height;
}

}  // namespace Tuvex
