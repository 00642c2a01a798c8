#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEUsageActions.h"
#include "CoachMarks/InfoWindow.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "Dravo/Stations.h"
#include "Dravo/TitlebarMessages.h"
#include "GuidedEditBench/GuidedEditBench.h"
#include "GuidedEditBench/ScriptedView.h"
#include "Quist/Quist.h"
#include "StageKeeper/StageKeeper.h"
#include "StageKeeper/WorkspaceTitleBar.h"
#include "Tuvex/ActiveView.h"
#include "Tuvex/ThemeButton.h"
#include "Workspace/CommandIDs.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/messaging/Message.h"
#include "qelcore/utility/UTF.h"

namespace {

using GEW::Testing::GuidedEditBench;

// What had happened by the time one of Start's calls was seen, read from
// the effects each call leaves: the usage record, the workspace open, the
// selector's Quick and Expert, the title bar's guided mode (its workspace
// buttons take input while other views do not) and the progress range.
struct StartOrderSighting {
    std::string call;
    bool usage = false;
    std::string workspace;
    bool quickSelected = false;
    bool expertSelected = false;
    bool guidedMode = false;
    bool range = false;  // the edit's (1001, 1004)

    bool operator==(const StartOrderSighting&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StartOrderSighting& s) {
    return out << s.call << ": usage " << s.usage << ", workspace " << s.workspace << ", Quick " << s.quickSelected
               << ", Expert " << s.expertSelected << ", guided mode " << s.guidedMode << ", range " << s.range;
}

StartOrderSighting StartOrderSee(const std::string& call) {
    StartOrderSighting s{.call = call};
    for (auto action : Quist::Testing::GetRecordedActions()) s.usage = s.usage || action == GE::UsageActions::kAddTransition;
    auto keeper = WM::StageKeeper::Instance();
    if (const auto workspace = keeper->GetCurrentWorkspace())
        s.workspace = qelcore::utility::UTF16to8(workspace->GetID());
    if (const auto titleBar = keeper->GetWorkspaceTitleBar()) {
        s.quickSelected = titleBar->IsQuickToggled();
        s.expertSelected = titleBar->IsExpertToggled();
        const Tuvex::ThemeButton* expert = titleBar->GetButton(WSP::kCmdExpertWorkspace);
        s.guidedMode = expert && Tuvex::ActiveView::IsActiveViewRegistered(expert);
    }
    if (const auto info = GE::CoachMarksManager::Instance()->GetInfoWindow()) {
        const auto& progress = info->GetContentView().GetProgressBar();
        namespace Steps = GE::Steps::AddTransition;
        s.range = progress.GetMinimum() == static_cast<int>(Steps::kHighlightTransitionButton) &&
                  progress.GetMaximum() == static_cast<int>(Steps::kDone);
    }
    return s;
}

// Start from Quick asks, in this order: the usage record, the Expert
// workspace, the selector showing Expert and guided mode, every panel hidden,
// then the progress range. Each call is caught as it happens: the workspace
// switch by the menu bar's notice that ends it, the hiding by an open panel's
// window going, the range after Start.
TEST(GuidedEditAnatomy, StartFromQuickCallsInOrder) {
    GuidedEditBench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
    bench.Editor().Command(WSP::kCmdProjectAssets);
    auto* project = bench.View(WSP::kProjectViewID);
    ASSERT_TRUE(project);
    ASSERT_TRUE(project->GetWindow().IsVisible());
    // The list shown over the open panel (its button would put the panel
    // away before the edit starts).
    GE::CoachMarksManager::Instance()->ToggleCoachMarks({0, 0});
    bench.Settle();
    ASSERT_TRUE(GE::CoachMarksManager::Instance()->IsGuidedPanelShown());
    ASSERT_TRUE(project->GetWindow().IsVisible());
    Quist::Testing::ClearRecordedActions();

    std::vector<StartOrderSighting> seen;
    bool picking = false;
    qelcore::messaging::ScopedListener menuBar(Dravo::kStation_Titlebar, [&](const qelcore::messaging::Message& m) {
        if (picking && m.Is<Dravo::SetApplicationMenuMessage>()) seen.push_back(StartOrderSee("OpenWorkspace"));
    });
    project->SetOnHidden([&] {
        if (picking) seen.push_back(StartOrderSee("HideAllViews"));
    });
    picking = true;
    ASSERT_TRUE(bench.PickCard(GE::kCmdGEAddTransition));
    picking = false;
    project->SetOnHidden({});
    seen.push_back(StartOrderSee("after Start"));

    const std::vector<StartOrderSighting> expected = {
        // The selector takes clicks through every step of the edit, from
        // its start (a click asks whether to leave the edit).
        {.call = "OpenWorkspace", .usage = true, .workspace = "Expert", .quickSelected = true, .guidedMode = true},
        {.call = "HideAllViews", .usage = true, .workspace = "Expert", .expertSelected = true, .guidedMode = true},
        {.call = "after Start",
         .usage = true,
         .workspace = "Expert",
         .expertSelected = true,
         .guidedMode = true,
         .range = true},
    };
    EXPECT_EQ(seen, expected);
}

// Every edit that starts at its switch-view step (Expert in audio mode) fills
// the information window before it tells the timeline: the timeline, told the
// step, finds the step's heading and number there.
TEST(GuidedEditAnatomy, SwitchViewStartFillsTheWindowBeforeTellingTheTimeline) {
    std::size_t switchViewStarts = 0;
    for (const auto& entry : GE::GetGEWorkflowTable()) {
        SCOPED_TRACE(std::string(entry.className));
        GuidedEditBench bench({.sequence = "V1: A[0,4)", .expert = true, .expertAudioMode = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        std::vector<std::pair<std::uint32_t, GEW::Testing::GuidedEditState>> told;
        bench.View(WSP::kTimelineViewID)->SetGuidedCallHooks({.set = [&](std::uint32_t step) {
            told.emplace_back(step, bench.State());
        }});
        bench.Editor().Command(WSP::kCmdGuidedEdits);
        ASSERT_TRUE(bench.Editor().StartGuidedEdit(entry.commandID));
        bench.Settle();
        const auto shown = bench.State();
        // The edits that start elsewhere in audio mode are not this test's.
        if (shown.next != true || shown.back || told.empty() || told.front().first != shown.step) continue;
        ++switchViewStarts;
        const auto& atTell = told.front().second;
        EXPECT_EQ(atTell.stepNumber, static_cast<int>(shown.step));
        EXPECT_FALSE(atTell.heading.empty());
        EXPECT_EQ(atTell.heading, shown.heading);
        EXPECT_EQ(atTell.description, shown.description);
        EXPECT_EQ(atTell.next, true);
        EXPECT_EQ(atTell.back, false);
    }
    // The edits without a switch-view start are few; most have one.
    EXPECT_GE(switchViewStarts, 20u);
}

// The switch-view start of the edits whose own tests begin elsewhere: in
// Expert audio mode each shows its Welcome step (its picture, Next on, Back
// off, the range from the switch-view step), the timeline is told the step,
// and Next tells the timeline to leave it and lands on the first step the
// edit shows in Expert.
TEST(GuidedEditAnatomy, SwitchViewStartOfEachEdit) {
    namespace S = GE::Steps;
    struct Case {
        std::int32_t command;
        std::uint32_t usualFirst;
        std::uint32_t last;
        const char* picture;
        const char* description;  // where the edit gives it in full
    };
    const Case cases[] = {
        {GE::kCmdGEAdjustColorContrast, S::AdjustColorContrast::kIntroduction, S::AdjustColorContrast::kDone, "", ""},
        // In Expert the layer edit's introduction passes itself over.
        {GE::kCmdGEAdjustmentLayer, S::AdjustmentLayer::kHighlightProjectAssetsButton, S::AdjustmentLayer::kDone, "",
         ""},
        {GE::kCmdGEAddPip, S::AddPip::kIntroduction, S::AddPip::kDone, "",
         "This Guided Edit works best in 'Classic' view.\n\nClick 'Next' to switch to Classic view and get started."},
        {GE::kCmdGEAnimateGraphics, S::AnimateGraphics::kIntroduction, S::AnimateGraphics::kDone, "", ""},
        {GE::kCmdGEActionCam, S::ActionCam::kIntroduction, S::ActionCam::kDone, "E_Welcome.png", ""},
        {GE::kCmdGELumaKeyTransition, S::LumaKeyTransition::kPreIntro, S::LumaKeyTransition::kDone,
         "IntroColorpop.png", ""},
        {GE::kCmdGEBackgroundFade, S::BackgroundFade::kPreIntro, S::BackgroundFade::kDone, "IntroColorpop.png", ""},
        {GE::kCmdGETimelapse, S::Timelapse::kPreIntro, S::Timelapse::kDone, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const auto welcome = static_cast<std::uint32_t>(c.command);
        GuidedEditBench bench({.expert = true, .expertAudioMode = true});
        ASSERT_TRUE(bench.IsReady()) << bench.Editor().GetError();
        ASSERT_TRUE(bench.PickCard(c.command));
        const auto shown = bench.State();
        EXPECT_EQ(shown.step, welcome);
        EXPECT_EQ(shown.stepNumber, static_cast<int>(welcome));
        EXPECT_EQ(shown.rangeFirst, static_cast<int>(welcome));
        EXPECT_EQ(shown.rangeLast, static_cast<int>(c.last));
        EXPECT_EQ(shown.heading, "Switch to Classic view");
        if (*c.description) { EXPECT_EQ(shown.description, c.description); }
        EXPECT_FALSE(shown.description.empty());
        EXPECT_EQ(shown.picture, c.picture);
        EXPECT_TRUE(shown.next);
        EXPECT_FALSE(shown.back);
        EXPECT_TRUE(GEW::Testing::ViewLogHas("Timeline.SetCoachMarksState(" + std::to_string(welcome) + ")"));
        bench.ClickNext();
        EXPECT_TRUE(GEW::Testing::ViewLogHas("Timeline.ProcessCoachMarksState(" + std::to_string(welcome) + ", next)"));
        EXPECT_EQ(bench.State().step, c.usualFirst);
        bench.Close(true);
    }
}

}  // namespace
