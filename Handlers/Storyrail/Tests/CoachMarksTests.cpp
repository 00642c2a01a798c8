// A running guided edit and the storyboard: a step that points at the
// storyboard loses its arrow and highlight once the user scrolls or zooms it;
// the steps that wait for a selected title follow the storyboard's selection.
#include <string>
#include <vector>

#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/InfoWindow.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "Dravo/ClipKinds.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailSelectionHandler.h"
#include "Tuvex/Types.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"

namespace StoryrailBay::Testing {
namespace {

// Runs the storyboard window together with a guided edit. The tests start a step, act on the
// storyboard through its scroll bar or its selection handler, then read the arrow or info window
// that the manager holds.
class StoryrailGuidedEdit : public StoryrailWindowTest {
protected:
    // A guided edit at the step, with its arrow shown.
    std::shared_ptr<GE::ArrowWindowImpl> StartAt(std::uint32_t step) {
        // The manager keeps its arrow window between steps, so one is created only when there is
        // none. It is shown again each time, because an earlier case may have hidden it.
        GE::Testing::RunGuidedEditAt(*mManager, step, GE::kCmdGEGettingStarted);
        auto arrow = mManager->GetArrowWindow();
        if (!arrow) arrow = mManager->CreateArrowWindow(&mMain);
        arrow->ShowArrowWindow({300, 200}, GE::ArrowDirection(1));
        return arrow;
    }
};

TEST_F(StoryrailGuidedEdit, ScrollingHidesTheArrowOnlyAtTheStoryboardSteps) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) D[6,8) E[8,10) F[10,12) G[12,14) H[14,16) I[16,18) J[18,20)");
    OpenHandler(b, Rect(0, 0, 500, 300));
    // Ten clips in a narrow window must leave more than 40 to scroll, or moving to 40 below might
    // not scroll at all.
    ASSERT_GT(mHandler->GetScrollBar()->GetMaxPosition(), 40);
    const struct {
        std::uint32_t step;
        bool hides;
    } cases[] = {{GE::Steps::GettingStarted::kHighlightCTI, true},
                 {GE::Steps::AddPip::kHighlightCTI, true},
                 {GE::Steps::GettingStarted::kHighlightSplitIcon, true},
                 {GE::Steps::TrimClips::kHighlightSplitIcon, true},
                 {GE::Steps::MTFreezeFrame::kHighlightCTI, true},
                 {GE::Steps::MTFreezeFrame::kHighlightSplitIcon, true},
                 {GE::Steps::SocialPostable::kHighlightCTI, true},
                 {GE::Steps::GettingStarted::kHighlightZoom, false},
                 {GE::Steps::AddPip::kIntroduction, false}};
    int position = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const auto arrow = StartAt(c.step);
        ASSERT_TRUE(arrow->IsArrowVisible());
        // Alternates between 40 and 0, starting with 40, so that each case really moves the bar.
        // Setting the position it already has would not test a scroll.
        position = position ? 0 : 40;
        mHandler->GetScrollBar()->SetPosition(position);
        // The last two cases are steps whose arrow must survive the same scroll.
        EXPECT_EQ(arrow->IsArrowVisible(), !c.hides);
    }
}

// Two steps wait for a single title to be selected: every change of the
// storyboard's selection rewrites their text and Back; other steps keep theirs.
TEST_F(StoryrailGuidedEdit, TheTitleStepsRewriteTheirTextAsTheSelectionChanges) {
    ProjectBuilder b("V1: A[0,2) T[2,4) B[4,6)");
    // The kind is set on T's master clip before the window opens, which makes cell 1 the title;
    // cells 0 and 2 stay plain clips.
    Dravo::Testing::SetClipKind(b.Master("T"), Dravo::Testing::ClipKind::kRichTitle);
    OpenHandler(b, Rect(0, 0, 900, 300));
    const std::u16string done = u"Click the Play button to see the results.";
    const std::u16string resize =
        u"Right click on the monitor and click 'Select > Title name'.\nResize/move the title to different location.";
    // Added after the step's own text, not in place of it, whenever the selection is anything but
    // the single title.
    const std::u16string hint = u"\n\n\n\nSelect the title to go back and edit.";
    const struct {
        std::uint32_t step;
        std::u16string heading;
        std::u16string text;
    } steps[] = {{GE::Steps::MTFreezeFrame::kDone, u"You're done", done},
                 {GE::Steps::SocialPostable::kResizeTitle, u"Resize or move the title", resize}};
    // The title comes first and last, so the test also sees the hint removed and Back enabled
    // again after other selections.
    const struct {
        const char* what;
        std::vector<std::size_t> cells;
        bool title;
    } selections[] = {{"the title", {1}, true},
                      {"a clip", {0}, false},
                      {"the title and a clip", {1, 2}, false},
                      {"nothing", {}, false},
                      {"the title again", {1}, true}};
    // Clears first, then adds each cell as a Ctrl click would, so that {1, 2} ends with both
    // selected. An empty list just leaves the selection cleared.
    const auto select = [](const std::vector<std::size_t>& cells) {
        const auto selection = GetSelectionHandler();
        selection->ClearSelection();
        for (const std::size_t i : cells)
            selection->SelectTrackItem((*GetCommonInfo()->GetVideoItems())[i], Tuvex::kKeyModControl);
    };
    for (const auto& step : steps) {
        StartAt(step.step);
        // Fetched once per step and kept through all five selections: the text is rewritten in
        // this same window.
        const auto window = mManager->GetInfoWindow();
        ASSERT_TRUE(window);
        for (const auto& c : selections) {
            SCOPED_TRACE(std::to_string(step.step) + " with " + c.what);
            select(c.cells);
            EXPECT_EQ(window->GetHeading(), step.heading);
            EXPECT_EQ(window->GetContentView().GetTextView().GetText(), c.title ? step.text : step.text + hint);
            EXPECT_EQ(window->GetContentView().GetBackButton().IsEnabled(), c.title);
        }
    }
    // Any other step keeps its own text whatever is selected.
    StartAt(GE::Steps::MTFreezeFrame::kHighlightCTI);
    const auto window = mManager->GetInfoWindow();
    ASSERT_TRUE(window);
    // Marker texts and a disabled Back make any rewrite visible. Selecting the lone title
    // afterwards would enable Back at a title step, so finding all three unchanged shows that this
    // step ignores the selection.
    window->SetDescriptionText(u"Heading", u"Text");
    window->SetBackButtonState(false);
    select({1});
    EXPECT_EQ(window->GetHeading(), u"Heading");
    EXPECT_EQ(window->GetContentView().GetTextView().GetText(), u"Text");
    EXPECT_FALSE(window->GetContentView().GetBackButton().IsEnabled());
}

}  // namespace
}  // namespace StoryrailBay::Testing
