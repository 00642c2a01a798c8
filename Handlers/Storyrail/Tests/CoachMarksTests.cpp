// A running guided edit whose step points at the storyboard loses its arrow
// and the storyboard's highlight once the user scrolls or zooms it.
#include "CoachMarks/ArrowWindowImpl.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarksTesting/FakeGuidedEdit.h"
#include "StoryrailBay/StoryrailHandler.h"
#include "StoryrailBay/StoryrailView.h"
#include "StoryrailTestSupport.h"
#include "Tuvex/ScrollBar.h"
#include "Tuvex/WindowImpl.h"
#include "Widgetry/Testing/StubApplication.h"

namespace StoryrailBay::Testing {
namespace {

class StoryrailGuidedEdit : public StoryrailWindowTest {
protected:
    // A guided edit at the step, with its arrow shown.
    std::shared_ptr<GE::ArrowWindowImpl> StartAt(std::uint32_t step) {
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
        position = position ? 0 : 40;
        mHandler->GetScrollBar()->SetPosition(position);
        EXPECT_EQ(arrow->IsArrowVisible(), !c.hides);
    }
}

}  // namespace
}  // namespace StoryrailBay::Testing
