// The manager's command dispatch and its panel and tool commands.
#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/AutoFix.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitles.h"
#include "Dravo/TalecutManager.h"
#include "Glimmet/LogEvent.h"
#include "Quist/Quist.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "ManagerTestSupport.h"
#include "Tesk/Launchers.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelui/ui/NodeManager.h"

namespace WM::testing {
namespace {

// Ids between the manager's own that no vocabulary names.
constexpr std::int32_t kUnowned1 = WSP::kCmdExpertWorkspace + 1, kUnowned2 = WSP::kCmdMovieMenuTemplates + 1,
                       kUnowned3 = WSP::kCmdCloseToolMode + 1;

// Counts the guided-edit messages the manager broadcasts.
class GEMessages : public qelcore::messaging::Listener {
public:
    // Joining the station in the constructor means a message counts only while the object lives.
    // Create one before the command under test, or one per loop pass when each pass should start
    // from zero.
    GEMessages() { qelcore::messaging::AddListener(GE::GetGEManagerStation(), this); }
    // The station was given this object's address, so the listener has to leave before its members
    // go.
    ~GEMessages() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (m.Is<GE::GEStepDoneMessage>()) ++stepsDone;
        // States are kept in arrival order, and the test compares the whole vector, so a repeated
        // or stray message fails it as surely as a wrong value.
        if (const auto* u = m.As<GE::GEUpdateInfoPanelMessage>()) infoPanel.push_back(u->GetState());
    }
    int stepsDone = 0;
    std::vector<std::uint32_t> infoPanel;
};

class CommandTest : public ManagerTest {
protected:
    // The auto-fix, talecut and event-log fakes keep their state outside the fixture. Clearing
    // them here is what lets a test compare a complete list, such as the one event logged by an
    // export.
    void SetUp() override {
        ManagerTest::SetUp();
        Dravo::AutoFix::Testing::ResetAutoFix();
        Dravo::Testing::ResetTalecut();
        Glimmet::Testing::ClearLoggedEvents();
    }
    // The guided edit is ended and the project dropped before the base class tears down what it
    // set up.
    void TearDown() override {
        GE::CoachMarksManager::Instance()->EndWorkflow();
        Dravo::SetProject({});
        ManagerTest::TearDown();
    }
    // The text lays out the tracks: by default clip A covers 0 up to 2 and clip B covers 2 up to 4
    // on V1, touching without overlapping. The project is set before its sequence is made the
    // active one.
    void OpenProject(const std::string& text = "V1: A[0,2) B[2,4)") {
        builder = BE::Testing::ProjectBuilder(text);
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
    }
    // Counts the closes recorded since the last ClearCalls, so clear first when an exact number
    // matters.
    std::size_t ToolTipCloses() { return Dravo::Testing::GetCalls("ToolTipWindowLauncher::CloseToolTipWindow").size(); }

