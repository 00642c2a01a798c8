// The workspace switches of the selector and the story and collage commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "CraftRoom/CraftRoomMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/ManagerServices.h"
#include "Dravo/RichTitles.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/TilecastMessages.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "Dravo/Stations.h"
#include "Dravo/TitlebarMessages.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"
#include "ManagerTestSupport.h"
#include "Tesk/QuickToExpertSwitchViewDialog.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/Loop.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/testing/MessageCatcher.h"
#include "CoachMarks/InfoWindow.h"
#include "Tuvex/ThemeButton.h"

namespace WM::testing {
namespace {

// Keeps the collage open when asked to.
class CollageOwner : public qelcore::messaging::Listener {
public:
    // The owner joins the same station the keeper broadcasts on, and the destructor takes it off
    // again so that no later broadcast reaches a destroyed listener.
    CollageOwner() { qelcore::messaging::AddListener(WSP::kStation_Workspace, this); }
    ~CollageOwner() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        // As gives null for a message of another type, so the rest of the station's traffic passes
        // without being counted or answered.
        if (const auto* exit = m.As<Dravo::Tilecast::ExitTilecastRoomMessage>()) {
            ++asked;
            *exit->GetCancelFlag() = veto;
        }
    }
    bool veto = false;
    int asked = 0;
};

// Fixture for tests that drive the keeper by command ids and read the result from the current
// workspace, the title bar and the recorded calls. The dialog answer, the records and the open
// project live outside the keeper, so SetUp and TearDown put them back around each test.
class WorkspaceCommandTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // The scripted dialog answer is shared state: one left by an earlier test would decide
        // whether a switch to Expert goes through here.
        Tesk::Testing::ResetQuickToExpertDialog();
        Dravo::Testing::ResetTalecut();
        Glimmet::Testing::SetRecording(true);
        // Recording is switched on first and then emptied, so a test that compares whole lists
        // sees just what its own commands wrote.
        Glimmet::Testing::ClearRecords();
        SetFlag("FE.Prefs.DoNotShowQuickLaunchScreen", false);
    }
    void TearDown() override {
        Glimmet::Testing::SetRecording(false);
        // The project is let go before the base fixture takes the rest down, while the builder
        // that made it still exists as a member.
        Dravo::SetProject({});
        ManagerTest::TearDown();
    }
    void OpenSequence() {
        // Two items on one track that touch without overlapping: A covers 0 up to 2, B covers 2 up
        // to 4. The builder is a member, not a local, because tests ask it for items by name after
        // this call has returned.
        builder = BE::Testing::ProjectBuilder("V1: A[0,2) B[2,4)");
        Dravo::SetProject(builder.Project());
        Dravo::SetActiveSequence(builder.Sequence());
    }
    BE::Testing::ProjectBuilder builder;
    // Having no current workspace is a valid outcome, for online content, so it gets a text of its
    // own that the table can expect like an id.
    PlatformString Current() const {
        auto workspace = keeper->GetCurrentWorkspace();
        return workspace ? workspace->GetID() : PlatformString(u"(none)");
    }
    // Dereferences the keeper and its bar unchecked, so Start must have run. A reference must not
    // be kept across keeper.Reset(), as the loops below make a new keeper on each round.
    WorkspaceTitleBar& Bar() { return *keeper->GetWorkspaceTitleBar(); }
};

