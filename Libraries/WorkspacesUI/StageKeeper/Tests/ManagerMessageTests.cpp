// The messages on the manager's stations.
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "Dravo/ManagerServices.h"
#include "Dravo/Stations.h"
#include "Dravo/ToolMessages.h"
#include "Dravo/BarMessages.h"
#include "ManagerTestSupport.h"
#include "../Src/ManagerHelpers.h"
#include "Workspace/WorkspaceMessages.h"
#include "Workspace/ViewFactory.h"
#include "Patchwell/Patchwell.h"
#include "SharedPanes/CommonActionBar.h"
#include "Tuvex/FloatingWindowMessages.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/utility/UTF.h"

namespace WM::testing {
namespace {

using qelcore::messaging::BroadcastMessage;

class MessageTest : public ManagerTest {
protected:
    // Ends a guided edit that a test left running and resets the update fake before the base class
    // tears down.
    void TearDown() override {
        GE::CoachMarksManager::Instance()->EndWorkflow();
        PATCHWELL::Testing::ResetPatchwell();
        ManagerTest::TearDown();
    }
    // Goes through the station and not straight to the manager, so a test also fails if the
    // manager is not listening there.
    void Send(const qelcore::messaging::Message& m) { BroadcastMessage(WSP::kStation_Workspace, m); }
    // Guided-edit mode on, with a guided edit running.
    void EnterGuidedEdit() {
        // The mode is switched on before the guided edit starts, which uses the first entry of the
        // workflow table. The helper has to return void because the ASSERT macros need that.
        ASSERT_TRUE(keeper->ToggleCoachMarksMode(WSP::kCmdGuidedEdits));
        GE::CoachMarksManager::Instance()->StartWorkflow(GE::GetGEWorkflowTable().front().commandID);
        ASSERT_TRUE(GE::CoachMarksManager::Instance()->IsActive());
    }
    // Tests compare this count before and after a guided edit to see that no listener is left
    // behind on its station.
    std::size_t GEListeners() { return qelcore::messaging::GetListenerCount(GE::GetGEManagerStation()); }
    // The end of the manager's chain of command targets.
    const Tuvex::Commander* KeeperFocus() const {
        // Follows the targets from the manager down to the first commander that has none. If the
        // manager has handed the keys to nobody, the result is the manager itself.
        const Tuvex::Commander* c = keeper.get();
        while (c && c->GetTarget()) c = c->GetTarget();
        return c;
    }
};

// The rows depend on their order, as each one starts from the state the previous one left: the
// Events panel is hidden, shown, resized and closed, and the narration panel is opened before the
// timeline switch hides it. A new row belongs where its starting state holds.
TEST_F(MessageTest, EachMessageReachesItsHandler) {
    Start();
    PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
    struct Row {
        std::string name;
        std::function<void()> send;
        std::function<bool()> effect;
    };
    // Show takes the whole rectangle, while resize takes only the size: {0, 0, 310, 250} sent to a
    // window at 210, 220 gives 210, 220, 310, 250, so the zeros do not move it.
    const std::vector<Row> rows = {
        {"hide", [&] { Send(WSP::HideViewMessage(WSP::kEventsViewID)); },
         [&] { return Panel(WSP::kEventsViewID) && !keeper->IsViewVisible(WSP::kEventsViewID); }},
        {"show", [&] { Send(WSP::ShowViewMessage(WSP::kEventsViewID, {210, 220, 330, 240})); },
         [&] { return Panel(WSP::kEventsViewID)->mFloatingWindow->GetBounds() == Tuvex::Rect(210, 220, 330, 240); }},
        {"resize", [&] { Send(WSP::ResizeViewMessage(WSP::kEventsViewID, {0, 0, 310, 250})); },
         [&] { return Panel(WSP::kEventsViewID)->mFloatingWindow->GetBounds() == Tuvex::Rect(210, 220, 310, 250); }},
        {"close", [&] { Send(WSP::CloseViewMessage(WSP::kEventsViewID)); }, [&] { return !Panel(WSP::kEventsViewID); }},
        {"open", [&] { Send(WSP::OpenViewMessage(WSP::kAudioNarrationViewID)); },
         [&] { return keeper->IsViewVisible(WSP::kAudioNarrationViewID); }},
        {"timeline mode", [&] { Send(WSP::WSPSwitchTimelineModeMessage(true)); },
         [&] { return !keeper->IsViewVisible(WSP::kAudioNarrationViewID); }},
        {"action-bar pop-ups", [&] { Send(WSP::HideAllActionbarPopups()); },
         [&] { return Workspace().popupHides == 1; }},
        {"tracking", [&] { BroadcastMessage(Dravo::kStation_ObjectTrackingActivation, Dravo::ObjectTrackingModeChangedMessage(true, false)); },
         [&] { return keeper->GetFeatureMode() == kFeatureMode_MotionTracking; }},
        {"tracking off", [&] { BroadcastMessage(Dravo::kStation_ObjectTrackingActivation, Dravo::ObjectTrackingModeChangedMessage(false, true)); },
         [&] { return keeper->GetFeatureMode() == kFeatureMode_Normal; }},
        // A floating window going away hands the keys to the monitor.
        {"floating closed",
         [&] {
             // Puts the focus on the manager first, so that finding it on the monitor afterwards
             // is the work of the message.
             Tuvex::Commander::SwitchTarget(keeper.get());
             BroadcastMessage(Tuvex::kStation_FloatingWindow, Tuvex::FloatingWindowIsClosingMessage());
         },
         [&] {
             // The null test keeps a missing monitor window from matching a null focus and
             // passing.
             const auto* monitor = WindowOf(WSP::ViewFactory::Instance()->GetView(WSP::kMonitorViewID));
             return monitor && KeeperFocus() == monitor;
         }},
        {"new content", [&] { Send(WSP::ShowGlimsaNewContentIndicator(u"3")); },
         [&] { return WorkspaceTitleBar::GetGlimsaNewContentCount() == u"3"; }},
        {"automation", [&] { Send(Tuvex::AutomationSetTargetStageKeeper()); },
         [&] { return KeeperFocus() == keeper.get(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The effect is read straight after the send, without running the main-thread queue, so a
        // handler that put its work off would fail its row.
        row.send();
        EXPECT_TRUE(row.effect());
    }
}

// The clip-options switch hides the clip panels when it turns the view off,
// and enables or disables the view only when it has a window of its own.
TEST_F(MessageTest, TheClipOptionsSwitchHidesThePanelsAndSwitchesOnlyAWindow) {
    WSP::testing::RegisterPanelClasses();
    WSP::ViewFactory::RegisterView(kSizedViewClass, WSP::kAppliedEffectsViewID);
    Start();
    // The first pass uses the clip-options view as a window of its own, and the second as a
    // sub-view inside another.
    for (const bool subView : {false, true}) {
        SCOPED_TRACE(subView ? "sub-view" : "window");
        if (subView) {
            // The old entry is removed before the id is registered again with the sub-panel class,
            // so the lookup below gives the other kind of view.
            WSP::ViewFactory::GetViewMap().erase(WSP::kClipOptionsViewID);
            WSP::ViewFactory::RegisterView(WSP::testing::kSubPanelClass, WSP::kClipOptionsViewID);
        }
        // Placed again in each pass, because the switch hid the panel in the pass before.
        PlacePanel(*keeper, WSP::kAppliedEffectsViewID, {200, 200, 300, 200});
        ASSERT_TRUE(keeper->IsViewVisible(WSP::kAppliedEffectsViewID));
        auto* view = WSP::ViewFactory::Instance()->GetView(WSP::kClipOptionsViewID)->GetView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->IsEnabled());
        Send(WSP::WSPEnableClipOptionsHandler(false));
        EXPECT_FALSE(keeper->IsViewVisible(WSP::kAppliedEffectsViewID));
        // The expected state equals subView: the window is disabled in the first pass, while the
        // sub-view stays enabled in the second.
        EXPECT_EQ(view->IsEnabled(), subView);
        Send(WSP::WSPEnableClipOptionsHandler(true));
        EXPECT_TRUE(view->IsEnabled());
    }
}

// Showing the media or Add Media panel again slides the guided edit's
// information window off it, except at the step that points at the monitor
// from beside the panel.
TEST_F(MessageTest, AShownMediaPanelMovesTheInformationWindowAsideExceptAtTheMonitorStep) {
    Start();
    // An ordinary step comes first and the monitor step second, so the same moves are seen once
    // with the slide and once without.
    for (const std::uint32_t step : {GE::Steps::SloMo::kIntroduction, GE::Steps::AddPip::kHighlightMonitor}) {
        SCOPED_TRACE(step);
        // The panel is made by its own command; the message only shows it again.
        ASSERT_TRUE(Obey(WSP::kCmdAddMedia));
        StartGuidedEdit(step);
        auto info = GE::CoachMarksManager::Instance()->GetInfoWindow();
        ASSERT_TRUE(info);
        Send(WSP::OpenViewMessage(WSP::kAddMediaViewID));
        ASSERT_TRUE(keeper->IsViewVisible(WSP::kAddMediaViewID));
        // Lets any slide begun by the first message finish, so that a slide seen later belongs to
        // the second one. The limit of 100 turns of 50 keeps a slide that never ends from hanging
        // the test.
        for (int tick = 0; tick < 100 && info->IsSliding(); ++tick) Tuvex::Testing::Loop::AdvanceBy(clock, 50);
        const Tuvex::Rect panel = Panel(WSP::kAddMediaViewID)->mFloatingWindow->GetBounds();
        const Tuvex::Rect before = info->GetBounds();
        // Puts the window 10 right of and 10 below the panel's corner, keeping its size, so the
        // two overlap and there is a reason to move it.
        info->SetBounds(Tuvex::Rect(panel.x + 10, panel.y + 10, before.width, before.height));
        Send(WSP::OpenViewMessage(WSP::kAddMediaViewID));
        // The window must slide away at the introduction step and stay where it is at the monitor
        // step, despite the overlap.
        EXPECT_EQ(info->IsSliding(), step != GE::Steps::AddPip::kHighlightMonitor);
        for (int tick = 0; tick < 100 && info->IsSliding(); ++tick) Tuvex::Testing::Loop::AdvanceBy(clock, 50);
        // The panel is closed and the guided edit ended so that the next step opens both afresh.
        Send(WSP::CloseViewMessage(WSP::kAddMediaViewID));
        GE::CoachMarksManager::Instance()->EndWorkflow();
    }
}

// All panels' views but the named one go off, and all come back. Sharing
// also takes the moment-trimming tool (not a panel) while it works on a clip.
TEST_F(MessageTest, DisablingOtherViewsLeavesTheNamedOneAndEnablingRestoresAll) {
    Start();
    for (const PlatformString* id : {&WSP::kEventsViewID, &WSP::kShareViewID})
        PlacePanel(*keeper, *id, {200, 200, 300, 200});
    // Looks at the view's own window, since disabling leaves a panel visible and a check on
    // visibility would not notice it.
    auto enabled = [&](const PlatformString& id) {
        return WindowOf(WSP::ViewFactory::Instance()->GetView(id))->IsEnabled();
    };
    struct Case {
        // A pointer to one of the id constants. The loop below compares it by address, so a case
        // must point at the constant itself and not at a copy.
        const PlatformString* kept;
        std::int32_t trimState;
        bool trimEnabled;
    };
    // The trimming view goes off only when both conditions meet: Share is the kept view and the
    // state is 2. The other two cases change one condition at a time and expect it to stay
    // enabled.
    for (const Case& c : {Case{&WSP::kEventsViewID, 2, true}, Case{&WSP::kShareViewID, 2, false},
                          Case{&WSP::kShareViewID, 0, true}}) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(*c.kept) + " " + std::to_string(c.trimState));
        Dravo::Testing::SetMTBackendState(c.trimState);
        keeper->DisableOtherViews(*c.kept);
        for (const PlatformString* id : {&WSP::kEventsViewID, &WSP::kShareViewID}) EXPECT_EQ(enabled(*id), id == c.kept);
        EXPECT_EQ(enabled(WSP::kMTViewID), c.trimEnabled);
        // Back to state 2 before enabling, so the trimming view has to come back even in the state
        // in which sharing disables it.
        Dravo::Testing::SetMTBackendState(2);
        keeper->EnableAllViews();
        for (const PlatformString* id : {&WSP::kEventsViewID, &WSP::kShareViewID, &WSP::kMTViewID})
            EXPECT_TRUE(enabled(*id));
    }
    // The state was set in a fake outside the fixture, so it is reset for later tests.
    Dravo::Testing::ResetManagerServices();
}

TEST_F(MessageTest, ExitWithoutAGuidedEditOnlyStopsThePlayers) {
    Start();
    // Given straight to the manager, with no guided edit running: there is nothing to confirm, so
    // no box may appear.
    keeper->ListenToMessage(GE::GEExitWorkflowMessage());
    EXPECT_EQ(Tuvex::PlayerControl::GetStopAllCount(), 1u);
    EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().empty());
}

TEST_F(MessageTest, ExitAsksAndOnlyAConfirmationEndsTheGuidedEdit) {
    Start();
    // Taken before the guided edit starts, this is the count that must be reached again once it
    // has ended.
    const std::size_t idle = GEListeners();
    EnterGuidedEdit();
    PlacePanel(*keeper, WSP::kAddMediaViewID, {200, 200, 300, 200});
    const std::size_t listening = GEListeners();

    // The answer is scripted before the message goes out, because the box is asked and answered
    // while the broadcast is being handled.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kCancel);
    BroadcastMessage(GE::GetGEManagerStation(), GE::GEExitWorkflowMessage());
    EXPECT_TRUE(GE::CoachMarksManager::Instance()->IsActive());
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kAddMediaViewID));
    // After a cancel the listeners must be exactly those of the running guided edit, so nothing
    // may be taken down before the answer is known.
    EXPECT_EQ(GEListeners(), listening);

    ViewOf(WSP::kStoryrailViewID).states.clear();
    // Starts true, the opposite of what is expected, so the check also fails if the view is never
    // given a state.
    bool shownAtReset = true;
    ViewOf(WSP::kAddMediaViewID).onState = [&] { shownAtReset = keeper->IsViewVisible(WSP::kAddMediaViewID); };
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kOK);
    BroadcastMessage(GE::GetGEManagerStation(), GE::GEExitWorkflowMessage());
    // The callback holds a reference to a local variable, so it is removed before that variable
    // goes out of scope.
    ViewOf(WSP::kAddMediaViewID).onState = nullptr;
    EXPECT_FALSE(shownAtReset);  // the confirmed exit closes the panels first
    EXPECT_FALSE(GE::CoachMarksManager::Instance()->IsActive());
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kAddMediaViewID));
    EXPECT_EQ(GEListeners(), idle);
    // The list was cleared before the confirmed exit, so the storyrail view must receive one
    // state, 2, and nothing more.
    EXPECT_EQ(ViewOf(WSP::kStoryrailViewID).states, (std::vector<std::uint32_t>{2}));
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    // One box for the cancelled exit and one for the confirmed one.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, u"This will exit the current guided edit.\nYour movie will remain as it is!");
    EXPECT_EQ(boxes[0].title, u"Guided Edit");
}

