#pragma once
// The pulsing arrow that points the user at the control of the current step:
// a borderless pop-up owned by the application window, shaped like its
// image, fading from opaque to transparent and back every 1.4 s and following
// the application window when that moves. Pointed at a control, it follows
// the control itself: a control in a panel whose window shows later, or
// moves, is found again at every pulse.
//
// The arrow stands on the side of its target that the view asks for while it
// fits there wholly inside the main window (for a target in it) and on the
// screen; otherwise it points from another side (the opposite one first), so
// a target at the window's edge never gets an arrow hanging off it.
#include <cstdint>
#include <optional>

#include "CoachMarks/ArrowDirection.h"
#include "CoachMarks/ArrowOSWindow.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WeakRef.h"
#include "Tuvex/WindowImpl.h"

namespace GE {

class ArrowWindowImpl : public Tuvex::WindowImpl {
public:
    static constexpr int kPulseTimerID = 1000;

    ArrowWindowImpl(Tuvex::ViewBase* parent, Tuvex::Commander* superCommander, std::uint32_t pulsePeriod,
                    ArrowDirection direction);
    ~ArrowWindowImpl() override;

    // Creates the window hidden at (0, 0) in the size of the direction's image.
    void CreateArrowWindow(Tuvex::OSWindow* parent, const Tuvex::Point& point, ArrowDirection direction);
    // Shows the arrow at a screen point and starts the pulse.
    void ShowArrowWindow(const Tuvex::Point& point, ArrowDirection direction);
    // The same at the middle of a side of a target rectangle (screen): the
    // side the direction names where the arrow fits there, another where not.
    void ShowArrowWindow(const Tuvex::Rect& target, ArrowDirection direction);
    // Points at the control wherever it shows on the screen: the arrow waits
    // hidden while the control does not show (its window not shown yet, or
    // hidden), comes when it shows and goes where it moves, until the arrow
    // is hidden or shown elsewhere.
    void ShowArrowAt(Tuvex::ViewBase& control, ArrowDirection direction);
    // Moves a shown arrow; reset restarts the pulse at full opacity.
    void PositionArrowWindow(const Tuvex::Point& point, ArrowDirection direction, bool reset);
    void PositionArrowWindow(const Tuvex::Rect& target, ArrowDirection direction, bool reset);
    // True when the arrow was shown (or waited for its control to show).
    bool HideArrowWindow();
    bool IsArrowVisible() const { return mVisible; }
    // What the arrow points at on the screen while it shows (a point as a
    // rectangle of no size); none while it is hidden or waits for its control.
    std::optional<Tuvex::Rect> GetShownTarget() const;
    Tuvex::Rect GetGlobalWindowRect() const;
    void SetGlobalWindowRect(const Tuvex::Rect& rect);

    void Show(bool show = true) override;
    void Hide() override;
    void SetPositionAndSize(const Tuvex::Rect& rect);

    ArrowOSWindow* GetNode() const { return mNode.Get(); }
    bool IsPulsing() const { return mPulsing; }
    int GetPulseIndex() const { return mPulseIndex; }
    // The way the arrow points now (another than the one asked for where
    // that side had no room).
    ArrowDirection GetDirection() const { return mDirection; }
    static float PulseOpacity(int index);

protected:
    void DestroySelf() override;
    void PaintSelf(Tuvex::DC& dc) override;
    void OnClose() override;
    bool TimerNotifySelf(int timerID) override;
    void SetSizeSelf(int width, int height) override;

private:
    friend class ArrowOSWindow;
    Tuvex::Point MainClientOrigin() const;
    // Where the arrow may stand for a target: the screen, or the part of it
    // the main window covers when the target lies in that window.
    Tuvex::Rect PlacementArea(const Tuvex::Rect& target) const;
    // The followed control's rectangle on the screen now (none while the
    // control does not show).
    std::optional<Tuvex::Rect> FollowedRect() const;
    // The followed control looked at again: the arrow shown, moved or hidden.
    void Follow();

    qelui::RefPtr<ArrowOSWindow> mNode;
    std::uint32_t mPulsePeriod;
    std::uint32_t mTimerID = kPulseTimerID;
    // What the arrow points at, on the screen (of no size for a point).
    Tuvex::Rect mTarget;
    Tuvex::Point mAppOrigin;
    bool mVisible = false;
    bool mPulsing = false;
    // The way it points, and the way the view asked for.
    ArrowDirection mDirection;
    ArrowDirection mAsked;
    std::int32_t mPulseIndex = 0;
    Tuvex::WeakRef<Tuvex::ViewBase> mFollowed;
    ArrowDirection mFollowedDirection = kArrowUp;
    bool mFollowing = false;
    // Whether the followed control showed at the last look (the arrow with it).
    bool mFollowedShows = false;
};

}  // namespace GE
