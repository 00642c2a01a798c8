// A field's whole text shown selected: typing or Backspace replaces it, a
// click or a caret key keeps the text. The editing keys a desktop user
// expects: select all, Shift with the caret keys, typing over a selection,
// Backspace and Delete; a click puts the caret where it lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The caret goes where the click lands: between the characters nearest it,
// after the last one past the end; Shift+click selects from the caret.
TEST_F(EditControlTest, AClickDropsTheSelectionAndPutsTheCaretThere) {
    EventDriver::Click({100 + 200, 100 + 20});
    EXPECT_FALSE(field.IsAllSelected());
    EventDriver::TypeText(u"!");
    EXPECT_EQ(field.GetText(), u"New Folder!");
    EventDriver::Click({100 + 10 + 2, 100 + 20});
    EventDriver::TypeText(u"A ");
    EXPECT_EQ(field.GetText(), u"A New Folder!");
    EventDriver::Click({100 + 200, 100 + 20}, MouseButton::kLeft, kKeyModShift);
    EXPECT_EQ(field.GetSelectionStart(), 2u);
    EXPECT_EQ(field.GetSelectionEnd(), field.GetText().size());
}

// Each case starts from "New Folder" with the caret at its end.
TEST_F(EditControlTest, EditingKeysSelectAndReplace) {
    struct Press {
        int key;
        KeyModifiers mods = kKeyModNone;
        const char16_t* typed = nullptr;  // typed after the key, when set
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::u16string text;
    };
    constexpr KeyModifiers kShift = kKeyModShift, kControl = kKeyModControl;
    const Case cases[] = {
        {"select all, then type", {{'A', kControl, u"Trip"}}, u"Trip"},
        {"shift+home, then type", {{VK::kHome, kShift, u"Trip"}}, u"Trip"},
        {"shift+end from the start, then delete", {{VK::kHome}, {VK::kEnd, kShift}, {VK::kDelete}}, u""},
        {"shift+left over a word, then type",
         {{VK::kLeft, kShift}, {VK::kLeft, kShift}, {VK::kLeft, kShift}, {VK::kLeft, kShift}, {VK::kLeft, kShift},
          {VK::kLeft, kShift, u"Trip"}},
         u"New Trip"},
        {"shift+right, then backspace",
         {{VK::kHome}, {VK::kRight, kShift}, {VK::kRight, kShift}, {VK::kRight, kShift}, {VK::kBack}},
         u" Folder"},
        {"control+shift+left by words", {{VK::kLeft, kControl}, {VK::kLeft, kControl | kShift, u"Old "}},
         u"Old Folder"},
        {"left collapses a selection to its start", {{'A', kControl}, {VK::kLeft, kKeyModNone, u"A "}},
         u"A New Folder"},
        {"backspace and delete beside the caret", {{VK::kHome}, {VK::kRight}, {VK::kBack}, {VK::kDelete}, {VK::kEnd},
                                                   {VK::kDelete}},
         u"w Folder"},
        {"control+backspace takes the word before the caret", {{VK::kBack, kControl}}, u"New "},
        {"control+backspace again takes the gap and the word before", {{VK::kBack, kControl}, {VK::kBack, kControl}},
         u""},
        {"control+backspace inside a word takes its start", {{VK::kLeft}, {VK::kLeft}, {VK::kBack, kControl}},
         u"New er"},
        {"control+delete takes the word after the caret and its gap", {{VK::kHome}, {VK::kDelete, kControl}},
         u"Folder"},
        {"control+alt+a is no select all", {{'A', kControl | kKeyModAlt}, {VK::kLeft, kKeyModNone, u"s"}},
         u"New Foldesr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.SetText(u"New Folder");
        for (const Press& press : c.presses) {
            EventDriver::KeyDown(press.key, press.mods);
            if (press.typed) EventDriver::TypeText(press.typed);
        }
        EXPECT_EQ(field.GetText(), c.text);
    }
}

// A surrogate pair moves, selects and goes as one character.
TEST_F(EditControlTest, ACharacterOutsideTheBasicPlaneIsOneCharacter) {
    field.SetText(u"a\U0001F600b");
    EventDriver::KeyDown(VK::kLeft);
    EventDriver::KeyDown(VK::kLeft, kKeyModShift);
    EXPECT_EQ(field.GetSelectionEnd() - field.GetSelectionStart(), 2u);
    EventDriver::KeyDown(VK::kBack);
    EXPECT_EQ(field.GetText(), u"ab");
}

// Part of the text selected is drawn white on blue from its first
// character, and a line wider than the field scrolls to keep the caret in
// view: after Home its start is where a click lands.
TEST_F(EditControlTest, ASelectionIsDrawnWhereItsCharactersAreAndTheCaretStaysInView) {
    EventDriver::KeyDown(VK::kEnd);
    EventDriver::KeyDown(VK::kLeft, kKeyModControl | kKeyModShift);
    const PixelBuffer shot = Desktop::Get().SnapshotWindow(window);
    shot.WritePNG(::testing::TempDir() + "edit-part-selected.png");
    int firstBlue = -1;
    for (int x = 12; x < 208 && firstBlue < 0; ++x)
        if (shot.At(x, 22) == Color(60, 120, 215)) firstBlue = x;
    EXPECT_GT(firstBlue, 30) << "the selection should start at \"Folder\", not at the field's start";

    std::u16string path = u"/home/user";
    while (path.size() < 200) path += u"/videos";
    field.SetText(path);
    EventDriver::KeyDown(VK::kHome);
    EventDriver::Click({100 + 10 + 4, 100 + 20});
    EventDriver::TypeText(u"X");
    EXPECT_EQ(field.GetText(), u"X" + path);
    EventDriver::KeyDown(VK::kEnd);
    EventDriver::Click({100 + 10 + 200 - 4, 100 + 20});
    EventDriver::TypeText(u"Y");
    EXPECT_EQ(field.GetText(), u"X" + path + u"Y");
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
