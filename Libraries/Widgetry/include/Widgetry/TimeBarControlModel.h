#pragma once
// The state beneath the time bar: one time per part value (the current time,
// the zoomed span, the marks, the work area, the markers being shown), the
// time range, the zoom range and the seconds per pixel of the ruler and of the
// navigation strip. The model keeps the part times inside the range; the
// appearance and the control above it implement the operations that need
// the control's geometry.
#include <cstdint>
#include <vector>

#include "BE/IDVDMarkers.h"
#include "BE/IMarkers.h"
#include "Tuvex/ZoomLimiter.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"

namespace Tuvex {

class TimeBarControlModel {
public:
    using TickTime = qelmediatypes::TickTime;

    // The part values: each has one time in the model; the appearance's
    // drawing items 0 to 47 are these.
    enum PartValue : std::int32_t {
        partValue_Time = 0,
        partValue_TimeFrame,
        partValue_TimeFrameEnd,
        partValue_ZoomIn,
        partValue_ZoomOut,
        partValue_MarkIn,
        partValue_VideoMarkIn,
        partValue_AudioMarkIn,
        partValue_MarkOut,
        partValue_VideoMarkOut,
        partValue_AudioMarkOut,
        partValue_Marker,
        partValue_NestedMarker,
        partValue_MarkerDuration,
        partValue_NestedMarkerDuration,
        partValue_MarkerMon,
        partValue_NestedMarkerMon,
        partValue_MarkerDurationMon,
        partValue_NestedMarkerDurationMon,
        partValue_DVDMenuMarker,
        partValue_DVDSceneMarker,
        partValue_DVDStopMarker,
        partValue_WorkOut,
        partValue_WorkIn,
        partValue_NaviTime,
        partValue_ZoomCenter,
        partValue_MarkGripper,
        partValue_VideoMarkGripper,
        partValue_AudioMarkGripper,
        partValue_WorkCenter,
        partValue_NaviWorkIn,
        partValue_NaviWorkOut,
        partValue_NaviWorkArea,
        partValue_MarkCenter,
        partValue_VideoMarkCenter,
        partValue_AudioMarkCenter,
        partValue_WorkArea,
        partValue_NaviMarkIn,
        partValue_NaviVideoMarkIn,
        partValue_NaviAudioMarkIn,
        partValue_NaviMarkOut,
        partValue_NaviVideoMarkOut,
        partValue_NaviAudioMarkOut,
        partValue_NaviMarkCenter,
        partValue_NaviVideoMarkCenter,
        partValue_NaviAudioMarkCenter,
        partValue_TimeMin,
        partValue_TimeMax,
        partValue_Count
    };

    static constexpr std::int32_t kZoomThumbAllowance = 30;

    explicit TimeBarControlModel(ZoomLimiter* zoomLimiter);
    virtual ~TimeBarControlModel();
    TimeBarControlModel(const TimeBarControlModel&) = delete;
    TimeBarControlModel& operator=(const TimeBarControlModel&) = delete;

    virtual void SetTime(TickTime time);
    virtual void SetTimeMin(TickTime time);
    virtual void SetTimeMax(TickTime time);
    virtual void SetZoomIn(TickTime time);
    virtual void SetZoomOut(TickTime time);
    virtual void SlideZoom(TickTime time);
    virtual void SetZoomInOut(TickTime zoomIn, TickTime zoomOut);
    virtual TickTime GetVisibleDuration() const = 0;
    virtual void SetMarkIn(TickTime time) = 0;
    virtual void SetVideoMarkIn(TickTime time) = 0;
    virtual void SetAudioMarkIn(TickTime time) = 0;
    virtual void ClearMarkIn() = 0;
    virtual void ClearVideoMarkIn() = 0;
    virtual void ClearAudioMarkIn() = 0;
    virtual void SetMarkOut(TickTime time) = 0;
    virtual void SetVideoMarkOut(TickTime time) = 0;
    virtual void SetAudioMarkOut(TickTime time) = 0;
    virtual void ClearMarkOut() = 0;
    virtual void ClearVideoMarkOut() = 0;
    virtual void ClearAudioMarkOut() = 0;
    virtual void SetMarkInOutPoints(TickTime in, TickTime out) = 0;
    virtual void SetVideoMarkInOutPoints(TickTime in, TickTime out) = 0;
    virtual void SetAudioMarkInOutPoints(TickTime in, TickTime out) = 0;
    virtual void SetWorkIn(TickTime time) = 0;
    virtual void SetWorkOut(TickTime time) = 0;
    virtual void SetWorkInOutPoints(TickTime in, TickTime out) = 0;
    // The one write path of a part time: kTime_Invalid is stored as it is,
    // the mark points (5 to 10) unclamped, every other time within
    // [time min, time max] (time max when min exceeds max).
    virtual void SetPartTime(std::int32_t part, TickTime time);
    virtual std::int32_t GetScrollWidthInPixels() const = 0;
    virtual std::int32_t GetZoomTrackWidthInPixels() const = 0;
    virtual std::int32_t GetZoomThumbAllowance() const = 0;

