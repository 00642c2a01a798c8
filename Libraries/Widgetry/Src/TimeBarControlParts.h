/*
 * Gives the press handling its bit masks for the allowed thumb kinds and its tests that sort part
 * numbers into families, two of which compare ranges and so rest on the order of the model's part
 * values.
 */
#pragma once
// What the time bar's view files share: the thumb-control bits, the
// application types with disc-marker drags, and the kinds of parts.
#include <cstdint>

#include "Widgetry/TimeBarControlModel.h"

namespace Tuvex::timebar {

// Single bits, tested with &, so one mask can allow several kinds at once.
constexpr std::uint32_t kThumbWork = 1;
constexpr std::uint32_t kThumbMarkers = 4;
constexpr std::uint32_t kThumbTime = 8;
constexpr int kApplicationTypeDiscMarkerDrag = 4;
constexpr int kApplicationTypeDiscMarkers = 5;
constexpr std::int32_t kKeepInViewMargin = 4;
constexpr std::int32_t kWorkStripMargin = 5;
constexpr std::int32_t kWorkStripHeight = 20;

inline bool IsZoomPart(std::int32_t part) {
    return part == TimeBarControlModel::partValue_ZoomIn || part == TimeBarControlModel::partValue_ZoomOut ||
           part == TimeBarControlModel::partValue_ZoomCenter;
}

// Whatever is numbered between the two ends counts as a mark, so a new part value placed there
// joins the family.
inline bool IsMarkPart(std::int32_t part) {
    return part >= TimeBarControlModel::partValue_MarkIn && part <= TimeBarControlModel::partValue_AudioMarkOut;
}

inline bool IsMiniWorkGrip(std::int32_t part) {
    return part == TimeBarControlModel::partValue_NaviWorkIn || part == TimeBarControlModel::partValue_NaviWorkOut;
}

inline bool IsMarkerPart(std::int32_t part) {
    return part == TimeBarControlModel::partValue_Marker || part == TimeBarControlModel::partValue_MarkerMon ||
           (part >= TimeBarControlModel::partValue_DVDMenuMarker &&
            part <= TimeBarControlModel::partValue_DVDStopMarker);
}

}  // namespace Tuvex::timebar
