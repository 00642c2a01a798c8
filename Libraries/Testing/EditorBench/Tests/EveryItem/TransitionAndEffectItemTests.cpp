// Every transition of the Transitions panel and every effect of the Effects
// panel, each dragged from its tile onto the short movie as the user drags
// it in Expert, exported and held against the plain export: a transition
// changes the picture across its edit alone, its middle frame lying between
// the two sides (a dissolve's halfway); an effect changes the clip it was
// dropped on alone. The sound stays as it was. The lists are the panels' own,
// read off the screen, so an item a panel gains is tried here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "BE/IComponent.h"
#include "BE/ITrackItem.h"
#include "ClipOptionsBay/ClipOptionsCatalog.h"
#include "ClipOptionsBay/ClipOptionsControls.h"
#include "Dravo/Dravo.h"
#include "Dravo/TransitionActions.h"
#include "EditorBench/EditorBench.h"
#include "Pell/ParamValue.h"
#include "qelcore/utility/UTF.h"

#include "Comparisons.h"
#include "PanelTiles.h"
#include "ShortMovie.h"

namespace {

using namespace EveryItem;
using EditorBench::Bench;

// The transition on the edit between Dunes and Market (empty when none).
BE::Ref<BE::ITrackItem> TransitionOnTheEdit(const BE::Ref<BE::ITrackItem>& clip) {
    const auto sequence = Dravo::GetActiveSequence();
    const auto track = sequence->GetTrackGroup(BE::kMediaType_Video)->GetTrack(0);
    return Dravo::SequenceActions::FindTransitionAtEdit(track, clip->GetStart());
}

// How a transition's middle frame stands to the two sides, by the panel's
// name for it; a transition not named here lies between them.
struct MiddleFrame {
    const char* transition;
    bool halfway;  // each pixel half of each side
};
constexpr MiddleFrame kMiddleFrames[] = {{"Cross Dissolve", true}};

TEST(EveryItem, EachTransitionOfTheTransitionsPanelMixesTheTwoSidesOfItsEdit) {
    Bench bench;
    ShortMovie movie(bench);
    ASSERT_EQ(movie.GetError(), "");
    auto* view = OpenClipOptions(bench);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Transitions));
    const std::vector<std::string> transitions = ShownTiles(*view);
    ASSERT_FALSE(transitions.empty()) << "the Transitions panel offers nothing";
    // Dunes goes on past the edit with the footage's 7 s; Market starts with its 12 s.
    const Frame outgoing = FootageAt(movie.Footage(), kEdit), incoming = FootageAt(movie.Footage(), 12.0);
    const Exported& plain = movie.Plain();
    for (const std::string& name : transitions) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Transitions));
        Tuvex::ViewBase* tile = FindShown(*view, name);
        ASSERT_NE(tile, nullptr);
        const Tuvex::Rect clip = movie.OnTimeline(movie.Clip());
        ASSERT_FALSE(clip.IsEmpty());
        const std::size_t steps = bench.GetUndoHistory().undoCount;
        DragTileTo(bench, *tile, {clip.x + 1, clip.y + clip.height / 2});
        EXPECT_EQ(bench.GetUndoHistory().undoCount, steps + 1);
        EXPECT_EQ(bench.GetUndoHistory().undoName, "Apply Transition");
        ClickShown(bench, *view, ClipOptionsBay::kControl_TransitionDone);
        const auto transition = TransitionOnTheEdit(movie.Clip());
        ASSERT_TRUE(transition) << "no transition on the edit: " << bench.Describe();
        const Span across{transition->GetStart().GetSeconds(), transition->GetEnd().GetSeconds()};
        ASSERT_TRUE(across.Holds(kEdit)) << across.from << " to " << across.to;

        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        EXPECT_TRUE(ShowsWhereItMust(plain, with, {across, {}}));
        const Frame& middle = with.FrameAt(kEdit);
        KeepFrame(middle, "every-transition-" + name + ".png");
        EXPECT_GT(ChangedShare(middle, outgoing), kShowsInShare) << "the middle frame is the outgoing side";
        EXPECT_GT(ChangedShare(middle, incoming), kShowsInShare) << "the middle frame is the incoming side";
        EXPECT_GT(ShareBetween(middle, outgoing, incoming, 12), 0.95) << "the middle frame is not of the two sides";
        for (const MiddleFrame& expected : kMiddleFrames)
            if (name == expected.transition && expected.halfway) {
                EXPECT_LT(Distance(middle, Halfway(outgoing, incoming)), 3.0) << "the middle frame is not halfway";
            }
        movie.Restore();
    }
}

