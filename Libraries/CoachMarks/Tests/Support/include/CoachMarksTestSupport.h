#pragma once
// A test application with a main window whose client origin is (100, 50) on
// the screen, the fake guided edits and panels registered under the table's
// class ids (the edit of "ColorPop", 1600, answers no guided-edit interface),
// and a fixture that leaves the manager as it found it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/testing/FakeClock.h"

namespace coachmarks_test {

// The information-panel state the fake edit asks for; the overlay passes it on
// without reading it (the workspace manager opens the panel it names).
inline constexpr std::int32_t kInfoPanelState = 13219;

class TestApplication : public Tuvex::Testing::StubApplication {
public:
    TestApplication() : StubApplication(u"CoachMarksTest") {}
    std::vector<std::pair<bool, bool>> overlayStates;
    void SetGuideOverlayState(bool on, bool off) override { overlayStates.emplace_back(on, off); }
};

class MainWindow : public Tuvex::WindowImpl {
public:
    std::vector<int> clicks;  // presses that reached the window

protected:
    bool LeftButtonDownSelf(const Tuvex::Point& p, Tuvex::KeyModifiers) override;
};

// The fakes as these tests expect them: the edit at SloMo's second step, with
// its name and info-panel state, and ColorPop's class refusing.
void SetUpFakeGuidedEdits();

class CoachMarksTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the guided edit of a command id through a shown list panel, as
    // the list panel does.
    void Start(std::int32_t commandID);
    void Tick(int ms);

    qelcore::testing::FakeClock clock;
    TestApplication app;
    MainWindow main;
    GE::CoachMarksManager::Ref manager;
};

}  // namespace coachmarks_test