TEST_F(WorkspaceCommandTest, SelectorSwitches) {
    struct Case {
        const char* name;
        PlatformString start;
        // These run after Start and before the switches are counted, so their own switches do not
        // show in the result.
        std::vector<std::int32_t> before;  // commands that set the scene
        std::optional<bool> doNotShowQuickLaunch;  // absent: never written
        // What the quick-to-expert dialog answers when the tested command raises it; false stands
        // for the user declining.
        bool expertAnswer;
        std::int32_t command;
        PlatformString expected;
        // Whether the switch count must move. It is separate from the expected id because a
        // command can be obeyed and still leave the workspace as it was.
        bool switched;
    };
    // How a row reads, taking "quick after novice": start in kBriskRoomID, obey Novice and then
    // Expert, set the preference to false, obey Quick. The keeper must land in kStarterRoomID,
    // because Novice was used before Expert. The same row with the preference true must land in
    // kBriskRoomID instead.
    const std::vector<Case> cases = {
        // First, before any case writes the preference.
        {"quick after novice, preference absent",
         WSP::kBriskRoomID,
         {WSP::kCmdNoviceWorkspace, WSP::kCmdExpertWorkspace},
         std::nullopt,
         true,
         WSP::kCmdQuickWorkspace,
         WSP::kStarterRoomID,
         true},
        {"quick in quick", WSP::kBriskRoomID, {}, false, true, WSP::kCmdQuickWorkspace, WSP::kBriskRoomID, false},
        {"quick in novice",
         WSP::kBriskRoomID,
         {WSP::kCmdNoviceWorkspace},
         false,
         true,
         WSP::kCmdQuickWorkspace,
         WSP::kStarterRoomID,
         false},
        {"quick from novice in expert",
         WSP::kBriskRoomID,
         {WSP::kCmdExpertWorkspace},
         false,
         true,
         WSP::kCmdQuickFromNovice,
         WSP::kMasterRoomID,
         false},
        {"quick from novice in novice",
         WSP::kBriskRoomID,
         {WSP::kCmdNoviceWorkspace},
         false,
         true,
         WSP::kCmdQuickFromNovice,
         WSP::kBriskRoomID,
         true},
        {"quick after novice",
         WSP::kBriskRoomID,
         {WSP::kCmdNoviceWorkspace, WSP::kCmdExpertWorkspace},
         false,
         true,
         WSP::kCmdQuickWorkspace,
         WSP::kStarterRoomID,
         true},
        {"quick after novice, no start screen",
         WSP::kBriskRoomID,
         {WSP::kCmdNoviceWorkspace, WSP::kCmdExpertWorkspace},
         true,
         true,
         WSP::kCmdQuickWorkspace,
         WSP::kBriskRoomID,
         true},
        {"expert declined", WSP::kBriskRoomID, {}, false, false, WSP::kCmdExpertWorkspace, WSP::kBriskRoomID, false},
        {"expert from quick", WSP::kBriskRoomID, {}, false, true, WSP::kCmdExpertWorkspace, WSP::kMasterRoomID, true},
        {"online content from expert", WSP::kMasterRoomID, {}, false, true, WSP::kCmdOnlineContent, u"(none)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(UserFile());  // the last case saved where it ended
        Start(c.start);
        for (auto id : c.before) Obey(id);
        if (c.doNotShowQuickLaunch) SetFlag("FE.Prefs.DoNotShowQuickLaunchScreen", *c.doNotShowQuickLaunch);
        // Set after the scene's commands, so an answer of false affects the tested command and not
        // an Expert switch that only prepares the scene.
        Tesk::Testing::SetQuickToExpertAnswer(c.expertAnswer);
        const auto switches = keeper->GetSwitchCount();
        // Obey returns true in the rows without a switch too: a declined or pointless command
        // still counts as handled.
        EXPECT_TRUE(Obey(c.command));
        EXPECT_EQ(Current(), c.expected);
        // Compares for change, not for a step of one, so a command that passes through more than
        // one workspace also counts as switched.
        EXPECT_EQ(keeper->GetSwitchCount() != switches, c.switched);
        if (c.expected == WSP::kBriskRoomID) { EXPECT_TRUE(Bar().IsQuickToggled()); }
        // The switched condition matters for "quick from novice in expert": the workspace stays
        // kMasterRoomID there, but the selector moves to Quick, so an Expert toggle cannot be
        // expected.
        if (c.expected == WSP::kMasterRoomID && c.switched) { EXPECT_TRUE(Bar().IsExpertToggled()); }
        if (c.command == WSP::kCmdOnlineContent) {
            // Current() can only tell that no workspace is active; that online content has taken
            // its place has to be asked of the keeper and the bar.
            EXPECT_TRUE(keeper->IsOnlineContentShown() && Bar().IsGlimsaToggled());
        }
        // The order is shut down, drop the test's reference, then delete the shared instance. The
        // next round's Start then builds a fresh keeper instead of meeting this one's workspace
        // and history.
        keeper->DeInitialize();
        keeper.Reset();
        StageKeeper::DeleteInstance();
        // Otherwise a declined answer would carry over into the commands that set the next row's
        // scene.
        Tesk::Testing::ResetQuickToExpertDialog();
    }
}

TEST_F(WorkspaceCommandTest, StoryAndCollageStarts) {
    Start();
    EXPECT_TRUE(Obey(WSP::kCmdStartTalecut));
    EXPECT_EQ(Current(), WSP::kCraftRoomID);
    EXPECT_EQ(Bar().GetTitleBarMode(), kWorkspaceTitleBarMode_Talecut);
    EXPECT_EQ(Glimmet::Testing::GetValues("Talecut"),
              std::vector<std::string>{"Create Talecut=Start Panel/Create Panel/Yq"});
    EXPECT_EQ(GroupFlags("Talecut"), std::vector<std::string>{"true"});

    // Started from the photo editor: no record, the collage opens all the same.
    keeper->SetTilecastStartedFromYq(true);
    // With the flag set the workspace changes as usual, and only the record is left out; the empty
    // list on the next lines shows that.
    Obey(WSP::kCmdStartTilecast);
    EXPECT_EQ(Current(), WSP::kTilecastRoomID);
    EXPECT_TRUE(Glimmet::Testing::GetValues("Tilecast").empty());
    keeper->SetTilecastStartedFromYq(false);
    // Given while the collage is already current. The record is still written, and since the first
    // start wrote nothing, the list holds this one start without clearing in between.
    Obey(WSP::kCmdStartTilecast);
    EXPECT_EQ(Glimmet::Testing::GetValues("Tilecast"),
              (std::vector<std::string>{"Project Operation=CreateTilecast", "Source=Create Panel"}));
    std::vector<std::vector<std::string>> names;
    std::vector<std::string> ends;
    for (const auto& r : Glimmet::Testing::GetRecords()) {
        // The story's records from the start of the test are still in the list, so they are
        // filtered out by group name.
        if (r.groupName != "Tilecast") continue;
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kGroup) names.push_back(r.names);
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kEndWorkflow) ends.push_back(r.value);
    }
    // One group is expected, holding the same name three times, and one finished workflow; a
    // second entry in either list would mean that the flagged start had been recorded too.
    EXPECT_EQ(names, (std::vector<std::vector<std::string>>{{"Tilecast", "Tilecast", "Tilecast"}}));
    EXPECT_EQ(ends, std::vector<std::string>{"true"});
}

