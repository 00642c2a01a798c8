// Feature modes, the swapped-out views and guided-edit mode.
#include <string>
#include <utility>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CraftRoom/CraftRoomMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/RichTitleTemplates.h"
#include "Dravo/RichTitles.h"
#include "ManagerTestSupport.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/LayoutManager.h"
#include "Workspace/ViewContainer.h"
#include "Workspace/IWSPView.h"
#include "Workspace/ViewFactory.h"
#include "qelcore/utility/UTF.h"

namespace WM::testing {
namespace {

// Records the mode announcements on the workspace station.
class ModeMessages : public qelcore::messaging::Listener {
public:
    // Registration lasts as long as the object. The tests create it after Start, so announcements
    // made during start-up are not recorded.
    ModeMessages() { qelcore::messaging::AddListener(WSP::kStation_Workspace, this); }
    ~ModeMessages() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        // Each announcement becomes a short string in order of arrival, so one comparison of the
        // vector checks the kind, value, order and number of messages.
        if (const auto* d = m.As<WSP::SetWorkspaceInDVDMode>()) heard.push_back(d->GetValue() ? "dvd on" : "dvd off");
        if (m.Is<WSP::SetupRichTitleWorkspaceMode>()) heard.push_back("titles on");
        if (const auto* s = m.As<WSP::ShutdownRichTitleWorkspaceMode>())
            heard.push_back(s->GetValue() ? "titles off keep" : "titles off discard");
    }
    std::vector<std::string> heard;
};

class FeatureModeTest : public ManagerTest {
protected:
    // The coach marks manager is a shared instance, so a workflow or panel left open would carry
    // over into the next test. Both are ended before the base class takes down the rest of the
    // fixture.
    void TearDown() override {
        GE::CoachMarksManager::Instance()->EndWorkflow();
        GE::CoachMarksManager::Instance()->HidePanels();
        ManagerTest::TearDown();
    }
    // The view docked where the monitor was in the test layout.
    WSP::IWSPViewRef Docked(const PlatformString& viewID) {
        // The whole current workspace is searched, not one particular spot, so a view in any of
        // its containers counts. The result is an empty reference when there is no view or no
        // container, which lets the tests use it as a condition.
        auto view = WSP::ViewFactory::Instance()->GetView(viewID);
        return keeper->GetCurrentWorkspace()->FindViewContainer(view) ? view : WSP::IWSPViewRef();
    }
};

TEST_F(FeatureModeTest, TitleBarHiddenModeClosesThePanelsAndTheNextModeReopensNone) {
    Start();
    // The panel has to be open beforehand, otherwise the check that hiding the title bar closes it
    // would prove nothing.
    PlacePanel(*keeper, WSP::kEventsViewID, {200, 200, 300, 200});
    auto bar = keeper->GetWorkspaceTitleBar();
    keeper->SetFeatureMode(kFeatureMode_TitleBarHidden);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kEventsViewID));
    // The bar comes back with the next mode, but the panel closed on the way does not; entering a
    // mode is no undo of the previous one.
    keeper->SetFeatureMode(kFeatureMode_MovieMenus);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kEventsViewID));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MovieMenus);

    // Normal mode opens the timeline panel in the single-monitor layout: no.
    keeper->SetFeatureMode(kFeatureMode_Normal);
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kTimelineViewID));
    // Tracking closes a visible narration panel.
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdNarration)));
    keeper->SetFeatureMode(kFeatureMode_MotionTracking);
    EXPECT_FALSE(keeper->IsViewVisible(WSP::kAudioNarrationViewID));
}

