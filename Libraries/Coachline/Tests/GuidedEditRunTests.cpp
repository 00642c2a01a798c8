// A guided edit of the library run end to end through the overlay: created
// by its command id, walked by Next and the views' step reports, held at its
// last step.
#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/CoachlineModule.h"
#include "CoachlineTestSupport.h"
#include "Tesk/Launchers.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/testing/MessageCatcher.h"

namespace {

namespace SloMo = GE::Steps::SloMo;

class GuidedEditRun : public coachline_test::OverlayScene {
protected:
    void SetUp() override {
        GEW::RegisterGEWClasses();
        OverlayScene::SetUp();
    }
};

// Without a workspace no view is there to tell, and the views' reports move
// the edit on.
TEST_F(GuidedEditRun, TheTimeRemappingEditWalksToItsLastStepOnReports) {
    ASSERT_EQ(qelcore::classref::ClassFactory::GetClassName(GE::kGETimeRemappingClassID), "GETimeRemapping");
    qelcore::testing::ContractRecorder recorder;
    Tesk::Testing::SetToolTipWindowVisible(true);
    Start(GE::kCmdGETimeRemapping);
    EXPECT_FALSE(Tesk::ToolTipWindowLauncher::Instance()->IsVisible());  // Show closes the rich tool tip
    ASSERT_TRUE(manager->IsActive());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kIntroduction);
    EXPECT_EQ(Shown(), (coachline_test::InfoState{SloMo::kIntroduction, SloMo::kDone, SloMo::kIntroduction, false}));
    EXPECT_EQ(Info()->GetHeading(), u"Creating a Slow or Fast Motion Effect");

    // The clip step finds no active sequence to look at: reported once.
    Send(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kSelectClip);
    EXPECT_EQ(Info()->GetHeading(), u"Select a Clip");
    EXPECT_EQ(recorder.Count(), 1u);
    for (GE::Steps::StepID step = SloMo::kHighlightToolsButton; step <= SloMo::kDone; ++step) {
        Send(GE::GEStepDoneMessage());
        EXPECT_EQ(manager->GetWorkflowStepID(), step);
        EXPECT_EQ(Shown().step, static_cast<int>(step));
        EXPECT_FALSE(Shown().backEnabled);
    }
    EXPECT_EQ(manager->GetWorkflowStepName(), u"SloMoGEStep_Done");
    EXPECT_EQ(Info()->GetHeading(), u"You're Done!");

    // A late report at the last step changes nothing; Next there does not
    // complete: the time-remapping tool ends the guided edit.
    Send(GE::GEStepDoneMessage());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kDone);
    qelcore::testing::MessageCatcher caught(GE::GetGEManagerStation());
    Send(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(caught.Count<GE::GEWorkflowCompleteMessage>(), 0u);
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kDone);
}

TEST_F(GuidedEditRun, BackReturnsToThePreviousStep) {
    qelcore::testing::ContractRecorder recorder;
    Start(GE::kCmdGETimeRemapping);
    Send(GE::GEStepDoneMessage());
    Send(GE::GEStepDoneMessage());
    ASSERT_EQ(manager->GetWorkflowStepID(), SloMo::kHighlightToolsButton);
    Send(GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kSelectClip);
    EXPECT_EQ(Shown().step, static_cast<int>(SloMo::kSelectClip));
    EXPECT_EQ(Info()->GetHeading(), u"Select a Clip");
}

}  // namespace
