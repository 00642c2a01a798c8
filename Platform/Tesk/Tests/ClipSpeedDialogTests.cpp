// The time-stretch dialog on a window system: the user types the speed in
// percent, ticks its boxes and answers by the buttons, keys or the desktop's
// close box; headless it answers the test's script. The Gradient Wipe's
// settings, the other dialog of a clip edit, are answered the same ways.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Dravo/ClipSpeed.h"
#include "Tesk/Dialogs.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/Input.h"
#include "Tuvex/Keys.h"
#include "Tuvex/OSWindow.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Testing/Loop.h"
#include "Tuvex/Testing/ScriptedUser.h"
#include "Tuvex/UILoop.h"
#include "Tuvex/WindowBackend.h"
#include "Tuvex/WindowImpl.h"

namespace Tesk {
namespace {

using Tuvex::Testing::ControlOnScreen;

// The editor's window, keeping the keyboard while no dialog is up.
class Editor : public Tuvex::WindowImpl {
public:
    int keys = 0;

protected:
    bool KeyDownSelf(int, Tuvex::KeyModifiers, bool) override { return ++keys, true; }
};

class ClipSpeedOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        Tuvex::Desktop::Get().SetScreenSize({1280, 800});
        Tuvex::SetWindowBackend(std::make_unique<Tuvex::Testing::ScriptedUser>(acts));
        editor.CreateTopLevel("Editor", Tuvex::Rect(0, 0, 1280, 800));
        editor.Show();
        editor.SetFocus();
    }
    void TearDown() override {
        editor.Destroy();
        Tuvex::SetWindowBackend(nullptr);
        Tuvex::Testing::Loop::ResetQuit();
        Tuvex::ActiveView::ClearActiveViews();
        Testing::ResetDialogs();
    }

public:
    // What the user does next, in order, one thing per round of the loop.
    void Click(const char* control) {
        acts.push_back([control] { Tuvex::Testing::ClickAt(ControlOnScreen(control, {640, 400})); });
    }
    void Type(std::u16string text) {
        acts.push_back([text] { Tuvex::InputEvents::Text(text); });
    }
    void Press(int key) {
        acts.push_back([key] { Tuvex::InputEvents::KeyDown(key, Tuvex::kKeyModNone, false); });
    }
    // The desktop's close request (a window manager's close box, Alt+F4)
    // for the dialog, which lies over the screen's middle.
    void AskToClose() {
        acts.push_back([] {
            Tuvex::OSWindow* window = Tuvex::Desktop::Get().FindWindowAt({640, 400});
            ASSERT_NE(window, nullptr);
            window->RequestClose();
        });
    }

    std::deque<std::function<void()>> acts;
    Editor editor;
};

TEST_F(ClipSpeedOnTheDesktop, TheUserSetsTheSpeedAndItsBoxesOrCancels) {
    struct Case {
        const char* name;
        std::function<void(ClipSpeedOnTheDesktop&)> user;
        bool confirmed;
        Dravo::ClipSpeedChoice expected;  // the choice afterwards
    };
    const Dravo::ClipSpeedChoice shown{0.5, false, true};
    const Case cases[] = {
        // The speed shows selected: typing replaces it.
        {"typed, OK",
         [](ClipSpeedOnTheDesktop& t) {
             t.Type(u"2500");
             t.Click("OK");
         },
         true, {25.0, false, true}},
        {"boxes ticked, Enter",
         [](ClipSpeedOnTheDesktop& t) {
             t.Click("Reverse Speed");
             t.Click("Ripple");
             t.Press(Tuvex::VK::kReturn);
         },
         true, {0.5, true, false}},
        // A speed out of bounds or not a number keeps the dialog up.
        {"refused, then retyped",
         [](ClipSpeedOnTheDesktop& t) {
             for (const char16_t* bad : {u"0", u"abc", u"20000", u"5x"}) {
                 t.Type(bad);
                 t.Press(Tuvex::VK::kReturn);
             }
             t.Type(u"300 %");
             t.Press(Tuvex::VK::kReturn);
         },
         true, {3.0, false, true}},
        {"Cancel",
         [](ClipSpeedOnTheDesktop& t) {
             t.Type(u"2500");
             t.Click("Reverse Speed");
             t.Click("Cancel");
         },
         false, shown},
        {"Escape",
         [](ClipSpeedOnTheDesktop& t) {
             t.Type(u"9");
             t.Press(Tuvex::VK::kEscape);
         },
         false, shown},
        // The close box is Cancel, whatever was typed or ticked.
        {"closed by the desktop",
         [](ClipSpeedOnTheDesktop& t) {
             t.Type(u"2500");
             t.Click("Reverse Speed");
             t.AskToClose();
         },
         false, shown},
        {"refused, then closed by the desktop",
         [](ClipSpeedOnTheDesktop& t) {
             t.Type(u"0");
             t.Press(Tuvex::VK::kReturn);
             t.AskToClose();
         },
         false, shown},
    };
    for (const Case& c : cases) {
        acts.clear();
        Tuvex::Testing::EventDriver::Reset();
        c.user(*this);
        Dravo::ClipSpeedChoice choice = shown;
        ClipSpeedDialog dialog;
        EXPECT_EQ(dialog.Run(choice), c.confirmed) << c.name;
        EXPECT_TRUE(acts.empty()) << c.name << ": the dialog closed before the user was done";
        EXPECT_FALSE(Tuvex::UILoop::IsQuitRequested()) << c.name << ": nobody answered";
        Tuvex::Testing::Loop::ResetQuit();
        EXPECT_DOUBLE_EQ(choice.speed, c.expected.speed) << c.name;
        EXPECT_EQ(choice.reversed, c.expected.reversed) << c.name;
        EXPECT_EQ(choice.ripple, c.expected.ripple) << c.name;
        // Gone, and the editor has the keyboard again.
        EXPECT_EQ(Tuvex::Desktop::Get().FindWindowAt({640, 400}), &editor) << c.name;
        const int keys = editor.keys;
        Tuvex::InputEvents::KeyDown(Tuvex::VK::kDelete, Tuvex::kKeyModNone, false);
        EXPECT_EQ(editor.keys, keys + 1) << c.name;
    }
}

