#pragma once
// A started manager over a test main window, with sized test views under
// the panel view ids, recording workspaces and fake guided edits.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/Testing/CallLog.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "LayoutTestSupport.h"
#include "PanelPlacing.h"
#include "PanelTestSupport.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceCreators.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/Theme.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "Widgetry/VoskApplication.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/classref/ClassFactory.h"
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
    void SetCoachMarksState(std::uint32_t state) override;
    bool KeepsFloatingPlacement() override { return keeps; }
    qelcore::geom::ExtentT<int> size{300, 200};
    std::vector<std::uint32_t> states;
    std::function<void()> onState;
    bool keeps = false;
};

extern const qelcore::utility::Guid kSizedViewClass;

SizedView& ViewOf(const PlatformString& viewID);

// A workspace that records the commands offered to it.
class RecordingWorkspace : public WSP::Workspace {
public:
    using WSP::Workspace::Workspace;
    bool ObeyCommand(const Tuvex::Command& command) override;
    bool FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) override;
    void HideAnyOpenPopups() override { ++popupHides; }
    std::vector<std::int32_t> obeyed;
    std::vector<std::int32_t> asked;
    int popupHides = 0;
};

// The panel view ids the tests register.
const std::vector<const PlatformString*>& PanelViewIDs();

class ManagerTest : public WSP::testing::LayoutFolders {
protected:
    void SetUp() override;
    void TearDown() override;
    void Start(const PlatformString& defaultID = WSP::kBriskRoomID);
    RecordingWorkspace& Workspace() { return static_cast<RecordingWorkspace&>(*keeper->GetCurrentWorkspace()); }
    bool Obey(std::int32_t id) { return keeper->ObeyCommand(Tuvex::Command(id)); }
    WSP::WSPFloatingViewPtr Panel(const PlatformString& viewID);
    // Starts a fake guided edit at a step.
    void StartGuidedEdit(std::uint32_t step);

    qelcore::testing::ContractRecorder reports;
    qelcore::testing::FakeClock clock;
    ManagerApplication app;
    Tuvex::WindowImpl main;
    StageKeeper::Ref keeper;
};

// The flags the usage groups of a name were made with, oldest first.
std::vector<std::string> GroupFlags(const std::string& groupName);

}  // namespace WM::testing