    // Kept as a member so that a test can still look up items, masters and tracks by name after
    // OpenProject has returned.
    BE::Testing::ProjectBuilder builder;
};

// The ids run one after another on the same manager with nothing closed in between, so a command
// has to answer true whatever panels, modes or workspaces the earlier ones left behind.
TEST_F(CommandTest, EveryOwnedIdIsAnsweredTrueAndClosesTheToolTipFirst) {
    Start();
    OpenProject();
    const std::vector<std::int32_t> owned = {WSP::kCmdQuickWorkspace,
                                             WSP::kCmdExpertWorkspace,
                                             WSP::kCmdOnlineContent,
                                             WSP::kCmdNoviceWorkspace,
                                             WSP::kCmdQuickFromNovice,
                                             WSP::kCmdGuidedEdits,
                                             WSP::kCmdStartTalecut,
                                             WSP::kCmdStartTilecast,
                                             WSP::kCmdLeaveTilecast,
                                             WSP::kCmdStartSnapfind,
                                             WSP::kCmdNewStory,
                                             WSP::kCmdRunningStories,
                                             WSP::kCmdMovieMenuTemplates,
                                             WSP::kCmdNarration,
                                             WSP::kCmdAudioMeters,
                                             WSP::kCmdMovieMenus,
                                             WSP::kCmdReadyreel,
                                             WSP::kCmdEmbeddedSortavel,
                                             WSP::kCmdProjectAssets,
                                             WSP::kCmdAddMedia,
                                             WSP::kCmdExportAndShare,
                                             WSP::kCmdCreate,
                                             WSP::kCmdProperties,
                                             WSP::kCmdAudioMixer,
                                             WSP::kCmdSmartMix,
                                             WSP::kCmdCapture,
                                             WSP::kCmdEvents,
                                             WSP::kCmdHistory,
                                             WSP::kCmdInfo,
                                             WSP::kCmdMovieMenusWindow,
                                             WSP::kCmdSourceMonitor,
                                             WSP::kCmdAutoDucking,
                                             WSP::kCmdGlowmend,
                                             WSP::kCmdMomentTrimming,
                                             WSP::kCmdPanAndZoom,
                                             WSP::kCmdTimeRemapping,
                                             WSP::kCmdFixwise,
                                             WSP::kCmdShowUpdates,
                                             WSP::kCmdDiscMenuMode,
                                             WSP::kCmdEditMotionTitle,
                                             WSP::kCmdFinishMotionTitle,
                                             WSP::kCmdDiscardMotionTitle};
    // The fixed count makes a change to the list deliberate: an id added or dropped by accident
    // stops the test here. It would not notice one id swapped for another.
    ASSERT_EQ(owned.size(), 42u);
    for (const auto id : owned) {
        SCOPED_TRACE(Tuvex::CommandIDToString(id));
        // Without this, front() would still be the first call of the first command, and the check
        // on the order would say nothing about the later ids.
        Dravo::Testing::ClearCalls();
        EXPECT_TRUE(Obey(id));
        const auto calls = Dravo::Testing::GetCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "ToolTipWindowLauncher::CloseToolTipWindow");
    }
    // (The mixer's own commands, posted to its view, may pass on up.)
    for (const auto id : Workspace().obeyed)
        EXPECT_EQ(std::count(owned.begin(), owned.end(), id), 0) << Tuvex::CommandIDToString(id);

    // Ids next to the manager's go to the workspace, after the tool tip closes.
    Workspace().obeyed.clear();
    // The calls are cleared once, before the loop, so the total at the end must be five: one
    // tool-tip close for each of the five ids passed on.
    Dravo::Testing::ClearCalls();
    for (const auto id : {kUnowned1, kUnowned2, WSP::kCmdCloseToolMode, kUnowned3, WSP::kCmdToolModeHelp})
        EXPECT_TRUE(Obey(id));
    // Comparing the whole list shows that the ids arrived in the order sent and once apiece.
    EXPECT_EQ(Workspace().obeyed, (std::vector<std::int32_t>{kUnowned1, kUnowned2, WSP::kCmdCloseToolMode, kUnowned3,
                                                             WSP::kCmdToolModeHelp}));
    EXPECT_EQ(ToolTipCloses(), 5u);
}

