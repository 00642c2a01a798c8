#include "CoachlineTestSupport.h"

#include "CoachMarks/GEMessages.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/HelpCenter.h"
#include "Tesk/Launchers.h"
#include "Tuvex/Testing/Loop.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"

namespace coachline_test {

void PrintTo(const InfoState& s, std::ostream* os) {
    *os << "{range " << s.first << "-" << s.last << ", step " << s.step << ", back " << s.backEnabled << "}";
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
    if (!manager->IsGuidedPanelShown()) manager->ToggleCoachMarks({0, 0});
    manager->StartWorkflow(commandID);
}

void OverlayScene::Send(const qelcore::messaging::Message& message) {
    qelcore::messaging::BroadcastMessage(GE::GetGEManagerStation(), message);
    Tuvex::Testing::Loop::PumpOnce();
}

InfoState OverlayScene::Shown() const {
    auto info = Info();
    if (!info) return {};
    auto& content = info->GetContentView();
    return {content.GetProgressBar().GetMinimum(), content.GetProgressBar().GetMaximum(),
            content.GetProgressBar().GetValue(), content.GetBackButton().IsEnabled()};
}

}  // namespace coachline_test
