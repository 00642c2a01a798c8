// Message boxes and pop-up menus on a window system: windows the user
// answers in a nested loop, with the rest of the editor taking no presses
// meanwhile; scripted answers still come first.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Tuvex/ActiveView.h"
#include "Tuvex/CheckBoxControl.h"
#include "Tuvex/DataTransfer.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/ModalDialog.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/PopupMenu.h"
#include "Tuvex/SubView.h"
#include "Tuvex/Testing/DragScript.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Tuvex/Testing/ScriptedUser.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/WindowImpl.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelui/utility/OS_Menu.h"

namespace Tuvex {
namespace {

using Testing::ControlOnScreen;

// The test thread plays the user. A test queues steps in acts, then makes a blocking call whose
// nested loop runs them one per round, and afterwards looks at the answer and at what is left in
// the queue. The helpers are public because the cases' lambdas call them through a ModalWindows
// reference, which protected access would refuse.
class ModalWindows : public ::testing::Test {
protected:
    void SetUp() override {
        Desktop::Get().SetScreenSize({1280, 800});
        // The backend gets acts while it is still empty. Tests fill the queue later and then
        // expect to find it drained, so backend and fixture work on the same deque.
        SetWindowBackend(std::make_unique<Testing::ScriptedUser>(acts));
        Testing::MessageBoxScript::ClearRecords();
        editor.CreateTopLevel("Editor", Rect(0, 0, 1280, 800));
        editor.Show();
    }
    void TearDown() override {
        editor.Destroy();
        SetWindowBackend(nullptr);
        // Quit flag, scripts and active views are reached through static calls, not held by the
        // fixture, so what one test leaves there would still be set when the next one starts.
        Testing::Loop::ResetQuit();
        Testing::MessageBoxScript::Clear();
        Testing::PopupMenuScript::Clear();
        ActiveView::ClearActiveViews();
    }

public:
    // What the user does next, in order, one thing per round of the loop.
    Point ScreenMiddle() const { return {640, 400}; }
    // Takes a function rather than a point because the window to click does not exist yet when the
    // step is queued. The position is worked out when the step runs, inside the nested loop.
    void Click(std::function<Point()> where) {
        acts.push_back([where] { Testing::ClickAt(where()); });
    }
    void Press(int key) {
        acts.push_back([key] { InputEvents::KeyDown(key, kKeyModNone, false); });
    }
    // The target is looked up late, as in Click, so a move can aim at a menu row that is not on
    // the screen yet.
    void MoveTo(std::function<Point()> where) {
        acts.push_back([where] { InputEvents::MouseMove(where(), kKeyModNone); });
    }

