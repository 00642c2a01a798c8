// The guided-edit manager: starting and ending guided edits, the relay of
// "ge.manager", the panels, the analytics record and the singleton.
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTestSupport.h"

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GuidedMarks.h"
#include "CoachMarks/InfoWindow.h"
#include "Tuvex/SubView.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Tuvex/Testing/EventDriver.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

using namespace coachmarks_test;
using Glimmet::Testing::GlimmetRecord;
using qelcore::messaging::BroadcastMessage;

namespace {

using Manager = CoachMarksTest;

// Drives the manager by starting edits, sending messages on its station and toggling its panels,
// then reads the effects from three logs: the calls made on the fake edit and list, the analytics
// records and the application's overlay states. These logs grow as a test runs, so a test clears
// them, or notes their size, just before the action it measures. The fake edit's hook and step are
// static and outlive a single edit, which is why tests that change them inside a loop set them
// back. This helper picks the records of one kind and keeps their order, giving an empty list when
// there are none.
std::vector<std::string> RecordsOfKind(GlimmetRecord::Kind kind) {
    std::vector<std::string> out;
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == kind) out.push_back(r.value);
    return out;
}

TEST_F(Manager, StartCreatesTheEditStartsAndShowsItAndListens) {
    Start(GE::kCmdGETimeRemapping);
    EXPECT_TRUE(manager->IsActive());
    // The whole list is compared, so the order counts as well: the list panel gets its super
    // commander before the edit starts, the edit starts before it is shown, and no other call is
    // logged.
    EXPECT_EQ(GE::Testing::GuidedEditCalls(), (std::vector<std::string>{"List.SetSuperCommander", "Start", "Show"}));
    EXPECT_EQ(qelcore::messaging::GetListenerCount(GE::GetGEManagerStation()), 1u);
    EXPECT_EQ(Glimmet::Testing::GetValues("CoachMarks"), std::vector<std::string>{"Theme Name=SloMo"});
    EXPECT_STREQ(manager->GetCurrentWorkflowName(), "SloMo");
    EXPECT_EQ(manager->GetWorkflowStepID(), GE::Steps::SloMo::kIntroduction);
    EXPECT_EQ(manager->GetWorkflowCommandID(), kInfoPanelState);
    EXPECT_FALSE(manager->IsGuidedPanelShown());  // the list panel hides
    // The last overlay state is (true, false) while an edit runs; ending the edit or hiding the
    // panels turns it into (false, true).
    EXPECT_EQ(app.overlayStates.back(), std::make_pair(true, false));
}

// A start can fail in two ways: the id has no entry in the table, or it has one but its class
// doesn't offer the interface. Neither may leave an active edit or a listener behind.
TEST_F(Manager, IdsOutsideTheTableAndRefusingClassesStartNothing) {
    for (std::int32_t id : {1100, 999, 2200, 2151}) {
        // Cleared for each id, so that each failed start is seen to leave exactly one record.
        Glimmet::Testing::ClearRecords();
        Start(id);
        EXPECT_FALSE(manager->IsActive()) << id;
        EXPECT_EQ(Glimmet::Testing::GetValues("CoachMarks"), std::vector<std::string>{"Theme Name=No Guided?"}) << id;
    }
    GE::Testing::GuidedEditCalls().clear();
    Start(GE::kCmdGEColorPop);  // its class answers no guided-edit interface
    EXPECT_FALSE(manager->IsActive());
    // Ending when nothing started must not reach an edit, so the call log stays empty, without
    // even an "End".
    manager->EndWorkflow();
    EXPECT_TRUE(GE::Testing::GuidedEditCalls().empty());
    EXPECT_EQ(qelcore::messaging::GetListenerCount(GE::GetGEManagerStation()), 0u);
}

