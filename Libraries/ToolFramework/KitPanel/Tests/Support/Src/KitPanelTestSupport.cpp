/*
 * Sets up and clears away the surroundings the panel tests share. SetUp resets state kept outside
 * the fixture before it shows the host window and fetches the overlay manager; TearDown deletes
 * the manager and destroys the host. The two helpers rely on SetUp having run.
 */
#include "KitPanelTestSupport.h"

namespace kitpanel_test {

void KitPanelTest::SetUp() {
    GE::Testing::RegisterFakeGuidedEdits();
    qelcore::threads::ClearMainThreadQueue();
    Tuvex::Testing::EventDriver::Reset();
    Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
    Tuvex::Testing::PopupMenuScript::Clear();
    Tuvex::Testing::PopupMenuScript::ClearRecords();
    Dravo::Testing::ClearCalls();
    Kasp::SetLanguageString(u"en_US");
    GE::Testing::FakeGuidedEdit::step = 0;
    host.CreateTopLevel("Titler", Tuvex::Rect(100, 50, 800, 700));
    host.SetBackgroundColorID(Tuvex::kColor_Base);
    host.Show(true);
    app.SetMainWindow(&host);
    manager = GE::CoachMarksManager::Instance();
}

void KitPanelTest::TearDown() {
    GE::Testing::DeleteManager(manager);
    Tuvex::ActiveView::ClearActiveViews();
    qelcore::threads::ClearMainThreadQueue();
    host.Destroy();
    Kasp::SetLanguageString(u"en_US");
    Tuvex::Testing::EnableFixedFontMetrics(false);
    Tuvex::Testing::PopupMenuScript::Clear();
    Tuvex::Testing::EventDriver::Reset();
}

void KitPanelTest::StartGuidedEdit(std::uint32_t step) {
    // The step is set before the workflow starts, so the edit already finds it when it begins.
    GE::Testing::FakeGuidedEdit::step = step;
    manager->ToggleCoachMarks({0, 0});
    manager->StartWorkflow(GE::kCmdGEVideoTitle);
    ASSERT_TRUE(manager->IsActive());
}

void KitPanelTest::CreatePanelWindow(KitPanel::IKitPanel& panel, Tuvex::ViewBase& parent, const Tuvex::Rect& bounds) {
    auto* window = dynamic_cast<Tuvex::OSWindow*>(panel.GetView());
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(window, nullptr);
    window->Create("KitPanel", &parent, bounds);
    window->Show(true);
}

}  // namespace kitpanel_test
