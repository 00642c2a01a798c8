// The Track Matte Key's settings in Applied Effects: its Matte and
// Composite Using lists change the selected clip's effect (one undo step a
// change), and while a guided step points at them each choice is reported
// to the edit and the arrow moves on from Matte to the step's next setting.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "BaySupport/SelectedClip.h"
#include "ClipOptionsBay/AppliedEffectsPanel.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "ClipOptionsBay/TrackMatteSettings.h"
#include "CoachMarks/GEMessages.h"
#include "CoachMarks/GEStepIDs.h"
#include "CoachMarks/GuidedMarks.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "EditorBench/EditorBench.h"
#include "Tuvex/Command.h"
#include "Tuvex/Commander.h"
#include "Tuvex/StandardCommandIDs.h"
#include "Tuvex/TextButton.h"
#include "Tuvex/Testing/PopupMenuScript.h"
#include "Varn/FilterModules.h"
#include "Workspace/ViewFactory.h"
#include "Workspace/WorkspaceIDs.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/utility/UTF.h"

#include "ClipOptionsBench.h"

namespace {

using namespace ClipOptionsTests;
using ClipOptionsBay::TrackMatteSettings;
using EditorBench::Bench;
using Tuvex::Testing::PopupMenuScript;

Tuvex::TextButton* List(ClipOptionsBay::ClipOptionsView& view, const char* name) {
    return dynamic_cast<Tuvex::TextButton*>(GE::FindNamedControl(view, name));
}

// The Track Matte Key put on the first clip of 'Video 1', that clip
// selected, and clip options opened on Applied Effects.
ClipOptionsBay::ClipOptionsView* KeyedClipInAppliedEffects(Bench& bench) {
    return ClipWithEffectInAppliedEffects(bench, u"Track Matte Key");
}

// The selected clip's Track Matte Key parameter, as the renderer reads it.
float MatteParam(const char16_t* name) {
    const BE::Ref<BE::IComponentOwner> owner{BaySupport::SelectedVideoClip(Dravo::GetActiveSequence())};
    const auto chain = owner ? owner->GetComponentChain() : BE::Ref<BE::IComponentChain>();
    for (const auto& component : chain ? chain->GetComponents() : std::vector<BE::Ref<BE::IComponent>>{})
        if (component->GetMatchName() == u"Track Matte Key")
            if (const auto param = component->FindParam(name)) return param->GetValueAt(qelmediatypes::kTime_Zero);
    return -1.0f;
}

// Picks the item from the list's menu, as a click on the list and a pick
// (a while after the last click, so as not to be its double click).
void Pick(Bench& bench, Tuvex::TextButton& list, int item) {
    bench.Advance(1000);  // not-an-id: milliseconds
    PopupMenuScript::Push(item);
    bench.Click(CentreOf(list));
    bench.Settle();
}

TEST(ClipOptionsTrackMatte, EachListChoiceChangesTheEffectAsOneUndoStep) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = KeyedClipInAppliedEffects(bench);
    ASSERT_NE(view, nullptr) << "the clip did not take the Track Matte Key";
    Tuvex::TextButton* matte = List(*view, ClipOptionsBay::kControl_Matte);
    Tuvex::TextButton* composite = List(*view, ClipOptionsBay::kControl_CompositeUsing);
    ASSERT_TRUE(matte && composite);
    ASSERT_TRUE(matte->IsVisible() && composite->IsVisible()) << "Applied Effects does not show the settings";
    EXPECT_EQ(qelcore::utility::UTF16to8(matte->GetText()), "None");
    EXPECT_EQ(qelcore::utility::UTF16to8(composite->GetText()), "Matte Luma");
    EXPECT_TRUE(bench.WriteSnapshot(::testing::TempDir() + "clip-options-track-matte.png"));
    const std::string before = bench.Describe();

