// External auto-scroll of a scroll bar: a repeating view timer moves the
// position by the distance the scroll's speed covers since the last step.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Tuvex/Scale.h"
#include "Tuvex/ScrollBar.h"
#include "qelcore/utility/Timer.h"

namespace Tuvex {

namespace {
constexpr int kAutoScrollTimer = 0x5C01;
constexpr int kStepMilliseconds = 15;
constexpr unsigned kDeepestDelay = 1;
constexpr unsigned kShallowestDelay = 10;
// View pixels a second at the start: at the zone's inner side, and at the edge.
constexpr double kSlowestSpeed = 100;
constexpr double kFastestSpeed = 600;
// The speed grows by this share of itself each second the scroll runs, up to
// this many times its start.
constexpr double kGrowthPerSecond = 1.5;
constexpr double kMostGrowth = 8;
// A step after a stall (a long paint, a box) covers at most this much time.
constexpr std::int64_t kLongestStepNanos = 100'000'000;

std::int64_t AutoScrollClock() { return qelcore::utility::GetClock().NowNanos(); }
}  // namespace

void ScrollBar::StartExternalAutoScroll(bool leftward, unsigned delay) {
    mAutoScrollLeftward = leftward;
    mAutoScrollDelay = std::clamp(delay, 1u, 1000u);
    if (mAutoScrolling) return;
    mAutoScrolling = true;
    mAutoScrollSince = mAutoScrollLastStep = AutoScrollClock();
    mAutoScrollCarry = 0;
    SetTimer(kAutoScrollTimer, kStepMilliseconds);
}

// The timer keeps its rhythm: a target asked again and again while the
// pointer rests must not hold the next step off.
void ScrollBar::ChangeExternalAutoScrollDelay(unsigned delay) { mAutoScrollDelay = std::clamp(delay, 1u, 1000u); }

void ScrollBar::StopExternalAutoScroll() {
    if (!mAutoScrolling) return;
    mAutoScrolling = false;
    RemoveTimer(kAutoScrollTimer);
}

bool ScrollBar::TimerNotifySelf(int timerID) {
    if (timerID != kAutoScrollTimer) return SubView::TimerNotifySelf(timerID);
    if (!mAutoScrolling) return true;
    const std::int64_t now = AutoScrollClock();
    const double seconds = double(std::clamp<std::int64_t>(now - mAutoScrollLastStep, 0, kLongestStepNanos)) / 1e9;
    const double running = double(std::max<std::int64_t>(now - mAutoScrollSince, 0)) / 1e9;
    mAutoScrollLastStep = now;
    const unsigned delay = std::clamp(mAutoScrollDelay, kDeepestDelay, kShallowestDelay);
    const double depth = double(kShallowestDelay - delay) / double(kShallowestDelay - kDeepestDelay);
    const double speed = (kSlowestSpeed + (kFastestSpeed - kSlowestSpeed) * depth) *
                         std::min(1 + kGrowthPerSecond * running, kMostGrowth) * GetViewScaleFactor();
    mAutoScrollCarry += speed * seconds;
    const double whole = std::floor(mAutoScrollCarry);
    mAutoScrollCarry -= whole;
    const int step = int(std::min(whole, 1e6));
    if (step > 0) SetPosition(mAutoScrollLeftward ? mPosition - step : mPosition + step);
    return true;
}

}  // namespace Tuvex