// The steps before each entry's own action: the usage record (before
// anything else), closing the contextual pop-ups (the first call after the
// tool tip, or after the entry hid its panels) and closing a visible
// narration panel.
TEST_F(CommandTest, FirstStepsOfEachEntry) {
    // kFirst demands the pop-up close as the second recorded call, right behind the tool tip.
    // kLater accepts it at any place in the list, for the entries that hide panels before it.
    enum Popups { kFirst, kLater };
    struct Row {
        std::int32_t id;
        std::int32_t record;  // 0: none
        Popups popups;
        bool closesNarration;
    };
    using HB = HbActionRecorder::HbAction;
    // A row with record 0 expects no usage record at all, so an action whose value is 0 could not
    // be told apart from none in this table.
    const Row rows[] = {
        {WSP::kCmdQuickWorkspace, 0, kFirst, true},
        {WSP::kCmdQuickFromNovice, 0, kFirst, true},
        {WSP::kCmdNoviceWorkspace, 0, kFirst, true},
        {WSP::kCmdStartTalecut, HB::kNewStory, kFirst, false},
        {WSP::kCmdStartTilecast, HB::kNewCollage, kFirst, false},
        {WSP::kCmdStartSnapfind, HB::kSnapfind, kFirst, false},
        {WSP::kCmdMovieMenuTemplates, 0, kLater, false},
        {WSP::kCmdMovieMenus, 0, kLater, false},
        {WSP::kCmdMovieMenusWindow, 0, kLater, false},
        {WSP::kCmdNarration, 0, kFirst, false},
        {WSP::kCmdAudioMeters, 0, kFirst, false},
        {WSP::kCmdReadyreel, HB::kReadyreelPanel, kFirst, false},
        {WSP::kCmdAddMedia, 0, kFirst, false},
        {WSP::kCmdCreate, 0, kFirst, false},
        {WSP::kCmdProperties, 0, kFirst, false},
        {WSP::kCmdAudioMixer, 0, kFirst, false},
        {WSP::kCmdSmartMix, 0, kFirst, false},
        {WSP::kCmdEvents, 0, kFirst, false},
        {WSP::kCmdHistory, 0, kFirst, false},
        {WSP::kCmdInfo, 0, kFirst, false},
        {WSP::kCmdSourceMonitor, 0, kFirst, false},
        {WSP::kCmdGlowmend, 0, kFirst, false},
        {WSP::kCmdMomentTrimming, HB::kMomentTrimming, kFirst, false},
        {WSP::kCmdPanAndZoom, 0, kFirst, false},
        {WSP::kCmdTimeRemapping, 0, kFirst, false},
        {WSP::kCmdFixwise, 0, kFirst, false},
        {WSP::kCmdShowUpdates, 0, kFirst, false},
        {WSP::kCmdDiscMenuMode, 0, kFirst, false},
        {WSP::kCmdEditMotionTitle, 0, kFirst, false},
    };
    // The recorded text includes the arguments, so a close made with other flags does not match
    // and fails the row.
    const std::string popups = "ContextualControlLauncher::CloseContextualControlPopups(false, false)";
    Start();
    OpenProject();
    for (const Row& row : rows) {
        SCOPED_TRACE(Tuvex::CommandIDToString(row.id));
        // The narration panel is opened by its own command and asserted visible, since otherwise
        // the closing check at the end of the row would pass without proving anything. It happens
        // before the lists are cleared, so its own calls and records do not count towards the row.
        if (row.closesNarration) {
            ASSERT_TRUE(Obey(WSP::kCmdNarration));
            ASSERT_TRUE(keeper->IsViewVisible(WSP::kAudioNarrationViewID));
        }
        Quist::Testing::ClearRecordedActions();
        Dravo::Testing::ClearCalls();
        EXPECT_TRUE(Obey(row.id));
        const auto records = Quist::Testing::GetRecordedActions();
        // Only the first record is compared, so an entry may add more afterwards. An entry without
        // a record must leave the list empty.
        if (row.record) {
            ASSERT_FALSE(records.empty());
            EXPECT_EQ(records.front(), row.record);
        } else {
            EXPECT_TRUE(records.empty());
        }
        const auto calls = Dravo::Testing::GetCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "ToolTipWindowLauncher::CloseToolTipWindow");
        // The size is tested before the index because a command may record nothing beyond the
        // tool-tip close.
        const bool second = calls.size() > 1 && calls[1] == popups;
        const bool anywhere = std::find(calls.begin(), calls.end(), popups) != calls.end();
        EXPECT_TRUE(row.popups == kFirst ? second : anywhere);
        if (row.closesNarration) { EXPECT_FALSE(keeper->IsViewVisible(WSP::kAudioNarrationViewID)); }
    }
}

// A new story or collage while a motion title is edited finishes it through
// the command chain, after the command.
TEST_F(CommandTest, NewStoriesAndCollagesPostTheTitleFinishWhileOneIsEdited) {
    // Each command runs twice, first without and then with an edited title, so the zero in the
    // first pass shows that the finish depends on the edit and not on the command alone.
    Start();
    OpenProject();
    for (const std::int32_t id : {WSP::kCmdStartTalecut, WSP::kCmdStartTilecast}) {
        SCOPED_TRACE(Tuvex::CommandIDToString(id));
        for (const bool editing : {false, true}) {
            // Removes the edited item set in the pass before. Without it the second command's "not
            // editing" pass would still see clip A being edited.
            Dravo::RichTitles::Testing::ResetRichTitles();
            if (editing) Dravo::RichTitles::Testing::SetEditedTrackItem(builder.Item("A"));
            Tuvex::Testing::ClearPostedCommands();
            EXPECT_TRUE(Obey(id));
            // The finish is looked for among the posted commands because it is queued rather than
            // run inside Obey. Other posted commands are ignored, and exactly one finish is
            // allowed while editing.
            std::size_t finishes = 0;
            for (const auto& posted : Tuvex::Testing::GetPostedCommands())
                if (posted.id == WSP::kCmdFinishMotionTitle) ++finishes;
            EXPECT_EQ(finishes, editing ? 1u : 0u) << (editing ? "editing" : "not editing");
        }
    }
    // The edited item lives in the rich-title fake, which this class's own SetUp and TearDown do
    // not reset, so it is put back here for the tests that follow.
    Dravo::RichTitles::Testing::ResetRichTitles();
}

