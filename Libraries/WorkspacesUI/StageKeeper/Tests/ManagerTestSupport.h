/*
 * Puts a workspace manager into a known state for each test and lets the test steer it and read
 * back what it did. SetUp installs fakes, workspace creators and one view class under many ids;
 * the test then calls Start, which writes a default layout and initializes the manager, and
 * TearDown takes everything apart. Tests steer the application through plain public fields and
 * read results from the vectors that views and workspaces fill. The manager, view factory and
 * creators are shared by the whole process, so whatever SetUp installs has to be removed again.
 * Helpers that go through the keeper need Start to have run.
 */
#pragma once
// A started manager over a test main window, with sized test views under
// the panel view ids, recording workspaces and fake guided edits.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTestSupport.h"
#include "Dravo/Testing/CallLog.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "LayoutTestSupport.h"
#include "PanelPlacing.h"
#include "PanelTestSupport.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/threads/MainThread.h"

namespace WM::testing {

using qelcore::utility::PlatformString;

class Notice : public Tuvex::UpdateNotifier {
public:
    bool IsUpdateAvailable() const override { return available; }
    bool available = true;
};

class ManagerApplication : public Tuvex::Testing::StubApplication {
public:
    ManagerApplication() : StubApplication(u"ManagerTest") {}
    // Null until a test points notice at its own Notice, so by default the application has no
    // update notifier; the application does not own it.
    Tuvex::UpdateNotifier* GetUpdateNotifier() override { return notice; }
    bool IsTalecutMode() const override { return talecut; }
    bool IsTilecastMode() const override { return tilecast; }
    Tuvex::Rect GetPanelArea() const override { return area; }
    bool IsPanelHidingSuppressed() const override { return suppress; }

    Notice* notice = nullptr;
    bool talecut = false;
    bool tilecast = false;
    bool suppress = false;
    Tuvex::Rect area{100, 50, 1000, 700};
};

// A view with a preferred panel size that records its guided-edit states.
class SizedView : public WSP::testing::Panel {
public:
    SizedView() : Panel(false) {}
    qelcore::geom::ExtentT<int> GetFloatingSize() override { return size; }
    void SetCoachMarksState(std::uint32_t state) override {
        // The state is stored before the hook runs, so a callback sees the new state at the back
        // of states.
        states.push_back(state);
        // Calling an empty std::function throws, and most tests may leave the hook unset.
        if (onState) onState();
    }
    bool KeepsFloatingPlacement() override { return keeps; }
    qelcore::geom::ExtentT<int> size{300, 200};
    std::vector<std::uint32_t> states;
    std::function<void()> onState;
    bool keeps = false;
};

inline const qelcore::utility::Guid kSizedViewClass{"{7A4C2E10-3B5D-4E6F-8A9B-0C1D2E3F4A51}"};

// The cast is unchecked and the pointer is not tested: the id must be registered with
// kSizedViewClass and have a view. The local reference ends here, so the result is valid only
// while something else keeps the view alive.
inline SizedView& ViewOf(const PlatformString& viewID) {
    auto view = WSP::ViewFactory::Instance()->GetView(viewID);
    return *static_cast<SizedView*>(view.get());
}

// A workspace that records the commands offered to it.
class RecordingWorkspace : public WSP::Workspace {
public:
    using WSP::Workspace::Workspace;
    bool ObeyCommand(const Tuvex::Command& command) override {
        obeyed.push_back(command.GetID());
        // Claims each command, so one offered here counts as handled.
        return true;
    }
    bool FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) override {
        asked.push_back(id);
        // Answers for each id but reports it disabled; the text and mark arguments stay as the
        // caller passed them.
        enabled = false;
        return true;
    }
    std::vector<std::int32_t> obeyed;
    std::vector<std::int32_t> asked;
};

// The panel view ids the tests register.
inline const std::vector<const PlatformString*>& PanelViewIDs() {
    // Holds the addresses of the ids rather than copies, and is built once on first use.
    static const std::vector<const PlatformString*> ids = {
        &WSP::kAudioNarrationViewID, &WSP::kAudioMeterViewID,   &WSP::kAudioMixerViewID, &WSP::kDVDTemplatesViewID,
        &WSP::kReadyreelsViewID,     &WSP::kEmbeddedSortavelViewID, &WSP::kProjectViewID, &WSP::kAddMediaViewID,
        &WSP::kShareViewID,          &WSP::kCreationsViewID,     &WSP::kPropertiesViewID, &WSP::kCaptureViewID,
        &WSP::kEventsViewID,         &WSP::kHistoryViewID,       &WSP::kInfoViewID,      &WSP::kSourceMonitorViewID,
        &WSP::kTimelineViewID,       &WSP::kMonitorViewID,       &WSP::kDVDLayoutViewID, &WSP::kRichTitleMainViewID,
        &WSP::kFilterViewID,         &WSP::kStoryrailViewID,     &WSP::kClipOptionsViewID, &WSP::kTalecutViewID,
        &WSP::kMTViewID};
    return ids;
}