TEST_F(WorkspaceCommandTest, LeavingTheCollage) {
    Start(WSP::kMasterRoomID);
    // The path is kMasterRoomID, then kCraftRoomID, then kTilecastRoomID. Leaving must go one step
    // back to kCraftRoomID and not to the start, which is why the story is opened in between.
    Obey(WSP::kCmdStartTalecut);  // the creations workspace is visited last
    Obey(WSP::kCmdStartTilecast);
    // Set explicitly so that the Normal mode found after leaving is a real change.
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_Tilecast);
    CollageOwner owner;
    owner.veto = true;
    Obey(WSP::kCmdLeaveTilecast);
    // The owner must be asked exactly once, and its veto must come before anything is switched:
    // the collage is still current afterwards.
    EXPECT_EQ(owner.asked, 1);
    EXPECT_EQ(Current(), WSP::kTilecastRoomID);

    owner.veto = false;
    Obey(WSP::kCmdLeaveTilecast);
    EXPECT_EQ(Current(), WSP::kCraftRoomID);
    EXPECT_EQ(Bar().GetTitleBarMode(), kWorkspaceTitleBarMode_Normal);
    EXPECT_TRUE(keeper->GetFloatingPanels().empty());
    // Toward the creations workspace the expert one is remembered as visited last.
    EXPECT_EQ(keeper->GetLastVisitedWorkspaceIDBeforeGlimsa(), WSP::kMasterRoomID);
    EXPECT_TRUE(Bar().IsExpertToggled());
}