// Online content leaves no current workspace. An id the manager does not own therefore has nobody
// to be passed on to, and both the command and the status query answer false.
TEST_F(CommandTest, WithOnlineContentShownAnUnknownIdIsAnsweredFalse) {
    Start();
    keeper->OpenWorkspace(WSP::kGlimsaRoomID);
    ASSERT_TRUE(keeper->IsOnlineContentShown());
    bool enabled = true, checked = false;
    Tuvex::MenuMark mark{};
    PlatformString text;
    // The same id is answered true in the owned-id test, where a workspace is there to take it.
    EXPECT_FALSE(Obey(kUnowned1));
    EXPECT_FALSE(keeper->FindCommandStatus(kUnowned1, enabled, checked, mark, text));
    EXPECT_TRUE(Obey(WSP::kCmdMovieMenus));  // owned ids still answer
    // Opening an ordinary room ends the online-content state.
    keeper->OpenWorkspace(WSP::kBriskRoomID);
    EXPECT_FALSE(keeper->IsOnlineContentShown());
}

// The status call writes through its reference arguments, so the value going in matters. Rows that
// pass false and expect true show that the manager set it, while the two title rows, run with no
// project open, show the value coming back untouched.
TEST_F(CommandTest, StatusTable) {
    Start();
    struct Case {
        std::int32_t id;
        // What enabled holds before the call; expected is what it must hold afterwards.
        bool passed;
        bool expected;
    };
    const std::vector<Case> cases = {
        {WSP::kCmdQuickWorkspace, false, true},
        {WSP::kCmdQuickFromNovice, false, true},
        {WSP::kCmdNewStory, false, true},
        {WSP::kCmdGuidedEdits, false, true},
        {WSP::kCmdRunningStories, false, true},
        {WSP::kCmdEvents, false, true},
        {WSP::kCmdInfo, false, true},
        {WSP::kCmdGlowmend, false, true},
        {WSP::kCmdHistory, false, true},
        {WSP::kCmdMomentTrimming, false, true},
        {WSP::kCmdEditMotionTitle, false, false},
        {WSP::kCmdEditMotionTitle, true, true},
    };
    for (const auto& c : cases) {
        bool enabled = c.passed, checked = false;
        Tuvex::MenuMark mark{};
        PlatformString text;
        EXPECT_TRUE(keeper->FindCommandStatus(c.id, enabled, checked, mark, text)) << Tuvex::CommandIDToString(c.id);
        EXPECT_EQ(enabled, c.expected) << Tuvex::CommandIDToString(c.id);
    }
    // Other ids are the workspace's.
    bool enabled = true, checked = false;
    Tuvex::MenuMark mark{};
    PlatformString text;
    // enabled goes in true and comes back false, so the workspace's answer reached the caller. The
    // asked list below holds this one id, which also shows that none of the table's ids were sent
    // on to the workspace.
    EXPECT_TRUE(keeper->FindCommandStatus(WSP::kCmdExpertWorkspace, enabled, checked, mark, text));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Workspace().asked, (std::vector<std::int32_t>{WSP::kCmdExpertWorkspace}));

    // 'AuSm' outside feature mode 0 is left as passed.
    keeper->SetFeatureMode(kFeatureMode_MovieMenus);
    enabled = false;
    // In the table this id turned false into true. Here the same false must survive, because the
    // feature mode is no longer the normal one.
    keeper->FindCommandStatus(WSP::kCmdGlowmend, enabled, checked, mark, text);
    EXPECT_FALSE(enabled);

    // The tracking tools are off while the title bar shows motion tracking.
    keeper->GetWorkspaceTitleBar()->SetTitleBarMode(kWorkspaceTitleBarMode_MotionTracking);
    // Stores the normal mode while the title bar still says motion tracking, so the query below
    // meets two different answers.
    keeper->SetFeatureMode(kFeatureMode_Normal);
    // Starts true so that the false below can only have been written by the call.
    enabled = true;
    keeper->FindCommandStatus(WSP::kCmdMomentTrimming, enabled, checked, mark, text);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MotionTracking);  // the title bar's mode wins
    // Once the title bar leaves motion tracking, the normal mode stored above shows through again,
    // so it was covered and not lost.
    keeper->GetWorkspaceTitleBar()->SetTitleBarMode(kWorkspaceTitleBarMode_Tilecast);
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
}

