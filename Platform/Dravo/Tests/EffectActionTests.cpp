// Filters, presets and cleared effects of clips in a sequence; the drop at
// a transition; Trimwise clips broken apart; pasted attributes.
#include <gtest/gtest.h>

#include "BE/IClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/ClipQueries.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectActions.h"
#include "Dravo/Sequence.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/TransitionActions.h"
#include "Varn/MatchNames.h"
#include "Varn/Testing/ModuleMakers.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
namespace SA = Dravo::SequenceActions;

Ref<IComponentChain> Chain(const Ref<ITrackItem>& item) { return Ref<IComponentOwner>{item}->GetComponentChain(); }

// Joins the match names in chain order with commas. Intrinsic components are not listed, so a clip
// with nothing added gives an empty string. Narrowing each character is enough for the plain ASCII
// names used in these tests.
std::string Effects(const Ref<ITrackItem>& item) {
    std::string out;
    for (const auto& name : Chain(item)->GetEffectMatchNames()) {
        if (!out.empty()) out += ",";
        for (char16_t c : name) out += static_cast<char>(c);
    }
    return out;
}

// Holds a video and an audio filter for the tests to apply. Many tests here work on the sequence
// directly and do not call Activate; those that use the clipboard or the drop do.
class EffectActionTest : public ::testing::Test {
protected:
    void Activate(ProjectBuilder& b) {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    // The clipboard may still hold clips of the project just closed, so it is emptied as well, and
    // the queue is cleared last to drop what the first two calls may have posted.
    void TearDown() override {
        Dravo::SetProject({});
        Dravo::Sequence::ClearClipboard();
        qelcore::threads::ClearMainThreadQueue();
    }
    // Counts the steps that can be undone, which is how the tests tell one edit from several and a
    // refused edit from one that was made.
    static std::size_t Steps(const Ref<ISequence>& seq) {
        return Ref<IExecutor>{seq}->GetUndoStack()->GetUndoCount();
    }
    // GoogleTest builds a new fixture for each test, so these modules are never shared between
    // tests.
    const Ref<Varn::IFilterModule> blur = Varn::Testing::MakeFilterModule(u"Blur", u"Blur", Pell::kMediaType_Video);
    const Ref<Varn::IFilterModule> echo = Varn::Testing::MakeFilterModule(u"Echo", u"Echo", Pell::kMediaType_Audio);
};

TEST_F(EffectActionTest, AppendedFilterIsOneStepAndCountsAsAnEffect) {
    ProjectBuilder b("V1: A[0,2)\nV2!: L[0,2)");
    auto seq = b.Sequence();
    auto v1 = b.Track(kMediaType_Video, 0);
    // A clip fresh from the builder has no effects in this sense, although its chain may hold
    // intrinsic components.
    EXPECT_FALSE(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), seq, false));
    // The three refusals come before the one success, so the single step counted at the end also
    // shows that none of them left a step. Second 5 is past the end of A[0,2).
    const struct {
        const char* what;
        Ref<IClipTrack> track;
        Ref<Varn::IFilterModule> module;
        double at;
        std::int32_t answer;
    } cases[] = {
        {"no clip there", v1, blur, 5, SA::kAppend_NoClip},
        {"an audio effect on video", v1, echo, 1, SA::kAppend_WrongMediaType},
        {"a locked track", b.Track(kMediaType_Video, 1), blur, 1, SA::kAppend_Locked},
        {"the clip under the time", v1, blur, 1, SA::kAppend_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The query must foretell what the append answers, and it must not change anything itself,
        // or the step count below would be off.
        EXPECT_EQ(SA::QueryAppendTrackItemFilter(seq, c.track, c.module, Seconds(c.at)), c.answer);
        EXPECT_EQ(SA::AppendTrackItemFilter(seq, c.track, c.module, Seconds(c.at)), c.answer);
    }
    EXPECT_TRUE(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), seq, false));
    EXPECT_EQ(Steps(seq), 1u);
    EXPECT_EQ(Ref<IExecutor>{seq}->GetUndoStack()->GetUndoName(), u"Apply Effect");
    ASSERT_TRUE(Ref<IExecutor>{seq}->Undo());
    EXPECT_FALSE(Dravo::Utilities::TrackItemHasEffectsApplied(b.Item("A"), seq, false));
}

