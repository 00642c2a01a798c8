// External auto-scroll of a scroll bar: a repeating view timer steps the position.
#include <algorithm>

#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"

namespace Tuvex {

namespace {
constexpr int kAutoScrollTimer = 0x5C01;
constexpr int kMillisecondsPerDelayUnit = 10;
}  // namespace

void ScrollBar::StartExternalAutoScroll(bool leftward, unsigned delay) {
    mAutoScrollLeftward = leftward;
    mAutoScrolling = true;
    ChangeExternalAutoScrollDelay(delay);
}

void ScrollBar::ChangeExternalAutoScrollDelay(unsigned delay) {
    mAutoScrollDelay = std::clamp(delay, 1u, 1000u);
    if (mAutoScrolling) SetTimer(kAutoScrollTimer, static_cast<int>(mAutoScrollDelay) * kMillisecondsPerDelayUnit);
}

void ScrollBar::StopExternalAutoScroll() {
    if (!mAutoScrolling) return;
    mAutoScrolling = false;
    RemoveTimer(kAutoScrollTimer);
}

bool ScrollBar::TimerNotifySelf(int timerID) {
    if (timerID != kAutoScrollTimer) return SubView::TimerNotifySelf(timerID);
    if (!mAutoScrolling) return true;
    const int step = std::max(1, mStep);
    SetPosition(mAutoScrollLeftward ? mPosition - step : mPosition + step);
    return true;
}

}  // namespace Tuvex