TEST_F(MessageTest, CompletionEndsWithoutAskingAndResetsTheViewsBeforeClosingPanels) {
    Start();
    const std::size_t idle = GEListeners();
    EnterGuidedEdit();
    PlacePanel(*keeper, WSP::kAddMediaViewID, {200, 200, 300, 200});
    // Starts false here, since completion works the other way round from a confirmed exit: the
    // view gets its state while the panel is still visible, and the panel closes afterwards.
    bool shownAtReset = false;
    ViewOf(WSP::kAddMediaViewID).onState = [&] { shownAtReset = keeper->IsViewVisible(WSP::kAddMediaViewID); };
    BroadcastMessage(GE::GetGEManagerStation(), GE::GEWorkflowCompleteMessage());
    ViewOf(WSP::kAddMediaViewID).onState = nullptr;
    EXPECT_TRUE(shownAtReset);
    EXPECT_FALSE(GE::CoachMarksManager::Instance()->IsActive());
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kAddMediaViewID));
    EXPECT_EQ(GEListeners(), idle);
    EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().empty());
}

// Each case visits a room, moves on to the craft room and sends the exit message, so the room
// visited before the craft room decides where the manager ends up.
TEST_F(MessageTest, LeavingCreationsReturnsToTheLastVisitedWorkspace) {
    struct Case {
        PlatformString lastVisited;
        PlatformString opened;
        PlatformString lastAfter;
    };
    const std::vector<Case> cases = {
        {WSP::kBriskRoomID, WSP::kBriskRoomID, WSP::kBriskRoomID},
        {WSP::kStarterRoomID, WSP::kStarterRoomID, WSP::kStarterRoomID},
        {WSP::kMasterRoomID, WSP::kMasterRoomID, WSP::kMasterRoomID},
        {WSP::kGlimsaRoomID, u"<none>", WSP::kGlimsaRoomID},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(c.lastVisited));
        keeper->OpenWorkspace(c.lastVisited);
        keeper->OpenWorkspace(WSP::kCraftRoomID);
        PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
        Send(WSP::ExitCreationsProject());
        auto ws = keeper->GetCurrentWorkspace();
        EXPECT_EQ(ws ? ws->GetID() : PlatformString(u"<none>"), c.opened);
        EXPECT_FALSE(Panel(WSP::kEventsViewID));  // every panel was destroyed
        auto bar = keeper->GetWorkspaceTitleBar();
        if (c.opened == WSP::kMasterRoomID) {
            EXPECT_TRUE(bar->IsExpertToggled());
        } else if (c.opened == WSP::kBriskRoomID) {
            EXPECT_TRUE(bar->IsQuickToggled());
        } else if (c.lastVisited == WSP::kGlimsaRoomID) {
            EXPECT_TRUE(bar->IsGlimsaToggled());
        }
    }
    // Published to the timeline: always Expert.
    keeper->OpenWorkspace(WSP::kBriskRoomID);
    // The quick workspace was the last one visited, so following the rule above would lead back
    // there. Ending in the expert one shows that this message does not use that rule.
    keeper->OpenWorkspace(WSP::kCraftRoomID);
    Send(WSP::ExitSaveTalecutToTimelineMessage());
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetID(), WSP::kMasterRoomID);
    EXPECT_TRUE(keeper->GetWorkspaceTitleBar()->IsExpertToggled());

    // Snapfind shuts its workflow down and ends the feature mode.
    keeper->OpenWorkspace(WSP::kSnapfindRoomID);
    keeper->SetFeatureMode(kFeatureMode_Snapfind);
    // Opening the room may have recorded calls of its own, and the comparison below needs just
    // those made by the exit.
    Dravo::Testing::ClearCalls();
    Send(WSP::ExitSnapfindMessage());
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetID(), WSP::kMasterRoomID);
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
    // The order matters: the task warden is uninitialized before it is deleted, and the backend
    // goes last.
    EXPECT_EQ(Dravo::Testing::GetCalls("Snapfind"),
              (std::vector<std::string>{"SnapfindTaskWarden::UnInitialize", "SnapfindTaskWarden::DeleteInstance",
                                        "SnapfindBackend::DeleteInstance"}));
}