// The sequence's registered player is told when a noise reduction is added. The stub plays nothing
// and just counts those calls.
TEST_F(EffectActionTest, AddedNoiseReductionReachesTheSequencesPlayer) {
    struct Player : Dravo::ISharedPlayer {
        qelmediatypes::TickTime GetCurrentPosition() const override { return {}; }
        void SetPosition(qelmediatypes::TickTime) override {}
        int GetPlaySpeed() const override { return 0; }
        void Play(int) override {}
        void StopPlayback() override {}
        void NoiseReductionAdded() override { ++told; }
        int told = 0;
    };
    ProjectBuilder b("V1: A[0,2)\nV2!: L[0,2)");
    auto seq = b.Sequence();
    auto player = std::make_shared<Player>();
    Dravo::RegisterSharedPlayer(seq, player);
    // What makes this filter a noise reduction is its match name; the module itself is a test one
    // like blur.
    const auto denoise = Varn::Testing::MakeFilterModule(Varn::kMatchnameReduceNoise, u"Reduce Noise",
                                                         Pell::kMediaType_Video);
    // Only an appended noise reduction counts: not another effect, not a refused append.
    ASSERT_EQ(SA::AppendTrackItemFilter(seq, b.Track(kMediaType_Video, 0), blur, Seconds(1)), SA::kAppend_OK);
    // V2 is locked, so the append is refused and the player must not hear of it.
    EXPECT_EQ(SA::AppendTrackItemFilter(seq, b.Track(kMediaType_Video, 1), denoise, Seconds(1)), SA::kAppend_Locked);
    EXPECT_EQ(player->told, 0);
    ASSERT_EQ(SA::AppendTrackItemFilter(seq, b.Track(kMediaType_Video, 0), denoise, Seconds(1)), SA::kAppend_OK);
    EXPECT_EQ(player->told, 1);
}

TEST_F(EffectActionTest, ClearingEffectsOfOneMediaTypeKeepsTheOthersAndTheIntrinsicOnes) {
    // Both clips start with one added effect. The flags pick whose is cleared, and the texts name
    // what should be left; with neither flag set there is nothing to do and the call returns
    // false.
    const struct {
        const char* what;
        bool video;
        bool audio;
        const char* videoLeft;
        const char* audioLeft;
        bool done;
    } cases[] = {
        {"audio", false, true, "Blur", "", true},
        {"video", true, false, "", "Echo", true},
        {"both", true, true, "", "", true},
        {"neither", false, false, "Blur", "Echo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2)^1\nA1: a[0,2)^1");
        auto seq = b.Sequence();
        ASSERT_EQ(SA::AppendTrackItemFilter(seq, b.Track(kMediaType_Video, 0), blur, Seconds(1)), 0);
        ASSERT_EQ(SA::AppendTrackItemFilter(seq, b.Track(kMediaType_Audio, 0), echo, Seconds(1)), 0);
        auto sel = seq->GetCurrentSelection();
        sel->Add(b.Item("A"));
        sel->Add(b.Item("a"));
        Ref<ITrackItemGroup> group{sel};
        EXPECT_EQ(SA::ClearTrackItemEffects(seq, group, false, false, c.video, c.audio, false, false), c.done);
        EXPECT_EQ(Effects(b.Item("A")), c.videoLeft);
        EXPECT_EQ(Effects(b.Item("a")), c.audioLeft);
        // The video chain has two intrinsic components, so the size is 2 once Blur is cleared and
        // 3 while it is there.
        EXPECT_EQ(Chain(b.Item("A"))->GetComponents().size(), std::string(c.videoLeft).empty() ? 2u : 3u);
        // The volume component is intrinsic and must stay at the head of the audio chain even when
        // Echo is cleared.
        EXPECT_EQ(Chain(b.Item("a"))->GetComponents().front()->GetMatchName(), Varn::kMatchnameVolume);
        // The two appends made two steps, and a clear that did something adds a third.
        EXPECT_EQ(Steps(seq), c.done ? 3u : 2u);
        // Undo is tried when the clear made a step; otherwise it would take back the append of
        // Echo instead.
        if (c.done) {
            ASSERT_TRUE(Ref<IExecutor>{seq}->Undo());
            EXPECT_EQ(Effects(b.Item("A")), "Blur");
            EXPECT_EQ(Effects(b.Item("a")), "Echo");
        }
    }
}

