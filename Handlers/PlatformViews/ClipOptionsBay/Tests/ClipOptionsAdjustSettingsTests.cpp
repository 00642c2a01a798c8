// The Adjust panel's settings on a clip's effects: one undo step each, one
// effect per match name however many settings it carries, values kept in
// the effects' range, and nothing done for what cannot be set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "BE/IAction.h"
#include "BE/IComponent.h"
#include "BE/Testing/ModelTesting.h"
#include "ClipOptionsBay/AdjustPanelControls.h"
#include "ClipOptionsBay/AdjustPanelSettings.h"
#include "Dravo/Dravo.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/UTF.h"

namespace {

using BE::Testing::ProjectBuilder;

// Looks a setting up by name in the panel's own list, so the tests use the same entries as the
// panel. An unknown name fails the test without stopping it.
const ClipOptionsBay::AdjustSetting& SettingNamed(std::string_view name) {
    for (const auto& setting : ClipOptionsBay::AdjustSettings())
        if (name == setting.name) return setting;
    ADD_FAILURE() << "no setting " << name;
    // A reference has to come back even after the failure, so the first setting stands in; this
    // needs a list that is not empty.
    return ClipOptionsBay::AdjustSettings().front();
}

// Joins the match names in chain order with commas, and gives "" for a clip without effects. An
// effect added twice would appear twice, so comparing the whole string also catches duplicates and
// changes of order.
std::string EffectsOf(const BE::Ref<BE::ITrackItem>& item) {
    std::string out;
    for (const auto& name : BE::Ref<BE::IComponentOwner>{item}->GetComponentChain()->GetEffectMatchNames())
        out += (out.empty() ? "" : ",") + qelcore::utility::UTF16to8(name);
    return out;
}

class AdjustSettings : public ::testing::Test {
protected:
    // The project and active sequence are global to Dravo, so each test sets them from its own
    // builder.
    void SetUp() override {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    // Lets go of the global project while the builder still lives, and drops queued main-thread
    // work so that none is left for the next test.
    void TearDown() override {
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
    BE::Ref<BE::IUndoStack> Undo() { return BE::Ref<BE::IExecutor>{b.Sequence()}->GetUndoStack(); }

    ProjectBuilder b{"V1: A[0,2) B[2,4)"};
};

TEST_F(AdjustSettings, EachSettingIsOneUndoStepOnItsClipsOneEffect) {
    const auto a = b.Item("A");
    const struct {
        const char* setting;
        float value;
        const char* effects;
        const char* undoName;
    } steps[] = {
        {"Brightness", 25, "Brightness & Contrast", "Adjust Brightness"},
        // The effect there takes the section's other setting.
        {"Contrast", -50, "Brightness & Contrast", "Adjust Contrast"},
        {"Brightness", 50, "Brightness & Contrast", "Adjust Brightness"},
        {"Saturation", -25, "Brightness & Contrast,Saturation", "Adjust Saturation"},
        {"Temperature", 50, "Brightness & Contrast,Saturation,Temperature & Tint", "Adjust Temperature"},
        {"Tint", -25, "Brightness & Contrast,Saturation,Temperature & Tint", "Adjust Tint"},
        // Color's hue and lightness: the platform's hue effect, once.
        {"Hue", 40, "Brightness & Contrast,Saturation,Temperature & Tint,Hue Saturation", "Adjust Hue"},
        {"Lightness", -25, "Brightness & Contrast,Saturation,Temperature & Tint,Hue Saturation", "Adjust Lightness"},
    };
    // Counts the steps made so far; the table's eight rows must leave exactly eight undo steps,
    // even where a row reuses an effect already there.
    std::size_t count = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.setting);
        ASSERT_TRUE(ClipOptionsBay::SetAdjustment(b.Sequence(), a, SettingNamed(step.setting), step.value));
        EXPECT_EQ(Undo()->GetUndoCount(), ++count);
        EXPECT_EQ(qelcore::utility::UTF16to8(Undo()->GetUndoName()), step.undoName);
        EXPECT_EQ(EffectsOf(a), step.effects);
        EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, SettingNamed(step.setting)), step.value);
    }
    // Brightness went to 50 after Contrast was set, on the same effect, so -50 here shows that one
    // setting leaves its neighbour alone.
    EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, SettingNamed("Contrast")), -50);
    EXPECT_EQ(EffectsOf(b.Item("B")), "") << "only the clip given changes";

    // Undone, each step takes back its own change.
    ASSERT_TRUE(BE::Ref<BE::IExecutor>{b.Sequence()}->Undo());
    // Lightness and Hue share an effect: undoing Lightness returns it from -25 to 0 while Hue
    // keeps its 40.
    EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, SettingNamed("Lightness")), 0);
    EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, SettingNamed("Hue")), 40);
    // Starts at 1 because one step is already undone; the other seven must also take the added
    // effects off again.
    for (std::size_t i = 1; i < count; ++i) ASSERT_TRUE(BE::Ref<BE::IExecutor>{b.Sequence()}->Undo());
    EXPECT_EQ(EffectsOf(a), "");
}

TEST_F(AdjustSettings, WhatCannotBeSetChangesNothing) {
    const auto a = b.Item("A");
    const auto& brightness = SettingNamed("Brightness");
    // Gives the refused calls something to disturb: one undo step and a value of 25.
    ASSERT_TRUE(ClipOptionsBay::SetAdjustment(b.Sequence(), a, brightness, 25));
    const struct {
        const char* what;
        BE::Ref<BE::ISequence> sequence;
        BE::Ref<BE::ITrackItem> clip;
        float value;
    } cases[] = {
        {"the value the clip has", b.Sequence(), a, 25},
        {"no clip", b.Sequence(), {}, 50},
        {"no sequence", {}, a, 50},
        {"not a number", b.Sequence(), a, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ClipOptionsBay::SetAdjustment(c.sequence, c.clip, brightness, c.value));
        EXPECT_EQ(Undo()->GetUndoCount(), 1u);
        // Read from the real clip, even in the case that passes none.
        EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, brightness), 25);
    }
    // Beyond the effect's range: its nearest end.
    ASSERT_TRUE(ClipOptionsBay::SetAdjustment(b.Sequence(), a, brightness, 1e9f));
    // 1e9 is accepted and held at 100, just as -250 below becomes -100.
    EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, brightness), 100);
    ASSERT_TRUE(ClipOptionsBay::SetAdjustment(b.Sequence(), a, brightness, -250));
    EXPECT_EQ(ClipOptionsBay::AdjustmentValue(a, brightness), -100);
    // The clip holds -100 by now, so the 0 is the answer for no clip at all.
    EXPECT_EQ(ClipOptionsBay::AdjustmentValue({}, brightness), 0);
}

}  // namespace
