/*
 * Checks the UI loop: timers, queued calls, posted messages, quitting, and what it tells the
 * window backend. Time comes from a fake clock, so timers fall due only when a test moves the
 * clock, and they fire only when the loop is then pumped. Messages, deferred commands and
 * asynchronous calls share one queue and run in posting order. The queue, the quit request and the
 * backend outlive a test, so each has to be put back.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestViews.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Application.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/OSWindow.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;

// A named namespace: message types are told apart by their type names.
namespace UILoopTests {

// Clears the main-thread queue before and after each test, since queued calls may refer to locals
// of the test that posted them.
class UILoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        qelcore::threads::ClearMainThreadQueue();
        // A quit request stays set until it is reset, and one left by an earlier test would end
        // the next run early.
        Loop::ResetQuit();
    }
    void TearDown() override { qelcore::threads::ClearMainThreadQueue(); }
    qelcore::testing::FakeClock clock;
};

// The first three steps reach 30, 50 and 60 ms. The fast timer fires at 30, the slow one at 50 and
// the fast one again at 60.
TEST_F(UILoopTest, TimersFireInDueOrderUnderTheFakeClock) {
    std::vector<int> order;
    // Writes the id of its timer, which equals the interval, so the log reads as a list of
    // intervals.
    struct Logger : RecordingView {
        std::vector<int>* log;
        bool TimerNotifySelf(int id) override {
            log->push_back(id);
            return true;
        }
    } slow, fast;
    slow.log = fast.log = &order;
    slow.SetTimer(50, 50);
    fast.SetTimer(30, 30);
    // No time has passed yet, so this pump must not fire a newly set timer.
    Loop::PumpOnce();
    EXPECT_TRUE(order.empty());
    clock.AdvanceMilliseconds(30);
    Loop::PumpOnce();
    clock.AdvanceMilliseconds(20);
    Loop::PumpOnce();
    clock.AdvanceMilliseconds(10);  // t = 60: fast again
    Loop::PumpOnce();
    EXPECT_EQ(order, (std::vector<int>{30, 50, 30}));
    // Both due in one pump: earliest due first, each at most once.
    clock.AdvanceMilliseconds(1000);
    order.clear();
    // The clock stands at 1060 ms, with the fast timer due since 90 and the slow one since 100.
    // Each fires once, however many intervals were missed.
    Loop::PumpOnce();
    EXPECT_EQ(order, (std::vector<int>{30, 50}));
    fast.RemoveTimer(30);
    clock.AdvanceMilliseconds(1000);
    order.clear();
    Loop::PumpOnce();
    EXPECT_EQ(order, (std::vector<int>{50}));
}

// Loop::AdvanceBy stops at each due time on the way, unlike a plain jump of the clock followed by
// one pump.
TEST_F(UILoopTest, AdvancingTheClockRunsEveryTickAndCallInTimeOrder) {
    std::vector<std::string> log;
    struct Ticker : RecordingView {
        std::vector<std::string>* log;
        bool TimerNotifySelf(int id) override {
            log->push_back("tick" + std::to_string(id));
            return true;
        }
    } ticker;
    ticker.log = &log;
    // 500 ms at an interval of 50 make ten ticks, the last one exactly at the end of the span.
    ticker.SetTimer(1, 50);
    qelcore::threads::AsyncCallFromMainThread([&] { log.push_back("call120"); }, 120);
    const std::int64_t start = clock.NowNanos();
    Loop::AdvanceBy(clock, 500);
    // The clock counts nanoseconds, so 500 ms are 500,000,000. It must end exactly there and not
    // at the last due time.
    EXPECT_EQ(clock.NowNanos(), start + 500'000'000);
    std::size_t ticks = 0;
    for (const auto& entry : log) ticks += entry == "tick1";
    EXPECT_EQ(ticks, 10u);
    // The call at 120 ms falls between the ticks at 100 and 150.
    const std::vector<std::string> head(log.begin(), log.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"tick1", "tick1", "call120", "tick1"}));
    // The product loop does not catch up: one late jump fires once.
    log.clear();
    // The same 500 ms in a single jump give one tick instead of ten.
    clock.AdvanceMilliseconds(500);
    Loop::PumpOnce();
    EXPECT_EQ(log.size(), 1u);
}

// Destroying the view takes its timer out of the loop at once, as the count shows before the clock
// moves. Otherwise the pump would call into a deleted view.
TEST_F(UILoopTest, ATimerOfADestroyedViewNeverFires) {
    auto v = std::make_unique<RecordingView>();
    v->SetTimer(1, 10);
    EXPECT_EQ(Loop::GetTimerCount(), 1u);
    v.reset();
    EXPECT_EQ(Loop::GetTimerCount(), 0u);
    clock.AdvanceMilliseconds(20);
    EXPECT_NO_FATAL_FAILURE(Loop::PumpOnce());
}

// Carries a number so that the receiver's log can tell one posting from another.
struct Ping : qelcore::messaging::MessageImpl<Ping> {
    int n = 0;
    explicit Ping(int v) : n(v) {}
};

// Four postings of three kinds are mixed on purpose. Separate queues for messages, commands and
// calls would show as a different order in the log.
TEST_F(UILoopTest, PostedMessagesAndDeferredCommandsRunInPostingOrder) {
    std::vector<std::string> log;
    struct Receiver : qelcore::messaging::Listener {
        std::vector<std::string>* log;
        void ListenToMessage(const qelcore::messaging::Message& m) override {
            // As gives null for a message of another type, which is then ignored.
            if (auto* p = m.As<Ping>()) log->push_back("msg" + std::to_string(p->n));
        }
    } receiver;
    receiver.log = &log;
    const auto station = qelcore::messaging::RegisterUniqueStation();
    qelcore::messaging::AddListener(station, &receiver);
    struct Handler : RecordingView {
        std::vector<std::string>* log;
        bool ObeyCommand(const Command& c) override {
            log->push_back("cmd" + std::to_string(c.GetID()));
            return true;
        }
    } handler;
    handler.log = &log;

    qelcore::messaging::PostMessageToUIThread(station, Ping(1));
    handler.PostCommand(Command(2), true);
    qelcore::messaging::PostMessageToUIThread(station, Ping(3));
    qelcore::threads::AsyncCallFromMainThread([&] { log.push_back("call4"); });
    // Nothing may run while it is being posted, only once the loop turns.
    EXPECT_TRUE(log.empty());
    Loop::RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"msg1", "cmd2", "msg3", "call4"}));
    // The receiver is a local, so it is taken off the station before it goes out of scope.
    qelcore::messaging::RemoveListener(station, &receiver);
    qelcore::messaging::DisposeStation(station);
}

TEST_F(UILoopTest, RunReturnsTheQuitCode) {
    Application app(u"Loop", 0);
    // Queued before Run starts, because Run does not return until something asks it to quit. The
    // loop's first work is this call, and its code 7 becomes Run's result.
    qelcore::threads::AsyncCallFromMainThread([&] { app.Quit(7); });
    EXPECT_EQ(app.Run(), 7);
}

// A window system that records what the framework tells it.
class RecordingBackend : public WindowBackend {
public:
    // Kept apart from the backend, which is handed over to the framework. The test can go on
    // reading the log without a pointer to the backend.
    struct Log {
        std::vector<std::string> windows;
        std::vector<Rect> painted;
        int dispatches = 0;
        int presents = 0;
    };
    explicit RecordingBackend(Log& log) : mLog(log) {}
    void WindowCreated(OSWindow& w) override { mLog.windows.push_back("+" + w.GetName()); }
    void WindowDestroyed(OSWindow& w) override { mLog.windows.push_back("-" + w.GetName()); }
    void WindowPainted(OSWindow&, const PixelBuffer&, const Rect& area) override { mLog.painted.push_back(area); }
    // Counts the rounds and returns 0, since it has no events to deliver.
    std::size_t DispatchEvents() override {
        ++mLog.dispatches;
        return 0;
    }
    void Present() override { ++mLog.presents; }

private:
    Log& mLog;
};

TEST_F(UILoopTest, TheBackendSeesWindowsRepaintedAreasAndEveryRound) {
    tuvex_test::TestWindow early;
    early.CreateTopLevel("Early", Rect(0, 0, 50, 40));
    early.Show();
    // Paints the window before the backend is installed, so the repaint seen later is caused by
    // the installation and not left over from Show.
    Loop::RunUntilIdle();
    RecordingBackend::Log log;
    SetWindowBackend(std::make_unique<RecordingBackend>(log));
    // A backend installed later hears of the windows there are and repaints them whole.
    EXPECT_EQ(log.windows, std::vector<std::string>{"+Early"});
    Loop::PumpOnce();
    ASSERT_EQ(log.painted.size(), 1u);
    EXPECT_EQ(log.painted[0], Rect(0, 0, 50, 40));
    // One pump asks for events once and presents once.
    EXPECT_EQ(log.dispatches, 1);
    EXPECT_EQ(log.presents, 1);

    early.InvalidateRect(Rect(5, 6, 10, 8));
    Loop::PumpOnce();
    ASSERT_EQ(log.painted.size(), 2u);
    // Only the invalid part is painted and reported, not the window's full 50 x 40.
    EXPECT_EQ(log.painted[1], Rect(5, 6, 10, 8));
    // Destroyed by hand while the backend is still installed, so that its end can be seen in the
    // log.
    early.Destroy();
    EXPECT_EQ(log.windows.back(), "-Early");
    // The backend holds a reference to the local log, so it must be gone before the test returns.
    SetWindowBackend(nullptr);
}

// Tries both rules for ending a run: the main window closes, or, if there is no main window, the
// last shown window does.
TEST_F(UILoopTest, ClosingAWindowAsksTheApplication) {
    Application app(u"Close", 0);
    tuvex_test::TestWindow main, floating;
    main.CreateTopLevel("Main", Rect(0, 0, 100, 80));
    floating.CreateTopLevel("Floating", Rect(10, 10, 40, 30), &main, WindowKind::kFloating);
    main.Show();
    floating.Show();
    app.SetMainWindow(&main);
    // Closing another window leaves the run alone; closing the main window ends it.
    floating.RequestClose();
    EXPECT_FALSE(UILoop::IsQuitRequested());
    main.RequestClose();
    EXPECT_TRUE(UILoop::IsQuitRequested());
    // Clears the request so that the second half shows a new one and not the one made above.
    Loop::ResetQuit();
    // Without a main window, closing the last shown window ends the run.
    app.SetMainWindow(nullptr);
    // Hides the other window, which leaves main as the last one shown.
    floating.Show(false);
    main.RequestClose();
    EXPECT_TRUE(UILoop::IsQuitRequested());
    Loop::ResetQuit();
    main.Destroy();
}

}  // namespace UILoopTests
