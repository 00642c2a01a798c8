/*
 * Checks what happens when objects that others refer to are destroyed, moved or used from another
 * thread. Weak references and back-pointers must turn null, and a deferred command must be dropped
 * if its target has died before the loop runs it. Moving a view must also move its place in the
 * command chain, unless its super commander was chosen independently. The main-thread queue is
 * shared by the tests, so those that post to it clear it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "TestViews.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Application.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WeakRef.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/threads/MainThread.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

// One window is watched through three of its base classes, whose pointers may differ in value.
// Each reference must notice the end of the same object.
TEST(WeakRefs, TurnNullWhenTheirObjectGoes) {
    auto window = std::make_unique<TestWindow>();
    WeakRef<OSWindow> asWindow = window.get();
    WeakRef<Commander> asCommander = window.get();
    WeakRef<ActiveView> asActive = window.get();
    EXPECT_EQ(asWindow.Get(), window.get());
    window.reset();
    EXPECT_EQ(asWindow.Get(), nullptr);
    EXPECT_EQ(asCommander.Get(), nullptr);
    EXPECT_EQ(asActive.Get(), nullptr);
}

// Every back-pointer of the framework outlives its target safely.
TEST(WeakRefs, BackPointersForgetDeadTargets) {
    Application app(u"Test", 0);
    auto main = std::make_unique<TestWindow>();
    main->CreateTopLevel("Main", Rect(0, 0, 200, 100));
    app.SetMainWindow(main.get());
    auto parentView = std::make_unique<RecordingView>();
    // child and activeChild are locals that outlive parentView, so both are left with a parent
    // that has been deleted.
    WindowImpl child(parentView.get());
    RecordingView activeChild(parentView.get());
    // Makes main the active view, so that deleting it also has to clear the active view state.
    ActiveView::AddActiveView(&*main);
    main.reset();
    parentView.reset();
    EXPECT_EQ(app.GetMainWindow(), nullptr);
    EXPECT_EQ(app.GetMainWindowHandle(), nullptr);
    // The main window served as the root of the command chain, so its end leaves no root.
    EXPECT_EQ(Commander::GetRootCommander(), nullptr);
    EXPECT_EQ(child.GetParentView(), nullptr);
    EXPECT_EQ(activeChild.GetActiveParentView(), nullptr);
    EXPECT_FALSE(ActiveView::IsActiveViewSet());
}

TEST(WeakRefs, MessageBoxAfterTheMainWindowIsDeletedHasNoOwner) {
    Application app(u"Test", 0);
    auto main = std::make_unique<TestWindow>();
    main->CreateTopLevel("Main", Rect(0, 0, 200, 100));
    app.SetMainWindow(main.get());
    main.reset();
    // Starts as a value that is not null and is never dereferenced. The null found at the end
    // therefore proves that the observer ran and saw a box without an owner.
    OSWindow* owner = reinterpret_cast<OSWindow*>(1);
    Testing::MessageBoxScript::SetObserver([&](OSWindow& box, const Testing::MessageBoxRecord&) { owner = box.GetOwner(); });
    EXPECT_EQ(MessageBoxW(u"Saved.", u"Editor", MBFlag::kOK, MBResult::kOK), MBResult::kOK);
    // The observer refers to the local owner, so it has to be removed before the test returns.
    Testing::MessageBoxScript::SetObserver(nullptr);
    EXPECT_EQ(owner, nullptr);
}

// The command runs (the loop takes it) but no one obeys it, not even a live
// commander above the dead one.
TEST(WeakRefs, DeferredCommandToADeadCommanderIsDropped) {
    qelcore::threads::ClearMainThreadQueue();
    ClearPostedCommands();
    RecordingView parent;
    // The parent could obey 42 as well. If the loop went on up the chain from the dead view, the
    // command would show up in parent.obeyed.
    parent.owned = {42};
    auto view = std::make_unique<RecordingView>();
    view->owned = {42};
    view->SetSuperCommander(&parent);
    // With true the command is queued instead of run at once, which leaves time to delete the view
    // before the loop reaches it.
    view->PostCommand(Command(42), true);
    view.reset();
    Loop::RunUntilIdle();
    const auto records = GetPostedCommands();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 42);
    EXPECT_TRUE(records[0].deferred);
    // ran and handled are separate facts: the loop took the command from the queue, but found no
    // commander to give it to.
    EXPECT_TRUE(records[0].ran);
    EXPECT_FALSE(records[0].handled);
    EXPECT_TRUE(parent.obeyed.empty());
}

// A view that moves takes its place in the command chain with it.
class MovingViews : public ::testing::Test {
protected:
    void SetUp() override {
        window.CreateTopLevel("Main", Rect(0, 0, 300, 200));
        oldParent.Create(&window, Rect(0, 0, 100, 100));
        newParent.Create(&window, Rect(100, 0, 100, 100));
        // Both parents own command 7, so the one that obeys shows which chain was walked.
        oldParent.owned = newParent.owned = {7};
    }
    TestWindow window;
    RecordingView oldParent, newParent;
};

// Runs four cases: reparented or destroyed and created again, each with and without a super
// commander set by hand.
TEST_F(MovingViews, CommandsWalkTheNewParentsChain) {
    enum class Move { kReparent, kDestroyAndCreate };
    for (const bool explicitSuper : {false, true})
        for (const Move move : {Move::kReparent, Move::kDestroyAndCreate}) {
            oldParent.obeyed.clear();
            newParent.obeyed.clear();
            RecordingView view;
            // Naming the old parent by hand changes nothing. The super commander equals the view's
            // parent, so it follows the move like the default one.
            if (explicitSuper) view.SetSuperCommander(&oldParent);
            view.Create(&oldParent, Rect(0, 0, 10, 10));
            if (move == Move::kReparent) {
                view.Reparent(&newParent);
            } else {
                view.Destroy();
                view.Create(&newParent, Rect(0, 0, 10, 10));
            }
            EXPECT_EQ(view.GetSuperCommander(), &newParent);
            EXPECT_TRUE(view.PostCommand(Command(7)));
            EXPECT_TRUE(oldParent.obeyed.empty());
            EXPECT_EQ(newParent.obeyed.size(), 1u);
        }
}

// The super commander here is neither the old nor the new parent. It was set before Create, and
// both Create and Reparent must leave it alone.
TEST_F(MovingViews, AnUnrelatedSuperCommanderStays) {
    TestWindow elsewhere;
    RecordingView view;
    view.SetSuperCommander(&elsewhere);
    view.Create(&oldParent, Rect(0, 0, 10, 10));
    view.Reparent(&newParent);
    EXPECT_EQ(view.GetSuperCommander(), &elsewhere);
}

TEST(UIThread, EntryPointsReportCallsFromAnotherThread) {
    RecordingView view;
    view.Invalidate();  // the UI thread is this one (bound now if not before)
    // Created after the first Invalidate, so it counts only what the worker thread causes.
    qelcore::testing::ContractRecorder reports;
    std::thread worker([&] {
        view.Invalidate();
        // Deferred posts are meant for other threads.
        view.PostCommand(Command(1), true);
    });
    // The reports are read only after the worker has ended, so the two threads do not touch them
    // at the same time.
    worker.join();
    // The worker makes two calls but only Invalidate is reported, because a deferred post is
    // allowed from there.
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Reports()[0].condition, "called on the UI thread");
    // The worker's command is still queued. It is removed here so that no later test's loop runs
    // it.
    qelcore::threads::ClearMainThreadQueue();
}

}  // namespace
