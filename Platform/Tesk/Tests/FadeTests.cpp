// Fades as keyframes of the opacity and the volume level; movie looks.
#include <gtest/gtest.h>

#include <sstream>

#include "BE/IClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Tesk/Fades.h"
#include "Tesk/MovieLooks.h"
#include "Tesk/Testing/StandIns.h"
#include "qelcore/classref/ClassFactory.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// The fade parameter's keyframes as "t:v" pairs in seconds.
std::string Keys(const Ref<ITrackItem>& item) {
    // The fade's parameter sits at a different place per media type: parameter 0 of the second
    // component for a video item, of the first for any other. An item without keyframes gives an
    // empty string.
    auto first = Ref<IComponentOwner>{item}->GetComponentChain()->GetComponents();
    auto param = item->GetMediaType() == kMediaType_Video ? first[1]->GetParam(0) : first[0]->GetParam(0);
    std::string out;
    for (const auto& k : param->GetKeyframeValues()) {
        if (!out.empty()) out += " ";
        std::ostringstream value;
        value << k.value;
        out += BE::Testing::FormatTime(k.time) + ":" + value.str();
    }
    return out;
}

// Each test starts from a four-second video clip A, a one-second video clip B behind it and a
// four-second audio clip a.
class FadeTest : public ::testing::Test {
protected:
    FadeTest() : b("V1: A[0,4)^1 B[4,5)\nA1: a[0,4)^1") {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    Tesk::Testing::StandInScope scope;
    ProjectBuilder b;
    std::size_t Steps() { return Ref<IExecutor>{b.Sequence()}->GetUndoStack()->GetUndoCount(); }
};

TEST_F(FadeTest, FadesAreKeyframesAndEachCommandIsOneStep) {
    auto seq = b.Sequence();
    auto sel = seq->GetCurrentSelection();
    sel->Add(b.Item("A"));
    sel->Add(b.Item("a"));
    sel->Add(b.Item("B"));
    // After the sequence come three flags: fade in rather than out, then audio, then video.
    // ApplyFade takes the same three after its selection.
    EXPECT_FALSE(Tesk::IsAlreadyFaded(seq, true, true, true));
    ASSERT_TRUE(Tesk::ApplyFade(seq, sel, true, true, true, false, {}));
    // The ramp lasts one second. Opacity climbs to 100, while the volume level of the audio clip
    // below climbs to 1.
    EXPECT_EQ(Keys(b.Item("A")), "0:0 1:100");
    EXPECT_EQ(Keys(b.Item("a")), "0:0 1:1");
    EXPECT_EQ(Keys(b.Item("B")), "0:0 0.5:100");  // half of a one-second clip
    EXPECT_TRUE(Tesk::IsAlreadyFaded(seq, true, true, true));
    EXPECT_FALSE(Tesk::IsAlreadyFaded(seq, false, true, true));
    EXPECT_EQ(Ref<IExecutor>{seq}->GetUndoStack()->GetUndoName(), u"Fade In");

    ASSERT_TRUE(Tesk::ApplyFade(seq, sel, false, false, true, false, {}));  // video only
    // The fade-out is added beside the fade-in. A ends at 4, so its ramp starts at 4 - 1 = 3.
    EXPECT_EQ(Keys(b.Item("A")), "0:0 1:100 3:100 4:0");
    EXPECT_EQ(Keys(b.Item("a")), "0:0 1:1");
    // With audio and video both asked for, the missing fade-out on the audio clip is enough for a
    // no, although A has one.
    EXPECT_FALSE(Tesk::IsAlreadyFaded(seq, false, true, true));
    EXPECT_TRUE(Tesk::IsAlreadyFaded(seq, false, false, true));
    // Halfway up the ramp from 0 at 0 s to 100 at 1 s, interpolation gives 50.
    EXPECT_EQ(Ref<IComponentOwner>{b.Item("A")}->GetComponentChain()->GetComponents()[1]->GetParam(0)->GetValueAt(
                  Seconds(0.5)),
              50.0f);

    // Both taken off as one step; undo gives them back.
    ASSERT_TRUE(Tesk::ApplyFadeInOut(seq, true, true, true));
    EXPECT_EQ(Keys(b.Item("A")), "");
    EXPECT_EQ(Keys(b.Item("a")), "");
    // Fade in, fade out and removal make three, so clearing several clips and both ends counts
    // once.
    EXPECT_EQ(Steps(), 3u);
    ASSERT_TRUE(Ref<IExecutor>{seq}->Undo());
    EXPECT_EQ(Keys(b.Item("A")), "0:0 1:100 3:100 4:0");
}

TEST_F(FadeTest, GivenACompoundFadesOnlyAppend) {
    auto seq = b.Sequence();
    auto sel = TrackItemSelectionFactory::CreateSelection();
    sel->Add(b.Item("A"));
    auto compound = BE::NewCompoundAction();
    ASSERT_TRUE(Tesk::ApplyFade(seq, sel, true, false, true, true, compound));
    // The first fade is still waiting in the compound and not on the clip, so this action has to
    // add its keyframes without relying on the first or wiping it out when both run.
    ASSERT_TRUE(Tesk::ApplyFade(seq, sel, false, false, true, true, compound));
    EXPECT_EQ(compound->GetActionCount(), 2u);
    // The clip is untouched until the caller executes the compound, and no undo step exists yet.
    EXPECT_EQ(Keys(b.Item("A")), "");
    EXPECT_EQ(Steps(), 0u);
    // Both fades land together as a single step under the caller's own name.
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound}, 1, u"Speed"));
    EXPECT_EQ(Keys(b.Item("A")), "0:0 1:100 3:100 4:0");

    auto removal = BE::NewCompoundAction();
    ASSERT_TRUE(Tesk::RemoveFadeInFadeOut(seq, sel, removal));
    // The removal also just appends, so the keyframes stay until the compound runs.
    EXPECT_EQ(Keys(b.Item("A")), "0:0 1:100 3:100 4:0");
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{removal}, 1, u"Trim"));
    EXPECT_EQ(Keys(b.Item("A")), "");
    EXPECT_EQ(Steps(), 2u);
    // Nothing selected of the chosen types: nothing to do.
    EXPECT_FALSE(Tesk::ApplyFade(seq, sel, true, true, false, false, {}));
}