    TickTime GetPartTime(std::int32_t part) const;
    TickTime GetTime() const { return GetPartTime(partValue_Time); }
    TickTime GetTimeMin() const { return mTimeMin; }
    TickTime GetTimeMax() const { return mTimeMax; }
    TickTime GetZoomIn() const { return GetPartTime(partValue_ZoomIn); }
    TickTime GetZoomOut() const { return GetPartTime(partValue_ZoomOut); }
    TickTime GetMarkIn() const { return GetPartTime(partValue_MarkIn); }
    TickTime GetVideoMarkIn() const { return GetPartTime(partValue_VideoMarkIn); }
    TickTime GetAudioMarkIn() const { return GetPartTime(partValue_AudioMarkIn); }
    TickTime GetMarkOut() const { return GetPartTime(partValue_MarkOut); }
    TickTime GetVideoMarkOut() const { return GetPartTime(partValue_VideoMarkOut); }
    TickTime GetAudioMarkOut() const { return GetPartTime(partValue_AudioMarkOut); }
    TickTime GetWorkIn() const { return GetPartTime(partValue_WorkIn); }
    TickTime GetWorkOut() const { return GetPartTime(partValue_WorkOut); }
    qelmediatypes::FrameRate GetFrameRate() const { return mFrameRate; }
    void SetFrameRate(qelmediatypes::FrameRate rate) { mFrameRate = rate; }
    double GetTimePerPixel() const { return static_cast<double>(mRulerTimePerPixel); }
    double GetNavigationTimePerPixel() const { return static_cast<double>(mNavigationTimePerPixel); }
    const qelcore::utility::ImmutableString& GetValueChangeStationID() const { return mValueChangeStation; }
    const qelcore::utility::ImmutableString& GetZoomChangeStationID() const { return mZoomChangeStation; }

    ZoomLimiter* GetZoomLimiter() const { return mZoomLimiter; }
    void SetZoomLimiter(ZoomLimiter* zoomLimiter) { mZoomLimiter = zoomLimiter; }
    TickTime GetZoomMin() const { return mZoomMin; }
    TickTime GetZoomMax() const { return mZoomMax; }
    void SetZoomMinMax(TickTime zoomMin, TickTime zoomMax) {
        mZoomMin = zoomMin;
        mZoomMax = zoomMax;
    }
    void ClearZoomMinMax() {
        mZoomMin = -qelmediatypes::kTime_Max;
        mZoomMax = qelmediatypes::kTime_Max;
    }

    void SetMarkers(BE::Ref<BE::IMarkers> markers) { mMarkers = std::move(markers); }
    const BE::Ref<BE::IMarkers>& GetMarkers() const { return mMarkers; }
    // Held with the present flag from the markers' count; null releases.
    void SetNonMoveableMarkers(BE::Ref<BE::IMarkers> markers) {
        mNonMoveableMarkersPresent = markers && markers->GetCount() != 0;
        mNonMoveableMarkers = std::move(markers);
    }
    const BE::Ref<BE::IMarkers>& GetNonMoveableMarkers() const { return mNonMoveableMarkers; }
    bool HasNonMoveableMarkers() const { return mNonMoveableMarkersPresent; }
    void SetDVDMarkers(BE::Ref<BE::IDVDMarkers> markers) { mDVDMarkers = std::move(markers); }
    const BE::Ref<BE::IDVDMarkers>& GetDVDMarkers() const { return mDVDMarkers; }
    // Whether the marker is a beat marker: its bool property
    // "BeatDetect.IsBeatMarker", false when absent. A marker without the
    // property interface throws qelcore::classref::NullInterfaceException.
    bool IsBeatMarker(qelcore::classref::Unknown* marker) const;

    bool GetAllowSplitMarkInAndOuts() const { return mAllowSplitMarkInAndOuts; }
    void SetAllowSplitMarkInAndOuts(bool allow) { mAllowSplitMarkInAndOuts = allow; }
    bool GetAllowAudioAlignedInOutPoints() const { return mAllowAudioAlignedInOutPoints; }
    void SetAllowAudioAlignedInOutPoints(bool allow) { mAllowAudioAlignedInOutPoints = allow; }

protected:
    // For the setters above: the stored value, without the follow-ups.
    void StoreTimeMin(TickTime time) { mTimeMin = time; }
    void StoreTimeMax(TickTime time) { mTimeMax = time; }

    ZoomLimiter* mZoomLimiter = nullptr;
    float mRulerTimePerPixel = 0.0f;
    float mNavigationTimePerPixel = 0.0f;

private:
    qelcore::utility::ImmutableString mValueChangeStation;
    qelcore::utility::ImmutableString mZoomChangeStation;
    qelmediatypes::FrameRate mFrameRate = qelmediatypes::kFrameRate_Video30;
    std::vector<TickTime> mPartTimes;
    TickTime mTimeMin;
    TickTime mTimeMax;
    TickTime mZoomMin = -qelmediatypes::kTime_Max;
    TickTime mZoomMax = qelmediatypes::kTime_Max;
    BE::Ref<BE::IMarkers> mMarkers;
    BE::Ref<BE::IMarkers> mNonMoveableMarkers;
    bool mNonMoveableMarkersPresent = false;
    BE::Ref<BE::IDVDMarkers> mDVDMarkers;
    bool mAllowSplitMarkInAndOuts = false;
    bool mAllowAudioAlignedInOutPoints = true;
};

}  // namespace Tuvex
