#include "Tuvex/UILoop.h"

#include <algorithm>
#include <vector>

#include "Tuvex/Desktop.h"
#include "Tuvex/ViewBase.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/Timer.h"

namespace Tuvex {

namespace {
struct TimerEntry {
    ViewBase* view;
    int id;
    std::int64_t periodNanos;
    std::int64_t due;
    std::uint64_t order;  // ties fire in the order the timers were set
};

struct LoopState {
    std::vector<TimerEntry> timers;
    std::uint64_t nextOrder = 0;
    bool quit = false;
    int exitCode = 0;
};

LoopState& State() {
    static LoopState s;
    return s;
}

std::int64_t Now() { return qelcore::utility::GetClock().NowNanos(); }

std::size_t FireDueTimers() {
    auto& s = State();
    const std::int64_t now = Now();
    std::vector<TimerEntry> due;
    for (const auto& t : s.timers)
        if (t.due <= now) due.push_back(t);
    std::sort(due.begin(), due.end(),
              [](const TimerEntry& a, const TimerEntry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    std::size_t fired = 0;
    for (const auto& d : due) {
        // A timer callback may have removed or reset this timer, or destroyed its view.
        const auto it = std::find_if(s.timers.begin(), s.timers.end(),
                                     [&](const TimerEntry& t) { return t.view == d.view && t.id == d.id; });
        if (it == s.timers.end() || it->order != d.order) continue;
        // Like the platform's timers, a late timer fires once and does not catch up.
        it->due = now + it->periodNanos;
        d.view->HandleTimer(d.id);
        ++fired;
    }
    return fired;
}
}  // namespace

std::size_t UILoop::PumpOnce() {
    std::size_t ran = qelcore::threads::PumpMainThreadQueue();
    ran += FireDueTimers();
    ran += static_cast<std::size_t>(Desktop::Get().UpdateAll());
    return ran;
}

std::size_t UILoop::RunUntilIdle(int maxRounds) {
    std::size_t total = 0;
    for (int i = 0; i < maxRounds; ++i) {
        const std::size_t n = PumpOnce();
        total += n;
        if (n == 0 || State().quit) break;
    }
    return total;
}

int UILoop::Run() {
    auto& s = State();
    while (!s.quit) {
        if (PumpOnce() > 0) continue;
        // Sleep until the next timer or queued call, at most 10 ms.
        std::int64_t wait = 10'000'000;
        const std::int64_t now = Now();
        for (const auto& t : s.timers) wait = std::min(wait, std::max<std::int64_t>(0, t.due - now));
        if (const auto next = qelcore::threads::GetNextMainThreadDueTime())
            wait = std::min(wait, std::max<std::int64_t>(0, *next - now));
        if (wait > 0) qelcore::threads::WaitForMainThreadWork(wait);
    }
    s.quit = false;
    return s.exitCode;
}

void UILoop::Quit(int exitCode) {
    State().quit = true;
    State().exitCode = exitCode;
}

bool UILoop::IsQuitRequested() { return State().quit; }
void UILoop::ResetQuit() {
    State().quit = false;
    State().exitCode = 0;
}

void UILoop::SetTimer(ViewBase* view, int timerID, int periodMilliseconds) {
    if (!view) return;
    RemoveTimer(view, timerID);
    auto& s = State();
    const std::int64_t period = std::int64_t(std::max(1, periodMilliseconds)) * 1'000'000;
    s.timers.push_back({view, timerID, period, Now() + period, s.nextOrder++});
}

void UILoop::RemoveTimer(ViewBase* view, int timerID) {
    auto& t = State().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerEntry& e) { return e.view == view && e.id == timerID; }),
            t.end());
}

void UILoop::RemoveTimers(ViewBase* view) {
    auto& t = State().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerEntry& e) { return e.view == view; }), t.end());
}

std::size_t UILoop::GetTimerCount() { return State().timers.size(); }

}  // namespace Tuvex