TEST_F(FadeTest, MovieLookAppliesEveryPresetToEachClipOfItsType) {
    auto seq = b.Sequence();
    auto sel = TrackItemSelectionFactory::CreateSelection();
    sel->Add(b.Item("A"));
    sel->Add(b.Item("a"));
    sel->Add(b.Item("B"));
    const std::vector<Ref<IFilterPreset>> look{
        FilterPresetFactory::CreatePreset(u"Grain", u"Grain", u"Grain", kMediaType_Video, {}),
        FilterPresetFactory::CreatePreset(u"Vignette", u"Vignette", u"Vignette", kMediaType_Video, {}),
    };
    // An empty look gives no action at all, so there is nothing to execute.
    EXPECT_FALSE(Tesk::MovieLooks::CreateActionToAddMovieLookPreset(seq, sel, kMediaType_Video, {}));
    // The selection holds the audio clip too; the media type passed here is what keeps the presets
    // off it.
    auto action = Tesk::MovieLooks::CreateActionToAddMovieLookPreset(seq, sel, kMediaType_Video, look);
    ASSERT_TRUE(action);
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, action, 6, u"Apply Effect Preset"));
    for (const char* name : {"A", "B"}) {
        auto effects = Ref<IComponentOwner>{b.Item(name)}->GetComponentChain()->GetEffectMatchNames();
        // The effects must stand in the order of the look, not merely be present.
        EXPECT_EQ(effects, (std::vector<PlatformString>{u"Grain", u"Vignette"})) << name;
    }
    EXPECT_TRUE(Ref<IComponentOwner>{b.Item("a")}->GetComponentChain()->GetEffectMatchNames().empty());
    // Two presets on two clips are four additions, yet one undo step.
    EXPECT_EQ(Steps(), 1u);
}

}  // namespace
