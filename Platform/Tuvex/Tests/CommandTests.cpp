/*
 * Checks how commands find their handler: a posted command starts at a view or at the current
 * target and climbs through the super commanders until one owns its id. The fixture builds a chain
 * of window, outer and inner view, each owning a different id, so the obeyed list that grows tells
 * how far a command climbed. Posts are also recorded, and deferred ones wait in the main-thread
 * queue until the loop is pumped; both outlive a test, so the fixture clears them first. The last
 * test covers the application object and its main window.
 */
#include <gtest/gtest.h>

#include "TestViews.h"
#include "Tuvex/Testing/PostedCommands.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Application.h"
#include "Tuvex/UILoop.h"
#include "qelcore/threads/MainThread.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::RecordingView;
using tuvex_test::TestWindow;

namespace {

class CommandChain : public ::testing::Test {
protected:
    void SetUp() override {
        qelcore::threads::ClearMainThreadQueue();
        ClearPostedCommands();
        window.CreateTopLevel("Main", Rect(0, 0, 300, 200));
        outer.Create(&window, Rect(0, 0, 200, 200));
        inner.Create(&outer, Rect(0, 0, 100, 100));
        window.owned = {MakeCommandID("undo")};
        outer.owned = {10001};
        inner.owned = {10002};
        Commander::SetRootCommander(&window);
        Commander::SwitchTarget(&inner);
    }
    void TearDown() override {
        // This runs before the fixture's members are destroyed, so the root is let go and leftover
        // queued calls are dropped while the window and views still exist.
        Commander::SetRootCommander(nullptr);
        qelcore::threads::ClearMainThreadQueue();
    }
    TestWindow window;
    // Declared after the window and in this order, so that destruction runs inner, outer, window:
    // children go before their parents.
    RecordingView outer, inner;
};

TEST(CommandIDs, FourCharacterCodesAreBigEndian) {
    // The first character takes the highest byte: u, n, d, o are 0x75, 0x6E, 0x64, 0x6F.
    EXPECT_EQ(MakeCommandID("undo"), 0x756E646F);
    EXPECT_EQ(Command("PaZm").GetID(), MakeCommandID("PaZm"));
    EXPECT_EQ(CommandIDToString(MakeCommandID("ZmIn")), "ZmIn");
    // 10001 is 0x2711, whose two upper bytes are zero, so it has no four-character form and is
    // written as a decimal number.
    EXPECT_EQ(CommandIDToString(10001), "10001");
}

TEST(CommandIDs, NamesRegisterAndRepoint) {
    RegisterCommandID(u"cmd.test.split", 4242);
    EXPECT_EQ(FindCommandID(u"cmd.test.split"), 4242);
    EXPECT_EQ(FindCommandName(4242), u"cmd.test.split");
    // Registering a known name again replaces its id, and a name never registered gives 0.
    RegisterCommandID(u"cmd.test.split", 4343);
    EXPECT_EQ(FindCommandID(u"cmd.test.split"), 4343);
    EXPECT_EQ(FindCommandID(u"cmd.test.unknown"), 0);
}

TEST_F(CommandChain, PostAtAViewWalksUpToTheFirstOwner) {
    EXPECT_TRUE(inner.PostCommand(Command(10001)));
    EXPECT_EQ(outer.obeyed, std::vector<CommandID>{10001});
    EXPECT_TRUE(inner.PostCommand(Command("undo")));
    EXPECT_EQ(window.obeyed, std::vector<CommandID>{MakeCommandID("undo")});
    EXPECT_TRUE(inner.PostCommand(Command(10002)));
    EXPECT_EQ(inner.obeyed, std::vector<CommandID>{10002});
    // Nobody owns it: false at the top.
    EXPECT_FALSE(inner.PostCommand(Command(99999)));
    // Posting at the middle never reaches below it.
    EXPECT_FALSE(outer.PostCommand(Command(10002)));
}

TEST_F(CommandChain, GlobalPostStartsAtTheCurrentTarget) {
    EXPECT_EQ(Commander::GetCurrentTarget(), &inner);
    EXPECT_TRUE(Tuvex::PostCommand(Command(10002), false));
    Commander::SwitchTarget(&outer);
    // The id that inner took is refused here, because the walk only goes up from outer. The
    // refused post is recorded as well, hence two records.
    EXPECT_FALSE(Tuvex::PostCommand(Command(10002), false));
    const auto records = GetPostedCommands();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].handled);
    EXPECT_FALSE(records[1].handled);
}

