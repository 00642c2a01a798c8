/*
 * Drives the user interface in rounds: PumpOnce dispatches events, runs queued main-thread calls,
 * fires due timers, updates the windows and presents the result. Run repeats this until Quit and
 * sleeps after a round that did nothing, while RunUntilIdle returns at that point or at its round
 * limit. The timers and the quit flag live in one static LoopState that has no lock, and Run and
 * SetTimer check that they are on the UI thread.
 */
#include "Tuvex/UILoop.h"

#include "Limits.h"
#include "LoopRounds.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Tuvex/Desktop.h"
#include "Tuvex/ViewBase.h"
#include "Tuvex/WindowBackend.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/Timer.h"

namespace Tuvex {

namespace {
struct TimerEntry {
    ViewBase* view;
    int id;
    std::int64_t periodNanos;
    std::int64_t due;
    // Also tells one setting of a timer from the next, since SetTimer takes a new number each
    // time.
    std::uint64_t order;  // ties fire in the order the timers were set
};

struct LoopState {
    std::vector<TimerEntry> timers;
    std::uint64_t nextOrder = 0;
    bool quit = false;
    int exitCode = 0;
};

LoopState& TheLoopState() {
    static LoopState s;
    return s;
}

// Upper limit for one sleep, one second.
constexpr std::int64_t kMaxWaitNanos = 1'000'000'000;

std::int64_t Now() { return qelcore::utility::GetClock().NowNanos(); }

std::size_t FireDueTimers() {
    auto& s = TheLoopState();
    const std::int64_t now = Now();
    // Copies, because callbacks may change s.timers during the loop below. A timer set by a
    // callback waits for a later round.
    std::vector<TimerEntry> due;
    for (const auto& t : s.timers)
        if (t.due <= now) due.push_back(t);
    std::sort(due.begin(), due.end(), [](const TimerEntry& a, const TimerEntry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::size_t fired = 0;
    for (const auto& d : due) {
        // A timer callback may have removed or reset this timer, or destroyed its view.
        const auto it = std::find_if(s.timers.begin(), s.timers.end(),
                                     [&](const TimerEntry& t) { return t.view == d.view && t.id == d.id; });
        // A different order means that the timer was set again since the copy was made, so its new
        // period has to run first.
        if (it == s.timers.end() || it->order != d.order) continue;
        // Like the platform's timers, a late timer fires once and does not catch up.
        it->due = now + it->periodNanos;
        d.view->HandleTimer(d.id);
        ++fired;
    }
    return fired;
}
}  // namespace

std::size_t internal::PumpOnce() {
    WindowBackend& backend = GetWindowBackend();
    std::size_t ran = backend.DispatchEvents();
    ran += qelcore::threads::PumpMainThreadQueue();
    ran += FireDueTimers();
    ran += static_cast<std::size_t>(Desktop::Get().UpdateAll());
    // The input or a timer may have replaced the backend; ask again.
    GetWindowBackend().Present();
    return ran;
}

// Empty when there is neither a timer nor a queued call with a due time.
std::optional<std::int64_t> internal::NextDueTime() {
    std::optional<std::int64_t> next = qelcore::threads::GetNextMainThreadDueTime();
    for (const auto& t : TheLoopState().timers)
        if (!next || t.due < *next) next = t.due;
    return next;
}

std::size_t internal::TimerCount() { return TheLoopState().timers.size(); }

std::size_t UILoop::RunUntilIdle(int maxRounds) {
    std::size_t total = 0;
    for (int i = 0; i < maxRounds; ++i) {
        const std::size_t n = internal::PumpOnce();
        total += n;
        if (n == 0 || TheLoopState().quit) break;
    }
    return total;
}

int UILoop::Run() {
    internal::CheckUIThread(__func__);
    auto& s = TheLoopState();
    while (!s.quit) {
        if (internal::PumpOnce() > 0) continue;
        // Sleep until input, the next timer or queued call; the backend
        // decides how long it may sleep without missing a wake-up.
        std::int64_t wait = kMaxWaitNanos;
        const std::int64_t now = Now();
        // An overdue timer brings the wait to 0, and the loop pumps again without sleeping.
        for (const auto& t : s.timers) wait = std::min(wait, std::max<std::int64_t>(0, t.due - now));
        if (const auto next = qelcore::threads::GetNextMainThreadDueTime())
            wait = std::min(wait, std::max<std::int64_t>(0, *next - now));
        if (wait > 0) GetWindowBackend().WaitForEvents(wait);
    }
    // Cleared so that Run can be called again; the exit code is kept.
    s.quit = false;
    return s.exitCode;
}

void UILoop::Quit(int exitCode) {
    TheLoopState().quit = true;
    TheLoopState().exitCode = exitCode;
}

bool UILoop::IsQuitRequested() { return TheLoopState().quit; }

void UILoop::SetTimer(ViewBase* view, int timerID, int periodMilliseconds) {
    internal::CheckUIThread(__func__);
    if (!view) return;
    // One entry per view and ID: setting a timer again replaces it and restarts its period.
    RemoveTimer(view, timerID);
    auto& s = TheLoopState();
    // At least one millisecond, and widened to 64 bits before the multiplication so that long
    // periods do not overflow.
    const std::int64_t period = std::int64_t(std::max(1, periodMilliseconds)) * 1'000'000;
    s.timers.push_back({view, timerID, period, Now() + period, s.nextOrder++});
}

void UILoop::RemoveTimer(ViewBase* view, int timerID) {
    auto& t = TheLoopState().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerEntry& e) { return e.view == view && e.id == timerID; }),
            t.end());
}

// Entries hold plain view pointers, so a view has to be removed here before it goes away.
void UILoop::RemoveTimers(ViewBase* view) {
    auto& t = TheLoopState().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerEntry& e) { return e.view == view; }), t.end());
}

namespace internal {
void ResetLoopQuit() {
    TheLoopState().quit = false;
    TheLoopState().exitCode = 0;
}
}  // namespace internal

}  // namespace Tuvex