    struct Case {
        const char* what;
        Tuvex::TextButton* list;
        int item;
        const char16_t* param;
        float value;
        const char* shown;
        std::size_t undoSteps;  // added by the pick
    };
    const Case cases[] = {
        {"Matte: Video 2", matte, TrackMatteSettings::MatteItem(2), u"Matte", 2.0f, "Video 2", 1},
        {"Composite Using: Matte Alpha", composite, TrackMatteSettings::CompositeItem(0), u"Composite Using", 0.0f,
         "Matte Alpha", 1},
        {"the same matte again", matte, TrackMatteSettings::MatteItem(2), u"Matte", 2.0f, "Video 2", 0},
        {"the menu dismissed", composite, 0, u"Composite Using", 0.0f, "Matte Alpha", 0},
    };
    for (const Case& c : cases) {
        const auto history = bench.GetUndoHistory();
        Pick(bench, *c.list, c.item);
        EXPECT_EQ(MatteParam(c.param), c.value) << c.what;
        EXPECT_EQ(qelcore::utility::UTF16to8(c.list->GetText()), c.shown) << c.what;
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + c.undoSteps) << c.what;
        if (c.undoSteps) { EXPECT_EQ(bench.GetUndoHistory().undoName, "Change Track Matte Key") << c.what; }
    }
    EXPECT_EQ(PopupMenuScript::Pending(), 0u);

    // Undone twice, the effect is as it was applied.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Tuvex::PostCommand(Tuvex::Command(Tuvex::kCmdUndo), false));
    bench.Settle();
    EXPECT_EQ(bench.Describe(), before);
    EXPECT_EQ(MatteParam(u"Matte"), 0.0f);
    EXPECT_EQ(MatteParam(u"Composite Using"), 1.0f);
}

// A clip without the key shows no settings.
TEST(ClipOptionsTrackMatte, AClipWithoutTheKeyShowsNoSettings) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = OpenInExpert(bench);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(bench.SelectItem(1, 0));
    bench.Click(CentreOf(*GE::FindNamedControl(*view, ClipOptionsBay::kControl_AppliedEffects)));
    Tuvex::TextButton* matte = List(*view, ClipOptionsBay::kControl_Matte);
    ASSERT_NE(matte, nullptr);
    EXPECT_FALSE(matte->IsVisible());
}

// The glass pane's track-matte step: told to clip options it opens Applied
// Effects at Matte; each choice reports its state (1 a matte on another
// track, -1 the clip's own; 3 Matte Luma, -3 Matte Alpha) and a matte
// chosen moves the arrow to Composite Using. Outside the step nothing is
// reported.
TEST(ClipOptionsTrackMatte, TheTrackMatteStepHearsEachChoiceAndPointsAtTheNextList) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = KeyedClipInAppliedEffects(bench);
    ASSERT_NE(view, nullptr) << "the clip did not take the Track Matte Key";
    view->ShowPanel(ClipOptionsBay::Panel::kEffects);
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kClipOptionsViewID);
    ASSERT_NE(found, map.end());
    found->second->SetCoachMarksState(GE::Steps::GlassPan::kTweakTrackMatte);
    bench.Settle();
    EXPECT_EQ(view->GetPanel(), ClipOptionsBay::Panel::kAppliedEffects);
    EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_Matte);
    Tuvex::TextButton* matte = List(*view, ClipOptionsBay::kControl_Matte);
    Tuvex::TextButton* composite = List(*view, ClipOptionsBay::kControl_CompositeUsing);
    ASSERT_TRUE(matte && composite);
    EXPECT_TRUE(matte->IsPaintHighlight());

    struct Case {
        const char* what;
        Tuvex::TextButton* list;
        int item;
        std::int32_t state;
        const char* lit;  // afterwards
    };
    const Case cases[] = {
        {"its own track", matte, TrackMatteSettings::MatteItem(1), -1, ClipOptionsBay::kControl_Matte},
        {"the track above", matte, TrackMatteSettings::MatteItem(2), 1, ClipOptionsBay::kControl_CompositeUsing},
        {"Matte Alpha", composite, TrackMatteSettings::CompositeItem(0), -3, ClipOptionsBay::kControl_CompositeUsing},
        {"Matte Luma", composite, TrackMatteSettings::CompositeItem(1), 3, ClipOptionsBay::kControl_CompositeUsing},
        {"None", matte, TrackMatteSettings::MatteItem(0), -1, ClipOptionsBay::kControl_CompositeUsing},
    };
    for (const Case& c : cases) {
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        Pick(bench, *c.list, c.item);
        ASSERT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 1u) << c.what;
        EXPECT_EQ(static_cast<std::int32_t>(manager.Last<GE::GEUpdateInfoPanelMessage>()->GetState()), c.state)
            << c.what;
        EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), c.lit) << c.what;
    }
    EXPECT_FALSE(matte->IsPaintHighlight());
    EXPECT_TRUE(composite->IsPaintHighlight());

    found->second->EndCoachMarksState();
    qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
    Pick(bench, *matte, TrackMatteSettings::MatteItem(2));
    EXPECT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 0u) << "reported with no step pointing at the lists";
}

