// The analytics names of the guided-edit steps: own steps by id, a child's
// steps prefixed with the running guided edit's name.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "CoachMarks/GECommandIDs.h"
#include "CoachMarks/GEStepIDs.h"
#include "Coachline/CoachlineModule.h"
#include "Coachline/StepAnalyticsNames.h"
#include "CoachlineTestSupport.h"

namespace {

namespace Steps = GE::Steps;
using GEW::GetStepAnalyticsName;
using qelcore::utility::PlatformString;

// With false as the second argument the id is looked up as a guided edit's own step, and the name
// is the step class's name, an underscore and the step's part. That part does not follow from the
// constant's spelling: kHighlightEffectsPanelFirst gives HighlightEffectsPanel_First.
TEST(StepAnalyticsNames, OwnStepsByTheirIds) {
    const struct {
        Steps::StepID step;
        const char16_t* name;
    } cases[] = {
        {Steps::AddTitle::kOpenTitlePanel, u"AddTitleGEStep_OpenTitlePanel"},
        {Steps::GlassPan::kDone, u"GlassPanGEStep_Done"},
        {Steps::GlassPan::kDragDropEffects, u"GlassPanGEStep_DragDropEffects"},
        {Steps::AddPip::kMovePip, u"AddPipGEStep_MovePip"},
        {Steps::SloMo::kWelcome, u"SloMoGEStep_Welcome"},
        {Steps::SkyReplacement::kHighlightEffectsPanelFirst, u"SkyReplacementGEStep_HighlightEffectsPanel_First"},
        {Steps::BackgroundFade::kDone, u"BackgroundFadeGEStep_Done"},
        {Steps::Timelapse::kDone, u"TimelapseGEStep_Done"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetStepAnalyticsName(c.step, false), c.name) << c.step;
}

// An id without a name gives an empty string. The list takes 0, ids one past a range's edge, the
// largest 32-bit value and two steps of child edits; AddSortedMedia::kDone does get a name when
// the second argument is true.
TEST(StepAnalyticsNames, IdsOutsideTheTableHaveNoName) {
    const Steps::StepID outside[] = {0,
                                     Steps::AddTransition::kWelcome - 1,
                                     GE::kCmdGEGettingStarted - 50,
                                     Steps::GlassPan::kDragDropEffects + 1,
                                     std::numeric_limits<std::uint32_t>::max(),
                                     Steps::AddMedia::kHighlightAddMediaButton,
                                     Steps::AddSortedMedia::kDone};
    for (const auto step : outside) EXPECT_EQ(GetStepAnalyticsName(step, false), u"") << step;
}

TEST(StepAnalyticsNames, EveryIdHasOneNameAndNoNameIsTwice) {
    std::set<PlatformString> names;
    int own = 0;
    for (std::uint32_t step = 0; step < 4000; ++step) {
        const auto name = GetStepAnalyticsName(step, false);
        if (name.empty()) continue;
        ++own;
        // The insert fails when the name is in the set already, so two ids sharing a name are
        // reported at the second one.
        EXPECT_TRUE(names.insert(name).second) << step;
    }
    // A step added to or taken from the name table changes this count, and so does a named id of
    // 4000 or more, which the scan does not reach.
    EXPECT_EQ(own, 253);
}

class ChildStepNames : public coachline_test::OverlayScene {
protected:
    void SetUp() override {
        GEW::RegisterGEWClasses();
        OverlayScene::SetUp();
    }
};

// The prefix comes from the running command and need not match its constant: kCmdGEBackgroundFade
// gives FillBlackBars_. An id that is no child step, such as the transition edit's own button step
// or 0, leaves the bare prefix.
TEST_F(ChildStepNames, CarryTheRunningGuidedEditsName) {
    const struct {
        std::int32_t command;
        Steps::StepID step;
        const char16_t* name;
    } cases[] = {
        {GE::kCmdGEAddTransition, Steps::AddTransition::kHighlightTransitionButton, u"AddTransition_"},
        {GE::kCmdGETimelapse, Steps::AddSortedMedia::kDone, u"Timelapse_AddSortedMediaGEStep_Done"},
        {GE::kCmdGEAddPip, Steps::AddMedia::kOpenAddMediaSrc, u"AddPIP_AddMediaGEStep_OpenAddMediaSrc"},
        {GE::kCmdGEBackgroundFade, Steps::AddMedia::kDone, u"FillBlackBars_AddMediaGEStep_Done"},
        {GE::kCmdGELumaKeyTransition, 0, u"LumaKey_"},
    };
    for (const auto& c : cases) {
        Start(c.command);
        EXPECT_EQ(GetStepAnalyticsName(c.step, true), c.name) << c.step;
        // The running edit is ended before the next case starts its own, so each prefix belongs to
        // the command of its row.
        manager->EndWorkflow();
    }
}

TEST_F(ChildStepNames, ThirteenChildIdsAreNamed) {
    Start(GE::kCmdGEAddTitle);
    std::set<PlatformString> names;
    for (std::uint32_t step = 0; step < 4000; ++step) {
        const auto name = GetStepAnalyticsName(step, true);
        // Ids that are no child step all give the bare prefix AddTitle_. They are skipped, or the
        // second one would count as a duplicate.
        if (name != u"AddTitle_") { EXPECT_TRUE(names.insert(name).second) << step; }
    }
    EXPECT_EQ(names.size(), 13u);
}

}  // namespace