TEST_F(CommandTest, MotionTitleStatesFollowTheEditAndTheSelection) {
    Start();
    OpenProject("V1: T[0,2) U[2,4)");
    // Returns the enabled flag after the call. The passed value should be the opposite of the
    // expected one when the test has to show that the manager wrote it.
    auto status = [&](std::int32_t id, bool passed) {
        bool enabled = passed, checked = false;
        Tuvex::MenuMark mark{};
        PlatformString text;
        keeper->FindCommandStatus(id, enabled, checked, mark, text);
        return enabled;
    };
    // Replaces the sequence's current selection instead of adding to it, so going from T to T and
    // U does not depend on what was selected before.
    auto select = [&](std::vector<std::string> names) {
        auto selection = builder.Sequence()->GetCurrentSelection();
        selection->Clear();
        for (const auto& n : names) selection->Add(builder.Item(n));
    };
    Dravo::RichTitles::Testing::ResetRichTitles();
    // The kind is set on the master clip, while the selection and the edited item are track items.
    // The status has to find its way from the selected item to its master.
    Dravo::Testing::SetClipKind(builder.Master("T"), Dravo::Testing::ClipKind::kRichTitle);
    Dravo::Testing::SetClipKind(builder.Master("U"), Dravo::Testing::ClipKind::kRichTitle);
    select({"T"});
    EXPECT_TRUE(status(WSP::kCmdEditMotionTitle, false));
    select({"T", "U"});
    EXPECT_FALSE(status(WSP::kCmdEditMotionTitle, false));  // two: left as passed

    // With an edit in progress History is switched off even though true was passed. The command is
    // still owned and so answers true, but it opens no panel.
    Dravo::RichTitles::Testing::SetEditedTrackItem(builder.Item("T"));
    EXPECT_FALSE(status(WSP::kCmdHistory, true));
    EXPECT_TRUE(Obey(WSP::kCmdHistory));
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kHistoryViewID));
    // An absent edit manager is no edit in progress.
    Dravo::RichTitles::Testing::SetRichTitleEditManagerAbsent(true);
    EXPECT_TRUE(status(WSP::kCmdHistory, false));
    // T is still set as the edited item here, so these two commands, which deal with an edit in
    // progress, must answer true with no edit manager to ask.
    EXPECT_TRUE(Obey(WSP::kCmdFinishMotionTitle));
    EXPECT_TRUE(Obey(WSP::kCmdStartTalecut));
    Dravo::RichTitles::Testing::ResetRichTitles();
}

// The capture window is opened through its own command first. Export then stops at the question,
// and the share panel is not even created, which is why Panel is tested instead of the panel's
// visibility.
TEST_F(CommandTest, ExportWithTheCaptureWindowOpenOnlyAsksToCloseIt) {
    Start();
    OpenProject();
    EXPECT_TRUE(Obey(WSP::kCmdCapture));
    ASSERT_TRUE(keeper->IsViewVisible(WSP::kCaptureViewID));
    // Drops any box recorded so far, so the count of one below belongs to the export.
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    EXPECT_TRUE(Obey(WSP::kCmdExportAndShare));
    const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Please close the capture window to proceed");
    EXPECT_EQ(boxes[0].title, u"Capture Window Opened");
    EXPECT_EQ(boxes[0].icon, 128);
    EXPECT_EQ(boxes[0].buttons, 1);
    EXPECT_FALSE(Panel(WSP::kShareViewID));
    // The export event is logged although nothing opens, so it does not wait for the capture check
    // to pass.
    EXPECT_EQ(Glimmet::Testing::GetLoggedEvents(), (std::vector<std::string>{"VoskCommand//WrskspaceExportCmd"}));

    // A second capture press while it is shown changes nothing.
    EXPECT_TRUE(Obey(WSP::kCmdCapture));
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kCaptureViewID));
}

