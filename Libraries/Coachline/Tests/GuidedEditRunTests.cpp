// A guided edit of the library run end to end through the overlay: created
// by its command id, walked by step reports and Next, completed at its last
// step.
#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "Coachline/CoachlineModule.h"
#include "CoachlineTestSupport.h"
#include "Tesk/Launchers.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

namespace {

namespace SloMo = GE::Steps::SloMo;

class GuidedEditRun : public coachline_test::OverlayScene {
protected:
    void SetUp() override {
        GEW::RegisterGEWClasses();
        OverlayScene::SetUp();
    }
    qelcore::utility::PlatformString Name(GE::Steps::StepID step) const {
        return qelcore::utility::UTF8to16(std::string(SloMo::kAnalyticsPrefix)) +
               qelcore::utility::UTF8to16(std::string(SloMo::kAnalyticsNames[step - SloMo::kWelcome].part));
    }
};

TEST_F(GuidedEditRun, TheTimeRemappingEditWalksItsStepsToTheLast) {
    ASSERT_EQ(qelcore::classref::ClassFactory::GetClassName(GE::kGETimeRemappingClassID), "GETimeRemapping");
    Tesk::Testing::SetToolTipWindowVisible(true);
    Start(GE::kCmdGETimeRemapping);
    EXPECT_FALSE(Tesk::ToolTipWindowLauncher::Instance()->IsVisible());  // Show closes the rich tool tip
    ASSERT_TRUE(manager->IsActive());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kWelcome);
    EXPECT_EQ(Shown(), (coachline_test::InfoState{SloMo::kWelcome, SloMo::kDone, SloMo::kWelcome, false}));
    EXPECT_EQ(Info()->GetHeading(), Name(SloMo::kWelcome));

    for (GE::Steps::StepID step = SloMo::kIntroduction; step <= SloMo::kDone; ++step) {
        // Half the steps are reported done by a view, half left with Next.
        if (step % 2)
            Send(GE::GEStepDoneMessage());
        else
            Send(GE::GEMoveToNextStepMessage());
        EXPECT_EQ(manager->GetWorkflowStepID(), step);
        EXPECT_EQ(Shown().step, static_cast<int>(step));
        EXPECT_TRUE(Shown().backEnabled);
        EXPECT_EQ(Info()->GetHeading(), Name(step));
        EXPECT_EQ(Info()->GetContentView().GetTextView().GetText(), Name(step));
    }
    EXPECT_EQ(manager->GetWorkflowStepName(), u"SloMoGEStep_Done");

    // A late report at the last step changes nothing; Next there completes.
    Send(GE::GEStepDoneMessage());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kDone);
    qelcore::testing::MessageCatcher caught(GE::GetGEManagerStation());
    Send(GE::GEMoveToNextStepMessage());
    EXPECT_EQ(caught.Count<GE::GEWorkflowCompleteMessage>(), 1u);
    EXPECT_EQ(caught.Count<GE::GEStepDoneMessage>(), 0u);
}

TEST_F(GuidedEditRun, BackReturnsToThePreviousStep) {
    Start(GE::kCmdGETimeRemapping);
    Send(GE::GEStepDoneMessage());
    Send(GE::GEStepDoneMessage());
    Send(GE::GEMoveToPrevStepMessage());
    EXPECT_EQ(manager->GetWorkflowStepID(), SloMo::kIntroduction);
    EXPECT_EQ(Shown().step, static_cast<int>(SloMo::kIntroduction));
    EXPECT_EQ(Info()->GetHeading(), Name(SloMo::kIntroduction));
}

}  // namespace
