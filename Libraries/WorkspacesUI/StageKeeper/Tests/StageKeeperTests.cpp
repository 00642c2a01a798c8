// The workspace manager: set-up and tear-down, the start workspace, switching
// and the stay reports, with test creators in place of the plug-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/Stations.h"
#include "Dravo/TalecutManager.h"
#include "Dravo/Testing/CallLog.h"
#include "Dravo/TitlebarMessages.h"
#include "Dravo/ToolMessages.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "LayoutTestSupport.h"
#include "PanelPlacing.h"
#include "PanelTestSupport.h"
#include "Quist/Quist.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/HandlerModules.h"
#include "Tesk/Module.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/WorkspaceMessages.h"
#include "Win/Modules.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/ViewFactory.h"
#include "Tuvex/FloatingWindow.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/FakeClock.h"

namespace WM {
namespace {

using qelcore::utility::PlatformString;
using IntRect = qelcore::geom::RectT<int>;

// Counts the application menu broadcasts on the title bar station from its construction on, so one
// made after Start does not count those of the start.
class MenuListener : public qelcore::messaging::Listener {
public:
    MenuListener() { qelcore::messaging::AddListener(Dravo::kStation_Titlebar, this); }
    // The stations must not be left with a listener that no longer exists.
    ~MenuListener() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        if (m.Is<Dravo::SetApplicationMenuMessage>()) ++menus;
    }
    int menus = 0;
};

class StageKeeperTest : public WSP::testing::LayoutFolders {
protected:
    void SetUp() override {
        LayoutFolders::SetUp();
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        // Usage records and recorded actions are shared by the process; they are cleared here so
        // that each test can compare whole lists.
        Glimmet::Testing::SetRecording(true);
        Glimmet::Testing::ClearRecords();
        Quist::Testing::ClearRecordedActions();
        Dravo::Testing::ClearCalls();
        main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 1000, 700));
        main.Show(true);
        app.SetMainWindow(&main);
        for (const auto* id : {&WSP::kBriskRoomID, &WSP::kMasterRoomID, &WSP::kCraftRoomID, &WSP::kTilecastRoomID,
                               &WSP::kSnapfindRoomID, &WSP::kStarterRoomID})
            Testing::SetWorkspaceCreator(*id, [id](Tuvex::Commander* commander) {
                // The counter is static, so the creator needs only the id and holds no pointer to
                // the fixture.
                ++created[*id];
                return std::make_shared<WSP::Workspace>(commander, *id);
            });
        created.clear();
    }
    void TearDown() override {
        if (keeper && keeper->IsInitialized()) keeper->DeInitialize();
        keeper.Reset();
        StageKeeper::DeleteInstance();
        Testing::ResetWorkspaceCreators();
        main.Destroy();
        Tuvex::Testing::EnableFixedFontMetrics(false);
        Glimmet::Testing::SetRecording(false);
        LayoutFolders::TearDown();
    }
    void WriteDefault(const PlatformString& defaultID) {
        // The layout holds the filter view, so starting from it asks for little besides the
        // workspace itself.
        WSP::testing::WriteText(DefaultFile(), WSP::testing::DocumentText(WSP::testing::SmallLayout(defaultID, WSP::kFilterViewID)));
    }
    void Start(const PlatformString& defaultID = WSP::kBriskRoomID) {
        WriteDefault(defaultID);
        keeper = StageKeeper::Instance();
        keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
    }
    PlatformString CurrentID() const {
        auto ws = keeper->GetCurrentWorkspace();
        // Gives a readable value when no workspace is open, so a comparison fails with a message
        // in place of a null access.
        return ws ? ws->GetID() : PlatformString(u"<none>");
    }

    static inline std::map<PlatformString, int> created;
    // The test layout's storyboard has no handler library here: reported.
    qelcore::testing::ContractRecorder reports;
    qelcore::testing::FakeClock clock;
    Tuvex::Testing::StubApplication app{u"StageKeeperTest"};
    Tuvex::WindowImpl main;
    StageKeeper::Ref keeper;
};