// The switches around the guided edits: a shown list panel is put away, a
// guided edit the user keeps stops the switch but not the steps before it.
TEST_F(WorkspaceCommandTest, SwitchesAroundGuidedEdits) {
    auto coachMarks = GE::CoachMarksManager::Instance();
    // Quick in Quick and quick-from-novice in Expert: only the list panel and the selector change.
    for (const auto& [start, command] : std::vector<std::pair<PlatformString, std::int32_t>>{
             {WSP::kBriskRoomID, WSP::kCmdQuickWorkspace}, {WSP::kMasterRoomID, WSP::kCmdQuickFromNovice}}) {
        SCOPED_TRACE(command);
        std::filesystem::remove(UserFile());  // the last run saved its own start
        Start(start);
        ASSERT_EQ(Current(), start);
        // Puts the selector on Expert, even in the Quick run where that contradicts the workspace.
        // The Quick toggle checked after the command is then the command's doing and not left from
        // Start.
        Bar().ToggleWSButtons(false);
        coachMarks->ToggleCoachMarks({0, 0});
        // Guards the later check: without a shown list panel, finding it hidden would prove
        // nothing.
        ASSERT_TRUE(coachMarks->IsGuidedPanelShown());
        const auto switches = keeper->GetSwitchCount();
        EXPECT_TRUE(Obey(command));
        EXPECT_EQ(Current(), start);
        // The id alone would not reveal a switch away and back or a reload of the same workspace;
        // the unchanged count does.
        EXPECT_EQ(keeper->GetSwitchCount(), switches);
        EXPECT_FALSE(coachMarks->IsGuidedPanelShown());
        EXPECT_TRUE(Bar().IsQuickToggled());
        keeper->DeInitialize();
        keeper.Reset();
        StageKeeper::DeleteInstance();
    }

    // 1913 with a guided edit the user keeps: panels closed, title finished, no switch.
    std::filesystem::remove(UserFile());
    Start(WSP::kMasterRoomID);
    ASSERT_EQ(Current(), WSP::kMasterRoomID);
    OpenSequence();
    // An open panel that the command has to close even though the switch itself is then stopped.
    PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
    StartGuidedEdit(GE::Steps::SloMo::kIntroduction);
    // Needs the sequence opened above, since the item comes from the builder. Calls are cleared
    // right after, so the EndEditing found later was made by the command.
    Dravo::RichTitles::Testing::SetEditedTrackItem(builder.Item("A"));
    Dravo::Testing::ClearCalls();
    // The answer must be waiting before the command runs, because the exit question is put while
    // the command is being obeyed.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kCancel);
    EXPECT_TRUE(Obey(WSP::kCmdOnlineContent));
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kEventsViewID));
    EXPECT_EQ(Dravo::Testing::GetCalls("RichTitleEditManager::EndEditing"),
              std::vector<std::string>{"RichTitleEditManager::EndEditing(true)"});
    EXPECT_TRUE(coachMarks->IsActive());
    EXPECT_EQ(Current(), WSP::kMasterRoomID);
    EXPECT_FALSE(keeper->IsOnlineContentShown());
    // The kept edit has to be ended here, or the next online content command would meet the exit
    // question again.
    coachMarks->EndWorkflow();
    coachMarks->HidePanels();

    // 1913 again while online content shows opens it again.
    EXPECT_TRUE(Obey(WSP::kCmdOnlineContent));
    ASSERT_TRUE(keeper->IsOnlineContentShown());
    // Created after the first opening, so the count of one belongs to the second opening alone.
    qelcore::testing::MessageCatcher opened(Dravo::kStation_Titlebar);  // every opening ends with the menu
    EXPECT_TRUE(Obey(WSP::kCmdOnlineContent));
    EXPECT_TRUE(keeper->IsOnlineContentShown());
    EXPECT_EQ(opened.Count<Dravo::SetApplicationMenuMessage>(), 1u);

    // 'OgEW' from online content with the list shown and no guided edit: back, nothing more.
    coachMarks->ToggleCoachMarks({0, 0});
    ASSERT_TRUE(coachMarks->IsGuidedPanelShown());
    EXPECT_TRUE(Obey(WSP::kCmdGuidedEdits));
    EXPECT_EQ(Current(), WSP::kMasterRoomID);
    EXPECT_FALSE(keeper->IsOnlineContentShown());
    // The list was already shown, and the command must not toggle it away on the way back to the
    // workspace.
    EXPECT_TRUE(coachMarks->IsGuidedPanelShown());
    EXPECT_FALSE(coachMarks->IsActive());
    coachMarks->HidePanels();
    Dravo::RichTitles::Testing::ResetRichTitles();
}

// Cancel in the exit question keeps the guided edit and its workspace, and
// the selector on that workspace, with the workspace's Project Assets menu.
TEST_F(WorkspaceCommandTest, AKeptGuidedEditKeepsTheSelectorOnItsWorkspace) {
    auto coachMarks = GE::CoachMarksManager::Instance();
    struct Case {
        PlatformString start;
        std::int32_t command;
    };
    for (const Case& c : {Case{WSP::kMasterRoomID, WSP::kCmdQuickWorkspace},
                          Case{WSP::kBriskRoomID, WSP::kCmdExpertWorkspace}}) {
        SCOPED_TRACE(c.command);
        std::filesystem::remove(UserFile());
        Start(c.start);
        ASSERT_EQ(Current(), c.start);
        OpenSequence();
        // The expectations hang on this one value. Starting in kMasterRoomID it is false, so
        // Expert must stay toggled and the Project Assets button shown; starting in kBriskRoomID
        // each of these is reversed.
        const bool quick = c.start == WSP::kBriskRoomID;
        Bar().ToggleWSButtons(quick);
        StartGuidedEdit(GE::Steps::SloMo::kIntroduction);
        Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kCancel);
        Obey(c.command);
        // Exactly one question per command. The records are cleared at the end of the round, as
        // the second run would otherwise count two.
        EXPECT_EQ(Tuvex::Testing::MessageBoxScript::GetRecords().size(), 1u);
        EXPECT_TRUE(coachMarks->IsActive());
        EXPECT_EQ(Current(), c.start);
        EXPECT_EQ(Bar().IsQuickToggled(), quick);
        EXPECT_EQ(Bar().IsExpertToggled(), !quick);
        EXPECT_EQ(Bar().GetButton(WSP::kCmdProjectAssets)->IsShown(), !quick);
        // The edit is ended before the keeper goes, because the coach marks manager is shared and
        // would bring an active edit into the next round.
        coachMarks->EndWorkflow();
        coachMarks->HidePanels();
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        keeper->DeInitialize();
        keeper.Reset();
        StageKeeper::DeleteInstance();
    }
}

