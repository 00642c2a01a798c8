/*
 * Checks message boxes answered by a script instead of a user. Each call takes the next scripted
 * answer, or the box's default if none is waiting, and leaves a record of what it showed. An
 * observer can be set to look at the box while it is up, and the pixel and text tests use it to
 * take a snapshot and record the drawn strings. The script, its records and the observer are
 * shared state, so they are cleared around the tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Tuvex/Scale.h"
#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/DrawRecorder.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/OSWindow.h"
#include "Win/MessageBox.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/utility/UTF.h"

using namespace Tuvex;
using namespace Tuvex::Testing;

namespace {

// Starts each test with no waiting answers and no records, so that record counts and indexes begin
// at zero.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBoxScript::Clear();
        MessageBoxScript::ClearRecords();
    }
    void TearDown() override {
        // The observers refer to locals of their test and must not stay set after it.
        MessageBoxScript::SetObserver(nullptr);
        MessageBoxScript::Clear();
    }
};

TEST_F(MessageBoxes, UnscriptedBoxesGiveTheirDefaultAnswer) {
    // def is the default passed to the call and expected the answer given when nothing is
    // scripted. With kNone, or a default the box has no button for, the first button answers: OK
    // for kYesNo gives Yes.
    struct Case {
        MBFlag::Type buttons;
        MBResult::Type def;
        MBResult::Type expected;
    };
    const Case cases[] = {
        {MBFlag::kOK, MBResult::kNone, MBResult::kOK},
        {MBFlag::kOKCancel, MBResult::kNone, MBResult::kOK},
        {MBFlag::kOKCancel, MBResult::kCancel, MBResult::kCancel},
        {MBFlag::kYesNo, MBResult::kNo, MBResult::kNo},
        {MBFlag::kYesNoCancel, MBResult::kNone, MBResult::kYes},
        {MBFlag::kYesNo, MBResult::kOK, MBResult::kYes},  // a default the box lacks: first button
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageBoxW(u"Text", u"Title", c.buttons, MBIcon::kStop, c.def), c.expected);
    }
    const auto records = MessageBoxScript::GetRecords();
    // Each call leaves one record, whether or not it was scripted.
    ASSERT_EQ(records.size(), std::size(cases));
    EXPECT_EQ(records[0].text, u"Text");
    EXPECT_EQ(records[0].icon, 16);
    EXPECT_FALSE(records[0].scripted);
}

TEST_F(MessageBoxes, ScriptedAnswersAreTakenInOrder) {
    MessageBoxScript::Push(MBResult::kCancel);
    MessageBoxScript::Push(MBResult::kYes);
    // The scripted Cancel wins over the default OK passed here.
    EXPECT_EQ(MessageBoxW(u"Publish?", u"Publish", MBFlag::kOKCancel, MBIcon::kNone, MBResult::kOK), MBResult::kCancel);
    EXPECT_EQ(MessageBoxW(u"Leave?", u"Leave", MBFlag::kYesNo, MBResult::kNo), MBResult::kYes);
    // Both answers have been used up, one for each call.
    EXPECT_EQ(MessageBoxScript::Pending(), 0u);
    EXPECT_TRUE(MessageBoxScript::GetRecords().back().scripted);
}

TEST_F(MessageBoxes, AScriptedButtonTheBoxLacksIsReportedAndTheDefaultUsed) {
    qelcore::testing::ContractRecorder recorder;
    // A box with only an OK button cannot answer Yes. The mismatch is reported once, and the box
    // then falls back to its default. As that is kNone, it gives its first button, OK.
    MessageBoxScript::Push(MBResult::kYes);
    EXPECT_EQ(MessageBoxW(u"Note", u"Note", MBFlag::kOK, MBIcon::kInformation, MBResult::kNone), MBResult::kOK);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(MessageBoxes, CheckBoxStateComesBackOnlyWhenTicked) {
    bool checked = false;
    // The second argument scripts a ticked check box along with the answer.
    MessageBoxScript::Push(MBResult::kOK, true);
    EXPECT_EQ(MessageBoxW(u"Tracking", u"Motion", MBFlag::kOK, nullptr, {}, {}, {}, true, checked), MBResult::kOK);
    EXPECT_TRUE(checked);
    // The second call has no script, so the box gives OK without a tick and the variable stays
    // false.
    checked = false;
    EXPECT_EQ(MessageBoxW(u"Tracking", u"Motion", MBFlag::kOK, nullptr, {}, {}, {}, true, checked), MBResult::kOK);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(MessageBoxScript::GetRecords().front().showCheckBox);
}

TEST_F(MessageBoxes, TheBoxIsAPopupWindowWhileItIsUp) {
    // Counts the observer's runs. Without the check at the end, the test would pass even if the
    // observer and the checks inside it never ran.
    int seen = 0;
    // Called from within MessageBoxW while the box is still open, which is the time when its
    // window can be examined.
    MessageBoxScript::SetObserver([&](OSWindow& box, const MessageBoxRecord& record) {
        ++seen;
        EXPECT_EQ(box.GetKind(), WindowKind::kPopup);
        EXPECT_TRUE(box.IsVisible());
        EXPECT_EQ(record.title, u"Warning");
        const PixelBuffer pixels = Desktop::Get().SnapshotWindow(box);
        EXPECT_GT(pixels.Width(), 0);
        // The frame is painted, not left transparent.
        EXPECT_EQ(pixels.At(pixels.Width() / 2, pixels.Height() / 2).alpha, 255);
    });
    MessageBoxW(u"Delete the preset?", u"Warning", MBFlag::kYesNo, MBIcon::kStop, MBResult::kNone, u"Delete", u"Keep");
    EXPECT_EQ(seen, 1);
    // The two texts passed last replace the standard labels in button order, so Delete stands in
    // the place of Yes.
    EXPECT_EQ(MessageBoxScript::GetRecords().back().buttonTexts[0], u"Delete");
}

// The leading :: picks the Windows-style function, which takes an owner handle and has the text
// before the title. It uses the same script and records as the framework's own boxes.
TEST_F(MessageBoxes, WindowsStyleBoxesAnswerThroughTheScript) {
    MessageBoxScript::Push(MBResult::kNo);
    EXPECT_EQ(::MessageBoxW(nullptr, u"Save?", u"Exit", MB_YESNO | MB_ICONQUESTION), IDNO);
    // Nothing is scripted any more, so the default button answers. MB_DEFBUTTON2 makes that the
    // second button of Retry and Cancel.
    EXPECT_EQ(::MessageBoxW(nullptr, u"Retry?", u"Disk", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
    // No button flags are given, which means a single OK button.
    EXPECT_EQ(::MessageBoxW(nullptr, u"No SSE", u"Error", MB_ICONERROR), IDOK);
    const auto records = MessageBoxScript::GetRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].icon, int(MBIcon::kQuestion));
    EXPECT_EQ(records[2].icon, int(MBIcon::kStop));
}

// A text taller than the screen is cut there: the box fits the screen and
// its button stays in reach.
TEST_F(MessageBoxes, ATextTallerThanTheScreenIsCutAboveTheButtons) {
    std::u16string text;
    // 2000 lines are far more than fit on a screen, so the box has to limit its height.
    for (int i = 0; i < 2000; ++i) text += u"clip" + qelcore::utility::UTF8to16(std::to_string(i)) + u".mp4: damaged\n";
    int boxHeight = 0, buttonBottom = 0;
    MessageBoxScript::SetObserver([&](OSWindow& box, const MessageBoxRecord&) {
        // Created before the snapshot because it records only what is drawn while it exists.
        DrawRecorder recorder;
        Desktop::Get().SnapshotWindow(box);
        boxHeight = box.Size().height;
        const auto strings = recorder.Ops(DrawOpKind::kString);
        // A failed assertion leaves only this lambda, not the test. buttonBottom would then keep
        // its starting value of 0.
        ASSERT_FALSE(strings.empty());
        // The button's label is drawn after the text, so the last string recorded gives the
        // button's position.
        EXPECT_EQ(strings.back().text, u"OK");
        buttonBottom = strings.back().rect.y + strings.back().rect.height;
    });
    MessageBoxW(text, u"Files not imported", MBFlag::kOK, MBIcon::kCaution, MBResult::kOK);
    EXPECT_GT(boxHeight, 0);
    EXPECT_LE(boxHeight, Desktop::Get().GetScreenSize().height);
    // The label has to end inside the box. Text that pushed the button down would put it below the
    // box's lower edge.
    EXPECT_LE(buttonBottom, boxHeight);
}

// The words of a text with single blanks between them.
std::u16string Words(const std::u16string& text) {
    // Reading words from a stream skips runs of blanks and line breaks alike, so wrapped and
    // unwrapped text give the same result.
    std::istringstream in(qelcore::utility::UTF16to8(text));
    std::string word, all;
    while (in >> word) all += (all.empty() ? "" : " ") + word;
    return qelcore::utility::UTF8to16(all);
}

// A box is as tall as its wrapped text at every display scale: each line is
// drawn, and all of them above the check box and the buttons.
TEST(MessageBoxPixels, EveryWrappedLineShowsAboveTheButtons) {
    // checkBox selects the call that shows a check box. That call is given no icon, so icon is
    // used only by the other cases.
    struct Case {
        const char* name;
        std::u16string text;
        MBIcon::Type icon;
        bool checkBox;
    };
    const Case cases[] = {
        {"reasons", u"zero.mp4: the media is not supported or is damaged\nnotes.txt: this kind of file is not imported",
         MBIcon::kCaution, false},
        {"separate", u"Sortavel, the media organiser, is an application of its own and is not part of this editor: "
                     u"bring your media in with Add Media.",
         MBIcon::kCaution, false},
        {"paragraphs", u"This project's video is 1280 x 720 pixels at 30 frames per second; its sound has 48000 "
                       u"samples per second.\n\nA project's settings are chosen when it is made: changing them is "
                       u"not part of this editor.",
         MBIcon::kNote, false},
        {"remembered", u"Tracking follows the object through the clip; trimming the clip afterwards can leave the "
                       u"tracked title at the wrong place.",
         MBIcon::kNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the observer while the box is up and examined after the box has closed.
        std::vector<DrawOp> strings;
        int boxHeight = 0;
        MessageBoxScript::SetObserver([&](OSWindow& box, const MessageBoxRecord&) {
            DrawRecorder recorder;
            const PixelBuffer shot = Desktop::Get().SnapshotWindow(box);
            // The name holds the case and the scale in percent, so runs at different scales do not
            // overwrite each other's pictures.
            shot.WritePNG(::testing::TempDir() + "message-box-" + c.name + "-" +
                          std::to_string(int(GetViewScaleFactor() * 100)) + ".png");
            strings = recorder.Ops(DrawOpKind::kString);
            boxHeight = box.Size().height;
        });
        bool checked = false;
        if (c.checkBox)
            MessageBoxW(c.text, u"Box", MBFlag::kOK, nullptr, {}, {}, {}, true, checked);
        else
            MessageBoxW(c.text, u"Box", MBFlag::kOK, c.icon, MBResult::kOK);
        // Removed in each round because it refers to strings and boxHeight, which end with the
        // round.
        MessageBoxScript::SetObserver(nullptr);
        // The text's lines come first, then the check box's label and the
        // buttons' labels.
        const std::u16string words = Words(c.text);
        // Joins the drawn strings until they are as long as the whole text. For "one two" and
        // "three" the length goes from 7 to 13, which is the length of "one two three", so lines
        // stops at 2.
        std::u16string drawn;
        std::size_t lines = 0;
        while (lines < strings.size() && drawn.size() < words.size())
            drawn += (drawn.empty() ? u"" : u" ") + Words(strings[lines++].text);
        // A line that was left out or cut short would make the joined words differ from the text.
        EXPECT_EQ(drawn, words);
        // At least one string must remain after the text, the button's label. The checks below
        // would otherwise have nothing to compare.
        ASSERT_LT(lines, strings.size());
        const int textBottom = strings[lines - 1].rect.y + strings[lines - 1].rect.height;
        // The labels after the text must start at or below the bottom of its last line, so the
        // text does not run into the check box or the button.
        for (std::size_t i = lines; i < strings.size(); ++i) EXPECT_LE(textBottom, strings[i].rect.y) << i;
        EXPECT_LE(strings.back().rect.y + strings.back().rect.height, boxHeight);
    }
}

}  // namespace