// Records what arrives on the update manager's station.
class PatchwellListener : public qelcore::messaging::Listener {
public:
    // Listens on the same station the test broadcasts to, so it also hears the test's own messages
    // and counts launches alone.
    PatchwellListener() { qelcore::messaging::AddListener(Dravo::kStation_Patchwell, this); }
    ~PatchwellListener() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (m.Is<Dravo::LaunchRuvelThread>()) ++launches;
    }
    int launches = 0;
};

TEST_F(MessageTest, UpdateCheckResult) {
    Start();
    PatchwellListener patchwell;
    Tuvex::Testing::ClearPostedCommands();
    // With no update found the launch message still has to be sent, but the title bar shows no
    // icon.
    BroadcastMessage(Dravo::kStation_Patchwell, Dravo::UpdateCheckCompleteMessage(false));
    // The launch is counted only after the main-thread queue has run.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(patchwell.launches, 1);
    EXPECT_FALSE(keeper->GetWorkspaceTitleBar()->IsUpdateIconShown());

    // The application is given the address of this local object, so the pointer is cleared again
    // at the end of the test.
    Notice notice;
    app.notice = &notice;
    PATCHWELL::Testing::Answers() = {true, true};
    BroadcastMessage(Dravo::kStation_Patchwell, Dravo::UpdateCheckCompleteMessage(true));
    // Checked before the queue runs, so the icon has to appear while the message is being handled.
    EXPECT_TRUE(keeper->GetWorkspaceTitleBar()->IsUpdateIconShown());
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    // The listener lives through both halves, so this is a running total: one launch from each
    // result.
    EXPECT_EQ(patchwell.launches, 2);
    bool queued = false;
    // Searches all posted commands, since the request for the updates dialog may have others
    // around it.
    for (const auto& c : Tuvex::Testing::GetPostedCommands()) queued = queued || c.id == WSP::kCmdShowUpdates;
    EXPECT_TRUE(queued);
    app.notice = nullptr;
}

