/*
 * Builds and clears away three gtest scenes that run the coach-mark overlay over a real main
 * window, and reads back what its windows show. Each scene empties process-wide state such as the
 * main-thread queue, creates and shows the main window, hands it to the application and takes the
 * manager last. Teardown lets go of a panel the test holds, then the manager, and destroys the
 * main window after both.
 */
#include "CoachlineTestSupport.h"

#include <stdexcept>

#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/HelpCenter.h"
#include "Glimmet/Testing/GlimmetRecords.h"
#include "StageKeeper/StageKeeper.h"
#include "Tesk/Launchers.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/LayoutSizes.h"
#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace coachline_test {

void PrintTo(const InfoState& s, std::ostream* os) {
    *os << "{range " << s.first << "-" << s.last << ", step " << s.step << ", back " << s.backEnabled << "}";
}

// The point is a copy, so ClientToScreen can convert it in place; taking off the top-level
// window's origin then gives a position inside that window. With the window at (100, 50), the
// screen point (130, 90) gives (30, 40).
Tuvex::Point InFrame(const Tuvex::ViewBase& view, Tuvex::Point point) {
    view.ClientToScreen(point);
    const Tuvex::Rect frame = view.GetTopLevelWindow()->GetBounds();
    return {point.x - frame.x, point.y - frame.y};
}

// Logical coordinates are multiplied by the scale factor and cut down to whole pixels: at scale
// 1.5 the point (3, 5) reads pixel (4, 7).
Tuvex::Color PixelAt(const Tuvex::PixelBuffer& pixels, Tuvex::Point point) {
    const float device = Tuvex::GetScaleFactor();
    return pixels.At(int(point.x * device), int(point.y * device));
}

void OverlayScene::SetUp() {
    qelcore::threads::ClearMainThreadQueue();
    Dravo::Testing::ResetHelpCenter();
    Tesk::Testing::ResetLaunchers();
    main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 800, 600));
    main.Show(true);
    app.SetMainWindow(&main);
    manager = GE::CoachMarksManager::Instance();
}

void OverlayScene::TearDown() {
    GE::Testing::DeleteManager(manager);
    qelcore::threads::ClearMainThreadQueue();
    main.Destroy();
    Dravo::Testing::ResetHelpCenter();
    Tesk::Testing::ResetLaunchers();
}

void OverlayScene::Start(std::int32_t commandID) {
    // The call is a toggle, so it is made only while the panel is hidden; a second Start would
    // otherwise switch the open panel off.
    if (!manager->IsGuidedPanelShown()) manager->ToggleCoachMarks({0, 0});
    manager->StartWorkflow(commandID);
}

void OverlayScene::Send(const qelcore::messaging::Message& message) {
    qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), message);
    // A handler may answer with a message posted to the UI thread, as PlaceholderGuidedEdit does
    // on Next; without this pass of the loop Shown() could still read the old step.
    Tuvex::Testing::Loop::PumpOnce();
}

InfoState OverlayScene::Shown() const {
    auto info = Info();
    // With no information window the answer is a default InfoState: range 0 to 0, step 0 and Back
    // off.
    if (!info) return {};
    auto& content = info->GetContentView();
    return {content.GetProgressBar().GetMinimum(), content.GetProgressBar().GetMaximum(),
            content.GetProgressBar().GetValue(), content.GetBackButton().IsEnabled()};
}

namespace {

// The panels' main window: room for the list panel at its preferred size,
// whatever the view scale (1200 by 1000 at scale 1).
Tuvex::Rect PanelSceneMainRect() {
    using namespace GEW::LayoutSizes;
    return Tuvex::Rect(0, 0, kScaled772 + 428, kScaled575 + 425);
}

}  // namespace

void ListPanelScene::SetUp() {
    qelcore::threads::ClearMainThreadQueue();
    Tesk::Testing::ResetLaunchers();
    Tuvex::Testing::EventDriver::Reset();
    // Fixed metrics go on before a window or panel exists, so that text is measured with them from
    // the first layout.
    Tuvex::Testing::EnableFixedFontMetrics(true, kAdvance, kLineHeight);
    GEW::RegisterGEWClasses();
    main.CreateTopLevel("Main", PanelSceneMainRect());
    main.Show(true);
    app.SetMainWindow(&main);
    manager = GE::CoachMarksManager::Instance();
}

void ListPanelScene::TearDown() {
    // MakePanel gave the panel raw pointers to the main window and the manager, so it has to go
    // before either of them. Tests that open the panel through the overlay leave panelRef empty.
    if (panelRef) {
        panelRef->Destroy();
        panelRef.Reset();
    }
    GE::Testing::DeleteManager(manager);
    qelcore::threads::ClearMainThreadQueue();
    main.Destroy();
    Tesk::Testing::ResetLaunchers();
    Tuvex::Testing::EventDriver::Reset();
    Tuvex::Testing::EnableFixedFontMetrics(false);
    for (const char* name : {"GELumaKeyTransition", "GEBackgroundFadeEffect", "GETimelapse"})
        qelcore::debug::DebugDatabase::Instance().RemoveEntry(name);
}

