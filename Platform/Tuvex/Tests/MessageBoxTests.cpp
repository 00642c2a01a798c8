#include <gtest/gtest.h>

#include "Tuvex/Testing/Desktop.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Tuvex/MessageBox.h"
#include "Tuvex/OSWindow.h"
#include "Win/MessageBox.h"
#include "qelcore/testing/ContractRecorder.h"

using namespace Tuvex;
using namespace Tuvex::Testing;

namespace {

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBoxScript::Clear();
        MessageBoxScript::ClearRecords();
    }
    void TearDown() override {
        MessageBoxScript::SetObserver(nullptr);
        MessageBoxScript::Clear();
    }
};

TEST_F(MessageBoxes, UnscriptedBoxesGiveTheirDefaultAnswer) {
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
    ASSERT_EQ(records.size(), std::size(cases));
    EXPECT_EQ(records[0].text, u"Text");
    EXPECT_EQ(records[0].icon, 16);
    EXPECT_FALSE(records[0].scripted);
}

TEST_F(MessageBoxes, ScriptedAnswersAreTakenInOrder) {
    MessageBoxScript::Push(MBResult::kCancel);
    MessageBoxScript::Push(MBResult::kYes);
    EXPECT_EQ(MessageBoxW(u"Publish?", u"Publish", MBFlag::kOKCancel, MBIcon::kNone, MBResult::kOK), MBResult::kCancel);
    EXPECT_EQ(MessageBoxW(u"Leave?", u"Leave", MBFlag::kYesNo, MBResult::kNo), MBResult::kYes);
    EXPECT_EQ(MessageBoxScript::Pending(), 0u);
    EXPECT_TRUE(MessageBoxScript::GetRecords().back().scripted);
}

TEST_F(MessageBoxes, AScriptedButtonTheBoxLacksIsReportedAndTheDefaultUsed) {
    qelcore::testing::ContractRecorder recorder;
    MessageBoxScript::Push(MBResult::kYes);
    EXPECT_EQ(MessageBoxW(u"Note", u"Note", MBFlag::kOK, MBIcon::kInformation, MBResult::kNone), MBResult::kOK);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(MessageBoxes, CheckBoxStateComesBackOnlyWhenTicked) {
    bool checked = false;
    MessageBoxScript::Push(MBResult::kOK, true);
    EXPECT_EQ(MessageBoxW(u"Tracking", u"Motion", MBFlag::kOK, nullptr, {}, {}, {}, true, checked), MBResult::kOK);
    EXPECT_TRUE(checked);
    checked = false;
    EXPECT_EQ(MessageBoxW(u"Tracking", u"Motion", MBFlag::kOK, nullptr, {}, {}, {}, true, checked), MBResult::kOK);
    EXPECT_FALSE(checked);
    EXPECT_TRUE(MessageBoxScript::GetRecords().front().showCheckBox);
}

TEST_F(MessageBoxes, TheBoxIsAPopupWindowWhileItIsUp) {
    int seen = 0;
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
    EXPECT_EQ(MessageBoxScript::GetRecords().back().buttonTexts[0], u"Delete");
}

TEST_F(MessageBoxes, WindowsStyleBoxesAnswerThroughTheScript) {
    MessageBoxScript::Push(MBResult::kNo);
    EXPECT_EQ(::MessageBoxW(nullptr, u"Save?", u"Exit", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(::MessageBoxW(nullptr, u"Retry?", u"Disk", MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(::MessageBoxW(nullptr, u"No SSE", u"Error", MB_ICONERROR), IDOK);
    const auto records = MessageBoxScript::GetRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].icon, int(MBIcon::kQuestion));
    EXPECT_EQ(records[2].icon, int(MBIcon::kStop));
}

}  // namespace
