// Floating windows, the Windows layer's window calls on the framework's
// windows, and pop-up menus.
#include <gtest/gtest.h>

#include "TestViews.h"
#include "Tuvex/Application.h"
#include "Tuvex/FloatingWindow.h"
#include "Tuvex/Geometry.h"
#include "Tuvex/MenuUtils.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Win/WindowServices.h"
#include "qelcore/testing/ContractRecorder.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::TestWindow;

namespace {

// Gives each test a shown main window registered with an application. app is declared before main,
// so it is built first and destroyed last, and main can use it for its whole life.
class FloatingWindowTest : public ::testing::Test {
protected:
    FloatingWindowTest() : app(u"Test", 0) {
        main.CreateTopLevel("Main", Rect(0, 0, 800, 600));
        main.Show();
        app.SetMainWindow(&main);
        // The recorded animations outlive a test, so they are emptied here. The animation test
        // counts its records from zero.
        Win::ClearRecordedAnimations();
    }
    ~FloatingWindowTest() override {
        // Releases a lock that a test still holds, including one left by an assertion that
        // returned early. Only one window can be locked at a time, so a leftover lock would make
        // the next test's lock fail.
        LockWindowUpdate(nullptr);
        main.Destroy();
    }
    // Compares addresses, so it tells whether this very window object is among the top-level
    // windows, not one with the same name or bounds.
    static bool OnDesktop(OSWindow& w) {
        for (OSWindow* t : Desktop::Get().GetTopLevelWindows())
            if (t == &w) return true;
        return false;
    }