// A guided step that points at the dialog's box declares the views that
// may take presses; the dialog is among them while it is up.
TEST_F(ClipSpeedOnTheDesktop, TakesPressesWhileAGuidedStepDeclaresItsViews) {
    Tuvex::ActiveView::AddActiveView(&editor);
    Click("Reverse Speed");
    Click("OK");
    Dravo::ClipSpeedChoice choice{2.0, false, true};
    ClipSpeedDialog dialog;
    EXPECT_TRUE(dialog.Run(choice));
    EXPECT_TRUE(acts.empty()) << "the dialog closed before the user was done";
    EXPECT_TRUE(choice.reversed);
}

// Select Image takes the newest still, then each before it; Cancel, Escape
// and the desktop's close request leave the image as it was.
class GradientWipeOnTheDesktop : public ClipSpeedOnTheDesktop {};

TEST_F(GradientWipeOnTheDesktop, TheUserPicksTheImageOrCancels) {
    struct Case {
        const char* name;
        std::function<void(GradientWipeOnTheDesktop&)> user;
        bool confirmed;
        std::u16string image;  // afterwards
    };
    const std::vector<std::u16string> stills{u"/media/first.png", u"/media/newest.png"};
    const std::u16string before = u"unchanged";
    const Case cases[] = {
        {"Select Image, OK",
         [](GradientWipeOnTheDesktop& t) {
             t.Click("Select Image");
             t.Click("OK");
         },
         true, u"/media/newest.png"},
        {"Select Image twice, Enter",
         [](GradientWipeOnTheDesktop& t) {
             t.Click("Select Image");
             // Further along the button: two clicks, not a double click.
             t.acts.push_back([] {
                 const Tuvex::Point middle = ControlOnScreen("Select Image", {640, 400});
                 Tuvex::Testing::ClickAt({middle.x + 30, middle.y});
             });
             t.Press(Tuvex::VK::kReturn);
         },
         true, u"/media/first.png"},
        {"OK with none selected", [](GradientWipeOnTheDesktop& t) { t.Click("OK"); }, true, u""},
        {"Cancel",
         [](GradientWipeOnTheDesktop& t) {
             t.Click("Select Image");
             t.Click("Cancel");
         },
         false, before},
        {"Escape", [](GradientWipeOnTheDesktop& t) { t.Press(Tuvex::VK::kEscape); }, false, before},
        {"closed by the desktop",
         [](GradientWipeOnTheDesktop& t) {
             t.Click("Select Image");
             t.AskToClose();
         },
         false, before},
    };
    for (const Case& c : cases) {
        acts.clear();
        Tuvex::Testing::EventDriver::Reset();
        c.user(*this);
        std::u16string image = before;
        EXPECT_EQ(GradientWipeDialog::Run(stills, image), c.confirmed) << c.name;
        EXPECT_TRUE(acts.empty()) << c.name << ": the settings closed before the user was done";
        EXPECT_FALSE(Tuvex::UILoop::IsQuitRequested()) << c.name << ": nobody answered";
        Tuvex::Testing::Loop::ResetQuit();
        EXPECT_EQ(image, c.image) << c.name;
        EXPECT_EQ(Tuvex::Desktop::Get().FindWindowAt({640, 400}), &editor) << c.name << ": the settings stayed up";
    }
}

TEST(ClipSpeedHeadless, AnswersTheScript) {
    Testing::GetDialogAnswers().clipSpeed = {4.0, true, false};
    Dravo::ClipSpeedChoice choice;
    ClipSpeedDialog dialog;
    EXPECT_TRUE(dialog.Run(choice));
    EXPECT_DOUBLE_EQ(choice.speed, 4.0);
    EXPECT_TRUE(choice.reversed);
    Testing::GetDialogAnswers().clipSpeedConfirmed = false;
    EXPECT_FALSE(dialog.Run(choice));
    Testing::ResetDialogs();
}

}  // namespace
}  // namespace Tesk
