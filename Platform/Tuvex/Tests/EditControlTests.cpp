// A field's whole text shown selected: typing or Backspace replaces it, a
// click or a caret key keeps the text and types after it.
#include <gtest/gtest.h>

#include <string>

#include "TestViews.h"
#include "Tuvex/Color.h"
#include "Tuvex/Desktop.h"
#include "Tuvex/EditControl.h"
#include "Tuvex/Keys.h"
#include "Tuvex/PixelBuffer.h"
#include "Tuvex/Testing/EventDriver.h"
#include "Tuvex/Types.h"

using namespace Tuvex;
using namespace Tuvex::Testing;
using tuvex_test::TestWindow;

namespace {

class EditControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventDriver::Reset();
        window.CreateTopLevel("Main", Rect(100, 100, 240, 60));
        window.SetBackgroundColorID(kColor_White);
        window.Show(true);
        field.Create(&window, Rect(10, 10, 200, 24), 0, 0, 0, false, 0);
        field.Show(true);
        field.SetFocus();
        field.SetText(u"New Folder");
        field.SelectAll();
    }
    void TearDown() override {
        field.Destroy();
        window.Destroy();
        EventDriver::Reset();
    }
    // The selection's blue behind the text (the focus frame is thinner than
    // a hundred pixels).
    bool ShownSelected(const std::string& png) {
        const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
        shot.WritePNG(::testing::TempDir() + png);
        int blue = 0;
        for (int y = 12; y < 32; ++y)
            for (int x = 12; x < 208; ++x) blue += shot.At(x, y) == Color(60, 120, 215);
        return blue > 100;
    }

    TestWindow window;
    EditControl field;
};

TEST_F(EditControlTest, TypingReplacesTheSelectedText) {
    EXPECT_TRUE(field.IsAllSelected());
    EXPECT_TRUE(ShownSelected("edit-selected.png"));
    EventDriver::TypeText(u"Trip");
    EXPECT_EQ(field.GetText(), u"Trip");
    EXPECT_FALSE(ShownSelected("edit-typed.png"));
}

// A keyboard sends each key's press before its character (Shift first for
// a capital): the presses keep the selection, the first character replaces.
TEST_F(EditControlTest, AKeyboardsPressesBeforeTheirCharactersStillReplace) {
    EventDriver::KeyDown(VK::kShift);
    EventDriver::KeyDown('L');
    EventDriver::TypeText(u"L");
    EventDriver::KeyUp(VK::kShift);
    for (const char16_t c : std::u16string(u"apse")) {
        EventDriver::KeyDown(c - u'a' + 'A');
        EventDriver::TypeText(std::u16string(1, c));
    }
    EXPECT_EQ(field.GetText(), u"Lapse");
}

TEST_F(EditControlTest, BackspaceEmptiesAndACaretKeyKeeps) {
    EventDriver::KeyDown(VK::kBack);
    EXPECT_EQ(field.GetText(), u"");
    field.SetText(u"New Folder");
    field.SelectAll();
    EventDriver::KeyDown(VK::kRight);
    EXPECT_FALSE(field.IsAllSelected());
    EventDriver::TypeText(u"s");
    EXPECT_EQ(field.GetText(), u"New Folders");
}

TEST_F(EditControlTest, AClickDropsTheSelection) {
    EventDriver::Click({100 + 60, 100 + 20});
    EXPECT_FALSE(field.IsAllSelected());
    EventDriver::TypeText(u"!");
    EXPECT_EQ(field.GetText(), u"New Folder!");
}

// The presses of the keys that type stay with a writable field, so that a
// shortcut on the same plain key ("-" zooms the timeline out) does not also
// run while the user types a name; Control or Alt with them, a caret key or a
// read-only field pass them on.
TEST_F(EditControlTest, KeysThatTypeStayWithTheField) {
    constexpr int kMinus = 0xBD, kNumpad1 = 0x61;
    for (const int key : {kMinus, int('A'), int('7'), kNumpad1, VK::kSpace, VK::kDelete})
        EXPECT_TRUE(EventDriver::KeyDown(key)) << key;
    EXPECT_FALSE(EventDriver::KeyDown(kMinus, kKeyModControl));
    EXPECT_FALSE(EventDriver::KeyDown('Z', kKeyModControl));
    EXPECT_FALSE(EventDriver::KeyDown(VK::kF1));
    EditControl shown;
    shown.Create(&window, Rect(10, 36, 200, 20), kEditStyle_ReadOnly, 0, 0, false, 0);
    shown.SetFocus();
    EXPECT_FALSE(EventDriver::KeyDown(kMinus));
    shown.Destroy();
}

}  // namespace