TEST_F(WorkspaceCommandTest, StoryCommandsGoToTheStoryViewOnlyInStoryMode) {
    Start();
    auto& story = ViewOf(WSP::kTalecutViewID);
    // The view has to accept both commands; only then does an empty list in the other modes show
    // that the keeper held them back.
    story.Handled().insert(WSP::kCmdNewStory);
    story.Handled().insert(WSP::kCmdRunningStories);
    for (auto mode : {kWorkspaceTitleBarMode_Normal, kWorkspaceTitleBarMode_Tilecast, kWorkspaceTitleBarMode_Snapfind}) {
        Bar().SetTitleBarMode(mode);
        // Still reported as handled outside story mode, although the view never receives it.
        EXPECT_TRUE(Obey(WSP::kCmdNewStory));
    }
    EXPECT_TRUE(story.Obeyed().empty());
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_Talecut);
    EXPECT_TRUE(Obey(WSP::kCmdNewStory));
    EXPECT_TRUE(Obey(WSP::kCmdRunningStories));
    // The whole list is compared, so the three presses from the other modes must be missing and
    // the two from story mode must arrive in order.
    EXPECT_EQ(story.Obeyed(), (std::vector<int>{WSP::kCmdNewStory, WSP::kCmdRunningStories}));
}

// Switching between timeline and storyboard finishes a motion title's edit,
// keeping it; with none edited nothing is ended.
TEST_F(WorkspaceCommandTest, SwitchingTheTimelineModeFinishesAMotionTitleEdit) {
    Start(WSP::kMasterRoomID);
    OpenSequence();
    Dravo::RichTitles::Testing::SetEditedTrackItem(builder.Item("A"));
    Dravo::Testing::ClearCalls();
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::WSPSwitchTimelineModeMessage(true));
    EXPECT_EQ(Dravo::Testing::GetCalls("RichTitleEditManager::EndEditing"),
              std::vector<std::string>{"RichTitleEditManager::EndEditing(true)"});
    // Without this the first switch's call would still be listed and the check for none would
    // fail.
    Dravo::Testing::ClearCalls();
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::WSPSwitchTimelineModeMessage(false));
    EXPECT_TRUE(Dravo::Testing::GetCalls("RichTitleEditManager::EndEditing").empty());
}

}  // namespace
}  // namespace WM::testing

namespace WM::testing {
namespace {

// The title bar over a started manager: the media panel it closes when its
// mode changes, and the tab it paints under the button of an open panel.
class TitleBarOverManagerTest : public WorkspaceCommandTest {};

TEST_F(TitleBarOverManagerTest, ModeChangesCloseTheMediaPanel) {
    Start();
    // Project Assets belongs to the Expert workspace's bar, so the switch comes before the panel
    // is opened.
    Obey(WSP::kCmdExpertWorkspace);
    ASSERT_TRUE(Bar().IsExpertToggled());
    Obey(WSP::kCmdProjectAssets);
    ASSERT_TRUE(keeper->IsViewVisible(WSP::kProjectViewID));
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_MovieMenus);
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kProjectViewID));
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kProjectViewID));  // nothing posted on the way back

    // The mode is entered before the panel is opened, so that the closing seen below comes from
    // leaving motion tracking and not from entering it.
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_MotionTracking);
    Obey(WSP::kCmdProjectAssets);
    ASSERT_TRUE(keeper->IsViewVisible(WSP::kProjectViewID));
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_Normal);  // leaving motion tracking closes it too
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kProjectViewID));
}

