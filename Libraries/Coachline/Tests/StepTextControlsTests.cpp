// What a step's text names is on the screen while the step shows: at every
// step the follower reaches in every guided edit, each name the text quotes
// ('X' or "X") is among the labels of the views shown then (names and texts
// of the views in the editor's windows, the scripted views' controls).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/TitlesPanel.h"
#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/StepWalker.h"
#include "Tesk/TitlePropertiesPanel.h"
#include "TimeRemapBay/TimeRemapControls.h"

namespace {

using GEW::Testing::StepWalker;

namespace S = GE::Steps;

// Names a step quotes that are no control on the screen there, with the
// reason (step 0: at every step).
struct NotAControl {
    std::uint32_t step;
    const char* name;
    const char* why;
};
const NotAControl kNotControls[] = {
    {0, "Classic", "a way of showing the timeline, named in the switch-view step's text"},
    {0, "Expert", "the workspace, named in the introduction's text"},
    {0, "Audio", "a way of showing the timeline, named in the switch-view step's text"},
    {S::SloMo::kIntroduction, "Time Remapping", "the tool the introduction presents, before its panel opens"},
    {S::GlassPan::kHighlightAdjustmentButton, "Adjustment", "the text's name for the Adjust panel"},
    {S::GlassPan::kHighlightTempTint, "Temperature and Tint", "the text spells out 'Temperature & Tint'"},
    {S::GlassPan::kOpenAdjustmentPanel, "Temperature and Tint", "the text spells out 'Temperature & Tint'"},
};

// Names a step's text quotes that the bench does not show there, though the
// editor does: the bench's stand-ins draw only the controls their view's
// table points at, and a menu's entries show only once it is opened. Each
// row names the test that shows the name on the real view, at the step or
// a click away as the text says (the name from the view's own header where
// it has one, so that a renamed control stops this compiling).
struct UnshownName {
    std::uint32_t step;
    const char* name;
    const char* note;
};
const UnshownName kShownOnTheRealView[] = {
    // The storyboard's, the timeline's and the monitor's right-click menus,
    // Project Assets' Panel Options and the time-stretch dialog.
    {S::SocialPostable::kResizeTitle, "Select > Title name",
     "ClipOptionsTitles.TheSocialPostsResizeStepIsDoneOnTheMonitor"},
    {S::AddTransition::kDone, "Apply default transition",
     "StoryrailRowMouse.TheRightButtonMenuOffersTheDefaultTransition"},
    {S::VideoTitle::kPanelOptions, "New Item", "TitlerWalk.VideoInsideATitleFromItsCardToItsEnd"},
    {S::EffectMask::kEffectMask, "Clip", "GuidedWalk.EffectsMaskFromItsCard"},
    {S::EffectMask::kEffectMask, "Effects Mask", "GuidedWalk.EffectsMaskFromItsCard"},
    {S::EffectMask::kEffectMask, "Apply", "TimelineGuided.TheUsesAStepWaitsForAreReportedAtThatStepOnly"},
    {S::BounceBack::kDeleteAudio, "Delete Audio", "TimelineGuided.TheUsesAStepWaitsForAreReportedAtThatStepOnly"},
    {S::BounceBack::kReverseSpeed, "Reverse Speed", "ToolWalk.BounceBackFromItsCardToItsEnd"},
    // The Adjust panel's sections.
    {S::AdjustColorContrast::kTweakLighting, "Exposure", "ClipOptionsAdjust.TheSettingsTheStepsNameChangeThePicture"},
    {S::AdjustColorContrast::kTweakLighting, "Contrast",
     "ClipOptionsAdjust.AThumbnailChangesTheSelectedClipAsOneUndoStepAndTheMonitorShowsIt"},
    {S::AdjustColorContrast::kTweakColor, ClipOptionsBay::kControl_AutoColor,
     "ClipOptionsAdjust.TheSettingsTheStepsNameChangeThePicture"},
    // The titles panel, the titler's text properties, the effects'
    // categories and the track matte's lists.
    {S::VideoTitle::kOpenTitlePanel, ClipOptionsBay::kTitleCategory,
     "ClipOptionsTitles.ATemplateDroppedIsATitleAndAStyleRestylesTheSelectedTitle"},
    {S::VideoTitle::kApplyTitleTextProperties, "Arial",
     "Titler.TheTextSettingsShowInTheFramesAndTheAnimationMovesTheTitle"},
    {S::VideoTitle::kApplyTitleTextProperties, Tesk::kControl_TitleBold,
     "Titler.TheTextSettingsShowInTheFramesAndTheAnimationMovesTheTitle"},
    {S::VideoTitle::kApplyTitleTextProperties, Tesk::kControl_TitleSize,
     "Titler.TheTextSettingsShowInTheFramesAndTheAnimationMovesTheTitle"},
    {S::VideoTitle::kOpenEffectsPanel, "Keying",
     "ClipOptions.TheEffectsPanelListsItsCategoriesAndAStepChoosesTheOneItNames"},
    {S::GlassPan::kOpenEffectsPanelMatte, "Keying",
     "ClipOptions.TheEffectsPanelListsItsCategoriesAndAStepChoosesTheOneItNames"},
    {S::GlassPan::kTweakTrackMatte, "Matte Luma",
     "ClipOptionsTrackMatte.TheTrackMatteStepHearsEachChoiceAndPointsAtTheNextList"},
    // The titler's background presets.
    {S::MTFreezeFrame::kSelectFreezeFrame, "Freeze Frame",
     "BackgroundPanelTest.TheBackgroundStepsPointAtThePresetsUntilTheirsIsApplied"},
    {S::SocialPostable::kSelectTransparentBackground, "Transparent",
     "BackgroundPanelTest.TheBackgroundStepsPointAtThePresetsUntilTheirsIsApplied"},
    // The tools.
    {S::SloMo::kChangeTZSpeed, TimeRemapBay::kControl_Slow,
     "TimeRemapTool.TheSlowMotionStepsLightTheirControlAndGoOnWhenItIsUsed"},
    {S::ActionCam::kDone, "Shake Reduction", "ClipOptionsTools.EachToolsButtonStartsItsTool"},
};

// Names a step's text quotes that the editor does not show either (a limit
// of this build, or a fault), or that no test shows there yet, with the reason.
const UnshownName kNotOnTheRealView[] = {
    {S::AddTransition::kDone, "Timeline",
     "limit: the platform's menu bar, which holds the Timeline menu, is not built (the storyboard's right-click "
     "menu offers the entry)"},
    {S::AdjustColorContrast::kDone, "More Info",
     "limit: there is no help here, and the edit gives its last step no link to it"},
    {S::EffectMask::kEffectMask, "Edit",
     "not shown by a test: the timeline's clip menu lists it (Clip > Effects Mask > Edit) for a clip selected with "
     "its mask, but a test right-clicking a masked clip did not reach it"},
};

bool NotAControlName(std::uint32_t step, const std::string& name) {
    return std::any_of(std::begin(kNotControls), std::end(kNotControls),
                       [&](const NotAControl& row) { return (row.step == 0 || row.step == step) && name == row.name; });
}

bool Unshown(std::uint32_t step, const std::string& name) {
    const auto matches = [&](const UnshownName& row) { return row.step == step && name == row.name; };
    return std::ranges::any_of(kShownOnTheRealView, matches) || std::ranges::any_of(kNotOnTheRealView, matches);
}

// A label names the control when it reads the same, case and the "..."
// of a menu entry aside.
bool Shows(const std::vector<std::string>& labels, const std::string& name) {
    const auto plain = [](std::string text) {
        if (text.size() > 3 && text.ends_with("...")) text.resize(text.size() - 3);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = plain(name);
    return std::any_of(labels.begin(), labels.end(), [&](const std::string& label) { return plain(label) == wanted; });
}

class StepTextControls : public testing::TestWithParam<GE::GEWorkflowEntry> {};

TEST_P(StepTextControls, WhatEachStepTextNamesShowsWhileTheStepShows) {
    const GE::GEWorkflowEntry& entry = GetParam();
    StepWalker walker(entry.commandID, {});
    ASSERT_TRUE(walker.IsReady()) << walker.Bench().Editor().GetError();
    std::ostringstream missing;
    std::set<std::pair<std::uint32_t, std::string>> unshown;
    std::set<std::uint32_t> looked;
    for (int moves = 0; moves < 120; ++moves) {
        const auto state = walker.Bench().State();
        if (state.step == 0) break;
        if (looked.insert(state.step).second) {
            const auto labels = walker.VisibleLabels();
            for (const std::string& name : GEW::Testing::NamesInStepText(state.heading, state.description)) {
                if (NotAControlName(state.step, name) || Shows(labels, name)) continue;
                if (Unshown(state.step, name)) {
                    unshown.emplace(state.step, name);
                    continue;
                }
                missing << "  step " << state.step << ": '" << name << "'\n";
            }
        }
        const auto& running = GE::CoachMarksManager::Instance()->GetWorkflow();
        if (running && running->IsLastStep()) break;
        if (!walker.Follow()) break;
    }
    EXPECT_TRUE(missing.str().empty()) << std::string(entry.className) << " names what is not on the screen:\n"
                                       << missing.str();
    // A row whose name the bench shows now says what is no longer so.
    const auto stillUnshown = [&](const UnshownName& row) {
        if (!looked.contains(row.step)) return;
        EXPECT_TRUE(unshown.contains({row.step, row.name}))
            << "'" << row.name << "' shows on the bench at " << row.step << " (" << row.note << "): remove its row";
    };
    std::ranges::for_each(kShownOnTheRealView, stillUnshown);
    std::ranges::for_each(kNotOnTheRealView, stillUnshown);
}

std::string TextEditName(const testing::TestParamInfo<GE::GEWorkflowEntry>& info) {
    std::string name(info.param.className);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, StepTextControls, testing::ValuesIn(GE::GetGEWorkflowTable()), TextEditName);

}  // namespace
