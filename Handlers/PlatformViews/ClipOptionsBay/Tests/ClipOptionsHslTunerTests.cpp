// The hue/saturation/lightness tuner of Crimson Mono in Applied Effects:
// its heading opens it, its tabs show each setting's slider per colour, a
// drag is one undo step that the exports' frame shows, and the colour-pop
// edit's tuner steps point into it and end once one colour pops out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/HslTuner.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/Dravo.h"
#include "EditorBench/EditorBench.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/TextButton.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/PlatformString.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;

// The selected clip's Crimson Mono parameter (NaN when it has none).
float TunerParam(std::u16string_view name) {
    const BE::Ref<BE::IComponentOwner> owner{BaySupport::SelectedVideoClip(Dravo::GetActiveSequence())};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    for (const auto& component : chain ? chain->GetComponents() : std::vector<BE::Ref<BE::IComponent>>{})
        if (component->GetMatchName() == u"Crimson Mono")
            if (const auto param = component->FindParam(qelcore::utility::PlatformString(name)))
                return param->GetValueAt(qelmediatypes::kTime_Zero);
    return NAN;
}

// The exports' frame a second into the selected clip.
std::vector<std::uint8_t> TunedFrame() {
    const auto clip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    Recipebox::SyntheticMediaEngine engine(Dravo::GetActiveSequence());
    Recipebox::Picture frame;
    engine.RenderFrame(clip->GetStart() + qelmediatypes::TickTime::FromSeconds(1.0), 320, 180, frame);
    return frame.pixels;
}

// How far the frame's pixels lie from grey, on average.
double MeanColourfulness(const std::vector<std::uint8_t>& rgb) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        sum += std::max({rgb[i], rgb[i + 1], rgb[i + 2]}) - std::min({rgb[i], rgb[i + 1], rgb[i + 2]});
    return rgb.empty() ? 0 : sum / double(rgb.size() / 3);
}

Tuvex::Point AlongSlider(Tuvex::ViewBase& slider, double share) {
    Tuvex::Point p(int(slider.ClientRect().width * share), slider.ClientRect().height / 2);
    slider.ClientToScreen(p);
    return p;
}

// Drags the colour's slider from its knob to a share of its width.
void DragColour(Bench& bench, ClipOptionsBay::ClipOptionsView& view, const char* colour, double to) {
    auto* slider = dynamic_cast<Tuvex::FloatSliderControl*>(GE::FindNamedControl(view, colour));
    ASSERT_NE(slider, nullptr) << colour;
    ASSERT_TRUE(slider->IsVisible()) << colour;
    const double from =
        (slider->GetValue() - slider->GetMinimumValue()) / (slider->GetMaximumValue() - slider->GetMinimumValue());
    bench.Advance(1000);  // not-an-id: milliseconds, so that the press is no double click
    bench.Drag(AlongSlider(*slider, from), AlongSlider(*slider, to), 4);
    bench.Settle();
}

Tuvex::ViewBase& Control(ClipOptionsBay::ClipOptionsView& view, const char* name) {
    Tuvex::ViewBase* control = GE::FindNamedControl(view, name);
    EXPECT_NE(control, nullptr) << name;
    return control ? *control : view;
}

