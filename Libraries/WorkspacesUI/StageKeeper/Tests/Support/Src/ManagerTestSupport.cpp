/*
 * Builds the surroundings in which stage keeper tests run: fake guided edits, a shown main window,
 * recording workspaces and sized views under the listed panel ids. SetUp prepares them, Start
 * writes a default layout and initializes the keeper, and TearDown undoes both. Workspace, Obey
 * and Panel go through the keeper, so they need Start first. The recording views and workspaces
 * store the calls they get, for a test to compare afterwards.
 */
#include "ManagerTestSupport.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "Workspace/CommandIDs.h"

namespace WM::testing {

void SizedView::SetCoachMarksState(std::uint32_t state) {
    states.push_back(state);
    // The state is stored first, so the callback already finds it at the back of states.
    if (onState) onState();
}

const qelcore::utility::Guid kSizedViewClass{"{7A4C2E10-3B5D-4E6F-8A9B-0C1D2E3F4A51}"};

SizedView& ViewOf(const PlatformString& viewID) {
    // The downcast below is unchecked: the id must be registered under kSizedViewClass, as SetUp
    // does for PanelViewIDs. The local handle goes on return, so the reference relies on another
    // owner of the view.
    auto view = WSP::ViewFactory::Instance()->GetView(viewID);
    return *static_cast<SizedView*>(view.get());
}

bool RecordingWorkspace::ObeyCommand(const Tuvex::Command& command) {
    obeyed.push_back(command.GetID());
    return true;
}

bool RecordingWorkspace::FindCommandStatus(int id, bool& enabled, bool&, Tuvex::MenuMark&, Tuvex::PlatformString&) {
    asked.push_back(id);
    // Claims the command but reports it as disabled, so a query gets a definite answer from this
    // workspace.
    enabled = false;
    return true;
}

const std::vector<const PlatformString*>& PanelViewIDs() {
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

void ManagerTest::SetUp() {
    LayoutFolders::SetUp();
    // The guided edits as the overlay's own tests have them: SloMo's second
    // step, ColorPop's class refusing.
    GE::Testing::RegisterFakeGuidedEdits();
    GE::Testing::ResetFakeGuidedEdits();
    GE::Testing::RefusingGuidedEdits() = {GE::kCmdGEColorPop};
    GE::Testing::FakeGuidedEdit::step = GE::Steps::SloMo::kIntroduction;
    GE::Testing::FakeGuidedEdit::stepName = u"SloMo_Step2";
    GE::Testing::FakeGuidedEdit::infoPanelState = WSP::kCmdEmbeddedSortavel;
    qelcore::classref::ClassFactory::RegisterClassW(kSizedViewClass, "kSizedViewClass", "SizedView", [] {
        return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<SizedView>());
    });
    Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
    Dravo::Testing::ClearCalls();
    Tuvex::PlayerControl::ResetStopAllCount();
    main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 1000, 700));
    main.Show(true);
    app.SetMainWindow(&main);
    // The creator captures a copy of the pointer to a lasting constant, so it stays usable after
    // the loop's list is gone.
    for (const auto* id : {&WSP::kBriskRoomID, &WSP::kMasterRoomID, &WSP::kCraftRoomID, &WSP::kTilecastRoomID,
                           &WSP::kSnapfindRoomID, &WSP::kStarterRoomID})
        WM::Testing::SetWorkspaceCreator(*id, [id](Tuvex::Commander* commander) {
            return std::make_shared<RecordingWorkspace>(commander, *id);
        });
    WSP::ViewFactory::ClearViewMap();
    for (const auto* id : PanelViewIDs()) WSP::ViewFactory::RegisterView(kSizedViewClass, *id);
}

void ManagerTest::TearDown() {
    // A test that never called Start has no keeper. The fixture's reference goes before
    // DeleteInstance, and the window is destroyed only after the manager that was given its
    // address.
    if (keeper && keeper->IsInitialized()) keeper->DeInitialize();
    keeper.Reset();
    StageKeeper::DeleteInstance();
    WSP::ViewFactory::ClearViewMap();
    WM::Testing::ResetWorkspaceCreators();
    main.Destroy();
    Tuvex::Testing::EnableFixedFontMetrics(false);
    LayoutFolders::TearDown();
}

void ManagerTest::Start(const PlatformString& defaultID) {
    WSP::testing::WriteText(DefaultFile(), WSP::testing::DocumentText(WSP::testing::SmallLayout(defaultID)));
    keeper = StageKeeper::Instance();
    // The area has the main window's size but starts at 0, 0, not at its desktop position 100, 50.
    keeper->Initialize(nullptr, &main, {0, 0, 1000, 700});
}

WSP::WSPFloatingViewPtr ManagerTest::Panel(const PlatformString& viewID) {
    for (const auto& panel : keeper->GetFloatingPanels())
        if (panel->mViewID == viewID) return panel;
    return nullptr;
}

void ManagerTest::StartGuidedEdit(std::uint32_t step) {
    GE::Testing::FakeGuidedEdit::step = step;
    auto coachMarks = GE::CoachMarksManager::Instance();
    // Toggled only while the panel is not shown, since a second toggle would not open it.
    if (!coachMarks->IsGuidedPanelShown()) coachMarks->ToggleCoachMarks({0, 0});
    coachMarks->StartWorkflow(GE::GetGEWorkflowTable().front().commandID);
}

std::vector<std::string> GroupFlags(const std::string& groupName) {
    std::vector<std::string> flags;
    for (const auto& r : Glimmet::Testing::GetRecords())
        if (r.kind == Glimmet::Testing::GlimmetRecord::Kind::kGroup && r.groupName == groupName) flags.push_back(r.value);
    return flags;
}

}  // namespace WM::testing
