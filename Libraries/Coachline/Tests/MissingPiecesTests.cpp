#include <gtest/gtest.h>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "StageKeeper/StageKeeper.h"
#include "Workspace/WorkspaceIDs.h"

namespace {

using GEW::Testing::GuidedEditBench;

// The workspace as far as a guided edit reaches it: its action bar, if any.
bool MissingPiecesExpertHasActionBar() {
    const auto workspace = WM::StageKeeper::Instance()->GetCurrentWorkspace();
    return workspace && workspace->GetActionBar();
}

// A piece of the workspace manager that failed to come up is passed over:
// Start still opens Expert and hides the panels, each step still shows and
// moves as it would, and nothing falls over.
TEST(GuidedEditMissingPieces, StepsRunWithoutTheTitleBarOrTheActionBar) {
    struct Case {
        const char* name;
        GuidedEditBench::Options options;
        std::int32_t edit;
        std::uint32_t first;
        std::uint32_t afterNext;
    };
    const Case cases[] = {
        // Start's title-bar calls are skipped; the switch and the hiding stay.
        {"title bar, from Quick", {.titleBar = false}, GE::kCmdGEAddTransition,
         GE::Steps::AddTransition::kHighlightTransitionButton, GE::Steps::AddTransition::kHighlightTransitionButton},
        {"title bar, in Expert", {.expert = true, .titleBar = false}, GE::kCmdGEGettingStarted,
         GE::Steps::GettingStarted::kIntroduction, GE::Steps::GettingStarted::kPlayPauseVideo},
        // The add-media child's first step tells the title bar, which is not there.
        {"title bar, empty sequence in Expert", {.sequence = "", .expert = true, .titleBar = false},
         GE::kCmdGEAddTransition, GE::Steps::AddMedia::kHighlightAddMediaButton,
         GE::Steps::AddMedia::kHighlightAddMediaButton},
        // Without an action bar there is no audio mode to ask: the usual first step.
        {"action bar, in Expert audio mode", {.expert = true, .expertAudioMode = true, .expertActionBar = false},
         GE::kCmdGEAddTransition, GE::Steps::AddTransition::kHighlightTransitionButton,
         GE::Steps::AddTransition::kHighlightTransitionButton},
        {"action bar, from Quick", {.expertActionBar = false}, GE::kCmdGEGettingStarted,
         GE::Steps::GettingStarted::kIntroduction, GE::Steps::GettingStarted::kPlayPauseVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuidedEditBench bench(c.options);
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_EQ(static_cast<bool>(WM::StageKeeper::Instance()->GetWorkspaceTitleBar()), c.options.titleBar);
        ASSERT_TRUE(bench.PickCard(c.edit));
        auto state = bench.State();
        EXPECT_EQ(state.step, c.first) << GEW::Testing::Print(state);
        EXPECT_TRUE(state.overlay);
        EXPECT_EQ(state.workspace, WSP::kMasterRoomID);
        EXPECT_TRUE(state.panels.empty());
        EXPECT_EQ(MissingPiecesExpertHasActionBar(), c.options.expertActionBar);
        bench.ClickNext();
        EXPECT_EQ(bench.State().step, c.afterNext);
        bench.Close(true);
        state = bench.State();
        EXPECT_EQ(state.step, 0u);
        EXPECT_FALSE(state.overlay);
    }
}

}  // namespace