// Step done and next differ: the first calls MoveToNextStep directly, the second only OnNext,
// leaving the edit to decide. Back makes two calls, OnBack and then MoveToPrevStep. Only the two
// forward messages add an attempted record.
TEST_F(Manager, RelaysEachMessageToItsOperationWithItsValueUnchanged) {
    Start(GE::kCmdGETimeRemapping);
    struct Case {
        std::function<void()> send;
        std::vector<std::string> calls;
        bool attempted;
    };
    const auto& station = GE::GetGEManagerStation();
    // The exit message expects no call on the edit, not even "End", and the edit is still running
    // afterwards: the message posted after the loop reaches its OnNext.
    const Case cases[] = {
        {[&] { BroadcastMessage(station, GE::GEStepDoneMessage()); }, {"MoveToNextStep"}, true},
        {[&] { BroadcastMessage(station, GE::GEMoveToNextStepMessage()); }, {"OnNext"}, true},
        {[&] { BroadcastMessage(station, GE::GEMoveToPrevStepMessage()); }, {"OnBack", "MoveToPrevStep"}, false},
        {[&] { BroadcastMessage(station, GE::GEMoreInfoMessage()); }, {"ShowMoreInfo"}, false},
        {[&] { BroadcastMessage(station, GE::GEDragNDropDoneMessage(0xFFFFFFFFu)); }, {"OnDragAndDropDone 4294967295"},
         false},
        {[&] { BroadcastMessage(station, GE::GEReInitStateMessage()); }, {"ReInitState"}, false},
        {[&] { BroadcastMessage(station, GE::GEUpdateInfoPanelMessage(kInfoPanelState)); },
         {"UpdateInfoPanel 13219"},
         false},
        {[&] { BroadcastMessage(station, GE::GEExitWorkflowMessage()); }, {}, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        GE::Testing::GuidedEditCalls().clear();
        Glimmet::Testing::ClearRecords();
        // A broadcast is handled before it returns, so the logs can be read straight away without
        // pumping a queue.
        c.send();
        EXPECT_EQ(GE::Testing::GuidedEditCalls(), c.calls);
        EXPECT_EQ(RecordsOfKind(GlimmetRecord::Kind::kAttempted).size(), c.attempted ? 1u : 0u);
    }
    // Posted messages reach the edit when the UI queue runs.
    GE::Testing::GuidedEditCalls().clear();
    // Unlike a broadcast, a posted message waits in the main thread's queue, so the log stays
    // empty until the pump runs.
    qelcore::messaging::PostMessageToUIThread(station, GE::GEMoveToNextStepMessage());
    EXPECT_TRUE(GE::Testing::GuidedEditCalls().empty());
    qelcore::threads::PumpMainThreadQueue();
    EXPECT_EQ(GE::Testing::GuidedEditCalls(), std::vector<std::string>{"OnNext"});
}

// The step-done messages arrive while the manager is still inside its own back move. If they
// advanced the edit, Back would undo itself, so the manager marks the back move as in progress and
// drops the advance, while still resetting the views.
TEST_F(Manager, AStepDoneSentFromInsideOnBackResetsTheViewsButDoesNotAdvance) {
    Start(GE::kCmdGETimeRemapping);
    // The hook runs inside the fake edit's calls, so the broadcast re-enters the manager in the
    // middle of both OnBack and MoveToPrevStep, and the flag has to be set during each.
    GE::Testing::FakeGuidedEdit::hook = [&](const std::string& call) {
        if (call == "OnBack" || call == "MoveToPrevStep") {
            EXPECT_TRUE(manager->IsProcessingMoveToPrevStep());
            BroadcastMessage(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
        }
    };
    GE::Testing::GuidedEditCalls().clear();
    // Starting the edit has already added overlay states, so the test counts from here.
    const std::size_t overlayCalls = app.overlayStates.size();
    BroadcastMessage(GE::GetGEManagerStation(), GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(GE::Testing::GuidedEditCalls(), (std::vector<std::string>{"OnBack", "MoveToPrevStep"}));
    EXPECT_FALSE(manager->IsProcessingMoveToPrevStep());
    // Two resets from the step-done messages and the back move's own.
    EXPECT_EQ(app.overlayStates.size(), overlayCalls + 3);
}

// A step lights its target only in the views it tells: however it ends,
// the lights of the views the next step leaves alone go out, and a view lit
// by the next step stays lit. A view gone before its step ended is passed by.
TEST_F(Manager, AStepsLightsGoOutWhenItEndsWhetherOrNotTheNextStepTellsTheirViews) {
    namespace Steps = GE::Steps;
    // Static because the local struct below uses it in a member initializer, and a local class
    // can't use an automatic variable of the function around it.
    static constexpr GE::GuidedMark kMarks[] = {
        {Steps::SloMo::kIntroduction, GE::GuidedReaction::kPointUntilUsed, "First", GE::kArrowLeft},
        {Steps::SloMo::kSelectClip, GE::GuidedReaction::kPoint, "Second", GE::kArrowLeft},
    };
    // The subviews' names must match the control names in the marks, as that is how a row finds
    // what to light. Members are destroyed in reverse order, so the marks go before the views they
    // were begun on.
    struct MarkedView {
        Tuvex::SubView view, first, second;
        GE::GuidedMarks marks{kMarks};
        explicit MarkedView(Tuvex::ViewBase* parent) {
            view.Create(parent, {10, 10, 300, 200});
            first.Create(&view, {0, 0, 100, 40});
            first.SetName("First");
            second.Create(&view, {0, 50, 100, 40});
            second.SetName("Second");
        }
    };
    const auto& station = GE::GetGEManagerStation();
    // The first two ways move the edit to another step, so the hook lights a view again; the third
    // ends the edit and makes no move, so nothing is lit afterwards.
    const struct {
        const char* ends;
        std::function<void(GE::CoachMarksManager&)> end;
    } ways[] = {
        {"a step done", [&](GE::CoachMarksManager&) { BroadcastMessage(station, GE::GEStepDoneMessage()); }},
        {"Back", [&](GE::CoachMarksManager&) { BroadcastMessage(station, GE::GEMoveToPrevStepMessage()); }},
        {"the edit ended", [](GE::CoachMarksManager& m) { m.EndWorkflow(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.ends);
        Start(GE::kCmdGETimeRemapping);
        // The next step leaves the first view alone and tells the second; a third view is
        // destroyed before its step ends.
        MarkedView told(&main), toldAgain(&main);
        auto gone = std::make_unique<MarkedView>(&main);
        told.marks.Begin(told.view, Steps::SloMo::kIntroduction);
        gone->marks.Begin(gone->view, Steps::SloMo::kIntroduction);
        toldAgain.marks.Begin(toldAgain.view, Steps::SloMo::kIntroduction);
        ASSERT_TRUE(told.first.IsPaintHighlight());
        // Destroyed while its step is still on, so putting out the lights below must cope with a
        // view that no longer exists.
        gone.reset();
        // The next step tells one of the views (the fake edit shows it from
        // its move; an ended edit shows nothing).
        GE::Testing::FakeGuidedEdit::hook = [&](const std::string& call) {
            // This runs from within the edit's move, so the new light comes on during the same
            // operation that puts the old ones out. The old step's cleanup must not take the new
            // light with it.
            if (call == "MoveToNextStep" || call == "MoveToPrevStep")
                toldAgain.marks.Begin(toldAgain.view, Steps::SloMo::kSelectClip);
        };
        way.end(*manager);
        // The hook captures this pass's views by reference, so it must be gone before they are
        // destroyed at the end of the pass.
        GE::Testing::FakeGuidedEdit::hook = nullptr;
        EXPECT_FALSE(told.first.IsPaintHighlight());
        // Step 0 stands for no step.
        EXPECT_EQ(told.marks.GetStep(), 0u);
        // Used after its step ended, the control moves nothing on.
        EXPECT_FALSE(told.marks.Use("First"));
        const bool ended = !manager->IsActive();
        EXPECT_FALSE(toldAgain.first.IsPaintHighlight());
        // The view told again has moved from its first control to its second: after a move the
        // second is lit and the first dark, and after an ended edit both are dark.
        EXPECT_EQ(toldAgain.second.IsPaintHighlight(), !ended);
        // Ends the edit that the first two ways left running; in the third it is a repeated end
        // and changes nothing.
        manager->EndWorkflow();
        EXPECT_FALSE(toldAgain.second.IsPaintHighlight());
    }
}

// Next at a step the edit leaves to a view: a row that clicks has its
// control clicked once the edit is done with its Next, which moves the edit
// on once, and not at all when the edit moved on by itself; a row that
// waits keeps its control lit and its step, whose use then moves on; Back
// leaves the step.
TEST_F(Manager, NextAtAStepLeftToAViewClicksOrKeepsItWaitingAndBackLeavesIt) {
    namespace Steps = GE::Steps;
    // The first row asks for a click on Next. The second gives no reaction to Next, so its control
    // stays lit and waits.
    static constexpr GE::GuidedMark kMarks[] = {
        {Steps::SloMo::kIntroduction, GE::GuidedReaction::kPointUntilUsed, "Button", GE::kArrowLeft,
         GE::GuidedNext::kClick},
        {Steps::SloMo::kSelectClip, GE::GuidedReaction::kPointUntilUsed, "Choice", GE::kArrowLeft},
    };
    // Stands in for a real button: releasing the mouse counts a click and reports the use under
    // the control's own name, which must be the name in its row. The marks pointer starts out null
    // and has to be set before a click can arrive.
    struct Control : Tuvex::SubView {
        GE::GuidedMarks* marks = nullptr;
        int clicks = 0;
        bool LeftButtonDownSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override { return true; }
        bool LeftButtonUpSelf(const Tuvex::Point&, Tuvex::KeyModifiers) override {
            ++clicks;
            marks->Use(GetName());
            return true;
        }
    };
    // In the second case the edit posts a step done of its own, so a click on top would move it on
    // twice; the expected result is no click and one move. In the first case the single move comes
    // from the click itself.
    const struct {
        const char* name;
        Steps::StepID step;
        GE::GEWorkflowMove move;
        bool editMovesOn;  // the edit's own Next posts a step done after telling the view
        int clicks;
        const char* litAfter;  // "" when the control went out
        int moves;             // steps the edit moved on (before the waiting control is used)
    } cases[] = {
        {"Next at a button's step", Steps::SloMo::kIntroduction, GE::kGEWorkflowMoveNext, false, 1, "", 1},
        {"Next where the edit moves on itself", Steps::SloMo::kIntroduction, GE::kGEWorkflowMoveNext, true, 0, "", 1},
        {"Back at a button's step", Steps::SloMo::kIntroduction, GE::kGEWorkflowMoveBack, false, 0, "", 0},
        {"Next at a step that waits for a choice", Steps::SloMo::kSelectClip, GE::kGEWorkflowMoveNext, false, 0,
         "Choice", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(GE::kCmdGETimeRemapping);
        // Set after the start, so that the fake edit reports the same step the marks are begun
        // with.
        GE::Testing::FakeGuidedEdit::step = c.step;
        Tuvex::SubView view;
        Control button, choice;
        GE::GuidedMarks marks{kMarks};
        view.Create(&main, {10, 10, 300, 200});
        view.Show(true);
        // The controls are 40 high and start at 0 and 50, so they don't overlap and a click on one
        // can't land on the other.
        for (auto [control, name, y] : {std::tuple{&button, "Button", 0}, std::tuple{&choice, "Choice", 50}}) {
            control->marks = &marks;
            control->Create(&view, {0, y, 100, 40});
            control->SetName(name);
            control->Show(true);
        }
        marks.Begin(view, c.step);
        GE::Testing::GuidedEditCalls().clear();
        marks.Leave(view, c.move);
        if (c.editMovesOn) qelcore::messaging::PostMessageToUIThread(GE::GetGEManagerStation(), GE::GEStepDoneMessage());
        // Pumped until idle, as handling one message may post another: a click reports the
        // control's use, and that in turn moves the edit on.
        qelcore::threads::PumpMainThreadQueueUntilIdle();
        // A reference to the live log, not a copy, so the count after the waiting choice is used
        // sees the new call.
        const auto& calls = GE::Testing::GuidedEditCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "MoveToNextStep"), c.moves);
        EXPECT_EQ(button.clicks, c.clicks);
        EXPECT_EQ(marks.GetLit(), c.litAfter);
        if (std::string(c.litAfter) == "Choice") {
            // The choice, when it comes, still ends the step.
            EXPECT_TRUE(marks.Use("Choice"));
            qelcore::threads::PumpMainThreadQueueUntilIdle();
            // No move was logged before the choice was used, so a count of one means that its use
            // moved the edit on exactly once.
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "MoveToNextStep"), 1);
        }
        manager->EndWorkflow();
        // The step is static, so it is put back for whatever starts an edit next.
        GE::Testing::FakeGuidedEdit::step = Steps::SloMo::kIntroduction;
    }
}

// Calls EndWorkflow twice, and the exact lists below show that the second call adds neither
// another "End" nor another exit record.
TEST_F(Manager, EndRecordsTheExitStepOnceAndLeavesNothingRunning) {
    Start(GE::kCmdGETimeRemapping);
    ASSERT_TRUE(manager->GetInfoWindow());
    ASSERT_TRUE(manager->GetArrowWindow());
    GE::Testing::FakeGuidedEdit::lastStep = true;
    GE::Testing::GuidedEditCalls().clear();
    manager->EndWorkflow();
    manager->EndWorkflow();
    EXPECT_EQ(GE::Testing::GuidedEditCalls(), std::vector<std::string>{"End"});
    // The theme record from the start is still there because the records are not cleared in this
    // test; the exit step adds one more after it.
    EXPECT_EQ(Glimmet::Testing::GetValues("CoachMarks"),
              (std::vector<std::string>{"Theme Name=SloMo", "Exit Step=SloMo_Step2"}));
    // The record reads "true" with the fake edit set to be on its last step.
    EXPECT_EQ(RecordsOfKind(GlimmetRecord::Kind::kEndWorkflow), std::vector<std::string>{"true"});
    EXPECT_EQ(manager->GetWorkflowStepID(), 0u);
    EXPECT_EQ(manager->GetWorkflowStepName(), u"WorkflowStep_Invalid");
    EXPECT_EQ(manager->GetCurrentWorkflowName(), nullptr);
    EXPECT_EQ(manager->GetWorkflowCommandID(), 0);
    EXPECT_FALSE(manager->GetInfoWindow());
    EXPECT_FALSE(manager->GetArrowWindow());
    // With no edit running, a request for an arrow window must give nothing back, or a window
    // would outlive its edit.
    EXPECT_FALSE(manager->CreateArrowWindow(nullptr));
    EXPECT_EQ(qelcore::messaging::GetListenerCount(GE::GetGEManagerStation()), 0u);
    EXPECT_EQ(app.overlayStates.back(), std::make_pair(false, true));
    EXPECT_FALSE(Tuvex::ActiveView::IsActiveViewSet());
}

TEST_F(Manager, ToggleShowsAndHidesOneListPanelAtTheRecomputedRectangle) {
    // The counter is static and may already hold panels from earlier tests, so only its increase
    // is checked.
    const int before = GE::Testing::FakeGuidedEditList::created;
    const Tuvex::Rect appRect = app.GetApplicationWindowRect();
    manager->ToggleCoachMarks({0, 120});
    EXPECT_TRUE(manager->IsGuidedPanelShown());
    // The panel starts at the given y and reaches down to the application's bottom edge. With the
    // application at y 0 and 800 high, a y of 120 gives a height of 680.
    EXPECT_EQ(GE::Testing::FakeGuidedEditList::lastRect, Tuvex::Rect(appRect.x, 120, appRect.width, appRect.y + appRect.height - 120));
    manager->ToggleCoachMarks({0, 120});
    EXPECT_FALSE(manager->IsGuidedPanelShown());
    manager->ToggleCoachMarks({0, 200});
    EXPECT_TRUE(manager->IsGuidedPanelShown());
    EXPECT_EQ(GE::Testing::FakeGuidedEditList::lastRect.y, 200);
    // Three toggles created a single panel: it was hidden and shown again, and its rectangle was
    // worked out anew, as the y of 200 shows.
    EXPECT_EQ(GE::Testing::FakeGuidedEditList::created, before + 1);

    manager->HidePanels();
    EXPECT_FALSE(manager->IsGuidedPanelShown());
    EXPECT_EQ(app.overlayStates.back(), std::make_pair(false, true));

    // The steps panel: right-aligned, 37 below the top, cut at the client's bottom.
    manager->ShowStepsInfoPanel(GE::kCmdGETimeRemapping);
    // The height is whatever remains below the 37: with the application at y 0 and 800 high, it is
    // 763.
    EXPECT_EQ(GE::Testing::FakeStepsPanel::lastRect, Tuvex::Rect(appRect.x + appRect.width - 300, appRect.y + 37, 300,
                                                     appRect.y + appRect.height - (appRect.y + 37)));
}

// Toggled twice, because a toggle that was only stored up would show the panel on one of the two
// calls.
TEST_F(Manager, PanelsStayAsTheyAreWhileAnEditRuns) {
    Start(GE::kCmdGETimeRemapping);
    GE::Testing::GuidedEditCalls().clear();
    manager->ToggleCoachMarks({0, 0});
    manager->ShowStepsInfoPanel(GE::kCmdGETimeRemapping);
    EXPECT_FALSE(manager->IsGuidedPanelShown());
    manager->ToggleCoachMarks({0, 0});
    EXPECT_FALSE(manager->IsGuidedPanelShown());
    EXPECT_TRUE(GE::Testing::GuidedEditCalls().empty());
}

// The station lives from a manager's creation to its DeInitialize. Asking for the cached manager
// again must not bring the station back; only a new manager, made after DeleteInstance, does.
TEST_F(Manager, DeInitializeOnceAndAFreshManagerAfterDeleteInstance) {
    EXPECT_TRUE(qelcore::messaging::StationExists(GE::GetGEManagerStation()));
    // Creates the list panel, so that DeInitialize has one to destroy; the single "List.Destroy"
    // then shows that the second call does nothing.
    manager->ToggleCoachMarks({0, 0});
    GE::Testing::GuidedEditCalls().clear();
    manager->DeInitialize();
    manager->DeInitialize();
    EXPECT_EQ(GE::Testing::GuidedEditCalls(), std::vector<std::string>{"List.Destroy"});
    EXPECT_FALSE(qelcore::messaging::StationExists(GE::GetGEManagerStation()));
    // The cached manager stays and leaves the station alone.
    EXPECT_EQ(GE::CoachMarksManager::Instance().get(), manager.get());
    EXPECT_FALSE(qelcore::messaging::StationExists(GE::GetGEManagerStation()));

    // The test lets go of its own reference first, so that it doesn't hold on to the old manager
    // while the instance is deleted and a new one is fetched.
    manager.Reset();
    GE::CoachMarksManager::DeleteInstance();
    manager = GE::CoachMarksManager::Instance();
    EXPECT_TRUE(qelcore::messaging::StationExists(GE::GetGEManagerStation()));
    EXPECT_FALSE(manager->IsGuidedPanelShown());
}

TEST_F(Manager, DuringAStepOnlyTheInfoWindowTakesClicks) {
    Start(GE::kCmdGETimeRemapping);
    auto info = manager->GetInfoWindow();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->IsCreated());
    EXPECT_EQ(info->GetBounds().Origin(), Tuvex::Point(175, 130));
    // The info window is 395 by 225 at (175, 130), so it ends at x 570 and y 355, and this point
    // lies clear of it.
    Tuvex::Testing::EventDriver::Click({700, 500});  // on the main window, away from the info window
    EXPECT_TRUE(main.clicks.empty());
    manager->EndWorkflow();
    Tick(1000);  // not a double click
    Tuvex::Testing::EventDriver::Click({700, 500});
    // One click and not two: the click made during the step was dropped, not kept back and
    // delivered once the edit ended.
    EXPECT_EQ(main.clicks.size(), 1u);
}

}  // namespace
