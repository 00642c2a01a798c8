// The effects' sliders in Applied Effects: each shows the selected clip's
// value, a drag is one undo step that the exports' frames show, and the
// guided steps that point at them light them (the animated sky's key step
// moving from the eye dropper on to the key's sliders).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/AppliedEffectsPanel.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/EffectSliders.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "EditorBench/EditorBench.h"
#include "MonitorBay/MonitorControls.h"
#include "Recipebox/SyntheticMedia.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/FloatSliderControl.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Varn/FilterModules.h"
#include "Varn/FilterParams.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/PlatformString.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using EditorBench::Bench;


// The selected clip's parameter of the effect (NaN when it has none).
float EffectParam(const char16_t* effect, std::u16string_view name) {
    const BE::Ref<BE::IComponentOwner> owner{BaySupport::SelectedVideoClip(Dravo::GetActiveSequence())};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    for (const auto& component : chain ? chain->GetComponents() : std::vector<BE::Ref<BE::IComponent>>{})
        if (component->GetMatchName() == effect)
            if (const auto param = component->FindParam(qelcore::utility::PlatformString(name)))
                return param->GetValueAt(qelmediatypes::kTime_Zero);
    return NAN;
}

// The exports' frame a second into the selected clip.
std::vector<std::uint8_t> ExportFrame() {
    const auto clip = BaySupport::SelectedVideoClip(Dravo::GetActiveSequence());
    Recipebox::SyntheticMediaEngine engine(Dravo::GetActiveSequence());
    Recipebox::Picture frame;
    engine.RenderFrame(clip->GetStart() + qelmediatypes::TickTime::FromSeconds(1.0), 320, 180, frame);
    return frame.pixels;
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// The slider's point at a share of its width, on the screen.
Tuvex::Point Along(Tuvex::ViewBase& slider, double share) {
    Tuvex::Point p(int(slider.ClientRect().width * share), slider.ClientRect().height / 2);
    slider.ClientToScreen(p);
    return p;
}

void DragAlong(Bench& bench, Tuvex::ViewBase& slider, double from, double to) {
    bench.Advance(1000);  // not-an-id: milliseconds, so that the press is no double click
    bench.Drag(Along(slider, from), Along(slider, to), 4);
    bench.Settle();
}

Tuvex::FloatSliderControl* Slider(ClipOptionsBay::ClipOptionsView& view, const char* name) {
    return dynamic_cast<Tuvex::FloatSliderControl*>(GE::FindNamedControl(view, name));
}

// Each slider starts at the effect's value; a drag sets the value where it
// ends, one undo step named after the parameter, and the exports' frame
// moves further from the clip as it is (a stronger blur, a wider key, a
// deeper curve); undone, the value and the frame are as before. Outside a
// guided step nothing is reported. Each effect shows only its own rows.
TEST(ClipOptionsEffectSliders, EachDragSetsTheEffectAsOneUndoStepThatTheFrameShows) {
    struct Case {
        const char16_t* effect;
        const char* control;
        const Varn::FilterParam& param;
        double from, to;  // shares of the slider's width
        const char* undoName;
        const char* hidden;  // another effect's slider
    };
    const Case cases[] = {
        {u"Fast Blur", ClipOptionsBay::kControl_Blurriness, Varn::kBlurParams[0], 0.5, 0.9, "Change Blurriness",
         ClipOptionsBay::kControl_Curvature},
        {u"Gaussian Blur", ClipOptionsBay::kControl_Blurriness, Varn::kBlurParams[0], 0.5, 0.9, "Change Blurriness",
         ClipOptionsBay::kControl_Similarity},
        {u"Zentrix Key", ClipOptionsBay::kControl_Similarity, Varn::kColourKeyParams[1], 0.5, 0.95,
         "Change Similarity", ClipOptionsBay::kControl_Blurriness},
        {u"Zentrix Key", ClipOptionsBay::kControl_Blend, Varn::kColourKeyParams[2], 0.5, 0.95, "Change Blend",
         ClipOptionsBay::kControl_Curvature},
        {u"Lens Distortion", ClipOptionsBay::kControl_Curvature, Varn::kLensParams[0], 0.5, 0.05,
         "Change Curvature", ClipOptionsBay::kControl_Similarity},
    };
    RegisterRealGuidedEditsFirst();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        ASSERT_TRUE(OpenInExpert(bench));
        ASSERT_TRUE(bench.SelectItem(1, 0));
        const std::vector<std::uint8_t> source = ExportFrame();
        auto* view = ClipWithEffectInAppliedEffects(bench, c.effect);
        ASSERT_NE(view, nullptr) << "the clip did not take the effect";
        Tuvex::FloatSliderControl* slider = Slider(*view, c.control);
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(slider->IsVisible()) << "Applied Effects shows no slider";
        EXPECT_FALSE(GE::FindNamedControl(*view, c.hidden)->IsVisible()) << c.hidden << " shows";
        EXPECT_EQ(slider->GetValue(), c.param.fallback);
        const std::vector<std::uint8_t> applied = ExportFrame();
        const auto history = bench.GetUndoHistory();
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());

        DragAlong(bench, *slider, c.from, c.to);
        const float value = EffectParam(c.effect, c.param.name);
        EXPECT_EQ(value, slider->GetValue());
        EXPECT_NE(value, c.param.fallback);
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
        EXPECT_EQ(bench.GetUndoHistory().undoName, c.undoName);
        EXPECT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 0u) << "reported with no step pointing there";
        const std::vector<std::uint8_t> dragged = ExportFrame();
        const double before = MeanDifference(applied, source), after = MeanDifference(dragged, source);
        EXPECT_GT(after, before + 1.0) << "from the clip: " << before << " at " << c.param.fallback << ", " << after
                                       << " at " << value;

        ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
        bench.Settle();
        EXPECT_EQ(EffectParam(c.effect, c.param.name), c.param.fallback);
        EXPECT_EQ(slider->GetValue(), c.param.fallback) << "the slider does not show the undone value";
        EXPECT_EQ(MeanDifference(ExportFrame(), applied), 0.0);
    }
}