TEST_F(MessageTest, QueriesAnswerThroughTheirPointerOnlyWhenBroadcast) {
    Start();
    // Starts with the opposite of the expected answer, so the false below must have been written
    // through the pointer.
    bool audio = true;
    keeper->OpenWorkspace(WSP::kCraftRoomID);
    Send(WSP::CheckIsAudioModeMessage(&audio));
    EXPECT_FALSE(audio);

    // An expert workspace over a common action bar in audio mode.
    std::shared_ptr<WCV::CommonActionBar> bar;
    // The creator stores the action bar it makes in the test's own variable, which gives the test
    // a way to switch the bar inside the workspace the manager opens.
    WM::Testing::SetWorkspaceCreator(WSP::kMasterRoomID, [&bar](Tuvex::Commander* commander) {
        bar = std::make_shared<WCV::CommonActionBar>(nullptr);
        return std::make_shared<WSP::Workspace>(commander, bar, WSP::kMasterRoomID);
    });
    keeper->OpenWorkspace(WSP::kMasterRoomID);
    ASSERT_TRUE(bar);
    bar->SwitchExpertModeActionBar(true);
    Send(WSP::CheckIsAudioModeMessage(&audio));
    EXPECT_TRUE(audio);

    // True beforehand, so the handler has to write false for a docked view and not merely leave
    // the value alone.
    bool open = true;
    Send(WSP::WSPIsViewOpen(WSP::kMonitorViewID, &open));  // docked, not a panel
    EXPECT_FALSE(open);
    PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
    Send(WSP::WSPIsViewOpen(WSP::kEventsViewID, &open));
    EXPECT_TRUE(open);

    // A posted copy has nowhere to answer: refused and reported.
    qelcore::debug::ClearContractReports();
    qelcore::messaging::PostMessageToUIThread(WSP::kStation_Workspace, WSP::WSPIsViewOpen(WSP::kEventsViewID, &open));
    // The queue is emptied before the reports are read, so a refusal made on delivery is found as
    // well as one made when the message is posted.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_FALSE(qelcore::debug::GetContractReports().empty());
}