// panelRef keeps the panel alive and the caller gets a plain reference, good until teardown or the
// next MakePanel, which replaces panelRef. The class id relies on the registration done in SetUp.
GEW::WorkflowListPanel& ListPanelScene::MakePanel() {
    panelRef = qelcore::classref::CreateClassInstanceRef<GE::IGEWorkflowListPanel>(GE::kGEWorkflowListPanelClassID);
    auto* panel = dynamic_cast<GEW::WorkflowListPanel*>(panelRef.get());
    if (!panel) throw std::runtime_error("the list panel's class id makes no GEW::WorkflowListPanel");
    panel->SetSuperCommander(&main, manager.get());
    return *panel;
}

GEW::WorkflowListPanel& ListPanelScene::OpenPanel(const Tuvex::Rect& screenRect) {
    GEW::WorkflowListPanel& panel = MakePanel();
    panel.Create(screenRect);
    panel.Show(true);
    return panel;
}

// Searches the direct children of each top-level window for the list window and answers the first
// one found; finding none throws, so callers have no null to check.
GEW::WorkflowListWindow& ListPanelScene::ToggleFromTitleBar(int y) {
    manager->ToggleCoachMarks({0, y});
    for (Tuvex::OSWindow* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
        for (Tuvex::ViewBase* child : window->GetChildren())
            if (auto* list = dynamic_cast<GEW::WorkflowListWindow*>(child)) return *list;
    throw std::runtime_error("the overlay shows no list panel");
}

const std::vector<std::unique_ptr<GEW::WorkflowCardView>>& ListPanelScene::Cards(
    const GEW::WorkflowListWindow& window) {
    return window.GetListView().GetCards();
}

Tuvex::Point ListPanelScene::ScreenPoint(const Tuvex::ViewBase& view, Tuvex::Point clientPoint) {
    view.ClientToScreen(clientPoint);
    return clientPoint;
}

Tuvex::ThemeButton& ListPanelScene::Button(const GEW::WorkflowListWindow& window, std::int32_t categoryId) {
    for (const auto& category : window.GetCategories())
        if (category.categoryId == categoryId && category.button) return *category.button;
    throw std::runtime_error("no button for the category");
}

void StepsPanelScene::SetUp() {
    qelcore::threads::ClearMainThreadQueue();
    Tuvex::Testing::EventDriver::Reset();
    Tuvex::Testing::EnableFixedFontMetrics(true, kAdvance, kLineHeight);
    Glimmet::Testing::ClearRecords();
    Glimmet::Testing::SetRecording(true);
    GEW::RegisterGEWClasses();
    main.CreateTopLevel("Main", PanelSceneMainRect());
    main.Show(true);
    app.SetMainWindow(&main);
    manager = GE::CoachMarksManager::Instance();
}

void StepsPanelScene::TearDown() {
    if (panelRef) {
        panelRef->Close();
        panelRef.Reset();
    }
    GE::Testing::DeleteManager(manager);
    WM::StageKeeper::DeleteInstance();
    qelcore::threads::ClearMainThreadQueue();
    main.Destroy();
    Tuvex::Testing::EventDriver::Reset();
    Tuvex::Testing::EnableFixedFontMetrics(false);
    Glimmet::Testing::SetRecording(false);
    Glimmet::Testing::ClearRecords();
}

// Unlike the list panel's search, this one also asks for IsCreated(), so a steps window object
// that has not been created is passed over.
GEW::StepsInfoWindow& StepsPanelScene::ShowFromOverlay(std::int32_t commandId) {
    manager->ShowStepsInfoPanel(commandId);
    for (Tuvex::OSWindow* window : Tuvex::Testing::Desktop::Get().GetTopLevelWindows())
        for (Tuvex::ViewBase* child : window->GetChildren())
            if (auto* steps = dynamic_cast<GEW::StepsInfoWindow*>(child); steps && steps->IsCreated()) return *steps;
    throw std::runtime_error("the overlay shows no steps panel");
}

GEW::StepsInfoPanel& StepsPanelScene::MakePanel() {
    panelRef = qelcore::classref::CreateClassInstanceRef<GE::IGEStepsInfoPanel>(GE::kGEStepsInfoPanelClassID);
    auto* panel = dynamic_cast<GEW::StepsInfoPanel*>(panelRef.get());
    if (!panel) throw std::runtime_error("the steps panel's class id makes no GEW::StepsInfoPanel");
    panel->SetSuperCommander(&main, manager.get());
    return *panel;
}

// The clock moves in separate steps of 50, not in one jump: FadeTicks(4) calls AdvanceBy four
// times and ends 200 later.
void StepsPanelScene::FadeTicks(int n) {
    for (int i = 0; i < n; ++i) Tuvex::Testing::Loop::AdvanceBy(clock, 50);
}

Tuvex::Point StepsPanelScene::ScreenPoint(const Tuvex::ViewBase& view, Tuvex::Point clientPoint) {
    view.ClientToScreen(clientPoint);
    return clientPoint;
}

}  // namespace coachline_test
