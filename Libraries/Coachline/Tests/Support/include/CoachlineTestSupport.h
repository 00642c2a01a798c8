#pragma once
// Guided edits run through the real overlay: a main window, the application
// over it and the overlay's manager, with the information window read back
// as the user would see it. Registers no fake guided edits: the library's own
// classes (and a test's, registered first) are what the manager creates.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/InfoWindow.h"
#include "Coachline/StepsInfoPanel.h"
#include "Coachline/WorkflowListPanel.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/ThemeButton.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/testing/FakeClock.h"

namespace coachline_test {

// What the information window shows of the progress and the buttons.
struct InfoState {
    int first = 0;
    int last = 0;
    int step = 0;
    bool backEnabled = false;
    friend bool operator==(const InfoState&, const InfoState&) = default;
};
void PrintTo(const InfoState& s, std::ostream* os);

// Where a view's client point lies in its top-level window's surface.
Tuvex::Point InFrame(const Tuvex::ViewBase& view, Tuvex::Point point);
// A snapshot's pixel at a logical point.
Tuvex::Color PixelAt(const Tuvex::PixelBuffer& pixels, Tuvex::Point point);

class OverlayScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the list panel as the title bar does, then starts the edit.
    void Start(std::int32_t commandID);
    // Sends a message of "ge.manager" as the views and buttons do, and runs
    // what it queued.
    void Send(const qelcore::messaging::Message& message);
    std::shared_ptr<GE::InfoWindow> Info() const { return manager->GetInfoWindow(); }
    InfoState Shown() const;

    qelcore::testing::FakeClock clock;
    Tuvex::Testing::StubApplication app{u"CoachlineTest"};
    Tuvex::WindowImpl main;
    GE::CoachMarksManager::Ref manager;
};

// The guided-edit list panel over a main window, with the overlay's manager,
// the library's classes registered and fixed font metrics (7 pixels a
// character, 14 a line) so that its layout numbers are exact.
class ListPanelScene : public ::testing::Test {
protected:
    static constexpr int kAdvance = 7;
    static constexpr int kLineHeight = 14;

    void SetUp() override;
    void TearDown() override;

    // The panel made by its class id, as the overlay makes it (no window yet).
    GEW::WorkflowListPanel& MakePanel();
    // Made, created at the screen rectangle and shown, as the overlay does.
    GEW::WorkflowListPanel& OpenPanel(const Tuvex::Rect& screenRect);
    // The title bar's guided-edit button: the overlay makes and shows the
    // panel below y; answers the panel's window.
    GEW::WorkflowListWindow& ToggleFromTitleBar(int y);

    // The cards of the list shown now.
    static const std::vector<std::unique_ptr<GEW::WorkflowCardView>>& Cards(const GEW::WorkflowListWindow& window);
    // A view's client point on the screen.
    static Tuvex::Point ScreenPoint(const Tuvex::ViewBase& view, Tuvex::Point clientPoint);
    static Tuvex::ThemeButton& Button(const GEW::WorkflowListWindow& window, std::int32_t categoryId);

    qelcore::testing::FakeClock clock;
    Tuvex::Testing::StubApplication app{u"CoachlineListTest"};
    Tuvex::WindowImpl main;
    GE::CoachMarksManager::Ref manager;
    qelcore::classref::InterfaceRef<GE::IGEWorkflowListPanel> panelRef;
};

// The steps panel over a main window, with the overlay's manager, the
// library's classes registered, fixed font metrics (7 pixels a character, 14
// a line), every usage record kept and no workspace open.
class StepsPanelScene : public ::testing::Test {
protected:
    static constexpr int kAdvance = 7;
    static constexpr int kLineHeight = 14;

    void SetUp() override;
    void TearDown() override;

    // The overlay's entry point (which nothing in the editor calls); answers
    // the window of the panel it shows.
    GEW::StepsInfoWindow& ShowFromOverlay(std::int32_t commandId);
    // The panel made by its class id, as the overlay makes it (not shown).
    GEW::StepsInfoPanel& MakePanel();
    // The fade timer's period on the fake clock, n times.
    void FadeTicks(int n);
    static Tuvex::Point ScreenPoint(const Tuvex::ViewBase& view, Tuvex::Point clientPoint);

    qelcore::testing::FakeClock clock;
    Tuvex::Testing::StubApplication app{u"CoachlineStepsTest"};
    Tuvex::WindowImpl main;
    GE::CoachMarksManager::Ref manager;
    qelcore::classref::InterfaceRef<GE::IGEStepsInfoPanel> panelRef;
};

}  // namespace coachline_test