// A preset can be aimed at a time on a track or at a clip directly. Aimed at a time, the reason
// for a refusal comes back through status or through the query.
TEST_F(EffectActionTest, PresetsApplyToTheClipAtTheTimeOrReportWhyNot) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto seq = b.Sequence();
    auto tint = FilterPresetFactory::CreatePreset(u"Warm", u"Tint", u"Tint", kMediaType_Video, {{u"Amount", 0.5f, {}}});
    auto audioPreset = FilterPresetFactory::CreatePreset(u"Loud", u"Gain", u"Gain", kMediaType_Audio, {});
    auto v1 = b.Track(kMediaType_Video, 0);
    // Given a value beforehand, so the check after the refused call shows that status was written.
    std::int32_t status = 7;
    // B ends at 4, so nothing lies at 9: the action comes back empty and status says why.
    EXPECT_FALSE(SA::CreateAppendTrackItemFilterPresetAction(seq, v1, tint, Seconds(9), status));
    EXPECT_EQ(status, SA::kAppend_NoClip);
    EXPECT_EQ(SA::QueryAppendTrackItemFilterPreset(seq, v1, audioPreset, Seconds(1)), SA::kAppend_WrongMediaType);
    EXPECT_EQ(SA::QueryAppendTrackItemFilterPreset(seq, v1, tint, Seconds(3)), SA::kAppend_OK);

    auto compound = BE::NewCompoundAction();
    // Second 3 lies in B[2,4), so this preset goes to B, while the next two actions name A
    // directly.
    compound->AddAction(SA::CreateAppendTrackItemFilterPresetAction(seq, v1, tint, Seconds(3), status));
    EXPECT_EQ(status, 0);
    compound->AddAction(SA::CreateAppendTrackItemPresetAction(seq, b.Item("A"), tint));
    compound->AddAction(SA::CreateAppendTrackItemFilterAction(seq, b.Item("A"), blur));
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound},
                                     SA::kAction_ApplyTrackItemFilterPreset, u"Apply Effect Preset"));
    // The effects on A stand in the order in which their actions were added to the compound.
    EXPECT_EQ(Effects(b.Item("A")), "Tint,Blur");
    EXPECT_EQ(Effects(b.Item("B")), "Tint");
    Pell::ParamValue<float> amount;
    // Index 2 is the first place after the two intrinsic video components, so this is the Tint the
    // preset added. Its Amount must be the preset's 0.5.
    Chain(b.Item("B"))->GetComponents()[2]->FindParam(u"Amount")->GetValue(amount);
    EXPECT_EQ(amount.GetValue(), 0.5f);
    EXPECT_EQ(Steps(seq), 1u);
}

TEST_F(EffectActionTest, IntrinsicFiltersForNewItemsMakeNoStepAndAddItemsGivesThemToo) {
    ProjectBuilder b("V1: A[0,2)");
    Activate(b);
    auto seq = b.Sequence();
    // Builds new items from A's master on each call, with picture and sound. They are not in the
    // sequence until something adds them.
    auto fresh = [&] {
        return TrackItemSelectionFactory::CreateSelection({b.Master("A")}, seq->GetVideoFrameRate(), {}, true, true,
                                                          seq, false);
    };
    auto sel = fresh();
    auto video = Ref<ITrackItemGroup>{sel}->GetItems(kMediaType_Video).front();
    auto audio = Ref<ITrackItemGroup>{sel}->GetItems(kMediaType_Audio).front();
    // The filters go straight onto the items rather than through the executor. As the items are
    // not yet part of the sequence, there is nothing to undo.
    SA::AddIntrinsicFilters(seq, sel);
    // Two intrinsic components for a video clip and one for an audio clip.
    EXPECT_EQ(Chain(video)->GetComponents().size(), 2u);
    EXPECT_EQ(Chain(audio)->GetComponents().size(), 1u);
    EXPECT_EQ(Steps(seq), 0u);

    // These items are not passed to AddIntrinsicFilters, so the components found on them below
    // were added by AddItems.
    auto other = fresh();
    ASSERT_EQ(SA::AddItems(seq, other, Seconds(2), 0, 0, true, true, false, true, false, {}, false, false, {}, false,
                           false),
              0);
    EXPECT_EQ(Chain(Ref<ITrackItemGroup>{other}->GetItems(kMediaType_Video).front())->GetComponents().size(), 2u);
    // The intrinsic filters are part of adding the items and make no step of their own.
    EXPECT_EQ(Steps(seq), 1u);
}

