/*
 * Keeps one time for each part of the time bar, together with the range that limits them. The
 * setters for the current time, the range and the zoom all write through SetPartTime, which does
 * the clamping, so a new limit must be stored before the parts that depend on it. Zoom in and zoom
 * center are written as a pair. Nothing is broadcast from here, though the two message stations
 * are created and disposed with the object.
 */
#include "Widgetry/TimeBarControlModel.h"

#include <algorithm>

#include "BE/Preferences/IProperties.h"
#include "TimeBarContractFiles.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/messaging/Messaging.h"

namespace Tuvex {

using qelmediatypes::kTime_Invalid;

TimeBarControlModel::TimeBarControlModel(ZoomLimiter* zoomLimiter)
    : mZoomLimiter(zoomLimiter),
      mValueChangeStation(qelcore::messaging::RegisterUniqueStation()),
      mZoomChangeStation(qelcore::messaging::RegisterUniqueStation()),
      mPartTimes(partValue_Count) {}

TimeBarControlModel::~TimeBarControlModel() {
    qelcore::messaging::DisposeStation(mValueChangeStation);
    qelcore::messaging::DisposeStation(mZoomChangeStation);
}

TimeBarControlModel::TickTime TimeBarControlModel::GetPartTime(std::int32_t part) const {
    // An unknown part reads as an invalid time without a report, whereas SetPartTime reports it
    // and changes nothing.
    if (part < 0 || part >= partValue_Count) return kTime_Invalid;
    return mPartTimes[static_cast<std::size_t>(part)];
}

void TimeBarControlModel::SetPartTime(std::int32_t part, TickTime time) {
    if (part < 0 || part >= partValue_Count) {
        qelcore::debug::ReportInputContractViolation("inPartValue < partValue_Count", __FILE__,
                                                     "Tuvex::TimeBarControlModel::SetPartTime");
        return;
    }
    // Mark points may lie outside the range, and an invalid time is stored as it is. Other times
    // are clamped: with a range of 0 to 100, 120 becomes 100. The test relies on the mark values
    // being consecutive.
    const bool markPoint = part >= partValue_MarkIn && part <= partValue_AudioMarkOut;
    if (time != kTime_Invalid && !markPoint) time = std::min(std::max(time, mTimeMin), mTimeMax);
    mPartTimes[static_cast<std::size_t>(part)] = time;
}

void TimeBarControlModel::SetTime(TickTime time) {
    SetPartTime(partValue_Time, time);
    SetPartTime(partValue_NaviTime, time);
}

void TimeBarControlModel::SetTimeMin(TickTime time) {
    // Set before SetPartTime, which would otherwise clamp the new time against the old limit. The
    // zoom is then pulled up to the new start where it lies before it.
    mTimeMin = time;
    SetPartTime(partValue_TimeMin, time);
    if (GetZoomIn() < time) {
        SetPartTime(partValue_ZoomIn, time);
        SetPartTime(partValue_ZoomCenter, time);
    }
    if (GetZoomOut() < time) SetPartTime(partValue_ZoomOut, time);
}

void TimeBarControlModel::SetTimeMax(TickTime time) {
    mTimeMax = time;
    SetPartTime(partValue_TimeMax, time);
    if (time < GetZoomIn()) {
        SetPartTime(partValue_ZoomIn, time);
        SetPartTime(partValue_ZoomCenter, time);
    }
    if (time < GetZoomOut()) SetPartTime(partValue_ZoomOut, time);
}

void TimeBarControlModel::SetZoomIn(TickTime time) {
    SetPartTime(partValue_ZoomIn, time);
    SetPartTime(partValue_ZoomCenter, time);
}

void TimeBarControlModel::SetZoomOut(TickTime time) { SetPartTime(partValue_ZoomOut, time); }

void TimeBarControlModel::SlideZoom(TickTime time) {
    SetPartTime(partValue_ZoomIn, time);
    SetPartTime(partValue_ZoomCenter, time);
    // The zoom out is clamped on its own. With a range ending at 100 and a duration of 30, sliding
    // to 90 gives 90 to 100, so ScrollOnce shortens its step beforehand.
    SetPartTime(partValue_ZoomOut, time + GetVisibleDuration());
}

void TimeBarControlModel::SetZoomInOut(TickTime zoomIn, TickTime zoomOut) {
    SetPartTime(partValue_ZoomIn, zoomIn);
    SetPartTime(partValue_ZoomCenter, zoomIn);
    SetPartTime(partValue_ZoomOut, zoomOut);
}

bool TimeBarControlModel::IsBeatMarker(qelcore::classref::Unknown* marker) const {
    if (!marker) {
        qelcore::debug::ReportInputContractViolation("inMarker != NULL", timebar::kAppearanceFile,
                                                     "Tuvex::TimeBarControlAppearance::IsBeatMarker");
        throw qelcore::classref::NullInterfaceException();
    }
    void* out = nullptr;
    // A marker without properties is an error and throws, as null does; a marker that merely lacks
    // the property is an ordinary one.
    if (marker->QueryInterface(BE::IProperties::GetIID(), &out) != qelcore::classref::kResult_OK || !out)
        throw qelcore::classref::NullInterfaceException();
    auto* properties = static_cast<BE::IProperties*>(out);
    BE::SerializeableValue value(false);
    if (!properties->GetValue(qelcore::utility::ImmutableString("BeatDetect.IsBeatMarker"), value)) return false;
    return value.GetBool();
}

}  // namespace Tuvex