// The steps that point at an effect's slider light it; the animated sky's
// key step lights the eye dropper, then, the colour picked, Similarity,
// then Blend, each change reported to the edit.
TEST(ClipOptionsEffectSliders, TheStepsLightTheSlidersAndTheKeyStepMovesOnToThem) {
    RegisterRealGuidedEditsFirst();
    const struct {
        const char16_t* effect;
        GE::Steps::StepID step;
        const char* lit;
    } single[] = {
        {u"Fast Blur", GE::Steps::GlassPan::kAdjustEffectBlur, ClipOptionsBay::kControl_Blurriness},
        {u"Gaussian Blur", GE::Steps::BackgroundFade::kAdjustEffectBlur, ClipOptionsBay::kControl_Blurriness},
        {u"Lens Distortion", GE::Steps::ActionCam::kHighlightLensDistortion, ClipOptionsBay::kControl_Curvature},
    };
    const auto tell = [](GE::Steps::StepID step) {
        const auto& map = WSP::ViewFactory::GetViewMap();
        for (const auto& id : {WSP::kClipOptionsViewID, WSP::kMonitorViewID})
            if (const auto found = map.find(id); found != map.end() && found->second)
                found->second->SetCoachMarksState(step);
    };
    for (const auto& c : single) {
        SCOPED_TRACE(c.lit);
        Bench bench;
        ASSERT_TRUE(bench.IsReady()) << bench.GetError();
        auto* view = ClipWithEffectInAppliedEffects(bench, c.effect);
        ASSERT_NE(view, nullptr);
        view->ShowPanel(ClipOptionsBay::Panel::kEffects);
        tell(c.step);
        bench.Settle();
        EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kAppliedEffects);
        EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), c.lit);
        Tuvex::FloatSliderControl* slider = Slider(*view, c.lit);
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->IsVisible() && slider->IsPaintHighlight());
        tell(GE::Steps::kGuidedEditsEnded);
    }

    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = ClipWithEffectInAppliedEffects(bench, u"Zentrix Key");
    ASSERT_NE(view, nullptr);
    tell(GE::Steps::SkyReplacement::kSelectColorPicker);
    bench.Settle();
    ASSERT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_KeyColor);
    Tuvex::ViewBase* monitor = bench.FindView(WSP::kMonitorViewID);
    ASSERT_NE(monitor, nullptr);
    Tuvex::ViewBase* picture = GE::FindNamedControl(*monitor, MonitorBay::kControl_Picture);
    ASSERT_NE(picture, nullptr);
    {
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        bench.Click(CentreOf(*GE::FindNamedControl(*view, ClipOptionsBay::kControl_KeyColor)));
        bench.Click(CentreOf(*picture));
        bench.Settle();
        EXPECT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 1u);
        EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_Similarity);
    }
    const struct {
        const char* slider;
        const char* litAfter;
    } sliders[] = {
        {ClipOptionsBay::kControl_Similarity, ClipOptionsBay::kControl_Blend},
        {ClipOptionsBay::kControl_Blend, ClipOptionsBay::kControl_Blend},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.slider);
        Tuvex::FloatSliderControl* slider = Slider(*view, s.slider);
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->IsPaintHighlight());
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        const auto history = bench.GetUndoHistory();
        DragAlong(bench, *slider, 0.5, 0.8);
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1);
        EXPECT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 1u);
        EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), s.litAfter);
    }
    tell(GE::Steps::kGuidedEditsEnded);
}

}  // namespace