TEST_F(CommandTest, ASecondExportAndSharePressClosesThePageAndAThirdOpensItAgain) {
    Start();
    OpenProject();
    // One command acts as a switch: the presses leave the page shown, hidden and shown again. The
    // last press leaves it open for the hide message that follows.
    for (const bool shown : {true, false, true}) {
        EXPECT_TRUE(Obey(WSP::kCmdExportAndShare));
        EXPECT_EQ(keeper->IsViewVisible(WSP::kShareViewID), shown);
    }
    // The page's own request to go (its Escape) closes it too.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::HideViewMessage(WSP::kShareViewID));
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kShareViewID));
}

TEST_F(CommandTest, ExportOfAStoryWhoseClipsNeedAnalysisOpensNothing) {
    Start();
    OpenProject();
    // Marks the project as a talecut one, and the answer below then says that its clips still need
    // analysis.
    Dravo::TalecutManager::SetIsTalecutProject(builder.Project(), true);
    Dravo::Testing::GetTalecutAnswers().analyzeClips = true;
    EXPECT_TRUE(Obey(WSP::kCmdExportAndShare));
    EXPECT_FALSE(Panel(WSP::kShareViewID));
    // Unlike the export refused because of the capture window, this one stops before the event is
    // logged.
    EXPECT_TRUE(Glimmet::Testing::GetLoggedEvents().empty());

    // Processed and shared once the analysis is done.
    Dravo::Testing::GetTalecutAnswers().analyzeClips = false;
    EXPECT_TRUE(Obey(WSP::kCmdExportAndShare));
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kShareViewID));
    // The recorded calls are not cleared between the two presses, so a total of one also shows
    // that the refused press ran no progress dialog.
    EXPECT_EQ(Dravo::Testing::GetCalls("ProgressDialog::DoProgressDialog").size(), 1u);
}

TEST_F(CommandTest, GuidedEditStepsHearOfTheirPanels) {
    Start();
    OpenProject();
    GEMessages ge;
    // Starts at the step that waits for the publish panel, so opening the share page is what
    // completes it.
    StartGuidedEdit(GE::Steps::GettingStarted::kHighlightPublishPanel);
    EXPECT_TRUE(Obey(WSP::kCmdExportAndShare));
    EXPECT_EQ(ge.stepsDone, 1);
    // While the guided edit runs, Export & Share keeps to the right edge.
    EXPECT_EQ(Panel(WSP::kShareViewID)->mAlignment, WSP::kWSPFloatingViewAlignment_Right);

    // The information panel is told which command was used: the state it receives is the command's
    // own id.
    EXPECT_TRUE(Obey(WSP::kCmdEmbeddedSortavel));
    EXPECT_EQ(ge.infoPanel, (std::vector<std::uint32_t>{WSP::kCmdEmbeddedSortavel}));

    // The counter is set back to zero so that the narration request is measured alone. That single
    // message, handed straight to the manager, sends two step-done messages.
    ge.stepsDone = 0;
    keeper->ListenToMessage(WSP::AddNarrationForTrackMessage(builder.Track(BE::kMediaType_Audio, 0)));
    EXPECT_EQ(ge.stepsDone, 2);
}

// Add Media finishes only a step that waits for it; opened from the menu or a
// shortcut at any other step it moves no guided edit on.
TEST_F(CommandTest, AddMediaFinishesOnlyTheStepsWaitingForIt) {
    Start();
    OpenProject();
    struct Case {
        std::uint32_t step;
        int stepsDone;
    };
    const Case cases[] = {
        {GE::Steps::AddMedia::kHighlightAddMediaButton, 1},
        {GE::Steps::AddSortedMedia::kHighlightAddMediaButton, 1},
        {GE::Steps::GettingStarted::kHighlightZoom, 0},
        {GE::Steps::AddMedia::kOpenAddMediaSrc, 0},
        {GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton, 0},
    };
    // The guided edit is started once. The loop then moves it by changing the fake's shared step
    // value, so all five cases run inside the same guided edit.
    StartGuidedEdit(cases[0].step);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        GE::Testing::FakeGuidedEdit::step = c.step;
        // A new listener in each pass starts at zero, so no case inherits the count of the one
        // before.
        GEMessages ge;
        EXPECT_TRUE(Obey(WSP::kCmdAddMedia));
        EXPECT_EQ(ge.stepsDone, c.stepsDone);
    }
}