TEST_F(MessageTest, ViewRequestsWithBadSizesAllocateNothingAbsurd) {
    Start();
    PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
    auto window = Panel(WSP::kEventsViewID)->mFloatingWindow;
    // One bad dimension rejects the whole request: the height of 400 is valid, but the window
    // keeps all of its old bounds.
    Send(WSP::ResizeViewMessage(WSP::kEventsViewID, {0, 0, -5, 400}));
    EXPECT_EQ(window->GetBounds(), Tuvex::Rect(200, 200, 300, 200));
    // Show follows the same rule, and the position is refused along with the size: the window
    // stays at 200, 200 and does not move to 10, 10.
    Send(WSP::ShowViewMessage(WSP::kEventsViewID, {10, 10, 300, -1}));
    EXPECT_EQ(window->GetBounds(), Tuvex::Rect(200, 200, 300, 200));
    // A size that is too large is limited and not refused: 100000 must come out as 16384 or less
    // in both directions.
    Send(WSP::ShowViewMessage(WSP::kEventsViewID, {0, 0, 100000, 100000}));
    EXPECT_LE(window->GetBounds().width, 16384);
    EXPECT_LE(window->GetBounds().height, 16384);
    // An all-zero rectangle must not leave a window without width.
    Send(WSP::ShowViewMessage(WSP::kEventsViewID, {0, 0, 0, 0}));
    EXPECT_GT(window->GetBounds().width, 0);
    // An id that names no panel must be ignored by all four messages, and the Events panel has to
    // survive them.
    for (const auto* id : {u"", u"NoSuchView"}) {
        Send(WSP::HideViewMessage(id));
        Send(WSP::CloseViewMessage(id));
        Send(WSP::ShowViewMessage(id, {0, 0, 0, 0}));
        Send(WSP::ResizeViewMessage(id, {0, 0, 10, 10}));
    }
    EXPECT_TRUE(Panel(WSP::kEventsViewID));
}

}  // namespace
}  // namespace WM::testing
