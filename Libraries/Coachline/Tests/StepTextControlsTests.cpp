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

#include "CoachMarks/CoachMarksManager.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GEWorkflowTable.h"
#include "GuidedEditBench/StepWalker.h"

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

// TEMPORARY: names another area is putting on the screen, by owner and the
// step they are missing at. The lead empties this table when their work is
// merged; a row whose name shows fails the test, to be removed.
struct MissingName {
    std::uint32_t step;
    const char* name;
    const char* owner;
};
const MissingName kMissingNames[] = {
    // The timeline's and Project Assets' menus, open only on a click.
    {S::AddTransition::kDone, "Apply default transition", "popups"},
    {S::AddTransition::kDone, "Timeline", "popups"},
    {S::VideoTitle::kPanelOptions, "New Item", "popups"},
    {S::EffectMask::kEffectMask, "Clip", "popups"},
    {S::EffectMask::kEffectMask, "Effects Mask", "popups"},
    {S::EffectMask::kEffectMask, "Apply", "popups"},
    {S::EffectMask::kEffectMask, "Edit", "popups"},
    {S::BounceBack::kDeleteAudio, "Delete Audio", "popups"},
    {S::BounceBack::kReverseSpeed, "Reverse Speed", "popups"},
    // The adjustments' sections.
    {S::AdjustColorContrast::kTweakLighting, "Exposure", "media"},
    {S::AdjustColorContrast::kTweakLighting, "Contrast", "media"},
    {S::AdjustColorContrast::kTweakColor, "Auto Color", "media"},
    {S::AdjustColorContrast::kDone, "More Info", "media"},
    // The titler, its effect categories and backgrounds.
    {S::VideoTitle::kOpenTitlePanel, "General", "titler"},
    {S::VideoTitle::kApplyTitleTextProperties, "Arial", "titler"},
    {S::VideoTitle::kApplyTitleTextProperties, "Bold", "titler"},
    {S::VideoTitle::kApplyTitleTextProperties, "Size", "titler"},
    {S::VideoTitle::kOpenEffectsPanel, "Keying", "titler"},
    {S::GlassPan::kOpenEffectsPanelMatte, "Keying", "titler"},
    {S::GlassPan::kTweakTrackMatte, "Matte Luma", "titler"},
    {S::MTFreezeFrame::kSelectFreezeFrame, "Freeze Frame", "titler"},
    {S::SocialPostable::kSelectTransparentBackground, "Transparent", "titler"},
    {S::SocialPostable::kResizeTitle, "Select > Title name", "titler"},
    // The tools' controls.
    {S::SloMo::kChangeTZSpeed, "Slow", "tools"},
    {S::ActionCam::kDone, "Shake Reduction", "tools"},
};

bool NotAControlName(std::uint32_t step, const std::string& name) {
    return std::any_of(std::begin(kNotControls), std::end(kNotControls),
                       [&](const NotAControl& row) { return (row.step == 0 || row.step == step) && name == row.name; });
}

const MissingName* KnownMissing(std::uint32_t step, const std::string& name) {
    for (const auto& row : kMissingNames)
        if (row.step == step && name == row.name) return &row;
    return nullptr;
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
    std::set<std::pair<std::uint32_t, std::string>> stillMissing;
    std::set<std::uint32_t> looked;
    for (int moves = 0; moves < 120; ++moves) {
        const auto state = walker.Bench().State();
        if (state.step == 0) break;
        if (looked.insert(state.step).second) {
            const auto labels = walker.VisibleLabels();
            for (const std::string& name : GEW::Testing::NamesInStepText(state.heading, state.description)) {
                if (NotAControlName(state.step, name) || Shows(labels, name)) continue;
                if (KnownMissing(state.step, name)) {
                    stillMissing.emplace(state.step, name);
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
    for (const auto& row : kMissingNames) {
        if (!looked.contains(row.step)) continue;
        EXPECT_TRUE(stillMissing.contains({row.step, row.name}))
            << "'" << row.name << "' shows at " << row.step << " (" << row.owner << "): remove its row";
    }
}

std::string TextEditName(const testing::TestParamInfo<GE::GEWorkflowEntry>& info) {
    std::string name(info.param.className);
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edits, StepTextControls, testing::ValuesIn(GE::GetGEWorkflowTable()), TextEditName);

}  // namespace
