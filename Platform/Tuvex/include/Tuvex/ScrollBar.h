#pragma once
// A scroll bar (vertical here: no buttons, no gripper, a thumb to drag and a
// track to page in). Every change of position broadcasts, synchronously on
// the bar's own station, a ScrollVerticalMessage with the amount moved and
// the new position.
#include <cstdint>

#include "Tuvex/SubView.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tuvex {

class ScrollVerticalMessage : public qelcore::messaging::MessageImpl<ScrollVerticalMessage> {
public:
    ScrollVerticalMessage(int amount, int position) : mAmount(amount), mPosition(position) {}
    int GetAmount() const { return mAmount; }
    int GetPosition() const { return mPosition; }

private:
    int mAmount;
    int mPosition;
};

// The horizontal bar's message: amount moved, new position, and a third
// value (0: a move from the program or the bar itself).
class ScrollHorizontalMessage : public qelcore::messaging::MessageImpl<ScrollHorizontalMessage> {
public:
    ScrollHorizontalMessage(int amount, int position, int value = 0)
        : mAmount(amount), mPosition(position), mValue(value) {}
    int GetAmount() const { return mAmount; }
    int GetPosition() const { return mPosition; }
    int GetValue() const { return mValue; }

private:
    int mAmount;
    int mPosition;
    int mValue;
};

class ScrollBar : public SubView {
public:
    // orientation 1 vertical (ScrollVerticalMessage), 0 horizontal
    // (ScrollHorizontalMessage).
    explicit ScrollBar(ViewBase* parent = nullptr, int orientation = 1, int style = 0);
    ~ScrollBar() override;

    void Create(ViewBase* parent, const Rect& bounds) override;
    void Create(ViewBase* parent, const Rect& bounds, bool buttons, bool gripper);

    // Range minimum to maximum, a page of page units, step units per line.
    // Each value is taken at least 0; the position is clamped into the new range.
    void SetParameters(int minimum, int maximum, int page, int step);
    void SetScrollParameters(int minimum, int maximum, int page, int step) { SetParameters(minimum, maximum, page, step); }
    // The breadth of a scroll bar at the display scale.
    static int GetDefaultSize();
    int GetMinimum() const { return mMin; }
    int GetMaximum() const { return mMax; }
    int GetPage() const { return mPage; }
    int GetStep() const { return mStep; }
    // The highest position: maximum - page, not below the minimum.
    int GetMaxPosition() const;
    // Clamped; broadcasts when it changed. Returns the new position.
    int SetPosition(int position);
    int GetPosition() const { return mPosition; }
    // Moves by delta (clamped, without overflow); returns the new position.
    int OffsetScrollBarPosition(int delta);
    bool IsHorizontal() const { return mOrientation == 0; }
    const qelcore::utility::ImmutableString& GetStation() const { return mStation; }
    Rect GetThumbRect() const;

    // Scrolling driven from outside (a drag near a view's edge): while on, the
    // UI loop moves the position towards the minimum (leftward) or the
    // maximum, broadcasting as SetPosition does. The delay says how deep in
    // its edge zone the pointer is, 1 the deepest (fastest) to 10 (slowest;
    // more counts as 10, less as 1); the speed, in view pixels a second, then
    // grows the longer the scroll runs, so a long view's end is reached in a
    // few seconds while a short hold moves only a little. A new delay changes
    // the speed, not the scroll's rhythm or its growth.
    void StartExternalAutoScroll(bool leftward, unsigned delay);
    void ChangeExternalAutoScrollDelay(unsigned delay);
    void StopExternalAutoScroll();
    bool IsInAutoScrollMode() const { return mAutoScrolling; }
    unsigned GetExternalAutoScrollDelay() const { return mAutoScrollDelay; }
    bool IsExternalAutoScrollLeftward() const { return mAutoScrollLeftward; }

protected:
    bool TimerNotifySelf(int timerID) override;

    void PaintSelf(DC& dc) override;
    bool LeftButtonDownSelf(const Point& point, KeyModifiers mods) override;
    bool MouseMoveSelf(const Point& point, KeyModifiers mods) override;
    bool LeftButtonUpSelf(const Point& point, KeyModifiers mods) override;
    void CaptureLostSelf() override;

private:
    int mOrientation;
    qelcore::utility::ImmutableString mStation;
    int mMin = 0;
    int mMax = 0;
    int mPage = 0;
    int mStep = 1;
    int mPosition = 0;
    bool mDragging = false;
    int mDragOffset = 0;
    bool mAutoScrolling = false;
    bool mAutoScrollLeftward = false;
    unsigned mAutoScrollDelay = 1;
    std::int64_t mAutoScrollSince = 0;     // clock nanoseconds
    std::int64_t mAutoScrollLastStep = 0;  // clock nanoseconds
    double mAutoScrollCarry = 0;           // the part of a pixel not yet moved
};

}  // namespace Tuvex