// The storyboard's drop of a clip on an edit that carries a transition: the
// transition is taken off, the clip goes in, the automatic fix (here an
// effect preset on the new clip) and the intrinsic filters are added, the
// transition goes back on, all one step "Insert".
TEST_F(EffectActionTest, DropCompoundAtATransitionIsOneInsertStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}\nA5: M[0,60)");
    Activate(b);
    auto seq = b.Sequence();
    Ref<ISequenceEditor> editor{seq};
    const std::string before = Describe(seq);
    // The object itself is kept, because the compound takes it off and puts the same one back, and
    // the checks after undo and redo compare it by identity.
    auto transition = Ref<IClipTrackItem>{b.Item("A")}->GetTailTransition();
    ASSERT_TRUE(transition);
    MediaDescription x;
    x.name = u"X";
    x.duration = Seconds(3);
    b.SetMedia("X", x);
    auto items = TrackItemSelectionFactory::CreateSelection({b.Master("X")}, seq->GetVideoFrameRate(), {}, true, true,
                                                            seq, false);
    auto newClip = Ref<ITrackItemGroup>{items}->GetItems(kMediaType_Video).front();
    auto fix = FilterPresetFactory::CreatePreset(u"Fix", u"AutoTone", u"Auto Tone", kMediaType_Video, {});

    // With the background track locked, the insert at second 2 neither splits nor shifts M[0,60).
    // The lock must be on before the compound runs, and it comes off again afterwards, so Describe
    // shows A5 without "!".
    SA::LockBackgroundTrack(true);
    auto compound = BE::NewCompoundAction();
    auto remove = TrackItemSelectionFactory::CreateSelection();
    remove->Add(Ref<ITrackItem>{transition});
    // The transition has to come off before the insert parts A from B, the two clips it joins.
    compound->AddAction(editor->CreateRemoveItemsAction(remove, false, kMediaType_Video, false));
    compound->AddAction(
        editor->CreateInsertItemsAction(items, Seconds(2), 0, 0, true, true, false, kMediaType_Video, false));
    // The preset is aimed at the new clip by reference, so the action can be made while the clip
    // is still outside the sequence.
    compound->AddAction(SA::CreateAppendTrackItemPresetAction(seq, newClip, fix));
    // Runs at once, not as a member of the compound, so the intrinsic filters are on the items
    // before they go in and add no step.
    SA::AddIntrinsicFilters(seq, items);
    // Comes after the insert, since by then the edit at second 2 lies between A and X, and that is
    // where the transition belongs.
    compound->AddAction(editor->CreateAddTransitionAction(Ref<ITrackItem>{transition}, Seconds(2), false,
                                                          kMediaType_Video, true));
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound}, SA::kAction_AddItems, u"Insert"));
    SA::LockBackgroundTrack(false);

    // X is three seconds long and takes [2,5), so B moves from [2,4) to [5,7). Its linked sound
    // lands on A1, and M stays whole.
    const std::string after = "V1: A[0,2) X[2,5)^1 B[5,7) {A|X 1 0.5}\nA1: X[2,5)^1\nA5: M[0,60)\n";
    EXPECT_EQ(Describe(seq), after);
    EXPECT_EQ(Effects(newClip), "AutoTone");
    // Two intrinsic components and the AutoTone preset.
    EXPECT_EQ(Chain(newClip)->GetComponents().size(), 3u);
    Ref<IExecutor> exec{seq};
    EXPECT_EQ(Steps(seq), 1u);
    EXPECT_EQ(exec->GetUndoStack()->GetUndoName(), u"Insert");
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Describe(seq), before);
    EXPECT_TRUE(Ref<IClipTrackItem>{b.Item("A")}->GetTailTransition() == transition);
    EXPECT_TRUE(Ref<IClipTrackItem>{b.Item("B")}->GetHeadTransition() == transition);
    ASSERT_TRUE(exec->Redo());
    EXPECT_EQ(Describe(seq), after);
    // The preset must come back with the clip on redo, so X is looked up again by name in the
    // sequence.
    EXPECT_EQ(Effects(b.Item("X")), "AutoTone");
    EXPECT_TRUE(Ref<IClipTrackItem>{b.Item("A")}->GetTailTransition() == transition);
}

