/*
 * Shows a text tip near an anchor point held in its owner's coordinates, and takes it down on
 * request or when a timer fires. SetShown drives both directions: it creates, places and fills the
 * tip and starts the timer, whose notice comes back through TimerNotifySelf as another SetShown.
 * Clicks and moves that land on the tip are converted by ToOwner and handed to the owner, so it
 * reacts as if the tip were not in the way.
 */
#include "StoryrailBay/StoryrailNormalTooltip.h"

#include "Tuvex/Scale.h"

namespace StoryrailBay {

namespace {
bool HasLineBreak(const qelcore::utility::PlatformString& text) {
    return text.find(Tuvex::PersistentToolTip::endOfLine) != qelcore::utility::PlatformString::npos;
}
// The tip hangs below the pointer's arrow, clear of what it points at.
int BelowThePointer() { return static_cast<int>(20 * Tuvex::GetViewScaleFactor()); }
}  // namespace

StoryrailNormalTooltip::StoryrailNormalTooltip(Tuvex::ViewBase* parent) : Tuvex::SubView(parent), mToolTip(parent) {}

StoryrailNormalTooltip::~StoryrailNormalTooltip() {
    if (mTimerRunning) RemoveTimer(kHideTimerID);
}

// Showing a tip that is already up changes nothing: the anchor is not read again and the hide
// timer is not restarted.
void StoryrailNormalTooltip::SetShown(bool shown) {
    if (shown) {
        if (!mShown) {
            mToolTip.Create(this);
            Tuvex::Point location = mAnchor;
            if (auto* owner = mOwner.Get()) owner->ClientToScreen(location);
            // Added after the conversion, so the offset is in screen units: at a scale factor of
            // 1.5 the tip sits 30 lower.
            location.y += BelowThePointer();
            mToolTip.SetLocation(location);
            if (HasLineBreak(mText)) mToolTip.SetMultiLine(true);
            mToolTip.SetText(mText);
            SetTimer(kHideTimerID, kHideDelayMilliseconds);
            mTimerRunning = true;
        }
        mShown = true;
        return;
    }
    const bool wasShown = mShown;
    // Cleared before the timer and tip are torn down, so a nested call would find the tip already
    // hidden and not destroy it twice.
    mShown = false;
    if (mTimerRunning) {
        RemoveTimer(kHideTimerID);
        mTimerRunning = false;
    }
    if (wasShown) mToolTip.Destroy();
}

void StoryrailNormalTooltip::SetText(const qelcore::utility::PlatformString& text) {
    mText = text;
    // Without live text, a tip on screen keeps its old words and the new ones appear at the next
    // showing.
    if (mShown && mLiveText) {
        mToolTip.SetMultiLine(HasLineBreak(text));
        mToolTip.SetText(text);
    }
}

bool StoryrailNormalTooltip::TimerNotifySelf(int timerID) {
    if (timerID == kHideTimerID && mShown) SetShown(false);
    return true;
}

// Goes by way of screen coordinates. With no owner the result stays in screen coordinates, so the
// mouse handlers check the owner first.
Tuvex::Point StoryrailNormalTooltip::ToOwner(const Tuvex::Point& point) const {
    Tuvex::Point p = point;
    ClientToScreen(p);
    if (auto* owner = mOwner.Get()) owner->ScreenToClient(p);
    return p;
}

bool StoryrailNormalTooltip::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    auto* owner = mOwner.Get();
    return owner && owner->HandleMouseDown(Tuvex::MouseButton::kLeft, ToOwner(point), mods, 1);
}

bool StoryrailNormalTooltip::LeftButtonDoubleClickSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    auto* owner = mOwner.Get();
    return owner && owner->HandleMouseDown(Tuvex::MouseButton::kLeft, ToOwner(point), mods, 2);
}

bool StoryrailNormalTooltip::RightButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    auto* owner = mOwner.Get();
    return owner && owner->HandleMouseDown(Tuvex::MouseButton::kRight, ToOwner(point), mods, 1);
}

bool StoryrailNormalTooltip::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods) {
    auto* owner = mOwner.Get();
    if (!mShown || !owner) return false;
    return owner->HandleMouseMove(ToOwner(point), mods);
}

bool StoryrailNormalTooltip::HorizontalScrollSelf(const Tuvex::Point& point, Tuvex::KeyModifiers mods, int delta) {
    if (auto* owner = mOwner.Get()) owner->HandleHorizontalScroll(point, mods, delta);
    return true;
}

}  // namespace StoryrailBay