TEST_F(StageKeeperTest, InstanceIsOneObjectAndIsBuiltAfreshAfterTheLastRelease) {
    auto a = StageKeeper::Instance();
    auto b = StageKeeper::Instance();
    EXPECT_EQ(a.get(), b.get());
    // Starts as a value that is neither null nor the object, so the check below proves that the
    // query wrote it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(a->QueryInterface(qelcore::utility::Guid("{96527491-2792-4F0B-82B0-625251500119}"), &out), 0);
    EXPECT_EQ(out, static_cast<qelcore::classref::Unknown*>(a.get()));
    // The pointer still holds the object from the query before, so finding null afterwards shows
    // that a failed query clears it.
    EXPECT_EQ(std::uint32_t(a->QueryInterface(qelcore::utility::Guid("{12345678-1234-4234-8234-123456789ABC}"), &out)),
              0xA00A0001u);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(a->GetLastVisitedWorkspaceIDBeforeGlimsa(), WSP::kBriskRoomID);
    // Both references are dropped before DeleteInstance, so that the next Instance call builds a
    // new manager.
    a.Reset();
    b.Reset();
    StageKeeper::DeleteInstance();
    auto c = StageKeeper::Instance();
    EXPECT_EQ(c->GetSwitchCount(), 0u);
    EXPECT_FALSE(c->IsInitialized());
}

TEST_F(StageKeeperTest, InitializeBuildsTitleBarAndWorkspaceAndRegistersOnce) {
    Start();
    for (const auto* id : {&WSP::kAreaInfoClassID, &WSP::kViewContainerInfoClassID, &WSP::kSplitterInfoClassID,
                           &WSP::kViewInfoClassID, &WSP::kFilterViewClassID, &WSP::kFloatingContainerInfoClassID})
        EXPECT_TRUE(qelcore::classref::ClassFactory::IsRegistered(*id));
    EXPECT_TRUE(qelcore::messaging::StationExists(WSP::kStation_Workspace));
    EXPECT_TRUE(qelcore::messaging::StationExists(WSP::kStation_OpenCloseView));
    EXPECT_TRUE(keeper->IsInitialized());

    auto bar = keeper->GetWorkspaceTitleBar();
    ASSERT_TRUE(bar);
    // The bar takes 44 of the 700 high area, so the workspace starts at 44 and is 656 high.
    EXPECT_EQ(WorkspaceTitleBar::GetTitleBarHeight(), 44);
    EXPECT_EQ(bar->GetBounds(), Tuvex::Rect(0, 0, 1000, 44));
    EXPECT_TRUE(bar->IsQuickToggled());
    EXPECT_TRUE(bar->IsGlimsaButtonHidden());
    ASSERT_EQ(CurrentID(), WSP::kBriskRoomID);
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetBounds(), Tuvex::Rect(0, 44, 1000, 656));

    // A resize divides the area in the same way: 600 less 44 leaves 556 for the workspace.
    keeper->SetSize({0, 0, 900, 600});
    EXPECT_EQ(bar->GetBounds(), Tuvex::Rect(0, 0, 900, 44));
    EXPECT_EQ(keeper->GetCurrentWorkspace()->GetBounds(), Tuvex::Rect(0, 44, 900, 556));

    // A second Initialize makes a new title bar and opens a fresh start workspace.
    keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
    EXPECT_NE(keeper->GetWorkspaceTitleBar(), bar);
    EXPECT_EQ(created[WSP::kBriskRoomID], 1);  // reopening the current id builds nothing
}

TEST_F(StageKeeperTest, PontoqIsLaunchedOnceUnlessSomethingAnswersItRuns) {
    Start();
    // The first Initialize of the process launched it (in whichever test ran first).
    keeper->DeInitialize();
    // Cleared after the first Initialize of this test, so a launch made by that one is not counted
    // against the second.
    Dravo::Testing::ClearCalls();
    keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
    EXPECT_TRUE(Dravo::Testing::GetCalls("Dravo::Pontoq").empty());
}

// Answers that the script component runs.
class RunningAnswer : public qelcore::messaging::Listener {
public:
    RunningAnswer() { qelcore::messaging::AddListener(Dravo::kStation_ScriptManager, this); }
    ~RunningAnswer() override { LeaveAllStations(); }
    void ListenToMessage(const qelcore::messaging::Message& m) override {
        // The answer is written through the pointer in the message, so by the time the broadcast
        // returns the sender can read it. Other messages on the station are ignored.
        if (const auto* ask = m.As<Dravo::IsPontoqRunning>()) *ask->GetRunningFlag() = true;
    }
};

