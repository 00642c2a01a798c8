#pragma once
// The time bar as a host program sees it: a horizontal ruler of a zoomed
// span over a navigation strip of the whole range, on which the user drags
// the current time, the marks, the work area, the zoom and the markers. The
// host creates it, places it and sets its range, zoom and marks; it hears
// about the user's changes on the two stations the control reveals and on
// kStation_CursorTime (TimeBarControlMessages.h).
//
// Operations before Create change the model only; they repaint once the
// control exists.
#include <cstdint>
#include <memory>

#include "BE/IDVDMarkers.h"
#include "BE/IMarkers.h"
#include "Kasp/Timecode.h"
#include "Tuvex/Types.h"
#include "Tuvex/ZoomLimiter.h"
#include "Widgetry/TimeBarControlMessages.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/FrameRate.h"
#include "qelmediatypes/TickTime.h"
#include "qelmediatypes/TimeDisplay.h"

namespace qelui::ui {
class UI_Node;
}

namespace Tuvex {

class Commander;
class SubView;
class TimeBarControlImpl;
class ViewBase;

class TimeBarControl {
public:
    using TickTime = qelmediatypes::TickTime;

    // Which parts plain clicks may take (all by default); see
    // EnableMouseEventForThumbControls.
    enum ThumbControls : std::uint32_t {
        kThumbControls_WorkArea = 1,  // work drags with modifiers; plain clicks only on the work parts
        kThumbControls_Markers = 4,   // span move and markers; plain clicks only on disc markers
        kThumbControls_Time = 8,      // plain clicks only on the current time
        kThumbControls_All = 255,
    };

    explicit TimeBarControl(ViewBase* parent);
    TimeBarControl(ViewBase* parent, ZoomLimiter* limiter);
    TimeBarControl(const TimeBarControl&) = delete;
    TimeBarControl& operator=(const TimeBarControl&) = delete;

    static unsigned int GetDefaultSize();
    static unsigned int GetDefaultSmallSize();
    void EnableMouseEventForThumbControls(std::uint32_t controls);
    void Invalidate();

    virtual void SetZoomLimiter(ZoomLimiter* limiter);
    virtual ~TimeBarControl();
    // Makes the view at (x, y, width, Height()) under a parent view or in
    // the window hosting a window-layer node. enabled sets the enabled state
    // and the cached ruler with the cursor line; the last flag does nothing.
    virtual void Create(ViewBase* parent, const Point& topLeft, unsigned int width, bool enabled, bool unused = false);
    virtual void Create(qelui::ui::UI_Node* node, const Point& topLeft, unsigned int width, bool enabled,
                        bool unused = false);
    virtual void Destroy();
    virtual SubView* GetWindow();
    virtual Commander* GetCommander();
    virtual qelcore::utility::ImmutableString GetValueChangeStationID() const;
    virtual qelcore::utility::ImmutableString GetZoomChangeStationID() const;
    virtual std::int32_t Height() const;
    virtual bool IsEnabled() const;
    virtual void Enable(bool enable);
    virtual void UseWorkBar(bool use);
    virtual void UseZoomBar(bool use);
    virtual void UseDVDMarkers(bool use);
    virtual void UseSmallHeight(bool use);
    virtual void HideInOutBar(bool hide);
    virtual void SetAllowSplitMarkInAndOuts(bool allow);
    virtual void DisableMarkInThumb();
    virtual void DisableMarkOutThumb();
    virtual void HideTimeThumb();

    virtual qelmediatypes::FrameRate GetFrameRate() const;
    virtual TickTime GetTime() const;
    virtual TickTime GetTimeMin() const;
    virtual TickTime GetTimeMax() const;
    virtual void SetTime(const TickTime& time);
    virtual void SetTimeMin(const TickTime& time);
    virtual void SetTimeMax(const TickTime& time);
    virtual void SetZoomMinMax(const TickTime& zoomMin, const TickTime& zoomMax);
    virtual void ClearZoomMinMax();
    virtual void SetZeroPointOffset(const TickTime& offset);
    virtual TickTime GetZoomIn() const;
    virtual void SetZoomIn(const TickTime& time);
    virtual TickTime GetZoomOut() const;
    virtual void SetZoomOut(const TickTime& time);
    // Nothing when time is the zoom in already.
    virtual void SlideZoom(const TickTime& time);
    virtual void SetZoomInOut(const TickTime& zoomIn, const TickTime& zoomOut);
    virtual std::int32_t GetZoomThumbsDeltaInPixels() const;
    virtual double GetTimePerPixel() const;
    virtual void SetTimePerPixel(double timePerPixel);