TEST_F(FeatureModeTest, NormalModeOpensTheTimelinePanelInTheDualMonitorLayout) {
    // The file is written before Start so that it is in place when the dual-monitor layout is
    // loaded below.
    WSP::testing::WriteText(DualDefaultFile(), WSP::testing::DocumentText(WSP::testing::SmallLayout(WSP::kBriskRoomID)));
    Start();
    keeper->LoadDualMonitorLayout();
    // Stops the test if the layout did not switch. In the single-monitor layout Normal mode leaves
    // the timeline panel closed, so the last check would then fail for a misleading reason.
    ASSERT_EQ(WSP::LayoutManager::Instance()->GetLayoutType(), WSP::kLayoutType_DualMonitor);
    keeper->SetFeatureMode(kFeatureMode_Normal);
    EXPECT_TRUE(keeper->IsViewVisible(WSP::kTimelineViewID));
}

TEST_F(FeatureModeTest, MovieMenuEditingSwapsTheMonitorOutAndBack) {
    Start();
    ModeMessages messages;
    ASSERT_TRUE(Docked(WSP::kMonitorViewID));
    // The count is compared with its starting value, so the test does not depend on how many views
    // are already swapped out after Start.
    const std::size_t before = keeper->GetSwappedOutViewCount();
    // Entering by command must do four things together: change the mode, dock the menu layout
    // view, undock the monitor and add exactly one swapped-out view.
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdDiscMenuMode)));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MovieMenus);
    EXPECT_TRUE(Docked(WSP::kDVDLayoutViewID));
    EXPECT_FALSE(Docked(WSP::kMonitorViewID));
    EXPECT_EQ(keeper->GetSwappedOutViewCount(), before + 1);

    // Hiding the tool's view is itself a way out of the mode: with no call to LeaveDVDMode, the
    // monitor returns, the count drops back and the mode is Normal.
    keeper->HideView(WSP::kDVDLayoutViewID);
    EXPECT_TRUE(Docked(WSP::kMonitorViewID));
    EXPECT_EQ(keeper->GetSwappedOutViewCount(), before);
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
    // One entry each way; a repeated announcement on entering or leaving would make the vector
    // longer and fail here.
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"dvd on", "dvd off"}));

    // Leaving again finds no container: only the mode changes.
    keeper->LeaveDVDMode();
    EXPECT_EQ(keeper->GetSwappedOutViewCount(), before);
}

TEST_F(FeatureModeTest, HidingTheRichTitleViewEndsMotionTitleEditingKeepingIt) {
    Start();
    ModeMessages messages;
    EXPECT_TRUE(keeper->EnterRichTitleMode());
    EXPECT_TRUE(Docked(WSP::kRichTitleMainViewID));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MotionTitle);
    // Reset after entering the mode, so the count of 1 below belongs to hiding the view alone.
    Tuvex::PlayerControl::ResetStopAllCount();
    keeper->HideView(WSP::kRichTitleMainViewID);
    EXPECT_TRUE(Docked(WSP::kMonitorViewID));
    EXPECT_EQ(Tuvex::PlayerControl::GetStopAllCount(), 1u);
    // Hiding the view counts as keeping the title, unlike LeaveRichTitleMode(false), which is
    // announced as a discard.
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"titles on", "titles off keep"}));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
}