class ManagerTest : public WSP::testing::LayoutFolders {
protected:
    void SetUp() override {
        LayoutFolders::SetUp();
        coachmarks_test::RegisterFakes();
        coachmarks_test::FakeWorkflow::step = GE::Steps::SloMo::kIntroduction;
        qelcore::classref::ClassFactory::RegisterClassW(kSizedViewClass, "kSizedViewClass", "SizedView", [] {
            return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<SizedView>());
        });
        Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
        Dravo::Testing::ClearCalls();
        Tuvex::PlayerControl::ResetStopAllCount();
        main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 1000, 700));
        main.Show(true);
        app.SetMainWindow(&main);
        for (const auto* id : {&WSP::kBriskRoomID, &WSP::kMasterRoomID, &WSP::kCraftRoomID, &WSP::kTilecastRoomID,
                               &WSP::kSnapfindRoomID, &WSP::kStarterRoomID})
            WM::Testing::SetWorkspaceCreator(*id, [id](Tuvex::Commander* commander) {
                return std::make_shared<RecordingWorkspace>(commander, *id);
            });
        // Mappings left by an earlier test are dropped before the ids are mapped to the sized view
        // class.
        WSP::ViewFactory::ClearViewMap();
        for (const auto* id : PanelViewIDs()) WSP::ViewFactory::RegisterView(kSizedViewClass, *id);
    }
    void TearDown() override {
        // A test may never have called Start, or may have de-initialized the manager itself.
        if (keeper && keeper->IsInitialized()) keeper->DeInitialize();
        // The fixture lets go of its own reference before the shared instance is deleted, so the
        // next test gets a new manager.
        keeper.Reset();
        StageKeeper::DeleteInstance();
        WSP::ViewFactory::ClearViewMap();
        WM::Testing::ResetWorkspaceCreators();
        // The window goes only after the manager, which was given its address in Start.
        main.Destroy();
        Tuvex::Testing::EnableFixedFontMetrics(false);
        LayoutFolders::TearDown();
    }
    void Start(const PlatformString& defaultID = WSP::kBriskRoomID) {
        // The default layout has to be on disk before Initialize, which takes the start workspace
        // from it.
        WSP::testing::WriteText(DefaultFile(), WSP::testing::DocumentText(WSP::testing::SmallLayout(defaultID)));
        keeper = StageKeeper::Instance();
        keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
    }
    // Needs an open workspace made by the creators of SetUp; the cast is unchecked.
    RecordingWorkspace& Workspace() { return static_cast<RecordingWorkspace&>(*keeper->GetCurrentWorkspace()); }
    bool Obey(std::int32_t id) { return keeper->ObeyCommand(Tuvex::Command(id)); }
    WSP::WSPFloatingViewPtr Panel(const PlatformString& viewID) {
        for (const auto& panel : keeper->GetFloatingPanels())
            if (panel->mViewID == viewID) return panel;
        return nullptr;
    }
    // Starts a fake guided edit at a step.
    void StartGuidedEdit(std::uint32_t step) {
        coachmarks_test::FakeWorkflow::step = step;
        auto coachMarks = GE::CoachMarksManager::Instance();
        // The call toggles, so it would close a panel that is already shown.
        if (!coachMarks->IsGuidedPanelShown()) coachMarks->ToggleCoachMarks({0, 0});
        coachMarks->StartWorkflow(GE::GetGEWorkflowTable().front().commandID);
    }

    // Members are destroyed in reverse order: the keeper reference goes first and the contract
    // recorder last, so reports made while the others go are still caught.
    qelcore::testing::ContractRecorder reports;
    qelcore::testing::FakeClock clock;
    ManagerApplication app;
    Tuvex::WindowImpl main;
    StageKeeper::Ref keeper;
};

// The array of five is four characters and the terminator, so a literal of another length does not
// compile.
constexpr std::int32_t Code(const char (&code)[5]) { return Tuvex::MakeCommandID(code); }

// The flags the usage groups of a name were made with, oldest first.
inline std::vector<std::string> GroupFlags(const std::string& groupName) {
    std::vector<std::string> flags;
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kGroup && r.groupName == groupName) flags.push_back(r.value);
    return flags;
}

}  // namespace WM::testing
