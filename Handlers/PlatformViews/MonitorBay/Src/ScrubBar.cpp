/*
 * Draws the playhead's place along the sequence and turns a mouse drag into a run of times for its
 * listener. A press captures the mouse and calls begin, then scrub; moves call scrub; release or
 * loss of the capture calls end. The bar doesn't set mTime while dragging: the mark moves when the
 * owner calls SetTime.
 */
#include "MonitorBay/ScrubBar.h"

#include <algorithm>

#include "Tuvex/Color.h"
#include "Tuvex/DC.h"
#include "Tuvex/Scale.h"

namespace MonitorBay {

namespace {
// Leaves room at both ends for the position mark, which is drawn 5 pixels wide around its x.
int ScrubInset() { return static_cast<int>(6 * Tuvex::GetViewScaleFactor()); }
}  // namespace

void ScrubBar::SetDuration(qelmediatypes::TickTime duration) {
    mDuration = duration;
    Invalidate();
}

void ScrubBar::SetTime(qelmediatypes::TickTime time) {
    if (time == mTime) return;
    mTime = time;
    Invalidate();
}

qelmediatypes::TickTime ScrubBar::TimeAt(int x) const {
    const int inset = ScrubInset();
    const int span = ClientRect().width - 2 * inset;
    if (span <= 0 || mDuration.GetTicks() <= 0) return qelmediatypes::TickTime(0);
    // With width 212 and inset 6 the span is 200, so x = 56 gives (56 - 6) / 200, a quarter of the
    // duration. The clamp lets a captured drag run past either end and stay at 0 or the full
    // duration.
    const double fraction = std::clamp(double(x - inset) / double(span), 0.0, 1.0);
    return mDuration * fraction;
}

int ScrubBar::XOf(qelmediatypes::TickTime time) const {
    const int inset = ScrubInset();
    const int span = std::max(0, ClientRect().width - 2 * inset);
    // Guards the division below; an empty sequence has its mark at the left end.
    if (mDuration.GetTicks() <= 0) return inset;
    const double fraction = std::clamp(time.GetSeconds() / mDuration.GetSeconds(), 0.0, 1.0);
    return inset + static_cast<int>(fraction * span);
}

void ScrubBar::PaintSelf(Tuvex::DC& dc) {
    const Tuvex::Rect client = ClientRect();
    dc.FillRect(client, Tuvex::ColorManager::GetColor(Tuvex::kColor_WindowBackground));
    const int inset = ScrubInset();
    const int mid = client.height / 2;
    const Tuvex::Rect track(inset, mid - 2, std::max(0, client.width - 2 * inset), 4);
    dc.FillRect(track, Tuvex::ColorManager::GetColor(Tuvex::kColor_DarkGray));
    if (mDuration.GetTicks() <= 0) return;
    const int x = XOf(mTime);
    dc.FillRect(Tuvex::Rect(inset, mid - 2, x - inset, 4), Tuvex::ColorManager::GetColor(Tuvex::kColor_VornHighlight));
    dc.FillRect(Tuvex::Rect(x - 2, 1, 5, std::max(0, client.height - 2)),
                Tuvex::ColorManager::GetColor(Tuvex::kColor_TextDefault));
}

bool ScrubBar::LeftButtonDownSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    // With nothing to scrub, the press is taken but no scrub begins, so begin and end stay paired.
    if (mDuration.GetTicks() <= 0) return true;
    mScrubbing = true;
    CaptureMouse();
    if (mListener.begin) mListener.begin();
    if (mListener.scrub) mListener.scrub(TimeAt(point.x));
    return true;
}

bool ScrubBar::MouseMoveSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mScrubbing) return false;
    if (mListener.scrub) mListener.scrub(TimeAt(point.x));
    return true;
}

bool ScrubBar::LeftButtonUpSelf(const Tuvex::Point& point, Tuvex::KeyModifiers) {
    if (!mScrubbing) return false;
    // The release point is sent as a last time before end, so the player is still in scrub mode
    // when it gets it.
    if (mListener.scrub) mListener.scrub(TimeAt(point.x));
    EndScrub();
    return true;
}

void ScrubBar::CaptureLostSelf() { EndScrub(); }

void ScrubBar::EndScrub() {
    if (!mScrubbing) return;
    // Cleared before the mouse is released: if the release reports a lost capture, CaptureLostSelf
    // comes back here, finds the flag down and returns, so end is called once.
    mScrubbing = false;
    if (IsMouseCaptured()) ReleaseMouse();
    if (mListener.end) mListener.end();
}

}  // namespace MonitorBay