    std::deque<std::function<void()>> acts;
    WindowImpl editor;
};

// MessageBoxW returns only when answered, so a case queues its user's steps before the call. The
// answer, the drained queue and the quit flag are then checked together.
TEST_F(ModalWindows, TheUserAnswersAMessageBoxByItsButtonsOrKeys) {
    struct Case {
        const char* name;
        MBFlag::Type buttons;
        MBResult::Type def;
        std::function<void(ModalWindows&)> user;
        MBResult::Type expected;
    };
    // Two lambdas deep: the outer one makes a case's user function, the inner one finds the button
    // once the box is up. The lookup starts at the screen's middle, (640, 400) on a 1280 by 800
    // screen, so the box has to cover that point.
    const auto click = [this](const char* label) {
        return [this, label](ModalWindows&) { Click([this, label] { return ControlOnScreen(label, ScreenMiddle()); }); };
    };
    // Except in the Enter row, the default differs from the expected answer, so a box that merely
    // returned its default would fail.
    const Case cases[] = {
        {"No clicked", MBFlag::kYesNo, MBResult::kYes, click("No"), MBResult::kNo},
        {"Yes clicked", MBFlag::kYesNo, MBResult::kNo, click("Yes"), MBResult::kYes},
        {"Enter: the default", MBFlag::kYesNo, MBResult::kNo, [](ModalWindows& t) { t.Press(VK::kReturn); },
         MBResult::kNo},
        {"Escape: Cancel", MBFlag::kYesNoCancel, MBResult::kYes, [](ModalWindows& t) { t.Press(VK::kEscape); },
         MBResult::kCancel},
        {"Escape: No", MBFlag::kYesNo, MBResult::kYes, [](ModalWindows& t) { t.Press(VK::kEscape); }, MBResult::kNo},
        // A press outside the box answers nothing; the click after it does.
        {"outside, then OK", MBFlag::kOKCancel, MBResult::kCancel,
         [click](ModalWindows& t) {
             // (5, 5) lies over the editor, which fills the screen, and far from the box in the
             // middle. If this press closed the box, the OK click would stay in acts and the check
             // after the call would fail.
             t.Click([] { return Point(5, 5); });
             click("OK")(t);
         },
         MBResult::kOK},
    };
    for (const Case& c : cases) {
        acts.clear();
        Testing::EventDriver::Reset();  // each case's clicks are clicks of their own
        c.user(*this);
        EXPECT_EQ(MessageBoxW(u"Replace it?", u"Save", c.buttons, MBIcon::kQuestion, c.def), c.expected) << c.name;
        // This and the next check catch opposite failures: steps left over mean the box closed too
        // early, a requested quit means the loop ended without an answer.
        EXPECT_TRUE(acts.empty()) << c.name << ": the box closed before the user was done";
        EXPECT_FALSE(UILoop::IsQuitRequested()) << c.name << ": nobody answered";
        Testing::Loop::ResetQuit();
        // Records are cleared in SetUp but not between cases, so the last one belongs to this
        // case. A box answered through its window is recorded too, with scripted false.
        const auto record = Testing::MessageBoxScript::GetRecords().back();
        EXPECT_FALSE(record.scripted) << c.name;
        EXPECT_EQ(record.answer, c.expected) << c.name;
        // Gone from the screen and from the active views.
        EXPECT_EQ(Desktop::Get().FindWindowAt(ScreenMiddle()), &editor) << c.name;
        EXPECT_FALSE(ActiveView::IsActiveViewSet()) << c.name;
    }
    // A scripted answer is still the answer, without a window.
    acts.clear();
    // The scripted Yes differs from the default No, and acts is empty, so neither the default nor
    // a user's step could give the expected result.
    Testing::MessageBoxScript::Push(MBResult::kYes);
    EXPECT_EQ(MessageBoxW(u"Replace it?", u"Save", MBFlag::kYesNo, MBIcon::kQuestion, MBResult::kNo), MBResult::kYes);
    EXPECT_FALSE(UILoop::IsQuitRequested());
}

// What reaches the editor's focused window.
class Recording : public WindowImpl {
public:
    int keys = 0, chars = 0, wheels = 0;

protected:
    // The comma expression counts the event and then returns true, which reports it as handled.
    // The two overrides below do the same.
    bool KeyDownSelf(int, KeyModifiers, bool) override { return ++keys, true; }
    bool CharSelf(char16_t) override { return ++chars, true; }
    bool MouseWheelSelf(const Point&, KeyModifiers, int) override { return ++wheels, true; }
};

TEST_F(ModalWindows, WhileABoxIsUpTheEditorGetsNoKeysTextOrWheel) {
    Recording under;
    under.CreateTopLevel("Under", Rect(0, 0, 400, 300));
    under.Show();
    under.SetFocus();
    // These three steps run while the box is up, one for each counter of the window underneath.
    // The wheel turns at (100, 100), inside that window's 400 by 300 area, so being under the
    // pointer does not get it the event either. Return comes last because it closes the box with
    // its default, No.
    acts.push_back([] { InputEvents::KeyDown(VK::kDelete, kKeyModNone, false); });
    acts.push_back([] { InputEvents::Text(u"z"); });
    acts.push_back([] { InputEvents::MouseWheel({100, 100}, -1, kKeyModNone); });
    Press(VK::kReturn);
    EXPECT_EQ(MessageBoxW(u"Replace it?", u"Save", MBFlag::kYesNo, MBIcon::kQuestion, MBResult::kNo), MBResult::kNo);
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(under.keys + under.chars + under.wheels, 0);
    // With the box gone, they reach it again.
    InputEvents::KeyDown(VK::kDelete, kKeyModNone, false);
    // Nothing calls SetFocus after the box closes, so the key arrives only if the box leaves the
    // focus with the window that had it before.
    EXPECT_EQ(under.keys, 1);
    under.Destroy();
}

TEST_F(ModalWindows, TheUserPicksFromAPopupMenuAndItsSubmenuOrDismissesIt) {
    // The ids are all nonzero because TrackPopupMenu answers 0 when the menu is dismissed without
    // a pick.
    constexpr int kNewFolder = 101, kSort = 102, kBlack = 103, kOff = 104;
    auto items = qelui::utility::OS_Menu::Create();
    items->AppendItem(kBlack, u"Black Video");
    auto menu = qelui::utility::OS_Menu::Create();
    menu->AppendItem(kNewFolder, u"New Folder");
    menu->AppendItem(kSort, u"Sort by Date Created");
    menu->AppendItem(kOff, u"Not Now", false);
    menu->AppendSeparator();
    menu->AppendSubMenu(u"New Item", items);
    const Point at(300, 200);
    // Ten pixels in from the point the menu is opened at. It serves to find the menu while it is
    // open, and later to check that the editor is what lies there again.
    const Point inMenu(at.x + 10, at.y + 10);
    struct Case {
        const char* name;
        std::function<void(ModalWindows&)> user;
        int expected;
    };
    // The point tells the lookup which open window to search, so the same helper serves a menu
    // opened elsewhere, as in the screen edge check further down.
    const auto click = [](const char* label, Point windowAt) {
        return [label, windowAt](ModalWindows& t) {
            t.Click([label, windowAt] { return ControlOnScreen(label, windowAt); });
        };
    };
    const Case cases[] = {
        {"a command", click("Sort by Date Created", inMenu), kSort},
        {"a disabled one is no pick",
         [&](ModalWindows& t) {
             // The menu must stay open after this click. If it closed, the Escape queued next
             // would be left in acts and the case would fail.
             click("Not Now", inMenu)(t);
             t.Press(VK::kEscape);
         },
         0},
        {"from the sub-menu",
         [&](ModalWindows& t) {
             click("New Item", inMenu)(t);
             // The sub-menu opens beside its row, right of the menu.
             t.Click([] {
                 // The sub-menu's left edge depends on the width of the menu, so the scan probes
                 // every 20 pixels along y = 300 until the label turns up. A negative x from the
                 // lookup means it was not found at that point.
                 for (int x = 300; x < 800; x += 20)
                     if (const Point p = ControlOnScreen("Black Video", {x, 300}); p.x >= 0) return p;
                 return Point(-1, -1);
             });
         },
         kBlack},
        {"Escape", [](ModalWindows& t) { t.Press(VK::kEscape); }, 0},
        {"a press outside", [](ModalWindows& t) { t.Click([] { return Point(1000, 700); }); }, 0},
        // The pointer resting on a sub-menu's row opens it, no click needed.
        {"from the sub-menu the pointer opened",
         [&](ModalWindows& t) {
             // The move and the click are separate steps, so the loop gets a round to open the
             // sub-menu before the click's function goes looking for it.
             t.MoveTo([inMenu] { return ControlOnScreen("New Item", inMenu); });
             t.Click([] {
                 // Both menus on the screen, the sub-menu beside the row the pointer rests on.
                 EXPECT_TRUE(Desktop::Get().WriteSnapshot(::testing::TempDir() + "menu-submenu-on-hover.png"));
                 for (int x = 300; x < 800; x += 20)
                     if (const Point p = ControlOnScreen("Black Video", {x, 300}); p.x >= 0) return p;
                 return Point(-1, -1);
             });
         },
         kBlack},
        // Onto another row of the menu, the sub-menu closes: that row takes the click.
        {"a row after the sub-menu the pointer opened",
         [&](ModalWindows& t) {
             t.MoveTo([inMenu] { return ControlOnScreen("New Item", inMenu); });
             // Leaving the row is what closes the sub-menu, so this move has to come between the
             // hover that opened it and the click on the other row.
             t.MoveTo([inMenu] { return ControlOnScreen("Sort by Date Created", inMenu); });
             click("Sort by Date Created", inMenu)(t);
         },
         kSort},
    };
    for (const Case& c : cases) {
        acts.clear();
        Testing::EventDriver::Reset();
        c.user(*this);
        // Blocks until the menu is answered or dismissed, running the queued steps meanwhile. The
        // result is the picked item's id, or 0.
        EXPECT_EQ(TrackPopupMenu(menu, at, &editor), c.expected) << c.name;
        EXPECT_TRUE(acts.empty()) << c.name;
        EXPECT_FALSE(UILoop::IsQuitRequested()) << c.name << ": the menu was still open";
        Testing::Loop::ResetQuit();
        EXPECT_EQ(Desktop::Get().FindWindowAt(inMenu), &editor) << c.name;
    }
    // At the screen's right edge the menu moves onto the screen and its
    // sub-menu, with no room right of its row, opens to the row's left.
    acts.clear();
    Testing::EventDriver::Reset();
    // Five pixels short of the right edge at 1280, so a menu opened here cannot extend to the
    // right. The shifted menu must still cover this point, since the next click looks for its row
    // from here.
    const Point edge(1275, 200);
    Rect menuRect, subRect;
    click("New Item", edge)(*this);
    // The bounds are taken inside the step because both menus are gone once TrackPopupMenu
    // returns. Capturing by reference is fine here: the locals outlive the call that runs the
    // step.
    Click([&] {
        if (const OSWindow* w = Desktop::Get().FindWindowAt(edge)) menuRect = w->GetBounds();
        // This scan goes from right to left, as the sub-menu is expected on the left of its menu.
        for (int x = 1260; x >= 0; x -= 20)
            if (const Point p = ControlOnScreen("Black Video", {x, 300}); p.x >= 0) {
                subRect = Desktop::Get().FindWindowAt(p)->GetBounds();
                return p;
            }
        return Point(-1, -1);
    });
    EXPECT_EQ(TrackPopupMenu(menu, edge, &editor), kBlack);
    EXPECT_LE(menuRect.Right(), 1280);
    EXPECT_FALSE(subRect.IsEmpty());
    // The sub-menu may overlap the menu's left edge by up to 4 pixels, but must not run off the
    // screen's left side.
    EXPECT_TRUE(subRect.x >= 0 && subRect.Right() <= menuRect.x + 4) << subRect.x << "," << subRect.width;

    // A scripted pick is still the pick.
    acts.clear();
    Testing::PopupMenuScript::Push(kNewFolder);
    EXPECT_EQ(TrackPopupMenu(menu, at, &editor), kNewFolder);
}

// A drop target whose drop asks which way to take it, as the monitor does.
class AskingDropTarget : public SubView {
public:
    static constexpr int kTake = 201;
    // Tells three outcomes apart: -1 when the menu was never shown, 0 when it was dismissed, kTake
    // when its item was picked.
    int picked = -1;

protected:
    std::int32_t DragEnterSelf(const DataObject&, KeyModifiers, const Point&) override { return kDropEffectCopy; }
    std::int32_t DragOverSelf(const DataObject&, KeyModifiers, const Point&) override { return kDropEffectCopy; }
    // Runs the menu's own loop inside the drop, so the drag is not finished until the user has
    // answered. The return value decides the outcome: a pick accepts the drop, a dismissal refuses
    // it although enter and over had offered a copy.
    bool DropSelf(const DataObject&, std::int32_t, const Point& point) override {
        auto menu = qelui::utility::OS_Menu::Create();
        menu->AppendItem(kTake, u"Picture in Picture");
        Point screen = point;
        // Converts in place. The drop point comes in the view's coordinates, while the menu is
        // opened at a screen position.
        ClientToScreen(screen);
        picked = TrackPopupMenu(menu, screen, GetTopLevelWindow());
        return picked == kTake;
    }
};

// Starts a drag of one item when the pointer moves over it.
class DragSourceView : public SubView {
public:
    std::int32_t result = -1;

protected:
    bool MouseMoveSelf(const Point&, KeyModifiers) override {
        // A result other than -1 means this case's drag is over, so later moves do not start
        // another.
        if (result != -1) return true;
        const std::uint64_t item = 7;
        DataSource source = GetDataSource();
        source.AddItem(kDataTypeName_Transition, &item, sizeof item);
        // Does not return until the drop has been answered, so by then the target's menu has
        // opened and closed inside this call.
        result = source.DoDragAndDrop(kDropEffectCopy);
        return true;
    }
};

// Loops nest here: the outer loop delivers the move that starts the drag, the drag delivers the
// drop, and the drop opens the menu. The steps sit in one queue, so the click or Escape queued
// last must reach the menu, not the drag or the editor.
TEST_F(ModalWindows, AMenuOpenedByADropGetsThePointerAndTheKeys) {
    DragSourceView source;
    source.Create(&editor, Rect(50, 200, 200, 200));
    source.Show();
    AskingDropTarget target;
    target.SetName("Target");
    target.Create(&editor, Rect(400, 200, 300, 200));
    target.WantsDragAndDropEvents(true);
    target.Show();
    // Inside the target, which spans x 400 to 700 and y 200 to 400. The menu opens at the drop
    // point, so inMenu falls within it.
    const Point over(550, 300);
    const Point inMenu(over.x + 10, over.y + 10);
    struct Case {
        const char* name;
        std::function<void(ModalWindows&)> inTheMenu;
        int picked;
        std::int32_t result;
    };
    const Case cases[] = {
        {"a click on its item",
         [inMenu](ModalWindows& t) { t.Click([inMenu] { return ControlOnScreen("Picture in Picture", inMenu); }); },
         AskingDropTarget::kTake, kDropEffectCopy},
        {"Escape", [](ModalWindows& t) { t.Press(VK::kEscape); }, 0, kDropEffectNone},
    };
    for (const Case& c : cases) {
        acts.clear();
        Testing::EventDriver::Reset();
        Testing::DragScript::ClearRecords();
        target.picked = -1;
        // Puts the source back to its undragged state; with the first case's result still set, the
        // second case would start no drag.
        source.result = -1;
        const Point from(150, 300);
        acts.push_back([from] { InputEvents::MouseDown(from, MouseButton::kLeft, kKeyModNone); });
        // Ten pixels on, still over the source, so the source sees the move and starts the drag.
        // The next move then carries it to the target.
        acts.push_back([from] { InputEvents::MouseMove({from.x + 10, from.y}, kKeyModNone); });
        acts.push_back([over] { InputEvents::MouseMove(over, kKeyModNone); });
        acts.push_back([over] { InputEvents::MouseUp(over, MouseButton::kLeft, kKeyModNone); });
        c.inTheMenu(*this);
        UILoop::Run();
        EXPECT_EQ(source.result, c.result) << c.name;
        EXPECT_EQ(target.picked, c.picked) << c.name;
        EXPECT_TRUE(acts.empty()) << c.name;
        Testing::Loop::ResetQuit();
        EXPECT_EQ(Desktop::Get().FindWindowAt(inMenu), &editor) << c.name;
    }
    target.Destroy();
    source.Destroy();
}

// A dialog with one box to tick, answered by Enter.
class TickDialog : public WindowImpl {
public:
    // Made without a parent, since the dialog's window does not exist yet; FinishCreateSelf
    // supplies it through Create.
    CheckBoxControl box{nullptr, 1, qelcore::utility::ImmutableString("tuvex.tests.tick")};
    bool answered = false;

protected:
    void FinishCreateSelf(const Point& position, const Extent& size) override {
        // The base class goes first so that the dialog is finished as a window before the box is
        // created as its child.
        WindowImpl::FinishCreateSelf(position, size);
        box.Create(this, Rect(20, 20, 200, 20));
        box.SetTitle(u"Reverse Speed");
        box.SetName("Reverse Speed");
        box.Show();
    }
    void DestroySelf() override {
        // The child is destroyed before its parent window, and only if it was ever created.
        if (box.IsCreated()) box.Destroy();
        WindowImpl::DestroySelf();
    }
};

// A guided step that shows while a dialog is up declares its active views
// anew, without the dialog: the dialog still takes the user's clicks.
TEST_F(ModalWindows, ADialogTakesClicksWhenAGuidedStepDeclaresItsViewsMeanwhile) {
    struct Case {
        const char* name;
        bool stepShowsMeanwhile;
    };
    for (const Case c : {Case{"a set declared before", false}, Case{"a step shown while it is up", true}}) {
        acts.clear();
        Testing::EventDriver::Reset();
        ActiveView::ClearActiveViews();
        WindowImpl info;
        info.CreateTopLevel("Info", Rect(1000, 600, 200, 100));
        info.Show();
        // The test declares Info alone as an active view and never adds the dialog itself.
        ActiveView::AddActiveView(&info);
        TickDialog dialog;
        dialog.CreateTopLevel("Dialog", Rect(400, 300, 300, 120), &editor, WindowKind::kPopup);
        dialog.Show();
        if (c.stepShowsMeanwhile) {
            // Queued first, so it runs when the dialog's loop is already going and replaces the
            // active views with a set that leaves the dialog out. The click after it must get
            // through all the same.
            acts.push_back([&info] {
                ActiveView::ClearActiveViews();
                ActiveView::AddActiveView(&info);
            });
        }
        Click([] { return ControlOnScreen("Reverse Speed", {450, 350}); });
        Press(VK::kReturn);
        // Return is taken and marks the dialog answered; for other keys the handler returns false,
        // meaning not handled. The predicate passed to RunModalDialog reads the same flag to end
        // the loop.
        const auto keys = [&dialog](int key) {
            if (key != VK::kReturn) return false;
            dialog.answered = true;
            return true;
        };
        RunModalDialog(dialog, dialog.box, keys, [&dialog] { return dialog.answered; });
        EXPECT_TRUE(acts.empty()) << c.name;
        // Enter alone would end the dialog, so the tick is what proves that the click got through.
        EXPECT_TRUE(dialog.box.GetCheck()) << c.name << ": the click did not tick the box";
        dialog.Destroy();
        info.Destroy();
        Testing::Loop::ResetQuit();
    }
}

}  // namespace
}  // namespace Tuvex