TEST_F(TitleBarOverManagerTest, OpenSharePanelGetsATabWithALeftLine) {
    Start();
    OpenSequence();
    Obey(WSP::kCmdExportAndShare);
    ASSERT_TRUE(keeper->IsViewVisible(WSP::kShareViewID));
    const Tuvex::Rect share = Bar().GetButton(WSP::kCmdExportAndShare)->GetBounds();
    Tuvex::Testing::DrawRecorder recorder;
    Bar().Invalidate();
    // Taking the snapshot makes the invalidated bar paint, and the recorder, alive since before,
    // collects the drawing. Without a snapshot there would be no lines to look at.
    Tuvex::Testing::Desktop::Get().SnapshotWindow(main);

    using Tuvex::Testing::DrawOpKind;
    const Tuvex::Color fill(197, 198, 200), border(33, 33, 33);
    // The scale factor cut to whole pixels: 1.5 gives 1, 2 gives 2. The tab's lines are set off
    // from the button by this much.
    const int unit = int(Tuvex::GetViewScaleFactor());
    std::vector<Tuvex::Rect> erased, sides;
    for (const auto& op : recorder.Ops(DrawOpKind::kLine)) {
        if (op.color == fill) erased.push_back(op.rect);
        // A vertical line is recorded with width 0, which separates the tab's sides from
        // horizontal border lines of the same colour.
        if (op.color == border && op.rect.width == 0) sides.push_back(op.rect);
    }
    // The erasing line runs along the button's last row. With y 10, height 30 and unit 1 it lies
    // at 39.
    const int bottom = share.y + share.height - unit;
    EXPECT_EQ(erased, std::vector<Tuvex::Rect>{Tuvex::Rect(share.x, bottom, share.width, 0)});
    // A single entry: the side line stands one unit left of the button over its full height, and
    // none is drawn on the right.
    EXPECT_EQ(sides, std::vector<Tuvex::Rect>{Tuvex::Rect(share.x - unit, share.y, 0, share.height)});

    // A hidden button gets no tab even while its panel is open.
    Bar().GetButton(WSP::kCmdExportAndShare)->Show(false);
    // Drops the lines of the first painting, which contain the fill colour that must now be
    // absent.
    recorder.Clear();
    Bar().Invalidate();
    Tuvex::Testing::Desktop::Get().SnapshotWindow(main);
    for (const auto& op : recorder.Ops(DrawOpKind::kLine)) EXPECT_NE(op.color, fill);
}

}  // namespace
}  // namespace WM::testing

namespace WM::testing {
namespace {

TEST_F(WorkspaceCommandTest, SnapfindOpensOnlyWhenBothInitialisationsSucceed) {
    Start();
    Obey(WSP::kCmdStartSnapfind);  // no sequence
    EXPECT_EQ(Current(), WSP::kBriskRoomID);
    OpenSequence();
    // Each initialisation fails once while the other succeeds, so a check of only one of them
    // would be caught.
    for (const auto& [warden, backend] : {std::pair{false, true}, std::pair{true, false}}) {
        Dravo::Testing::SetSnapfindInitializeAnswers(warden, backend);
        Obey(WSP::kCmdStartSnapfind);
        EXPECT_EQ(Current(), WSP::kBriskRoomID);
        EXPECT_NE(keeper->GetFeatureMode(), kFeatureMode_Snapfind);
    }
    Dravo::Testing::SetSnapfindInitializeAnswers(true, true);
    Obey(WSP::kCmdStartSnapfind);
    EXPECT_EQ(Current(), WSP::kSnapfindRoomID);
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Snapfind);
    // The scripted answers are shared state and would otherwise stay in force for later tests.
    Dravo::Testing::ResetManagerServices();
}

}  // namespace
}  // namespace WM::testing

