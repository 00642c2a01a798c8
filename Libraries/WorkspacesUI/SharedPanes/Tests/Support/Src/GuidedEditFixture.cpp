/*
 * Builds a main window and the guided-edit manager over registered fakes, then runs a guided edit
 * at a chosen step and reports where its arrow points.
 */
#include "GuidedEditFixture.h"

namespace WCV::testing {

GuidedEditScene::GuidedEditScene() {
    GE::Testing::RegisterFakeGuidedEdits();
    main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 2100, 300));
    main.Show(true);
    app.SetMainWindow(&main);
    manager = GE::CoachMarksManager::Instance();
}

GuidedEditScene::~GuidedEditScene() {
    // The manager goes before the main window, over which its arrow window was created.
    GE::Testing::DeleteManager(manager);
    main.Destroy();
}

void GuidedEditScene::Start(std::uint32_t step, std::int32_t commandID) {
    GE::Testing::RunGuidedEditAt(*manager, step, commandID);
    // Ending a guided edit takes its arrow window along.
    arrow = manager->GetArrowWindow();
    if (!arrow) arrow = manager->CreateArrowWindow(&main);
}

Tuvex::Point GuidedEditScene::ArrowPoint() const {
    const Tuvex::Rect r = arrow->GetGlobalWindowRect();
    return {r.x + r.width / 2, r.y + r.height};
}

}  // namespace WCV::testing