TEST_F(CommandChain, QueuedCommandRunsOnlyWhenTheLoopPumps) {
    // For a queued post, true does not mean that somebody obeyed: both calls return it while the
    // obeyed lists are still empty.
    EXPECT_TRUE(Tuvex::PostCommand(Command(10001), true));
    EXPECT_TRUE(inner.PostCommand(Command(10002), true));
    EXPECT_TRUE(outer.obeyed.empty());
    EXPECT_TRUE(inner.obeyed.empty());
    Loop::RunUntilIdle();
    EXPECT_EQ(outer.obeyed, std::vector<CommandID>{10001});
    EXPECT_EQ(inner.obeyed, std::vector<CommandID>{10002});
    const auto records = GetPostedCommands();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].deferred && records[0].ran && records[0].handled);
}

TEST_F(CommandChain, QueuedCommandForAGoneCommanderIsDropped) {
    auto temporary = std::make_unique<RecordingView>();
    temporary->owned = {777};
    temporary->PostCommand(Command(777), true);
    // The view dies between the post and the pump, so the queued call must notice that its
    // commander is gone. The record stays, marked as not handled.
    temporary.reset();
    EXPECT_NO_FATAL_FAILURE(Loop::RunUntilIdle());
    EXPECT_FALSE(GetPostedCommands().at(0).handled);
}

TEST_F(CommandChain, StatusWalksTheChainToo) {
    struct StatusView : RecordingView {
        bool FindCommandStatus(int id, bool& enabled, bool& checked, MenuMark& mark, PlatformString& text) override {
            if (id != 5) return false;
            enabled = true;
            checked = true;
            text = u"Five";
            return true;
        }
    } statusParent;
    statusParent.Create(&window, Rect(0, 0, 10, 10));
    RecordingView child;
    child.Create(&statusParent, Rect(0, 0, 5, 5));
    bool enabled = false, checked = false;
    MenuMark mark = MenuMark::kNone;
    PlatformString text;
    EXPECT_TRUE(child.GetCommandStatus(5, enabled, checked, mark, text));
    EXPECT_TRUE(enabled && checked);
    EXPECT_EQ(text, u"Five");
    EXPECT_FALSE(child.GetCommandStatus(6, enabled, checked, mark, text));
}

TEST_F(CommandChain, DestroyingATargetClearsItFromItsSuper) {
    {
        RecordingView temporary;
        temporary.Create(&inner, Rect(0, 0, 5, 5));
        Commander::SwitchTarget(&temporary);
        EXPECT_EQ(Commander::GetCurrentTarget(), &temporary);
    }
    // The target falls back to the direct super of the view that died, not to the root.
    EXPECT_EQ(Commander::GetCurrentTarget(), &inner);
}

TEST_F(CommandChain, ATargetThatIsNoSubCommanderIsForgottenWhenItDies) {
    {
        RecordingView elsewhere;  // not under window
        window.SetTarget(&elsewhere);
        EXPECT_EQ(Commander::GetCurrentTarget(), &elsewhere);
    }
    // There is no super to fall back to here, so the window's target becomes null and the current
    // target is the root itself; inner, the target before, does not come back.
    EXPECT_EQ(window.GetTarget(), nullptr);
    EXPECT_EQ(Commander::GetCurrentTarget(), &window);
}

TEST(ApplicationObject, InstanceAndMainWindow) {
    EXPECT_EQ(Application::Instance(), nullptr);
    {
        Application app(u"Cutwright", 0);
        EXPECT_EQ(Application::Instance(), &app);
        TestWindow mainWindow;
        mainWindow.CreateTopLevel("Main", Rect(10, 20, 640, 480));
        app.SetMainWindow(&mainWindow);
        EXPECT_EQ(app.GetMainWindowHandle(), mainWindow.GetWindowHWND());
        EXPECT_EQ(OSWindow::FromHWND(app.GetMainWindowHandle()), &mainWindow);
        EXPECT_EQ(app.GetContentAreaRect(), Rect(10, 20, 640, 480));
        EXPECT_EQ(Commander::GetRootCommander(), &mainWindow);
        // The window was declared after app and so is destroyed first; this detaches it while both
        // still exist.
        app.SetMainWindow(nullptr);
    }
    EXPECT_EQ(Application::Instance(), nullptr);
}

}  // namespace
