// The Trimwise commands of the storyboard and the inactive edge trimmer.
#include "Dravo/Dravo.h"
#include "StoryrailBay/StoryrailTrimmer.h"
#include "StoryrailBay/StoryrailTrimwise.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/Application.h"
#include "Tuvex/Testing/MessageBoxScript.h"
#include "Workspace/WorkspaceIDs.h"
#include "Workspace/WorkspaceMessages.h"
#include "qelcore/testing/MessageCatcher.h"

namespace StoryrailBay::Testing {
namespace {

using StoryrailTrimwise = StoryrailTest;

// A movie with no clips and one with a clip on the second track only must be refused alike: the
// mode stays off, one message box appears, and the creations view is told to hide.
TEST_F(StoryrailTrimwise, EnteringWithoutAClipOnTheFirstTrackWarnsAndHidesTheCreationsView) {
    for (const char* line : {"V1:", "V2: A[0,2)"}) {
        SCOPED_TRACE(line);
        ProjectBuilder b(line);
        Activate(b);
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        // Created before the call, since it has to be listening when the message is sent.
        qelcore::testing::MessageCatcher hidden(WSP::kStation_Workspace);
        EnterTrimwiseMode();
        EXPECT_FALSE(IsTrimwiseModeOn());
        const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(u"video track 1"), std::u16string::npos);
        ASSERT_EQ(hidden.Count<WSP::HideViewMessage>(), 1u);
        EXPECT_EQ(hidden.Last<WSP::HideViewMessage>()->GetViewID(), WSP::kCreationsViewID);
        // The active project is cleared before the builder goes out of scope at the end of the
        // pass.
        Dravo::SetProject({});
    }
}

// Lets a test choose the answer to IsQuickMode, on which the wording of the warning depends.
class ModeApplication : public Tuvex::Application {
public:
    explicit ModeApplication(bool quick) : Tuvex::Application(u"StoryrailTrimwise", 0), mQuick(quick) {}
    bool IsQuickMode() const override { return mQuick; }

private:
    bool mQuick;
};

TEST_F(StoryrailTrimwise, TheWarningNamesTheTimelineInQuickModeAndTheTrackInExpertMode) {
    const struct {
        bool quick;
        const char* line;
        const char16_t* says;
    } cases[] = {{true, "V1:", u"drag and drop some video clips on timeline"},
                 {true, "V2: A[0,2)", u"drag and drop some video clips on timeline"},
                 {false, "V2: A[0,2)", u"video clip on video track 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // It must exist before the mode is entered, as the warning is worded during that call.
        ModeApplication application(c.quick);
        ProjectBuilder b(c.line);
        Activate(b);
        Tuvex::Testing::MessageBoxScript::ClearRecords();
        EnterTrimwiseMode();
        EXPECT_FALSE(IsTrimwiseModeOn());
        const auto boxes = Tuvex::Testing::MessageBoxScript::GetRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.says), std::u16string::npos);
        // Also looks for the other mode's phrase, so a text naming both the timeline and the track
        // fails.
        EXPECT_EQ(boxes[0].text.find(c.quick ? u"track 1" : u"on timeline"), std::u16string::npos);
        Dravo::SetProject({});
    }
}

// The same call switches on and off, by the mode it finds. The message records are read after both
// calls, so a box from either one fails the test.
TEST_F(StoryrailTrimwise, TheToggleTurnsOnByAnalysisAndOffWithoutWarning) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    Tuvex::Testing::MessageBoxScript::ClearRecords();
    EnterTrimwiseMode();
    EXPECT_TRUE(IsTrimwiseModeOn());
    EnterTrimwiseMode();
    EXPECT_FALSE(IsTrimwiseModeOn());
    EXPECT_TRUE(Tuvex::Testing::MessageBoxScript::GetRecords().empty());
}

// Times are given in the movie while sections count from within the clip, and A starts at second
// 1. So the section from 1 to 2 answers for 2 and 3, and the one from 4 to 5 for 5 and 6. Second 4
// is 3 inside the clip and falls between them.
TEST_F(StoryrailTrimwise, SectionsIncludeTheirBoundsAndAnEmptyHeadingGivesTheFixedText) {
    ProjectBuilder b("V1: X[0,1) A[1,9)");
    Activate(b);
    auto model = Model();
    // The second cell is A; X only pushes it away from zero, so that movie time and clip time
    // differ.
    const auto cell = (*model->GetVideoItems())[1];
    Dravo::Trimwise::SectionMap sections;
    sections[1] = Dravo::Trimwise::TrimmableSection::Create(Seconds(1), Seconds(2), u"", u"shaky");
    sections[2] = Dravo::Trimwise::TrimmableSection::Create(Seconds(4), Seconds(5), u"Blurry", u"out of focus");
    Dravo::Trimwise::Testing::SetSections(b.Item("A"), sections);
    const struct {
        int seconds;
        bool found;
        const char16_t* text;
    } cases[] = {{2, true, u"Trimwise Trimming:Bad Quality Section"}, {3, true, u"Trimwise Trimming:Bad Quality Section"},
                 {4, false, u"before"}, {5, true, u"out of focus"}, {6, true, u"out of focus"}, {7, false, u"before"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        BE::Ref<Dravo::Trimwise::TrimmableSection> section;
        EXPECT_EQ(GetTrimwiseSectionAt(Seconds(c.seconds), cell, section), c.found);
        // The text starts as "before" to show that a time outside the sections leaves it
        // untouched.
        qelcore::utility::PlatformString heading, text = u"before";
        GetTrimwiseSectionToolTip(Seconds(c.seconds), cell, heading, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(StoryrailTrimwise, TheTrimmerNeverStartsATrim) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto model = Model();
    // Both start at 7, so the zeros checked below must have been written by the calls.
    std::int32_t edge = 7, cursor = 7;
    // The point lies on the cell's left edge, the place where a trim would begin.
    EXPECT_FALSE(StoryrailTrimmer::CanStartTrim({model->GetVideoItems()->at(0)->GetRect().x, 5}, 0, edge));
    EXPECT_EQ(edge, 0);
    auto item = std::shared_ptr<StoryrailGenericTrackItem>(model->GetVideoItems()->at(0));
    auto section = Dravo::Trimwise::TrimmableSection::Create(Seconds(0), Seconds(1), u"h", u"t");
    EXPECT_FALSE(StoryrailTrimmer::UpdateCursor({0, 0}, 0, item, cursor, false, section));
    EXPECT_EQ(cursor, 0);
    // The section handed in is cleared, while the item is left as it was.
    EXPECT_FALSE(section);
    EXPECT_TRUE(item);
}

}  // namespace
}  // namespace StoryrailBay::Testing