using StageKeeperDeathTest = StageKeeperTest;

// The launch is decided by the first Initialize of a process, so each case
// runs in a fresh one and reports the launches made as its exit code.
TEST_F(StageKeeperDeathTest, PontoqIsLaunchedOnceUnlessSomethingAnswersItRuns) {
    // In this style the child starts the test program again and runs only this test, so state kept
    // once per process is new. A plain fork would inherit it from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered);
        // The child starts the manager twice and exits with the number of launches. Unanswered,
        // that is 1, so the second Initialize added none; answered, it is 0. Leaving by _Exit
        // skips the fixture's tear-down in the child.
        EXPECT_EXIT(
            {
                std::optional<RunningAnswer> answer;
                if (answered) answer.emplace();
                Start();
                keeper->DeInitialize();
                keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
                std::_Exit(static_cast<int>(Dravo::Testing::GetCalls("Dravo::Pontoq").size()));
            },
            ::testing::ExitedWithCode(answered ? 0 : 1), "");
    }
}

// Only the first Initialize of a process registers the classes: one taken
// away afterwards stays away (a fresh process, so the first call is this one).
TEST_F(StageKeeperDeathTest, OnlyTheFirstInitializeRegistersTheClasses) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The class is taken away, then Initialize runs once on the running manager and once after a
    // DeInitialize. Exit code 0 means neither brought it back.
    EXPECT_EXIT(
        {
            Start();
            qelcore::classref::ClassFactory::UnregisterClass(WSP::kFilterViewClassID);
            keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
            keeper->DeInitialize();
            keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
            std::_Exit(qelcore::classref::ClassFactory::IsRegistered(WSP::kFilterViewClassID) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

struct StartCase {
    PlatformString layoutDefault;
    PlatformString opened;
};

TEST_F(StageKeeperTest, StartWorkspaceTable) {
    // In these rows only kMasterRoomID and kStarterRoomID are opened as the layout asks. The other
    // ids, the empty one and the unknown ones all fall back to kBriskRoomID.
    const std::vector<StartCase> cases = {
        {WSP::kSnapfindRoomID, WSP::kBriskRoomID}, {WSP::kTilecastRoomID, WSP::kBriskRoomID},
        {WSP::kGlimsaRoomID, WSP::kBriskRoomID},   {WSP::kMasterRoomID, WSP::kMasterRoomID},
        {WSP::kStarterRoomID, WSP::kStarterRoomID}, {u"", WSP::kBriskRoomID},
        {u"quick", WSP::kBriskRoomID},             {u"Bogus", WSP::kBriskRoomID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(c.layoutDefault));
        Start(c.layoutDefault);
        EXPECT_EQ(CurrentID(), c.opened);
        auto bar = keeper->GetWorkspaceTitleBar();
        if (c.opened == WSP::kMasterRoomID) { EXPECT_TRUE(bar->IsExpertToggled()); }
        if (c.opened == WSP::kStarterRoomID) {
            EXPECT_FALSE(bar->GetButton(WSP::kCmdAddMedia)->IsShown());
        }
        // At the start the last visited id is the workspace just opened, not the one the layout
        // named: a layout asking for kSnapfindRoomID gives kBriskRoomID.
        EXPECT_EQ(keeper->GetLastVisitedWorkspaceIDBeforeGlimsa(), c.opened);
        // Each row needs a new manager, since the start workspace is chosen in Initialize.
        keeper->DeInitialize();
        keeper.Reset();
        StageKeeper::DeleteInstance();
        std::filesystem::remove(UserFile());  // so the next start reads the default
    }
}

TEST_F(StageKeeperTest, AStoryProjectStartsInCreationsWithQuickLastVisited) {
    BE::Testing::ProjectBuilder builder;
    Dravo::SetProject(builder.Project());
    // The project has to be marked before Start, because Initialize looks at it to choose the
    // workspace.
    Dravo::TalecutManager::SetIsTalecutProject(builder.Project(), true);
    // The layout asks for kMasterRoomID, so opening kCraftRoomID shows that the project takes
    // precedence.
    Start(WSP::kMasterRoomID);
    EXPECT_EQ(CurrentID(), WSP::kCraftRoomID);
    EXPECT_EQ(keeper->GetLastVisitedWorkspaceIDBeforeGlimsa(), WSP::kBriskRoomID);
    // The builder is local and goes before TearDown runs, so the manager is shut down and the
    // project released here.
    keeper->DeInitialize();
    Dravo::SetProject({});
}

TEST_F(StageKeeperTest, SwitchingCountsRecordsAndReportsStays) {
    Start();
    // Made after Start, so the count of menu broadcasts begins at zero with the first switch.
    MenuListener menu;
    // One second short of a minute, which still falls in the lowest group; the 300 seconds further
    // down are the first value of "5 - 10".
    clock.AdvanceMilliseconds(std::int64_t(59) * 1000);
    keeper->OpenWorkspace(WSP::kMasterRoomID);
    clock.AdvanceMilliseconds(std::int64_t(300) * 1000);
    keeper->OpenWorkspace(WSP::kBriskRoomID);
    // The start is not a switch, so two openings give 2. The recorded actions below do include the
    // start and so have three entries.
    EXPECT_EQ(keeper->GetSwitchCount(), 2u);
    // This is the workspace that was left, not the current one.
    EXPECT_EQ(keeper->GetLastVisitedWorkspaceIDBeforeGlimsa(), WSP::kMasterRoomID);
    EXPECT_EQ(Quist::Testing::GetRecordedActions(), (std::vector<std::int32_t>{1001, 1000, 1001}));
    EXPECT_EQ(Glimmet::Testing::GetValues("WorkspaceSwitches"),
              (std::vector<std::string>{"Minutes=Less than 1", "Minutes=5 - 10"}));

    keeper->OpenWorkspace(WSP::kBriskRoomID);  // the current one: only the menu broadcast
    EXPECT_EQ(keeper->GetSwitchCount(), 2u);
    // Two switches and the reopening of the current workspace make three.
    EXPECT_EQ(menu.menus, 3);

    // Leaves no workspace open, yet counts as a switch, which brings the total to the 3 reported
    // at the end.
    keeper->OpenWorkspace(WSP::kGlimsaRoomID);
    EXPECT_FALSE(keeper->HasCurrentWorkspace());
    EXPECT_EQ(keeper->GetLastVisitedWorkspaceIDBeforeGlimsa(), WSP::kBriskRoomID);

    // The stay that began with the last switch is still open; DeInitialize ends it and reports it,
    // here as a full hour.
    clock.AdvanceMilliseconds(std::int64_t(3600) * 1000);
    keeper->DeInitialize();
    // The total is reported once, when the manager shuts down.
    EXPECT_EQ(Glimmet::Testing::GetValues("Workspace"), (std::vector<std::string>{"WorkspaceSwitches=3"}));
    EXPECT_EQ(Glimmet::Testing::GetValues("WorkspaceSwitches").back(), "Minutes=More than 60");
}

TEST_F(StageKeeperTest, StayBuckets) {
    // Each group includes its lower limit and excludes its upper one: 59 seconds is still "Less
    // than 1" and 60 is "1 - 5"; 3599 is "10 - 60" and 3600 is "More than 60".
    const std::vector<std::pair<int, std::string>> cases = {
        {59, "Less than 1"}, {60, "1 - 5"}, {300, "5 - 10"}, {3599, "10 - 60"}, {3600, "More than 60"}};
    Start();
    for (const auto& [seconds, text] : cases) {
        Glimmet::Testing::ClearRecords();
        // Goes to the other workspace, which starts a new stay at the present time. The same line
        // after the clock has moved goes back and ends that stay.
        keeper->OpenWorkspace(CurrentID() == WSP::kBriskRoomID ? WSP::kMasterRoomID : WSP::kBriskRoomID);
        clock.AdvanceMilliseconds(std::int64_t(seconds) * 1000);
        keeper->OpenWorkspace(CurrentID() == WSP::kBriskRoomID ? WSP::kMasterRoomID : WSP::kBriskRoomID);
        // The first switch also reports a stay, the one before it, so only the last record belongs
        // to the measured time.
        EXPECT_EQ(Glimmet::Testing::GetValues("WorkspaceSwitches").back(), "Minutes=" + text) << seconds;
    }
}

TEST_F(StageKeeperTest, AMissingOrFailingCreatorLeavesNoWorkspaceAndIsReported) {
    Start();
    // Takes away the creators of SetUp, so the manager has to look for a real library.
    Testing::ResetWorkspaceCreators();
    // Reports from the start are dropped, so the check below sees only those of the failed
    // opening.
    qelcore::debug::ClearContractReports();
    // Libraries are looked for beside the executable: from a folder without them.
    Win::SetModuleFileNameOverride(u"/nonexistent-cw-folder/StageKeeper_tests");
    keeper->OpenWorkspace(WSP::kStarterRoomID);
    // Put back before the checks, so that the override does not reach further than this one call.
    Win::SetModuleFileNameOverride(u"");
    EXPECT_FALSE(keeper->HasCurrentWorkspace());
    EXPECT_FALSE(qelcore::debug::GetContractReports().empty());

    Testing::SetWorkspaceCreator(WSP::kBriskRoomID, [](Tuvex::Commander*) -> std::shared_ptr<WSP::Workspace> {
        // The exception stays inside OpenWorkspace, which returns with no workspace open.
        throw std::runtime_error("broken plug-in");
    });
    keeper->OpenWorkspace(WSP::kBriskRoomID);
    EXPECT_FALSE(keeper->HasCurrentWorkspace());
}

// A workspace whose window cannot be made.
class BrokenWorkspace : public WSP::Workspace {
public:
    using WSP::Workspace::Workspace;

protected:
    // Fails while the window is made, after the object itself has been built, so it gets past the
    // creator.
    void FinishCreateSelf(const Tuvex::Point&, const Tuvex::Extent&) override {
        throw std::runtime_error("no window");
    }
};

TEST_F(StageKeeperTest, AFailedStartClearsTheLayoutValidity) {
    // Takes the place of the creator from SetUp for the workspace the start will open.
    Testing::SetWorkspaceCreator(WSP::kBriskRoomID, [](Tuvex::Commander* commander) {
        return std::make_shared<BrokenWorkspace>(commander, WSP::kBriskRoomID);
    });
    WriteDefault(WSP::kBriskRoomID);
    keeper = StageKeeper::Instance();
    // Unlike a creator that throws, this exception comes out of Initialize to the caller. The
    // layout must have been marked invalid on the way.
    EXPECT_THROW(keeper->Initialize(nullptr, &main, {0, 0, 1000, 700}), std::runtime_error);
    EXPECT_FALSE(IsLayoutValid());
    // A start that broke off can still be shut down without a further exception.
    keeper->DeInitialize();
}

TEST_F(StageKeeperTest, SaveInCreationsWritesNothingAndDualMonitorActsOnce) {
    Start();
    keeper->OpenWorkspace(WSP::kCraftRoomID);
    keeper->SaveWorkspacesLayout();
    // Checked before anything else could save; an empty text means that the save wrote no layout.
    EXPECT_TRUE(WSP::testing::ReadText(UserFile()).empty());
    keeper->OpenWorkspace(WSP::kMasterRoomID);
    keeper->LoadDualMonitorLayout();
    EXPECT_TRUE(keeper->IsDualMonitorLayout());
    EXPECT_EQ(CurrentID(), WSP::kMasterRoomID);
    // Taken after the first change to the dual monitor layout, so whatever that built is already
    // counted. A second change adds nothing, while RestoreWorkspace builds the workspace once
    // more.
    const int expert = created[WSP::kMasterRoomID];
    keeper->LoadDualMonitorLayout();
    EXPECT_EQ(created[WSP::kMasterRoomID], expert);
    keeper->RestoreWorkspace();
    EXPECT_FALSE(keeper->IsDualMonitorLayout());
    EXPECT_EQ(created[WSP::kMasterRoomID], expert + 1);
}

// One list for all factories, since they capture nothing and can only reach shared data. A test
// clears it before each step it wants to look at.
std::vector<std::string>& ModulesMade() {
    static std::vector<std::string> made;
    return made;
}

void RecordModuleFactories() {
    // Drops earlier modules and factories, so a module made by another test cannot hide a first
    // request.
    Tesk::Testing::ResetHandlerModules();
    for (const char16_t* id : {Tesk::kProjectModuleID, Tesk::kMonitorModuleID, Tesk::kNoviceModuleID,
                               Tesk::kDVDLayoutModuleID})
        Tesk::Testing::SetOutsideModuleFactory(id, [](const Tesk::ModuleID& m) {
            // Noted when the module is made, so the list shows the order of making and not the
            // order of the requests.
            ModulesMade().push_back(qelcore::utility::UTF16to8(m));
            return new Tesk::Module(m);
        });
}

struct ModuleCase {
    std::vector<PlatformString> views;
    std::vector<std::string> made;
};

// Steps of one session: a module is made once, on the first request of one
// of its views, after the modules of the views it depends on.
TEST_F(StageKeeperTest, ModulesAreMadeOnTheFirstRequestOfTheirViews) {
    // The factories must be in place before the manager starts and modules can be asked for.
    RecordModuleFactories();
    WSP::LayoutDocument d = WSP::testing::SmallLayout(WSP::kBriskRoomID, WSP::kFilterViewID);
    d.areas.clear();  // no panels, so nothing is loaded at the start
    WSP::testing::WriteText(DefaultFile(), WSP::testing::DocumentText(d));
    keeper = StageKeeper::Instance();
    keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
    const std::string project = "Tesk.Module.Project", monitor = "Tesk.Module.Monitor";
    // The first step makes the two modules the novice view depends on and then its own. The source
    // monitor then makes nothing, because the monitor module exists by that time. The DVD
    // templates add only their own module, and the views of the last step, with an empty and an
    // unknown id among them, add none.
    const std::vector<ModuleCase> steps = {
        {{WSP::kNoviceViewID}, {project, monitor, "Tesk.Module.Novice"}},
        {{WSP::kSourceMonitorViewID}, {}},
        {{WSP::kDVDTemplatesViewID}, {"Tesk.Module.DVDLayout"}},
        {{WSP::kGlimsaViewID, WSP::kFilterViewID, WSP::kAudioMeterViewID, WSP::kMTViewID, WSP::kTRViewID,
          WSP::kKBViewID, WSP::kGlowmendViewID, u"", u"Bogus"},
         {}},
    };
    for (const auto& step : steps) {
        // Leaves only the modules of this step in the list; the modules themselves stay made, as
        // the later steps rely on it.
        ModulesMade().clear();
        for (const auto& view : step.views)
            qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace,
                                                 WSP::LoadViewDependenciesAndRegisterMessage(view));
        EXPECT_EQ(ModulesMade(), step.made) << qelcore::utility::UTF16to8(step.views.front());
    }
}


// After DeInitialize and Initialize the handler system makes the modules
// again; a handler library is opened once, for real, on the first request of
// one of its views.
TEST_F(StageKeeperTest, HandlerLibrariesLoadOnceAndModulesAreMadeAgainAfterReinitialising) {
    // The storyboard library beside the executable, loaded by an earlier test,
    // registered its class and module factory; the stand-in registers its own.
    qelcore::classref::ClassFactory::UnregisterClass(WSP::kStoryrailClassID);
    Tesk::Module::UnregisterFactory(Tesk::kStoryrailModuleID);
    RecordModuleFactories();
    ::setenv("CW_HANDLER_PATH", CW_STAGEKEEPER_TEST_HANDLERS, 1);
    WSP::LayoutDocument d = WSP::testing::SmallLayout(WSP::kBriskRoomID, WSP::kFilterViewID);
    // Without areas nothing is loaded at the start, so the library is first asked for by the
    // requests below.
    d.areas.clear();
    WSP::testing::WriteText(DefaultFile(), WSP::testing::DocumentText(d));
    keeper = StageKeeper::Instance();
    keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});

    const std::string handlers = std::string(CW_STAGEKEEPER_TEST_HANDLERS) + "/StoryrailBay.dll";
    // Another test in the same process may already have opened the library, and then no further
    // load is to be expected.
    const bool loadedBefore = Win::IsLibraryLoaded(handlers);
    // Taken once before both rounds, so the second round also fails if the library is opened
    // again.
    const int loadsBefore = Tesk::Testing::GetHandlerLibraryLoadCount();
    const auto request = [](const PlatformString& view) {
        qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::LoadViewDependenciesAndRegisterMessage(view));
    };

    // Round 0 runs on the first start and round 1 after a DeInitialize and Initialize. The modules
    // are made in both, the library is loaded at most once over the two.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ModulesMade().clear();
        request(WSP::kStoryrailViewID);
        request(WSP::kNoviceViewID);
        // The storyboard module is not in this list, because the library makes it with its own
        // factory; the exported counter further down covers it.
        EXPECT_EQ(ModulesMade(), (std::vector<std::string>{"Tesk.Module.Project", "Tesk.Module.Monitor",
                                                           "Tesk.Module.Novice"}));
        EXPECT_TRUE(Win::IsLibraryLoaded(handlers));
        // With the library not loaded before, the count is one higher in both rounds; otherwise it
        // stays the same.
        EXPECT_EQ(Tesk::Testing::GetHandlerLibraryLoadCount(), loadsBefore + (loadedBefore ? 0 : 1));
        // Loading the library registered the storyboard view's class; the view is there.
        EXPECT_TRUE(qelcore::classref::ClassFactory::IsRegistered(WSP::kStoryrailClassID));
        ASSERT_TRUE(WSP::ViewFactory::Instance()->GetView(WSP::kStoryrailViewID));
        // The library is already loaded, so this only takes one more reference to reach its
        // exported function; FreeLibrary gives it back.
        HMODULE library = LoadLibraryExW(qelcore::utility::UTF8to16(handlers).c_str(), nullptr, 0);
        auto made = reinterpret_cast<int (*)()>(GetProcAddress(library, "StoryboardStandInModulesMade"));
        ASSERT_TRUE(made);
        // The counter lives in the library and outlasts the manager: 1 after the first round and 2
        // after the second, one module for each start.
        EXPECT_EQ(made(), round + 1);
        FreeLibrary(library);
        keeper->DeInitialize();
        std::filesystem::remove(UserFile());  // Quick again, not the novice start the save asks for
        // Makes the manager ready for the next round; after the last one, TearDown shuts it down.
        keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
        ASSERT_EQ(CurrentID(), WSP::kBriskRoomID);
    }
    ::unsetenv("CW_HANDLER_PATH");
    // The other tests run without the storyboard's view class.
    qelcore::classref::ClassFactory::UnregisterClass(WSP::kStoryrailClassID);
}

