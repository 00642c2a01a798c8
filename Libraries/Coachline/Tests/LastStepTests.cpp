// Every guided edit's last step ("You're done", press Play to see the
// result) leaves the editor to the user: Play plays the movie, the monitor's
// and the transport bar's beside the timeline alike.
#include <gtest/gtest.h>

#include <string>

#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "MonitorBay/MonitorControls.h"
#include "SharedPanes/FilterView.h"
#include "SharedPanes/TransportView.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;

// Runs over the workflow table, so a newly added edit is covered without a change here. Each entry
// gets its own bench and is brought straight to its last step, where both Play buttons are tried
// from 0.0.
TEST(GuidedEditLastStep, PlayPlaysAtTheLastStepOfEveryEdit) {
    for (const auto& entry : GE::GetGEWorkflowTable()) {
        SCOPED_TRACE(std::string(entry.className));
        GuidedEditBench bench({.platformViews = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(entry.commandID));
        bench.Settle();
        ASSERT_TRUE(bench.ShowLastStep());
        const std::uint32_t last = bench.State().step;
        ASSERT_NE(last, 0u);

        bench.MovePlayhead(0.0);
        bench.ClickControl(WSP::kMonitorViewID, MonitorBay::kControl_PlayButton);
        EXPECT_GT(bench.PlayheadSeconds(), 0.0) << "the monitor's Play did not play";
        // This second click stops the movie. Were it still playing, the playhead would move by
        // itself and the transport bar's check below would pass without its Play working.
        bench.ClickControl(WSP::kMonitorViewID, MonitorBay::kControl_PlayButton);  // Pause

        auto* header = dynamic_cast<WCV::FilterView*>(bench.Editor().FindView(WSP::kFilterViewID));
        ASSERT_NE(header, nullptr) << "no timeline header in Expert";
        ASSERT_NE(header->GetTransportView(), nullptr);
        Tuvex::ThemeButton& play = header->GetTransportView()->GetPlayButton();
        Tuvex::Rect rect = play.ClientRect();
        play.ClientToScreen(rect);
        bench.MovePlayhead(0.0);
        // The click goes to the button's middle on the screen, ClientToScreen having converted the
        // rectangle in place: x 100 and width 20 give 110.
        bench.Editor().Click({rect.x + rect.width / 2, rect.y + rect.height / 2});
        bench.Settle();
        EXPECT_GT(bench.PlayheadSeconds(), 0.0) << "the transport bar's Play did not play";
        EXPECT_EQ(bench.State().step, last) << "Play moved the edit";
    }
}

}  // namespace
