// The filter strip: its own window, its station and what it hears.
#include <gtest/gtest.h>

#include "CoachMarks/GEStepIDs.h"
#include "SharedPanes/FilterView.h"
#include "Tuvex/Commander.h"
#include "Workspace/WorkspaceMessages.h"

namespace WCV {
namespace {

// Follows one view from construction to release. It checks the station registration before Init,
// since the constructor alone has to make the view a listener.
TEST(FilterViewTest, IsItsOwnWindowAndFollowsTheSplitterDrags) {
    // The ref holds the sole reference, so the Reset at the end destroys the view.
    qelcore::classref::InterfaceRef<FilterView> view(new FilterView(nullptr));
    EXPECT_EQ(view->GetRefCount(), 1u);
    EXPECT_FALSE(view->IsCreated());
    EXPECT_EQ(view->GetView(), view.get());
    EXPECT_TRUE(qelcore::messaging::StationExists(kStation_FilterView));
    EXPECT_EQ(qelcore::messaging::GetListenerCount(kStation_FilterView), 1u);

    Tuvex::Commander commander;
    view->Init(&commander);
    EXPECT_EQ(view->GetSuperCommander(), &commander);

    // The drag messages go out on the workspace station, not the view's own, so the view has to
    // listen there too.
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ViewContainerResizingStartMessage());
    EXPECT_TRUE(view->IsContainerResizing());
    qelcore::messaging::BroadcastMessage(WSP::kStation_Workspace, WSP::ViewContainerResizingEndMessage());
    EXPECT_FALSE(view->IsContainerResizing());

    view->SetCoachMarksState(GE::Steps::AddPip::kIntroduction);
    EXPECT_EQ(view->GetCoachMarksStep(), GE::Steps::AddPip::kIntroduction);
    // Processing the step that is current clears it to 0.
    view->ProcessCoachMarksState(GE::Steps::AddPip::kIntroduction, GE::GEWorkflowMove(0));
    EXPECT_EQ(view->GetCoachMarksStep(), 0u);

    view.Reset();
    // A count of 0 shows that the destroyed view removed itself as a listener.
    EXPECT_EQ(qelcore::messaging::GetListenerCount(kStation_FilterView), 0u);
}

}  // namespace
}  // namespace WCV