// Effects whose defaults leave the picture as it is, with what a user does
// to see them: the setting given on Applied Effects' controls, or the
// effect it works on put on the clip first (the plain export then has it).
struct ToShow {
    const char16_t* matchName;
    const char16_t* param = nullptr;  // set to value once dropped
    float value = 0.0f;
    const char* after = nullptr;      // the Effects panel's effect dropped first
};
constexpr ToShow kToShow[] = {
    {u"Lens Distortion", u"Curvature", 40.0f},   // corrects nothing until bent
    {u"Track Matte Key", u"Matte", 3.0f},        // the clip through 'Video 3', empty here: nothing of it
    {u"Luma Key", u"Threshold", 60.0f},          // keys out the footage's darker colours (black below)
    {u"QNDR Effect Masking", nullptr, 0.0f, "Extract"},  // bounds the clip's other effects
};

const ToShow* ToShowFor(const std::string& name) {
    for (const auto& item : ClipOptionsBay::EffectsCatalog())
        if (qelcore::utility::UTF16to8(item.displayName) == name)
            for (const ToShow& entry : kToShow)
                if (std::u16string_view(entry.matchName) == item.matchName) return &entry;
    return nullptr;
}

// The clip's last effect's parameter set to the value, as its slider sets it.
void SetLastEffect(const BE::Ref<BE::ITrackItem>& clip, const char16_t* param, float value) {
    const BE::Ref<BE::IComponentOwner> owner{clip};
    const auto components = owner->GetComponentChain()->GetComponents();
    ASSERT_FALSE(components.empty());
    const auto found = components.back()->FindParam(param);
    ASSERT_TRUE(found) << qelcore::utility::UTF16to8(param);
    ASSERT_TRUE(Dravo::ExecuteAction(BE::Ref<BE::IExecutor>{Dravo::GetActiveSequence()},
                                     found->CreateSetValueAction(Pell::ParamValue<float>(value)), 1, u"Change"));
}

TEST(EveryItem, EachEffectOfTheEffectsPanelChangesTheClipItIsDroppedOn) {
    Bench bench;
    ShortMovie movie(bench);
    ASSERT_EQ(movie.GetError(), "");
    auto* view = OpenClipOptions(bench);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Effects));
    // Every category's effects, as its button lists them.
    struct Offered {
        std::string category, effect;
    };
    std::vector<Offered> offered;
    for (const char* category : ClipOptionsBay::EffectCategories()) {
        ASSERT_TRUE(ClickShown(bench, *view, category)) << category;
        for (const std::string& effect : ShownTiles(*view)) offered.push_back({category, effect});
    }
    ASSERT_FALSE(offered.empty()) << "the Effects panel offers nothing";
    const auto drop = [&](const Offered& item) {
        ASSERT_TRUE(ClickShown(bench, *view, ClipOptionsBay::kControl_Effects));
        ASSERT_TRUE(ClickShown(bench, *view, item.category));
        Tuvex::ViewBase* tile = FindShown(*view, item.effect);
        ASSERT_NE(tile, nullptr);
        const Tuvex::Rect clip = movie.OnTimeline(movie.Clip());
        ASSERT_FALSE(clip.IsEmpty());
        const std::size_t steps = bench.GetUndoHistory().undoCount;
        DragTileTo(bench, *tile, {clip.x + clip.width / 2, clip.y + clip.height / 2});
        ASSERT_EQ(bench.GetUndoHistory().undoCount, steps + 1) << "the drop made no step";
        EXPECT_EQ(bench.GetUndoHistory().undoName, "Apply Effect");
    };
    for (const Offered& item : offered) {
        SCOPED_TRACE(item.category + " > " + item.effect);
        const ToShow* toShow = ToShowFor(item.effect);
        Exported before = movie.Plain();
        if (toShow && toShow->after) {
            const auto first = std::find_if(offered.begin(), offered.end(),
                                            [&](const Offered& o) { return o.effect == toShow->after; });
            ASSERT_NE(first, offered.end()) << toShow->after << " is not offered";
            ASSERT_NO_FATAL_FAILURE(drop(*first));
            before = movie.Export();
        }
        ASSERT_NO_FATAL_FAILURE(drop(item));
        if (toShow && toShow->param) {
            ASSERT_NO_FATAL_FAILURE(SetLastEffect(movie.Clip(), toShow->param, toShow->value));
        }
        const Exported with = movie.Export();
        ASSERT_EQ(movie.GetError(), "");
        KeepFrame(with.FrameAt(8.5), "every-effect-" + item.effect + ".png");
        EXPECT_TRUE(ShowsWhereItMust(before, with, {{kEdit, kClipEnd}, {}}));
        movie.Restore();
    }
}

}  // namespace