TEST_F(EffectActionTest, ApplyTransitionActionJoinsACompoundAndRefusesWhereItCannotGo) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[6,8)");
    auto seq = b.Sequence();
    Ref<ITrack> v1{b.Track(kMediaType_Video, 0)};
    auto wipe = Varn::Testing::MakeTransitionModule(u"Wipe", u"Wipe", Pell::kMediaType_Video);
    auto compound = BE::NewCompoundAction();
    // Asks for one second with alignment 0.5 on the edit at 2, which Describe shows as {A|B 1
    // 0.5}.
    compound->AddAction(SA::CreateApplyTransitionAction(seq, v1, wipe, Seconds(2), Seconds(1), 0.5f, false, true));
    // An empty module and no duration fall back to a one-second Cross Dissolve. B ends at 4 and C
    // starts at 6, so the transition sits on B's end alone, shown as {B| 1 0}.
    compound->AddAction(SA::CreateApplyTransitionAction(seq, v1, {}, Seconds(4), {}, 0.0f, false, true));
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound}, SA::kAction_ApplyTransition, u"T"));
    EXPECT_EQ(Describe(seq), "V1: A[0,2) B[2,4) C[6,8) {A|B 1 0.5} {B| 1 0}\n");
    auto tail = Ref<IClipTrackItem>{b.Item("A")}->GetTailTransition();
    EXPECT_TRUE(tail->GetModule() == wipe);
    EXPECT_EQ(tail->GetName(), u"Wipe");
    EXPECT_EQ(Ref<IClipTrackItem>{b.Item("B")}->GetTailTransition()->GetName(), u"Cross Dissolve");
    // Where no clip meets the edit the action refuses, and its step with it.
    auto nowhere = SA::CreateApplyTransitionAction(seq, v1, wipe, Seconds(5), Seconds(1), 0.5f, false, true);
    EXPECT_FALSE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, nowhere, SA::kAction_ApplyTransition, u"T"));
    EXPECT_EQ(Steps(seq), 1u);
}

// Pasting needs two things at once: copied clips on the clipboard and a selection to receive their
// effects. The checks on the way show each of them missing in turn.
TEST_F(EffectActionTest, PasteAttributesGivesTheClipboardClipsEffectsToTheSelection) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    Activate(b);
    auto seq = b.Sequence();
    Dravo::Sequence facade(seq);
    EXPECT_FALSE(facade.CanPasteAttributes());
    ASSERT_EQ(SA::AppendTrackItemFilter(seq, b.Track(kMediaType_Video, 0), blur, Seconds(1)), 0);
    seq->GetCurrentSelection()->Add(b.Item("A"));
    ASSERT_TRUE(facade.CopyItems());
    seq->GetCurrentSelection()->Clear();
    // The clipboard is filled by now, but nothing is selected to paste onto.
    EXPECT_FALSE(facade.CanPasteAttributes());
    seq->GetCurrentSelection()->Add(b.Item("B"));
    seq->GetCurrentSelection()->Add(b.Item("C"));
    ASSERT_TRUE(facade.CanPasteAttributes());
    ASSERT_TRUE(facade.PasteAttributes());
    EXPECT_EQ(Effects(b.Item("B")), "Blur");
    EXPECT_EQ(Effects(b.Item("C")), "Blur");
    Ref<IExecutor> exec{seq};
    EXPECT_EQ(exec->GetUndoStack()->GetUndoName(), u"Paste Attributes");
    // Both clips got their Blur in one step, so one undo takes it off both.
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Effects(b.Item("B")), "");
    EXPECT_EQ(Effects(b.Item("C")), "");
}

}  // namespace