// Floating panels across switches: a panel whose view keeps its placement
// comes back where it was relative to the main window, a panel that stays
// shown is left alone, and the creations workspace leaves none.
class KeepingPanel : public WSP::testing::Panel {
public:
    KeepingPanel() : Panel(false) {}
    // The answer that sets the history panel apart from the info panel, which uses the plain test
    // view.
    bool KeepsFloatingPlacement() override { return true; }
};

TEST_F(StageKeeperTest, FloatingPanelsAcrossSwitches) {
    using qelcore::classref::ClassFactory;
    // Both classes have to be known before a panel asks for its view; they are taken away again at
    // the end of the test.
    ClassFactory::RegisterClassW(WSP::kHistoryClassID, "WSP::kHistoryClassID", "KeepingPanel",
                                 [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<KeepingPanel>()); });
    ClassFactory::RegisterClassW(WSP::kInfoClassID, "WSP::kInfoClassID", "Panel", [] {
        return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<WSP::testing::Panel>(false));
    });
    Start();
    WM::testing::PlacePanel(*keeper, WSP::kHistoryViewID, {300, 200, 200, 150});
    WM::testing::PlacePanel(*keeper, WSP::kInfoViewID, {600, 200, 200, 150});
    auto& panels = keeper->GetFloatingPanels();
    ASSERT_EQ(panels.size(), 2u);
    // Panels are appended as they are placed, so history is first and info second.
    auto history = panels[0], info = panels[1];
    // Set by hand, since PlacePanel makes panels of the normal type.
    info->mType = WSP::kWSPFloatingViewType_StaysShown;

    // Moves the window's origin from (100, 50) to (140, 80) while the panel stays at (300, 200) on
    // the screen. The placement is therefore (160, 120) from the window.
    main.SetBounds(main.GetBounds().Offset(40, 30));
    keeper->OpenWorkspace(WSP::kMasterRoomID);
    // The switch hides the panel and notes its place, so that it can return with a later
    // workspace.
    EXPECT_FALSE(history->mFloatingWindow->IsVisible());
    EXPECT_TRUE(history->mHasPlacement);
    EXPECT_EQ(history->mPlacementRect, IntRect(300 - 140, 200 - 80, 200, 150));  // main's client origin
    EXPECT_TRUE(info->mFloatingWindow->IsVisible());
    // A panel that stays shown is not hidden, so there is no placement to keep for it.
    EXPECT_FALSE(info->mHasPlacement);

    // The window is now at (150, 85). Adding the kept (160, 120) puts the panel at (310, 205),
    // which shows that it follows the window and not its old place on the screen.
    main.SetBounds(main.GetBounds().Offset(10, 5));
    keeper->OpenWorkspace(WSP::kBriskRoomID);
    // The panel is only at its final bounds once the slide has ended, and the fake clock moves
    // only when told to.
    Tuvex::Testing::Loop::AdvanceBy(clock, 2000);  // the panel slides in
    EXPECT_TRUE(history->mFloatingWindow->IsVisible());
    EXPECT_EQ(history->mFloatingWindow->GetBounds(), IntRect(310, 205, 200, 150));
    // The placement is used up when the panel returns, so the next switch notes a new one.
    EXPECT_FALSE(history->mHasPlacement);

    // Hiding every panel does nothing while the application holds them.
    app.SetPanelHidingSuppressed(true);
    // This is the forced form, which would otherwise hide both panels, so only the application's
    // answer can have stopped it.
    keeper->HideAllViews(u"", true, 0);
    EXPECT_TRUE(history->mFloatingWindow->IsVisible());
    app.SetPanelHidingSuppressed(false);
    // An unforced hide spares a panel that keeps its placement and one that
    // stays shown; a forced one hides both.
    keeper->HideAllViews(u"", false, 0);
    // Gives any sliding out time to end; without it a panel on its way out could still count as
    // visible.
    Tuvex::Testing::Loop::AdvanceBy(clock, 2000);
    EXPECT_TRUE(history->mFloatingWindow->IsVisible());
    EXPECT_TRUE(info->mFloatingWindow->IsVisible());
    keeper->HideAllViews(u"", true, 0);
    Tuvex::Testing::Loop::AdvanceBy(clock, 2000);
    EXPECT_FALSE(history->mFloatingWindow->IsVisible());
    EXPECT_FALSE(info->mFloatingWindow->IsVisible());

    // Empties the list itself, even of the panel that stays shown, where other switches only hide
    // panels.
    keeper->OpenWorkspace(WSP::kCraftRoomID);
    EXPECT_TRUE(keeper->GetFloatingPanels().empty());
    ClassFactory::UnregisterClass(WSP::kHistoryClassID);
    ClassFactory::UnregisterClass(WSP::kInfoClassID);
}

// With no workspace open, both layout changes open the previous layout's
// default workspace.
TEST_F(StageKeeperTest, LayoutChangesWithoutAWorkspaceOpenTheDefault) {
    for (const bool dual : {false, true}) {
        SCOPED_TRACE(dual);
        // The layout asks for kMasterRoomID, which differs from the fallback kBriskRoomID, so the
        // check shows that the id came from the layout.
        Start(WSP::kMasterRoomID);
        // Opening this id closes the workspace and opens none, which is the state the test needs.
        keeper->OpenWorkspace(WSP::kGlimsaRoomID);
        ASSERT_FALSE(keeper->HasCurrentWorkspace());
        if (dual) keeper->LoadDualMonitorLayout();
        else keeper->RestoreWorkspace();
        EXPECT_EQ(CurrentID(), WSP::kMasterRoomID);
        keeper->DeInitialize();
        keeper.Reset();
        StageKeeper::DeleteInstance();
        // Without a user file, the next pass reads the default layout again and not what this one
        // saved.
        std::filesystem::remove(UserFile());
    }
}

}  // namespace
}  // namespace WM