    Application app;
    TestWindow main;
};

TEST_F(FloatingWindowTest, TheTwoFormsGiveAResizableOrAFixedFrameAndStartHidden) {
    TestWindow content;
    FloatingWindowPtr titled(new FloatingWindow(&content));
    titled->Create(QELConversionUtilities::RectToQELRectF({100, 120, 300, 200}));
    FloatingWindowPtr plain(new FloatingWindow());
    // The three extra arguments select the form whose frame cannot be resized. The titled window
    // above takes the short form and gets WS_THICKFRAME.
    plain->Create(QELConversionUtilities::RectToQELRectF({10, 20, 30, 40}), true, 0, 0);

    for (FloatingWindow* w : {titled.Get(), plain.Get()}) {
        EXPECT_TRUE(w->IsCreated());
        EXPECT_FALSE(w->IsVisible());
        EXPECT_TRUE(OnDesktop(w->GetWindow()));
        // Neither Create call names an owner. The main window that the fixture gave to the
        // application becomes it.
        EXPECT_EQ(w->GetWindow().GetOwner(), &main);
        EXPECT_EQ(w->GetWindow().GetKind(), WindowKind::kFloating);
        // The handle must lead back to the same window object, because the Windows-style calls
        // below know the window only by its handle.
        EXPECT_EQ(OSWindow::FromHWND(w->GetPlatformWindow()), &w->GetWindow());
    }
    EXPECT_TRUE(GetWindowLongW(titled->GetPlatformWindow(), GWL_STYLE) & WS_THICKFRAME);
    EXPECT_FALSE(GetWindowLongW(plain->GetPlatformWindow(), GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(titled->GetBounds(), Rect(100, 120, 300, 200));
    EXPECT_EQ(titled->GetFrameF().width, 300.0f);

    // The content, created under the window-layer window, fills the window.
    content.Create("Content", titled->GetQELNode().Get(), Rect(0, 0, 300, 200));
    // The content was created under a node, yet its parent is the window behind that node.
    ASSERT_EQ(content.GetParent(), &titled->GetWindow());
    // Growing the frame from 300 x 200 to 320 x 240 resizes the content with it. The content's
    // origin stays at 0, 0 because its bounds are relative to the frame, not to the screen.
    titled->SetBounds({50, 60, 320, 240});
    EXPECT_EQ(content.GetBounds(), Rect(0, 0, 320, 240));

    // The desktop titles it with the application's name until it is given
    // a title; its role is what it hosts, whatever the title.
    EXPECT_EQ(titled->GetWindow().GetWindowTitle(), "Test");
    titled->SetTitle(u"Export & Share");
    EXPECT_EQ(titled->GetWindow().GetWindowTitle(), "Export & Share");
    // The role comes from the name the content was created with and is unchanged by SetTitle. The
    // plain window hosts nothing and reports FloatingWindow.
    EXPECT_EQ(titled->GetWindow().GetWindowRole(), "Content");
    EXPECT_EQ(plain->GetWindow().GetWindowRole(), "FloatingWindow");

    // Hiding through the window-layer node hides the window.
    titled->Show(true);
    EXPECT_TRUE(GetWindowLongW(titled->GetPlatformWindow(), GWL_STYLE) & WS_VISIBLE);
    titled->GetQELNode()->UI_Hide(true);
    EXPECT_FALSE(titled->IsVisible());

    // Released, the window leaves the desktop and takes its content down.
    OSWindow* frame = &titled->GetWindow();
    // Drops the reference that keeps the window alive. content is a local declared earlier, so it
    // is still there to be asked whether it was taken down.
    titled = nullptr;
    EXPECT_FALSE(content.IsCreated());
    for (OSWindow* t : Desktop::Get().GetTopLevelWindows()) EXPECT_NE(t, frame);
}

TEST_F(FloatingWindowTest, AnimateWindowShowsAtOnceAndIsRecorded) {
    FloatingWindowPtr w(new FloatingWindow());
    w->Create(QELConversionUtilities::RectToQELRectF({10, 10, 50, 50}));
    // The window is already visible when the call returns. The 200 milliseconds are recorded but
    // not waited for.
    EXPECT_TRUE(AnimateWindow(w->GetPlatformWindow(), 200, AW_BLEND));
    EXPECT_TRUE(w->IsVisible());
    EXPECT_TRUE(AnimateWindow(w->GetPlatformWindow(), 100, AW_HIDE | AW_SLIDE));
    EXPECT_FALSE(w->IsVisible());
    const auto records = Win::GetRecordedAnimations();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].milliseconds, 200u);
    EXPECT_EQ(records[0].flags, AW_BLEND);
    EXPECT_EQ(records[1].flags, AW_HIDE | AW_SLIDE);

    // A handle that names no window: nothing happens, nothing is recorded.
    HWND stale = w->GetPlatformWindow();
    // The handle is read before Destroy, and w still holds the object afterwards, so only the
    // window behind the handle is gone.
    w->Destroy();
    EXPECT_FALSE(AnimateWindow(stale, 200, AW_BLEND));
    EXPECT_EQ(GetWindowLongW(stale, GWL_STYLE), 0);
    EXPECT_EQ(Win::GetRecordedAnimations().size(), 2u);
}

TEST_F(FloatingWindowTest, ALockedWindowKeepsItsRepaintUntilUnlocked) {
    tuvex_test::RecordingView child;
    std::vector<std::string> paints;
    child.paintLog = &paints;
    child.fill = Color(200, 0, 0);
    child.Create(&main, Rect(0, 0, 100, 100));
    child.Show();
    // Paints the window once so that the first paint is out of the way. The log is then emptied,
    // and whatever appears in it later comes from the calls under test.
    Desktop::Get().UpdateAll();
    paints.clear();

    ASSERT_TRUE(LockWindowUpdate(main.GetWindowHWND()));
    TestWindow other;
    other.CreateTopLevel("Other", Rect(0, 0, 10, 10));
    EXPECT_FALSE(LockWindowUpdate(other.GetWindowHWND()));  // one window at a time
    child.Invalidate();
    main.Redraw();
    // Redraw painted nothing under the lock, but the invalid area was kept. That is why the
    // desktop still reports an invalid window.
    EXPECT_TRUE(paints.empty());
    EXPECT_TRUE(Desktop::Get().HasInvalidWindows());

    ASSERT_TRUE(LockWindowUpdate(nullptr));
    // No new Invalidate is made here, so the paint that follows comes from the area kept during
    // the lock.
    main.Redraw();
    EXPECT_FALSE(paints.empty());
    // The same call failed above while main held the lock. It succeeds now that the lock is free.
    EXPECT_TRUE(LockWindowUpdate(other.GetWindowHWND()));
    other.Destroy();
}

// A plain container node has no window behind it that could be the parent. Create reports this
// once and leaves the window uncreated instead of making a top-level one.
TEST_F(FloatingWindowTest, CreatingUnderAPlainNodeIsReported) {
    qelcore::testing::ContractRecorder reports;
    auto plain = qelui::MakeRef<qelui::ui::UI_Container>();
    TestWindow w;
    w.Create("W", plain.Get(), Rect(0, 0, 10, 10));
    EXPECT_FALSE(w.IsCreated());
    EXPECT_EQ(reports.Count(), 1u);
}

// Each TrackPopupMenu call on a menu takes the next scripted pick. 11 is returned as it is, while
// the disabled 12 and the unknown 99 both give 0, the same answer as a dismissed menu.
TEST(PopupMenu, PicksAreScriptedAndOnlyEnabledItemsCanBePicked) {
    // There is no fixture here, so picks and records left by other tests are cleared by hand.
    PopupMenuScript::Clear();
    PopupMenuScript::ClearRecords();
    auto menu = MenuUtils::CreatePopupMenu();
    menu->AppendItem(11, u"Close Panel");
    menu->AppendItem(12, u"Help", false);
    PopupMenuScript::Push(11);
    PopupMenuScript::Push(12);  // disabled
    PopupMenuScript::Push(99);  // not in the menu
    EXPECT_EQ(TrackPopupMenu(menu, {5, 6}, nullptr), 11);
    EXPECT_EQ(TrackPopupMenu(menu, {5, 6}, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(menu, {5, 6}, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(menu, {5, 6}, nullptr), 0);  // nothing scripted: dismissed
    EXPECT_EQ(TrackPopupMenu({}, {5, 6}, nullptr), 0);
    const auto records = PopupMenuScript::GetRecords();
    // Five calls leave four records, because the call without a menu returns 0 and is not
    // recorded.
    ASSERT_EQ(records.size(), 4u);
    // The count includes the disabled item.
    EXPECT_EQ(records[0].itemCount, 2u);
    EXPECT_EQ(records[0].screenPoint, Point(5, 6));
    EXPECT_EQ(records[0].picked, 11);
}

}  // namespace