    // A setter given kTime_Invalid clears the mark.
    virtual TickTime GetMarkIn() const;
    virtual TickTime GetVideoMarkIn() const;
    virtual TickTime GetAudioMarkIn() const;
    virtual void SetMarkIn(const TickTime& time);
    virtual void SetVideoMarkIn(const TickTime& time);
    virtual void SetAudioMarkIn(const TickTime& time);
    virtual void ClearMarkIn();
    virtual void ClearVideoMarkIn();
    virtual void ClearAudioMarkIn();
    virtual TickTime GetMarkOut() const;
    virtual TickTime GetVideoMarkOut() const;
    virtual TickTime GetAudioMarkOut() const;
    virtual void SetMarkOut(const TickTime& time);
    virtual void SetVideoMarkOut(const TickTime& time);
    virtual void SetAudioMarkOut(const TickTime& time);
    virtual void ClearMarkOut();
    virtual void ClearVideoMarkOut();
    virtual void ClearAudioMarkOut();
    virtual void SetMarkInOutPoints(const TickTime& in, const TickTime& out);
    virtual void SetVideoMarkInOutPoints(const TickTime& in, const TickTime& out);
    virtual void SetAudioMarkInOutPoints(const TickTime& in, const TickTime& out);
    virtual void SetWorkIn(const TickTime& time);
    virtual TickTime GetWorkIn() const;
    virtual TickTime GetWorkOut() const;
    virtual void SetWorkOut(const TickTime& time);
    virtual void SetWorkInOutPoints(const TickTime& in, const TickTime& out);

    virtual void SetMarkers(BE::Ref<BE::IMarkers> markers);
    virtual void SetNonMoveableMarkers(BE::Ref<BE::IMarkers> markers);
    virtual void SetDVDMarkers(BE::Ref<BE::IDVDMarkers> markers);
    virtual void MarkersChanged();
    virtual void DVDMarkersChanged();
    virtual void SetDraggedMarkerOffset(const int& offset);
    virtual void EnableMarkerDragToSet(bool enable);
    virtual void EnableDVDMarkerDragToSet(bool enable);
    virtual bool PtInDVDMarker(const Point& point, const BE::Ref<BE::IDVDMarker>& marker) const;
    virtual bool PtInMarker(const Point& point, const BE::Ref<BE::IMarker>& marker) const;
    virtual std::int32_t GetBeatMarkerOffset() const;

    virtual void UseVideoTimecodeDisplay();
    virtual void UseAudioTimecodeDisplay();
    virtual void SetVideoTimecodeDisplay(qelmediatypes::TimeDisplay display, const Kasp::Timecode::Style& style,
                                         const qelmediatypes::FrameRate& rate, unsigned int value);
    virtual void SetAudioTimecodeDisplay(qelmediatypes::TimeDisplay display, const Kasp::Timecode::Style& style,
                                         const qelmediatypes::FrameRate& rate, unsigned int value);
    virtual void SetAllowAudioAlignedInOutPoints(bool allow);
    virtual void SetCursorPosition(TickTime time);
    virtual void ClearCursorPositionBuffer();
    virtual bool IsLMouseButtonDown() const;
    virtual bool IsScrollingFactorSet() const;
    virtual void ShowSequenceMarkers(bool show);
    virtual void ShowDVDMarkers(bool show);
    virtual Rect GetBounds() const;
    virtual void Show(bool show = true);
    virtual void Hide();
    virtual void Redraw();
    virtual void SetBounds(const Rect& bounds);
    virtual Extent Size() const;
    virtual void ShowUpperTimeTicks(bool show);

private:
    std::unique_ptr<TimeBarControlImpl> mImpl;
};

}  // namespace Tuvex