TEST_F(CommandTest, ToolCommandsStartTheirWorkflows) {
    Start();
    OpenProject();  // nothing selected: each workflow tells the user why it cannot start
    for (const auto id : {WSP::kCmdGlowmend, WSP::kCmdMomentTrimming, WSP::kCmdPanAndZoom, WSP::kCmdTimeRemapping}) {
        // Cleared for each id, so exactly one box must come from each workflow: no silent refusal
        // and no second message.
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        EXPECT_TRUE(Obey(id));
        EXPECT_EQ(Tuvex::Testing::MessageBoxScript::GetRecords().size(), 1u) << Tuvex::CommandIDToString(id);
    }
}

TEST_F(CommandTest, FixwisePresetIsOneUndoStep) {
    Start();
    EXPECT_TRUE(Obey(WSP::kCmdFixwise));  // no active sequence: nothing, no throw
    OpenProject();
    builder.Sequence()->GetCurrentSelection()->Add(builder.Item("A"));
    // Makes the auto-fix fake answer that clip A needs the fix, so the command has something to
    // apply.
    Dravo::AutoFix::Testing::Answers().required = true;
    auto history = BE::Ref<BE::IExecutor>(builder.Sequence())->GetUndoStack();
    // The check uses the difference from this count, so steps already on the undo stack do not
    // matter.
    const auto before = history->GetUndoCount();
    EXPECT_TRUE(Obey(WSP::kCmdFixwise));
    ASSERT_EQ(history->GetUndoCount(), before + 1);
    EXPECT_EQ(history->GetUndoName(), u"Apply Effect Preset");
    // Fetches the component chain anew at each call, so the list after the undo is the clip's
    // current one and not a copy taken earlier.
    auto effects = [&] { return BE::Ref<BE::IComponentOwner>{builder.Item("A")}->GetComponentChain()->GetEffectMatchNames(); };
    EXPECT_EQ(effects(), (std::vector<PlatformString>{u"AutoFix"}));
    // A single undo has to remove the effect completely and bring the count back, which would fail
    // if the preset were applied in several steps.
    EXPECT_TRUE(Dravo::Undo());
    EXPECT_EQ(history->GetUndoCount(), before);
    EXPECT_TRUE(effects().empty());
}

TEST_F(CommandTest, UpdatesDialogWaitsForModalWindows) {
    Start();
    {
        // The modal scope lasts until the closing brace. Inside it the command is answered true
        // but opens no dialog.
        qelui::ui::ModalScope modal;
        EXPECT_TRUE(Obey(WSP::kCmdShowUpdates));
    }
    EXPECT_TRUE(Dravo::Testing::GetCalls("PATCHWELL::DoUpdatesDialog").empty());
    EXPECT_TRUE(Obey(WSP::kCmdShowUpdates));
    // One call and not two: the press made under the modal window was dropped, not kept for later.
    EXPECT_EQ(Dravo::Testing::GetCalls("PATCHWELL::DoUpdatesDialog").size(), 1u);
}

// Starts in the expert workspace so that there is one to return to from online content. The
// command must restore it, along with the title bar's Expert toggle, and then show the panel
// there.
TEST_F(CommandTest, AddMediaFromOnlineContentGoesBackFirst) {
    Start(WSP::kMasterRoomID);
    keeper->OpenWorkspace(WSP::kGlimsaRoomID);
    EXPECT_TRUE(Obey(WSP::kCmdAddMedia));
    ASSERT_TRUE(keeper->HasCurrentWorkspace());
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetID(), WSP::kMasterRoomID);
    EXPECT_TRUE(keeper->GetWorkspaceTitleBar()->IsExpertToggled());
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kAddMediaViewID));
}

}  // namespace
}  // namespace WM::testing
