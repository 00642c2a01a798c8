// The additional-buttons window: stacking, scrolling, sequence-dependent
// enabling and closing itself.
#include <gtest/gtest.h>

#include "BE/IProject.h"
#include "Dravo/BarMessages.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "SharedPanes/ButtonsView.h"
#include "SharedPanes/SharedNames.h"
#include "Tuvex/Scale.h"
#include "Tuvex/ScrollWindow.h"
#include "Tuvex/ThemePanelButton.h"
#include "Workspace/CommandIDs.h"
#include "qelcore/messaging/Messaging.h"

namespace WCV {
namespace {

// Is() adds 1 for the hidden message and 0 for other messages on the station, so the count stays
// exact whatever else is sent there.
class HiddenLog : public qelcore::messaging::Listener {
public:
    void ListenToMessage(const qelcore::messaging::Message& m) override { hidden += m.Is<Dravo::ButtonsViewHiddenMessage>(); }
    int hidden = 0;
};

// Gives each test a shown host window and a log on the action bar's station. Tests call Open()
// themselves, because the buttons and the flags differ from case to case.
class ButtonsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.CreateTopLevel("Host", Tuvex::Rect(0, 0, 300, 400));
        host.Show();
        // The station is registered before the log joins it, and both precede the view, so that a
        // message sent while a view opens is already counted.
        qelcore::messaging::RegisterStation(kStation_ActionBar);
        qelcore::messaging::AddListener(kStation_ActionBar, &log);
    }
    void TearDown() override {
        // The view goes before the host that is its parent. The station goes last, so it still
        // exists if closing the view sends something.
        view.reset();
        host.Destroy();
        Dravo::SetProject({});
        qelcore::messaging::DisposeStation(kStation_ActionBar);
    }
    // Builds records from the command ids and opens the view over them. A second call replaces the
    // view but not the log, whose count runs on.
    void Open(std::vector<int> commands, bool scrollBar = false, bool hideOnLeave = true,
              std::vector<bool> enabled = {}) {
        std::vector<CategoryButtonRecord> records;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            CategoryButtonRecord record;
            record.commandID = commands[i];
            // A list shorter than the commands leaves the remaining buttons enabled, so an empty
            // list enables every one.
            record.enabled = i < enabled.size() ? enabled[i] : true;
            records.push_back(record);
        }
        view = std::make_unique<ButtonsView>(&host);
        view->SetupButtons(&top, std::move(records),
                           [](Tuvex::ViewBase* parent, const CategoryButtonRecord& record) {
                               auto button = std::make_shared<Tuvex::ThemePanelButton>(parent, record.commandID);
                               Tuvex::ThemeButton::Info info(nullptr, Tuvex::Rect(0, 0, 100, 40), record.commandID, {},
                                                             {}, {});
                               Tuvex::ThemePanelButton::CreateThemePanelButton(parent, *button, info);
                               return button;
                           },
                           scrollBar, hideOnLeave, 100);
        // The factory makes buttons 100 wide, but the view is 200 wide and its layout stretches
        // them to that.
        view->Create("Additional Buttons", &host, Tuvex::Rect(0, 10, 200, 300));
        view->Show(true);
    }
    bool Enabled(std::size_t i) const { return view->GetRecords()[i].button->IsEnabled(); }

    Tuvex::WindowImpl host;
    Tuvex::Commander top;
    HiddenLog log;
    std::unique_ptr<ButtonsView> view;
};

TEST_F(ButtonsViewTest, ButtonsStackOneUnderTheOtherAndScroll) {
    Open({WSP::kCmdCategoryTransitions, WSP::kCmdCategoryTitles, WSP::kCmdCategoryEffects}, true);
    // The cast drops the fraction: a scale of 1 gives 41 and a scale of 1.5 also gives 41. At 41
    // the tops lie at 0, 41 and 82.
    const int step = static_cast<int>(Tuvex::GetViewScaleFactor() + 40.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->GetRecords()[i].button->GetBounds(), Tuvex::Rect(0, i * step, 200, 40)) << i;
    EXPECT_EQ(view->GetContentHeight(), 3 * step);  // 123 at scale 1
    EXPECT_EQ(view->GetScrollBar().GetMaximum(), 3 * step);
    EXPECT_EQ(view->GetScrollBar().GetPage(), 300);

    Tuvex::Testing::ClearWindowScrolls();
    // Sent straight to the scroll bar's station, so no mouse is needed. With a step of 41 the
    // second button moves from 41 to 11.
    qelcore::messaging::BroadcastMessage(view->GetScrollBar().GetStation(), Tuvex::ScrollVerticalMessage(30, 30));
    EXPECT_EQ(view->GetScrollOffset(), 30);
    EXPECT_EQ(view->GetRecords()[0].button->GetBounds().y, -30);
    EXPECT_EQ(view->GetRecords()[1].button->GetBounds().y, step - 30);
    const auto scrolls = Tuvex::Testing::GetWindowScrolls();
    ASSERT_EQ(scrolls.size(), 1u);
    // One window scroll of the whole distance is expected, not one for each button; the sign is
    // negative because the content moves up.
    EXPECT_EQ(scrolls[0].dy, -30);
}

TEST_F(ButtonsViewTest, NoButtonsNoContent) {
    Open({});
    EXPECT_EQ(view->GetContentHeight(), 0);
    EXPECT_EQ(view->GetScrollBar().GetMaximum(), 0);
}

TEST_F(ButtonsViewTest, SequenceButtonsFollowTheSequences) {
    // A project with a sequence that is not active: the sequence exists.
    auto project = BE::ProjectFactory::CreateProject(u"Trip");
    auto sequence = project->CreateSequence(u"Main");
    Dravo::SetProject(project);
    // The first record says disabled, yet its button must come up enabled: for these six ids the
    // existing sequence outweighs the record.
    Open({WSP::kCmdExtraButton1, WSP::kCmdExtraButton2, WSP::kCmdExtraButton3, WSP::kCmdExtraButton4,
          WSP::kCmdExtraButton6, WSP::kCmdExtraButtonLast, WSP::kCmdCategoryTransitions},
         false, true, {false, true, true, true, true, true, false});
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Enabled(i)) << i;
    EXPECT_FALSE(Enabled(6));  // not sequence-dependent: its record decides

    // The project still holds the sequence here, so it is the message that disables the first
    // five.
    qelcore::messaging::BroadcastMessage(Dravo::kStation_SequenceActivation, Dravo::SequenceClosedMessage(sequence));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(Enabled(i)) << i;
    EXPECT_TRUE(Enabled(5));  // the last extra button keeps its state
    qelcore::messaging::BroadcastMessage(Dravo::kStation_SequenceActivation, Dravo::SequenceOpenedMessage(sequence, false));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(Enabled(i)) << i;

    // With no project and no sequence the last extra button goes off too, unlike after the closed
    // message above.
    Dravo::SetProject({});
    view->UpdateSequenceButtons({});
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FALSE(Enabled(i)) << i;
}

TEST_F(ButtonsViewTest, LeavingTheWindowClosesItOnlyWhenAsked) {
    Open({WSP::kCmdCategoryTransitions}, false, false);
    view->HandleMouseLeave();
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(log.hidden, 0);

    // The log still stands at 0 from the first view, so the 1 below comes from this one.
    Open({WSP::kCmdCategoryTransitions}, false, true);
    view->HandleMouseLeave();
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(log.hidden, 1);
}

}  // namespace
}  // namespace WCV