namespace WM::testing {
namespace {

// The guided steps on the title bar's buttons: the highlight, the arrow under
// the button and the commands a step's end posts.
TEST_F(TitleBarOverManagerTest, GuidedStepsOnTheButtons) {
    Start();
    OpenSequence();
    StartGuidedEdit(GE::Steps::SloMo::kIntroduction);
    auto arrow = GE::CoachMarksManager::Instance()->GetArrowWindow();
    ASSERT_TRUE(arrow);
    auto* share = Bar().GetButton(WSP::kCmdExportAndShare);
    const Tuvex::Rect button = Bar().GetButtonScreenRect(WSP::kCmdExportAndShare);
    // Doubling before the division keeps the half pixel until the end. For x 101 and width 51 the
    // centre is 253 / 2 = 126. Left of the origin the form matters: x -5 and width 3 give -7 / 2 =
    // -3, while x + width / 2 would give -4.
    const int centre = (2 * button.x + button.width) / 2, bottom = button.y + button.height;
    // Reads the arrow's rectangle at the time of the call, so the same helper serves after each
    // move. Button and arrow are both in screen coordinates.
    const auto arrowAt = [&](int y) {
        const Tuvex::Rect r = arrow->GetGlobalWindowRect();
        EXPECT_EQ(r.x, centre - r.width / 2);
        EXPECT_EQ(r.y, y);
    };

    Bar().SetCoachMarksState(GE::Steps::GettingStarted::kHighlightPublishPanel);
    EXPECT_TRUE(share->IsPaintHighlight());
    EXPECT_TRUE(arrow->IsArrowVisible());
    arrowAt(bottom + 12);
    Bar().UpdateCoachMarksHighlight(GE::Steps::GettingStarted::kHighlightPublishPanel);  // later placements sit closer
    // The first drop is a fixed 12, this one grows with the scale: 2 pixels at 1, 3 at 1.5, and 2
    // again at 1.25, where 2.5 is cut.
    arrowAt(bottom + int(2 * Tuvex::GetViewScaleFactor()));

    // Back at 1160 only clears; back at 1161 closes the shown share panel
    // (its Export & Share, a second press), and leaves a closed one closed.
    Bar().ProcessCoachMarksState(GE::Steps::GettingStarted::kHighlightPublishPanel, 1);
    EXPECT_FALSE(share->IsPaintHighlight());
    EXPECT_FALSE(arrow->IsArrowVisible());
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kShareViewID));
    Bar().ProcessCoachMarksState(GE::Steps::GettingStarted::kOpenPublishPanel, 1);
    // The command is posted, not run at once. Without pumping, the panel would be found closed
    // simply because a wrongly posted command had not run yet.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kShareViewID)) << "Back opened a closed share panel";
    Obey(WSP::kCmdExportAndShare);
    ASSERT_TRUE(keeper->IsViewVisible(WSP::kShareViewID));
    Bar().ProcessCoachMarksState(GE::Steps::GettingStarted::kOpenPublishPanel, 0);  // the other move: nothing
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kShareViewID));
    // The command waits for the UI loop: the edit lands on 1160 first.
    Bar().ProcessCoachMarksState(GE::Steps::GettingStarted::kOpenPublishPanel, 1);
    // Checked before pumping on purpose: the panel must survive the call itself and close only
    // when the queue runs.
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kShareViewID));
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kShareViewID));
    // Back from the last step opens the panel again, as at once.
    Bar().ProcessCoachMarksState(GE::Steps::GettingStarted::kDone, 1);
    // No pumping here, since this step opens the panel within the call.
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kShareViewID));
}