TEST_F(FeatureModeTest, AToolViewTheFactoryCannotSupplyLeavesTheMonitorInPlace) {
    Start();
    ASSERT_TRUE(Docked(WSP::kMonitorViewID));
    // An empty entry: the factory answers nothing for these ids, and a
    // registration made when they are asked for again keeps the entry.
    WSP::ViewFactory::GetViewMap()[WSP::kRichTitleMainViewID] = {};
    WSP::ViewFactory::GetViewMap()[WSP::kDVDLayoutViewID] = {};
    // Confirms that the empty entry took effect; if the factory still supplied a view, the checks
    // below would exercise the ordinary swap instead.
    ASSERT_FALSE(WSP::ViewFactory::Instance()->GetView(WSP::kRichTitleMainViewID));
    const std::size_t before = keeper->GetSwappedOutViewCount();
    ModeMessages messages;

    // The call still succeeds and the mode still changes without a view to dock. Only the swap is
    // skipped, so the monitor keeps its container.
    EXPECT_TRUE(keeper->EnterRichTitleMode());
    EXPECT_TRUE(Docked(WSP::kMonitorViewID));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MotionTitle);
    keeper->LeaveRichTitleMode(false);
    EXPECT_TRUE(Docked(WSP::kMonitorViewID));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
    // The announcement of the mode is ended as it was made.
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"titles on", "titles off discard"}));

    // Drops the title announcements so that the final check covers the DVD part alone.
    messages.heard.clear();
    EXPECT_TRUE(keeper->EnterDVDMode());
    EXPECT_TRUE(Docked(WSP::kMonitorViewID));
    // An unchanged count shows that the monitor was not recorded as swapped out, so leaving has
    // nothing to put back.
    EXPECT_EQ(keeper->GetSwappedOutViewCount(), before);
    keeper->LeaveDVDMode();
    EXPECT_TRUE(Docked(WSP::kMonitorViewID));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
    // The two modes differ here: without a view, title mode still announces its start and end,
    // while DVD mode stays silent both ways.
    EXPECT_TRUE(messages.heard.empty());
}

TEST_F(FeatureModeTest, LeavingGuidedEditModeTellsTheViewsOfTheWorkspace) {
    struct Case {
        PlatformString workspace;
        std::vector<const PlatformString*> told;
        std::vector<const PlatformString*> untold;
    };
    // Each case lists the views that must hear the end and those that must not. The two rows
    // mirror each other: the filter and timeline views hear it in one workspace, the storyrail
    // view in the other.
    const std::vector<Case> cases = {
        {WSP::kMasterRoomID, {&WSP::kFilterViewID, &WSP::kTimelineViewID}, {&WSP::kStoryrailViewID}},
        {WSP::kBriskRoomID, {&WSP::kStoryrailViewID}, {&WSP::kFilterViewID, &WSP::kTimelineViewID}},
    };
    Start();
    for (const auto& c : cases) {
        keeper->OpenWorkspace(c.workspace);
        // Cleared after the workspace opens and just before the mode is left, so states received
        // while opening are not counted.
        for (const auto* id : PanelViewIDs()) ViewOf(*id).states.clear();
        keeper->SetCoachMarksState(false);
        // Comparing the whole vector requires exactly one notice: a view told twice would hold {2,
        // 2} and fail.
        for (const auto* id : c.told) EXPECT_EQ(ViewOf(*id).states, (std::vector<std::uint32_t>{2}));
        for (const auto* id : c.untold) EXPECT_TRUE(ViewOf(*id).states.empty());
        // These three are told whichever of the two workspaces is open, so they are checked
        // outside the table.
        for (const auto* id : {&WSP::kAddMediaViewID, &WSP::kEmbeddedSortavelViewID, &WSP::kClipOptionsViewID})
            EXPECT_EQ(ViewOf(*id).states, (std::vector<std::uint32_t>{2}));
    }
}

// Shutting the manager down during a guided edit leaves guided-edit mode as
// ending the edit does: every view it told hears the end before it goes.
TEST_F(FeatureModeTest, ShuttingDownDuringAGuidedEditLeavesGuidedEditMode) {
    Start();
    ASSERT_TRUE(keeper->ToggleCoachMarksMode(WSP::kCmdGuidedEdits));
    // Takes the first workflow in the table; the test needs some edit to be running, not a
    // particular one.
    GE::CoachMarksManager::Instance()->StartWorkflow(GE::GetGEWorkflowTable().front().commandID);
    ASSERT_TRUE(GE::CoachMarksManager::Instance()->IsActive());
    // Holding references keeps the views alive through DeInitialize, so what they heard can still
    // be read after the manager has let go of them.
    std::vector<std::pair<const PlatformString*, WSP::IWSPViewRef>> told;
    for (const auto* id :
         {&WSP::kStoryrailViewID, &WSP::kAddMediaViewID, &WSP::kEmbeddedSortavelViewID, &WSP::kClipOptionsViewID}) {
        told.emplace_back(id, WSP::ViewFactory::Instance()->GetView(*id));
        ASSERT_TRUE(told.back().second);
        // Discards what the view heard when the edit started, leaving the end as the only state
        // expected.
        ViewOf(*id).states.clear();
    }
    keeper->DeInitialize();
    // The cast is unchecked and relies on the fixture supplying SizedView objects for these ids.
    // The id is printed on failure to show which view missed the notice.
    for (const auto& [id, view] : told)
        EXPECT_EQ(static_cast<SizedView*>(view.get())->states,
                  (std::vector<std::uint32_t>{GE::Steps::kGuidedEditsEnded}))
            << qelcore::utility::UTF16to8(*id);
}

