#pragma once
// The time bar as a view: it owns the model, appearance and tracker beneath
// it and turns the mouse into drags of parts, markers and the zoom, clicks
// that move the current time, double and right clicks, and auto-scroll while
// a drag holds the pointer beyond an edge.
#include <cstdint>
#include <memory>

#include "Tuvex/DC.h"
#include "Tuvex/SubView.h"
#include "Widgetry/TimeBarControlTracker.h"
#include "qelcore/messaging/Message.h"

namespace qelui::ui {
class UI_Node;
}

namespace Tuvex {

class TimeBarControlImplBase : public SubView, public TimeBarControlTracker, public qelcore::messaging::Listener {
public:
    static constexpr int kAutoScrollTimer = 5;
    static constexpr int kAutoScrollPeriodMs = 200;
    static constexpr std::int32_t kAutoScrollLimit = 20;
    static constexpr std::int32_t kNarrowWidth = 38;
    static constexpr std::uint32_t kAllThumbControls = 255;
    static constexpr int kWorkAreaToolTipID = 1000;

    TimeBarControlImplBase(ViewBase* parent, ZoomLimiter* zoomLimiter);
    ~TimeBarControlImplBase() override;

    // Builds the view at (x, y, width, the appearance's height) under a
    // parent view or a window-layer node; enabled also selects the cached
    // ruler.
    void CreateControl(ViewBase* parent, const Point& topLeft, unsigned int width, bool enabled);
    void CreateControl(qelui::ui::UI_Node* node, const Point& topLeft, unsigned int width, bool enabled);

    bool IsControlEnabled() const { return mEnabled; }
    void EnableControl(bool enable);
    bool IsControlCreated() const { return TimeBarControlAppearance::IsCreated(); }
    void SetThumbControls(std::uint32_t controls) { mThumbControls = controls; }
    std::uint32_t GetThumbControls() const { return mThumbControls; }
    bool IsLMouseButtonDown() const { return mLeftButtonDown; }
    bool IsScrollingFactorSet() const { return mAutoScroll != 0 && mLeftButtonDown; }
    bool IsAutoScrollTimerRunning() const { return mTimerRunning; }
    std::int32_t GetAutoScrollAmount() const { return mAutoScroll; }

    // Marker changes: the background is stale and the next paint full.
    void MarkersChanged();
    void SetCursorPosition(TickTime t);
    // Drops the buffered column and the line the next paint would draw.
    void DropCursorLine();
    bool PtInMarker(const Point& point, const BE::Ref<BE::IMarker>& marker) const;
    bool PtInDVDMarker(const Point& point, const BE::Ref<BE::IDVDMarker>& marker) const;
    // The tooltip text for an id (only the work-area tooltip has one).
    virtual void GetToolTipTextForID(int id, PlatformString& text);
    const PlatformString& GetToolTipText() const { return mToolTip; }

    // Appearance hooks.
    void Refresh() override;
    RefreshState_t RefreshState() const override { return mRefreshState; }
    RefreshState_t SetRefreshState(RefreshState_t state) override;

protected:
    bool IsMouseCaptured() const override { return ViewBase::IsMouseCaptured(); }
    std::int32_t GetClientWidth() const override { return Size().width; }
    void UpdateWorkAreaTooltip() override;
    void RedrawNow() override;
    void RepaintWhole() override { SetRefreshState(3); }

    void FinishCreateSelf(const Rect& bounds) override;
    void DestroySelf() override;
    void SetBoundsSelf(const Rect& bounds) override;
    void PaintSelf(DC& dc) override;
    void AddendumPaintSelf(DC&) override {}
    DC* GetOffscreenSelf() override { return mOffscreen.get(); }
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonDoubleClickSelf(const Point& point, KeyModifiers mods) override;
    bool RightButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    bool TimerNotifySelf(int timerID) override;
    PlatformString GetToolTipTextSelf(const Point&) override { return mToolTip; }
    void CaptureLostSelf() override;

    void ListenToMessage(const qelcore::messaging::Message& message) override;

private:
    bool PtInPart(std::int32_t part, const Point& point) const;
    bool PtInMarkedSpan(const Point& point) const;
    bool PtInWorkArea(const Point& point) const;
    std::int32_t PartLeft(std::int32_t part) const;
    std::int32_t ZoomPartX(std::int32_t part) const;
    std::int64_t MarkerX(TickTime time, std::int32_t bias) const;
    std::int64_t GrabOffsetOf(TickTime markerTime, const Point& point) const;
    std::int32_t DVDMarkerItem(std::int32_t type) const;

    // The steps of a button down.
    bool GrabWithModifiers(const Point& point, KeyModifiers mods);
    bool GrabDVDMarker(const Point& point);
    enum class PartGrab { kNone, kGrabbed, kEnd };
    PartGrab GrabPart(const Point& point, KeyModifiers mods);
    bool GrabSequenceMarker(const Point& point);
    void JumpTimeTo(const Point& point);
    void BeginDrag(std::int32_t part);

    void ResetDrag();
    // Ends a drag without a last step (the control goes).
    void AbandonDrag();
    void ReleaseDrag(const Point& point);
    std::int32_t ZoomAnchor() const;
    // The time under the pointer for the dragged part at x.
    TickTime DraggedPartTime(std::int32_t x) const;
    // Moves the dragged part to t as a mouse move does.
    void MoveDraggedPart(TickTime t, std::int32_t x, bool final);
    void FollowWithZoom(const Point& point, bool final);
    TickTime MarkerCandidate(std::int32_t x) const;
    void UpdateAutoScroll(const Point& point);
    void SetAutoScrollTimer(bool on);
    void ScrollOnce();
    void KeepTimeInView();
    void UpdateCursor(const Point& point, KeyModifiers mods);
    void BroadcastCursorTime(TickTime t) const;
    void ShowCursorLine(TickTime t);
    void RebuildOffscreen();

    std::int32_t mAutoScroll = 0;
    std::int32_t mZoomGrabOffset = 0;
    bool mTimeWasVisible = false;
    bool mLeftButtonDown = false;
    Point mLastPoint;
    std::unique_ptr<DC> mOffscreen;
    RefreshState_t mRefreshState = 0;
    bool mTimerRunning = false;
    std::uint32_t mThumbControls = kAllThumbControls;

    bool mEnabled = false;
    Point mDownPoint;
    KeyModifiers mDownMods = kKeyModNone;
    TickTime mCursorTime = qelmediatypes::kTime_Invalid;
    static constexpr int kNoCursorLine = -1000000;
    int mCursorLineX = kNoCursorLine;
    PlatformString mToolTip;
};

// The class the facade makes.
class TimeBarControlImpl : public TimeBarControlImplBase {
public:
    using TimeBarControlImplBase::TimeBarControlImplBase;
};

}  // namespace Tuvex