// Each guided step points at its button: the highlight, the arrow under it
// and, for the media buttons, the information window beside it.
TEST_F(TitleBarOverManagerTest, GuidedStepTable) {
    Start();
    OpenSequence();
    StartGuidedEdit(GE::Steps::SloMo::kIntroduction);
    auto manager = GE::CoachMarksManager::Instance();
    auto arrow = manager->GetArrowWindow();
    auto info = manager->GetInfoWindow();
    ASSERT_TRUE(arrow && info);
    struct Case {
        std::uint32_t step;
        std::uint32_t button;
        // Distance in pixels from the button's bottom edge to the arrow's top.
        int arrowDrop;
        bool movesInfo;
    };
    // The drop that follows the view scale, used for the media buttons; the Export & Share rows
    // use the fixed 12.
    const int near = int(2 * Tuvex::GetViewScaleFactor());
    const Case cases[] = {
        {GE::Steps::GettingStarted::kHighlightPublishPanel, WSP::kCmdExportAndShare, 12, false},
        {GE::Steps::SocialPostable::kEnablePublishPanel, WSP::kCmdExportAndShare, 12, false},
        {GE::Steps::BounceBack::kExportToAnimated, WSP::kCmdExportAndShare, 12, false},
        {GE::Steps::VideoTitle::kHighlightAssetsButton, WSP::kCmdProjectAssets, near, true},
        {GE::Steps::AdjustmentLayer::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets, near, true},
        {GE::Steps::AddSortedMedia::kHighlightProjectAssetsButton, WSP::kCmdProjectAssets, near, true},
        {GE::Steps::AddMedia::kHighlightAddMediaButton, WSP::kCmdAddMedia, near, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Highlight and arrow are cleared before each row, so what is found afterwards was set by
        // that row's step and not by the one before.
        for (const std::uint32_t b : {WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdExportAndShare})
            Bar().GetButton(b)->SetPaintHighlight(false);
        arrow->HideArrowWindow();
        // Taken anew for each row because the window stays where the last row left it.
        const Tuvex::Point infoBefore = info->GetBounds().Origin();
        const Tuvex::Rect button = Bar().GetButtonScreenRect(c.button);
        const int centre = (2 * button.x + button.width) / 2, bottom = button.y + button.height;

        Bar().SetCoachMarksState(c.step);
        // The information window slides to its place, so the test clock is moved in steps of 50
        // until it rests. The limit of 100 steps keeps a slide that never ends from hanging the
        // test; the position check then fails instead.
        for (int tick = 0; tick < 100 && info->IsSliding(); ++tick) Tuvex::Testing::Loop::AdvanceBy(clock, 50);
        EXPECT_TRUE(Bar().GetButton(c.button)->IsPaintHighlight());
        EXPECT_TRUE(arrow->IsArrowVisible());
        const Tuvex::Rect a = arrow->GetGlobalWindowRect();
        EXPECT_EQ(a.x, centre - a.width / 2);
        EXPECT_EQ(a.y, bottom + c.arrowDrop);
        // For a button at x 400, y 10, 40 wide and 30 high, centre is 420 and bottom 40, so the
        // window must rest at 448, 45.
        if (c.movesInfo) { EXPECT_EQ(info->GetBounds().Origin(), Tuvex::Point(centre + 28, bottom + 5)); }
        else EXPECT_EQ(info->GetBounds().Origin(), infoBefore);
    }
    // A step that points at nothing changes nothing.
    for (const std::uint32_t b : {WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdExportAndShare})
        Bar().GetButton(b)->SetPaintHighlight(false);
    arrow->HideArrowWindow();
    // The step is a real one but has no button on the bar, so arrow and highlights must stay as
    // they were just cleared.
    Bar().SetCoachMarksState(GE::Steps::SloMo::kIntroduction);
    EXPECT_FALSE(arrow->IsArrowVisible());
    for (const std::uint32_t b : {WSP::kCmdProjectAssets, WSP::kCmdAddMedia, WSP::kCmdExportAndShare})
        EXPECT_FALSE(Bar().GetButton(b)->IsPaintHighlight());
}

}  // namespace
}  // namespace WM::testing

namespace WM::testing {
namespace {

TEST_F(TitleBarOverManagerTest, FeatureModeAndToolStatusFollowTheTitleBarMode) {
    Start();
    keeper->SetFeatureMode(kFeatureMode_Normal);
    // The feature mode expected for each bar mode, as its number. The order matters too:
    // kWorkspaceTitleBarMode_Tilecast comes right after kWorkspaceTitleBarMode_Talecut, so its 0
    // shows that the 6 is taken back and not left standing.
    const std::vector<std::pair<WorkspaceTitleBarMode, int>> modes = {
        {kWorkspaceTitleBarMode_Normal, 0}, {kWorkspaceTitleBarMode_MovieMenus, 1},
        {kWorkspaceTitleBarMode_Trimwise, 2}, {kWorkspaceTitleBarMode_MotionTracking, 3},
        {kWorkspaceTitleBarMode_Talecut, 6},  {kWorkspaceTitleBarMode_Tilecast, 0},
        {kWorkspaceTitleBarMode_Snapfind, 7}};
    for (const auto& [barMode, featureMode] : modes) {
        Bar().SetTitleBarMode(barMode);
        EXPECT_EQ(int(keeper->GetFeatureMode()), featureMode) << int(barMode);
    }
    // With the bar in motion tracking the tool commands are off even in the normal feature mode.
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_MotionTracking);
    // Starts as the opposite of what is expected, so a call that left the value untouched would
    // fail the check; it is turned to false for the second query for the same reason.
    bool enabled = true, checked = false;
    Tuvex::MenuMark mark{};
    Tuvex::PlatformString text;
    keeper->FindCommandStatus(WSP::kCmdMomentTrimming, enabled, checked, mark, text);
    EXPECT_FALSE(enabled);
    Bar().SetTitleBarMode(kWorkspaceTitleBarMode_Normal);
    enabled = false;
    keeper->FindCommandStatus(WSP::kCmdMomentTrimming, enabled, checked, mark, text);
    EXPECT_TRUE(enabled);
}

}  // namespace
}  // namespace WM::testing