TEST_F(FeatureModeTest, ToggleShowsTheListAndEndsARunningEditOnlyWhenConfirmed) {
    Start();
    auto coachMarks = GE::CoachMarksManager::Instance();
    // With no edit running, the toggle goes straight to showing the list and needs no scripted
    // answer to a message box.
    EXPECT_TRUE(keeper->ToggleCoachMarksMode(WSP::kCmdGuidedEdits));
    EXPECT_TRUE(coachMarks->IsGuidedPanelShown());
    EXPECT_TRUE(keeper->GetWorkspaceTitleBar()->IsGuidedToggled());
    coachMarks->StartWorkflow(GE::GetGEWorkflowTable().front().commandID);
    ASSERT_TRUE(coachMarks->IsActive());

    // The answer is queued before the call because the message box is raised inside it. Cancel
    // makes the toggle return false and leaves the edit running.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kCancel);
    EXPECT_FALSE(keeper->ToggleCoachMarksMode(WSP::kCmdGuidedEdits));
    EXPECT_TRUE(coachMarks->IsActive());

    // The same command with OK ends the edit but keeps the list on show, so confirming leads back
    // to the list rather than out of guided edits.
    Tuvex::Testing::MessageBoxScript::Push(Tuvex::MBResult::kOK);
    EXPECT_TRUE(keeper->ToggleCoachMarksMode(WSP::kCmdGuidedEdits));
    EXPECT_FALSE(coachMarks->IsActive());
    EXPECT_TRUE(coachMarks->IsGuidedPanelShown());
}

TEST_F(FeatureModeTest, EnteringGuidedEditModeRestoresTheSingleMonitorLayout) {
    WSP::testing::WriteText(DualDefaultFile(), WSP::testing::DocumentText(WSP::testing::SmallLayout(WSP::kBriskRoomID)));
    Start();
    keeper->LoadDualMonitorLayout();
    // Makes sure there is a dual layout to leave; otherwise the checks after the toggle would pass
    // without any change having happened.
    ASSERT_TRUE(keeper->IsDualMonitorLayout());
    EXPECT_TRUE(keeper->ToggleCoachMarksMode(WSP::kCmdGuidedEdits));
    EXPECT_FALSE(keeper->IsDualMonitorLayout());
    // Checked on the layout manager as well as the keeper, so the two must agree on the layout.
    EXPECT_EQ(WSP::LayoutManager::Instance()->GetLayoutType(), WSP::kLayoutType_SingleMonitor);
}

TEST_F(FeatureModeTest, NarrationTellsTheCreationsBarToChooseATemplate) {
    Start();
    // Keeps just the workflow state messages and ignores the station's other traffic, so unrelated
    // announcements cannot disturb the comparison.
    struct StoryStates : qelcore::messaging::Listener {
        StoryStates() { qelcore::messaging::AddListener(WSP::kStation_Workspace, this); }
        ~StoryStates() override { LeaveAllStations(); }
        void ListenToMessage(const qelcore::messaging::Message& m) override {
            if (const auto* s = m.As<CraftRoom::UpdateCreationsWorkflowState>()) states.push_back(s->GetState());
        }
        std::vector<std::uint32_t> states;
    } story;
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdNarration)));
    // Requires a single message; a second one, even with the same state, would fail.
    EXPECT_EQ(story.states, (std::vector<std::uint32_t>{100}));
}

}  // namespace
}  // namespace WM::testing

