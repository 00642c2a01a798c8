/*
 * Builds the common ground for these tests and clears it away again: a main window that records
 * clicks, fake guided edits with preset answers, fixed font metrics and recording switched on.
 * SetUp empties the queue and the records before it shows the window and fetches the manager;
 * TearDown deletes the manager while that window still exists.
 */
#include "CoachMarksTestSupport.h"

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"

#include "Glimmet/Testing/GlimmetRecords.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/Theme.h"
#include "qelcore/threads/MainThread.h"

namespace coachmarks_test {

bool MainWindow::LeftButtonDownSelf(const Tuvex::Point& p, Tuvex::KeyModifiers) {
    clicks.push_back(p.x);
    return true;
}

void SetUpFakeGuidedEdits() {
    using GE::Testing::FakeGuidedEdit;
    GE::Testing::RegisterFakeGuidedEdits();
    GE::Testing::ResetFakeGuidedEdits();
    // Set after the reset, and by assignment, so one refusing command remains whatever the list
    // held.
    GE::Testing::RefusingGuidedEdits() = {GE::kCmdGEColorPop};
    FakeGuidedEdit::step = GE::Steps::SloMo::kIntroduction;
    FakeGuidedEdit::stepName = u"SloMo_Step2";
    FakeGuidedEdit::infoPanelState = kInfoPanelState;
}

void CoachMarksTest::SetUp() {
    SetUpFakeGuidedEdits();
    qelcore::threads::ClearMainThreadQueue();
    Tuvex::Testing::EventDriver::Reset();
    Tuvex::Testing::EnableFixedFontMetrics(true, 7.0, 14.0);
    Glimmet::Testing::SetRecording(true);
    Glimmet::Testing::ClearRecords();
    main.CreateTopLevel("Main", Tuvex::Rect(100, 50, 800, 600));
    main.SetBackgroundColorID(Tuvex::kColor_Base);
    main.Show(true);
    app.SetMainWindow(&main);
    manager = GE::CoachMarksManager::Instance();
}

void CoachMarksTest::TearDown() {
    GE::Testing::DeleteManager(manager);
    // The hook is static, so one left set by a test would outlive its fixture.
    GE::Testing::FakeGuidedEdit::hook = nullptr;
    qelcore::threads::ClearMainThreadQueue();
    main.Destroy();
    Tuvex::Testing::EnableFixedFontMetrics(false);
    Glimmet::Testing::SetRecording(false);
    Tuvex::Testing::EventDriver::Reset();
}

void CoachMarksTest::Start(std::int32_t commandID) {
    // Skipped while the panel shows, so a second Start in one test doesn't toggle it.
    if (!manager->IsGuidedPanelShown()) manager->ToggleCoachMarks({0, 0});
    manager->StartWorkflow(commandID);
}

void CoachMarksTest::Tick(int ms) { Tuvex::Testing::Loop::AdvanceBy(clock, ms); }

}  // namespace coachmarks_test