// Crimson Mono keeps the reds alone; the tuner, opened by its heading, shows
// that on its Saturation tab. Bringing the greens back is one undo step the
// frame shows in colour; undone, the value, the slider and the frame are as
// before. The Hue tab shows the hues.
TEST(ClipOptionsHslTuner, ItsSlidersSetCrimsonMonoAsOneUndoStepEachThatTheFrameShows) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = ClipWithEffectInAppliedEffects(bench, u"Crimson Mono");
    ASSERT_NE(view, nullptr) << "the clip did not take the effect";
    Tuvex::ViewBase& heading = Control(*view, ClipOptionsBay::kControl_HslTuner);
    ASSERT_TRUE(heading.IsVisible()) << "Applied Effects shows no tuner";
    EXPECT_FALSE(Control(*view, ClipOptionsBay::kControl_TunerColors).IsVisible()) << "the tuner starts open";
    bench.Click(CentreOf(heading));
    bench.Settle();
    ASSERT_TRUE(Control(*view, ClipOptionsBay::kControl_TunerColors).IsVisible()) << "the heading did not open it";
    auto* greens = dynamic_cast<Tuvex::FloatSliderControl*>(GE::FindNamedControl(*view, "Greens"));
    auto* reds = dynamic_cast<Tuvex::FloatSliderControl*>(GE::FindNamedControl(*view, "Reds"));
    ASSERT_TRUE(greens && reds);
    EXPECT_EQ(reds->GetValue(), 0.0f);
    EXPECT_EQ(greens->GetValue(), -100.0f);
    const std::vector<std::uint8_t> popped = TunedFrame();
    const auto history = bench.GetUndoHistory();

    DragColour(bench, *view, "Greens", 1.0);
    EXPECT_EQ(TunerParam(u"Greens Saturation"), 100.0f);
    EXPECT_EQ(greens->GetValue(), 100.0f);
    EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
    EXPECT_EQ(bench.GetUndoHistory().undoName, "Change HSL Tuner");
    const std::vector<std::uint8_t> tuned = TunedFrame();
    EXPECT_GT(MeanColourfulness(tuned), MeanColourfulness(popped) + 2.0);
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-hsl-tuner.png"));

    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_TunerHue)));
    bench.Settle();
    EXPECT_EQ(greens->GetValue(), 0.0f) << "the Hue tab shows the saturation";
    EXPECT_EQ(greens->GetMaximumValue(), 180.0f);
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_TunerSaturation)));
    bench.Settle();

    ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(TunerParam(u"Greens Saturation"), -100.0f);
    EXPECT_EQ(greens->GetValue(), -100.0f) << "the slider does not show the undone value";
    EXPECT_EQ(TunedFrame(), popped);
}

// The colour-pop edit's tuner steps: the first lights the tuner's heading,
// whose click ends it; the second opens the tuner, lights its Saturation
// tab, then the colours' sliders, and ends once every colour's saturation
// but one is lowered (all lowered is not yet a colour popping out).
TEST(ClipOptionsHslTuner, TheColourPopStepsPointIntoItAndEndWhenOneColourPops) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = ClipWithEffectInAppliedEffects(bench, u"Crimson Mono");
    ASSERT_NE(view, nullptr);
    const auto tell = [](GE::Steps::StepID step) {
        const auto& map = WSP::ViewFactory::GetViewMap();
        if (const auto found = map.find(WSP::kClipOptionsViewID); found != map.end() && found->second)
            found->second->SetCoachMarksState(step);
    };
    view->ShowPanel(ClipOptionsBay::Panel::kEffects);
    tell(GE::Steps::ColorPop::kHighlightHSLTuner);
    bench.Settle();
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kAppliedEffects);
    EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_HslTuner);
    {
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_HslTuner)));
        bench.Settle();
        EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1u) << "the heading's click did not end the step";
    }
    // Closed again, the next step opens it.
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_HslTuner)));
    tell(GE::Steps::ColorPop::kTweakHSLTuner);
    bench.Settle();
    EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_TunerSaturation);
    ASSERT_TRUE(Control(*view, ClipOptionsBay::kControl_TunerSaturation).IsVisible());
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    bench.Click(CentreOf(Control(*view, ClipOptionsBay::kControl_TunerSaturation)));
    bench.Settle();
    EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_TunerColors);
    DragColour(bench, *view, "Reds", 0.0);
    EXPECT_EQ(TunerParam(u"Reds Saturation"), -100.0f);
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 0u) << "every colour lowered ended the step";
    DragColour(bench, *view, "Blues", 0.5);
    EXPECT_EQ(TunerParam(u"Blues Saturation"), 0.0f);
    EXPECT_EQ(manager.Count<GE::GEStepDoneMessage>(), 1u) << "the blues popping out did not end the step";
    tell(GE::Steps::kGuidedEditsEnded);
}

}  // namespace