// The video title's track-matte step points at Matte, then Reverse: a matte
// on another track (1) moves the arrow to Reverse, whose tick and untick are
// each one undo step and report 2 and -2.
TEST(ClipOptionsTrackMatte, TheVideoTitleStepHearsMatteAndReverse) {
    RegisterRealGuidedEditsFirst();
    Bench bench;
    ASSERT_TRUE(bench.IsReady()) << bench.GetError();
    auto* view = KeyedClipInAppliedEffects(bench);
    ASSERT_NE(view, nullptr) << "the clip did not take the Track Matte Key";
    const auto& map = WSP::ViewFactory::GetViewMap();
    const auto found = map.find(WSP::kClipOptionsViewID);
    ASSERT_NE(found, map.end());
    found->second->SetCoachMarksState(GE::Steps::VideoTitle::kTweakTrackMatte);
    bench.Settle();
    EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_Matte);
    Tuvex::TextButton* matte = List(*view, ClipOptionsBay::kControl_Matte);
    Tuvex::ViewBase* reverse = GE::FindNamedControl(*view, ClipOptionsBay::kControl_Reverse);
    ASSERT_TRUE(matte && reverse);
    ASSERT_TRUE(reverse->IsVisible());
    {
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        Pick(bench, *matte, TrackMatteSettings::MatteItem(3));
        ASSERT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 1u);
        EXPECT_EQ(static_cast<std::int32_t>(manager.Last<GE::GEUpdateInfoPanelMessage>()->GetState()), 1);
        EXPECT_EQ(view->GetGuidedMarks().Marks().GetLit(), ClipOptionsBay::kControl_Reverse);
    }
    for (const std::int32_t state : {2, -2}) {
        qelcore::testing::MessageCatcher manager(GE::GetGEManagerStation());
        const auto history = bench.GetUndoHistory();
        bench.Advance(1000);  // not-an-id: milliseconds, so that the click is not a double click
        bench.Click(CentreOf(*reverse));
        bench.Settle();
        EXPECT_EQ(MatteParam(u"Reverse"), state > 0 ? 1.0f : 0.0f) << state;
        EXPECT_EQ(bench.GetUndoHistory().undoCount, history.undoCount + 1) << state;
        EXPECT_EQ(bench.GetUndoHistory().undoName, "Change Track Matte Key") << state;
        ASSERT_EQ(manager.Count<GE::GEUpdateInfoPanelMessage>(), 1u) << state;
        EXPECT_EQ(static_cast<std::int32_t>(manager.Last<GE::GEUpdateInfoPanelMessage>()->GetState()), state);
    }
    found->second->EndCoachMarksState();
}

}  // namespace