namespace WM::testing {
namespace {

TEST_F(FeatureModeTest, FinishingKeepsTheTemplateOnTheTitleAndDiscardingEndsFirst) {
    Start();
    BE::Testing::ProjectBuilder builder("V1: T[0,2)");
    // The project and its sequence are made current before editing starts on that same sequence.
    Dravo::SetProject(builder.Project());
    Dravo::SetActiveSequence(builder.Sequence());
    Dravo::RichTitles::Testing::ResetRichTitles();
    auto edits = Dravo::RichTitles::RichTitleEditManager::Instance();
    ModeMessages messages;
    keeper->EnterRichTitleMode();
    // The template's name matters later: it is the one expected in the metadata call when the edit
    // is finished.
    ASSERT_TRUE(edits->StartEditing(builder.Sequence(), BE::Ref<>(Dravo::RichTitleTemplate::Create(
                                                            Dravo::RichTitleTemplateInfo::Create(u"Wave.prel")))));
    // Narrows the log to calls that begin with one of two prefixes; rfind with position 0 can
    // match only at the start. "ToolBECommonInfo::Terminate" is kept, while a call merely
    // containing "RichTitle" further along is dropped.
    auto calls = [] {
        std::vector<std::string> kept;
        for (const auto& c : Dravo::Testing::GetCalls())
            if (c.rfind("RichTitle", 0) == 0 || c.rfind("ToolBE", 0) == 0) kept.push_back(c);
        return kept;
    };
    // Removes the calls made by entering the mode and starting the edit, so the list below is what
    // finishing does by itself.
    Dravo::Testing::ClearCalls();
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle)));
    // The order is part of the check: the edit ends first, then the template is recorded on the
    // title, and only after that are the shared tool state and the template structure torn down.
    EXPECT_EQ(calls(), (std::vector<std::string>{"RichTitleEditManager::EndEditing(true)",
                                                 "RichTitles::SetRichTitleTemplateMetaData(none, Wave.prel)",
                                                 "ToolBECommonInfo::Terminate",
                                                 "RichTitles::DestroyRichTitleTemplateStructure(template)"}));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);
    EXPECT_EQ(messages.heard.back(), "titles off keep");

    // Discarding with no edit running still ends the shared tool state and the mode.
    keeper->EnterRichTitleMode();
    // Cleared after entering, so that only the discard is compared.
    Dravo::Testing::ClearCalls();
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdDiscardMotionTitle)));
    // Compared with finishing, the edit ends with false and no metadata call appears. The teardown
    // still runs, with "none" in place of a template because no edit was started this time.
    EXPECT_EQ(calls(), (std::vector<std::string>{"RichTitleEditManager::EndEditing(false)", "ToolBECommonInfo::Terminate",
                                                 "RichTitles::DestroyRichTitleTemplateStructure(none)"}));
    EXPECT_EQ(messages.heard.back(), "titles off discard");
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_Normal);

    // Without an edit manager neither does anything.
    Dravo::RichTitles::Testing::SetRichTitleEditManagerAbsent(true);
    keeper->EnterRichTitleMode();
    // Both commands still report that they were obeyed, so the return value does not tell whether
    // the mode ended; the unchanged mode below does.
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdDiscardMotionTitle)));
    EXPECT_TRUE(keeper->ObeyCommand(Tuvex::Command(WSP::kCmdFinishMotionTitle)));
    EXPECT_EQ(keeper->GetFeatureMode(), kFeatureMode_MotionTitle);
    // Resets the title state changed above and drops the project, so that neither reaches the next
    // test.
    Dravo::RichTitles::Testing::ResetRichTitles();
    Dravo::SetProject({});
}

}  // namespace
}  // namespace WM::testing
