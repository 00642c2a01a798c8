// Component chains, parameters and keyframes: what every clip carries, and
// that each edit of them undoes and redoes as one step.
#include <gtest/gtest.h>

#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/ISelection.h"
#include "BE/Testing/ModelTesting.h"
#include "Pell/MediaTypes.h"
#include "Varn/MatchNames.h"
#include "Varn/Testing/ModuleMakers.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// The helpers reach a clip's component chain through its item and run actions through the
// sequence's executor, so a test body reads as a list of edits and expected values.
class ComponentTest : public ::testing::Test {
protected:
    // Empties the main thread's queue, so that work left there by one test does not run during the
    // next.
    void TearDown() override { qelcore::threads::ClearMainThreadQueue(); }

    static Ref<IComponentChain> Chain(const Ref<ITrackItem>& item) {
        return Ref<IComponentOwner>{item}->GetComponentChain();
    }
    static std::string Names(const Ref<IComponentChain>& chain) {
        std::string out;
        for (const auto& c : chain->GetComponents()) {
            if (!out.empty()) out += ",";
            // Narrows each UTF-16 unit to one char, which is enough for the plain ASCII names used
            // here.
            for (char16_t ch : c->GetDisplayName()) out += static_cast<char>(ch);
        }
        return out;
    }
    static float Value(const Ref<IComponentParam>& p) {
        Pell::ParamValue<float> v;
        p->GetValue(v);
        return v.GetValue();
    }
    static bool Run(const Ref<ISequence>& seq, const Ref<IAction>& action) {
        // The last argument asks for an undo step; a test that wants an edit without one calls
        // ExecuteAction itself and passes false. The result tells whether the action was carried
        // out, not whether it changed something.
        return Ref<IExecutor>{seq}->ExecuteAction(action, 1, u"Edit", true);
    }
};

TEST_F(ComponentTest, ClipsCarryTheirIntrinsicComponentsWithDefaults) {
    ProjectBuilder b("V1: A[0,2)^1\nA1: a[0,2)^1");
    auto video = Chain(b.Item("A"));
    EXPECT_EQ(Names(video), "Motion,Opacity");
    EXPECT_EQ(Names(Chain(b.Item("a"))), "Volume");
    auto motion = video->GetComponents()[0];
    EXPECT_TRUE(motion->IsIntrinsic());
    EXPECT_EQ(motion->GetMatchName(), Varn::kMatchnameMotion);
    EXPECT_EQ(Value(motion->FindParam(u"Scale")), 100.0f);
    EXPECT_EQ(Value(motion->FindParam(u"Rotation")), 0.0f);
    // The two levels use different scales: full opacity is 100, while the volume's unchanged level
    // below is 1.
    EXPECT_EQ(Value(video->GetComponents()[1]->GetParam(0)), 100.0f);
    EXPECT_EQ(Value(Chain(b.Item("a"))->GetComponents()[0]->FindParam(u"Level")), 1.0f);
    EXPECT_EQ(Value(motion->FindParam(u"Position X")), 50.0f);
    // Asking for a parameter by an index the component does not have gives a null reference.
    EXPECT_FALSE(motion->GetParam(4));
    // Intrinsic components do not count as effects, so the list is empty although the chain has
    // two components.
    EXPECT_TRUE(video->GetEffectMatchNames().empty());
    // The component answers the parameter interface with its first parameter.
    EXPECT_TRUE(Ref<IComponentParam>{motion} == motion->GetParam(0));
}

TEST_F(ComponentTest, EachChainEditIsOneStepThatUndoesAndRedoes) {
    ProjectBuilder b("V1: A[0,4)");
    auto seq = b.Sequence();
    auto chain = Chain(b.Item("A"));
    Ref<IExecutor> exec{seq};
    auto blur = Varn::Testing::MakeFilterModule(u"T.Blur", u"Blur", Pell::kMediaType_Video);
    auto tint =
        FilterPresetFactory::CreatePreset(u"Warm", u"T.Tint", u"Tint", kMediaType_Video, {{u"Amount", 0.75f, {}}});
    // Its match name is that of the intrinsic Opacity, so applying it puts keys on the component
    // already there and the list of names stays the same.
    auto fadeIn = FilterPresetFactory::CreatePreset(u"Fade", Varn::kMatchnameOpacity, u"Opacity", kMediaType_Video,
                                                    {{u"Opacity", 100.0f, {{Seconds(0), 0.0f}, {Seconds(1), 100.0f}}}});
    struct Step {
        const char* what;
        // Made when the step's turn comes, since an action is built from the chain as it then is:
        // the reorder step asks for component 3, which exists only after both appends.
        std::function<Ref<IAction>()> action;
        std::string after;
    };
    const Step steps[] = {
        {"append a filter", [&] { return chain->CreateAppendFilterAction(blur); }, "Motion,Opacity,Blur"},
        {"append a preset's component", [&] { return chain->CreateApplyPresetAction(tint); },
         "Motion,Opacity,Blur,Tint"},
        {"an intrinsic preset sets values", [&] { return chain->CreateApplyPresetAction(fadeIn); },
         "Motion,Opacity,Blur,Tint"},
        {"reorder", [&] { return chain->CreateReorderAction(chain->GetComponents()[3], chain->GetComponents()[2]); },
         "Motion,Opacity,Tint,Blur"},
        {"rotate", [&] { return chain->CreateRotateAction(true); }, "Motion,Opacity,Tint,Blur"},
        {"clear effects", [&] { return chain->CreateClearEffectsAction(); }, "Motion,Opacity"},
    };
    // Entry 0 is the chain before the first step, so names[k] is what the chain looked like just
    // before step k, and what undoing step k must bring back.
    std::vector<std::string> names{Names(chain)};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(Run(seq, s.action()));
        EXPECT_EQ(Names(chain), s.after);
        names.push_back(Names(chain));
    }
    auto opacity = chain->GetComponents()[1]->GetParam(0);
    // Rotating with true takes a quarter turn off: 0 becomes 270, not -90. Clearing the effects
    // afterwards left the turn and the opacity keys, which belong to intrinsic components.
    EXPECT_EQ(chain->GetRotation(), 270);
    // Halfway between the key of 0 at the start and the key of 100 at one second.
    EXPECT_EQ(opacity->GetValueAt(Seconds(0.5)), 50.0f);
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), std::size(steps));
    // The test reads k before lowering it, so the body runs for 5 down to 0 and the unsigned
    // counter is not used after it wraps.
    for (std::size_t k = std::size(steps); k-- > 0;) {
        ASSERT_TRUE(exec->Undo());
        EXPECT_EQ(Names(chain), names[k]);
    }
    // With the steps undone, the turn and the preset's keys must be gone too, which the names
    // alone would not show.
    EXPECT_EQ(chain->GetRotation(), 0);
    EXPECT_TRUE(opacity->GetKeyframeValues().empty());
    // Redo returns false once nothing is left to redo, which ends the loop.
    while (exec->Redo()) {
    }
    EXPECT_EQ(Names(chain), "Motion,Opacity");
    EXPECT_EQ(chain->GetRotation(), 270);
    // The range asked for includes both of its ends, as the key at exactly one second is reported.
    EXPECT_EQ(opacity->GetKeyframes(Seconds(0), Seconds(1)), (std::vector<TickTime>{Seconds(0), Seconds(1)}));
}

TEST_F(ComponentTest, ParameterValuesAndKeyframesUndoAndInterpolate) {
    ProjectBuilder b("V1: A[0,4)");
    auto seq = b.Sequence();
    auto scale = Chain(b.Item("A"))->GetComponents()[0]->FindParam(u"Scale");
    // The keys are given latest first on purpose: the values expected below hold only if they are
    // put in time order.
    ASSERT_TRUE(Run(seq, scale->CreateSetKeyframesAction({{Seconds(2), 50.0f}, {Seconds(0), 150.0f}})));
    const struct {
        double at;
        // Outside the keys the nearest one holds: 150 before the first and 50 after the last. At
        // one second the value is midway, 100.
        float value;
    } cases[] = {{-1, 150.0f}, {0, 150.0f}, {1, 100.0f}, {2, 50.0f}, {3, 50.0f}};
    for (const auto& c : cases) EXPECT_EQ(scale->GetValueAt(Seconds(c.at)), c.value) << c.at;
    // A value set as an edit holds for the whole clip.
    ASSERT_TRUE(Run(seq, scale->CreateSetValueAction(Pell::ParamValue<float>(80.0f))));
    EXPECT_EQ(scale->GetValueAt(Seconds(1)), 80.0f);
    Ref<IExecutor> exec{seq};
    ASSERT_TRUE(exec->Undo());
    // The keys are back, and midway between 150 and 50 the value is 100 again.
    EXPECT_EQ(scale->GetValueAt(Seconds(1)), 100.0f);
    // The plain value is still the default 100, as setting keys did not touch it.
    EXPECT_EQ(Value(scale), 100.0f);
    ASSERT_TRUE(exec->Undo());
    // Also 100, but now from the default and not from the keys, so the check for an empty key list
    // is what shows that the keys are gone.
    EXPECT_EQ(scale->GetValueAt(Seconds(1)), 100.0f);
    EXPECT_TRUE(scale->GetKeyframeValues().empty());
}

// A preset's keys placed by share of the clip's length fall on the clip it
// is applied to, whatever its length; the parameters it does not name (a
// turn the user gave the clip) keep their values.
TEST_F(ComponentTest, KeysPlacedByShareFallOnTheClipsOwnLengthAndTheRestStays) {
    ProjectBuilder b("V1: A[0,4) B[4,10)");
    auto seq = b.Sequence();
    // B is turned before the preset is applied, so the loop can tell whether a parameter the
    // preset does not name is left alone.
    ASSERT_TRUE(Run(seq, Chain(b.Item("B"))->CreateRotateAction(false)));
    // The pairs in the last braces are shares of the clip's length and values. Share 0.5 falls at
    // 2 seconds on A, which is 4 long, and at 3 on B, which is 6 long.
    const auto push = FilterPresetFactory::CreatePreset(
        u"Push", Varn::kMatchnameMotion, u"Motion", kMediaType_Video,
        {{u"Scale", 100.0f, {}, {{0.0, 100.0f}, {1.0, 120.0f}}}, {u"Position X", 50.0f, {}, {{1.0, 45.0f}, {0.5, 50.0f}}}});
    const struct {
        const char* clip;
        double seconds;
    } clips[] = {{"A", 4}, {"B", 6}};
    for (const auto& c : clips) {
        SCOPED_TRACE(c.clip);
        const auto chain = Chain(b.Item(c.clip));
        const int turned = chain->GetRotation();
        ASSERT_TRUE(Run(seq, chain->CreateApplyPresetAction(push)));
        const auto motion = chain->GetComponents()[0];
        EXPECT_EQ(motion->FindParam(u"Scale")->GetKeyframeValues(),
                  (std::vector<Keyframe>{{Seconds(0), 100.0f}, {Seconds(c.seconds), 120.0f}}));
        // The preset names the end before the middle; the keys must come back in time order.
        EXPECT_EQ(motion->FindParam(u"Position X")->GetKeyframeValues(),
                  (std::vector<Keyframe>{{Seconds(c.seconds / 2), 50.0f}, {Seconds(c.seconds), 45.0f}}));
        EXPECT_EQ(chain->GetRotation(), turned);
    }
    EXPECT_EQ(Chain(b.Item("B"))->GetRotation(), 90);
}

TEST_F(ComponentTest, ValueSetDirectlyMakesNoStepAndSurvivesUndoOfOthers) {
    ProjectBuilder b("V1: A[0,4)");
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    auto chain = Chain(b.Item("A"));
    auto opacity = chain->GetComponents()[1]->GetParam(0);
    ASSERT_TRUE(Run(seq, opacity->CreateSetValueAction(Pell::ParamValue<float>(40.0f))));
    // Written straight to the parameter: the undo count stays at 1, yet the project counts as
    // changed.
    opacity->SetValue(Pell::ParamValue<float>(60.0f));
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    EXPECT_TRUE(b.Project()->IsChanged());
    // The stored step takes over the value the write set: replaying it
    // either way leaves the level the user set last.
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Value(opacity), 60.0f);
    ASSERT_TRUE(exec->Redo());
    EXPECT_EQ(Value(opacity), 60.0f);

    // A filter added without a step stays when an earlier append is undone,
    // and that append's filter still goes.
    auto blur = Varn::Testing::MakeFilterModule(u"T.Blur", u"Blur", Pell::kMediaType_Video);
    ASSERT_TRUE(Run(seq, chain->CreateAppendFilterAction(blur)));
    auto grain = Varn::Testing::MakeFilterModule(u"T.Grain", u"Grain", Pell::kMediaType_Video);
    // Run without a step, so the Undo that follows takes back the append of Blur and not this one.
    ASSERT_TRUE(exec->ExecuteAction(chain->CreateAppendFilterAction(grain), 1, {}, false));
    EXPECT_EQ(Names(chain), "Motion,Opacity,Blur,Grain");
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Names(chain), "Motion,Opacity,Grain");
    // Blur returns to its old place ahead of Grain, not to the end of the chain.
    ASSERT_TRUE(exec->Redo());
    EXPECT_EQ(Names(chain), "Motion,Opacity,Blur,Grain");
}

// An effect applied from a panel carries its parameters at their starting
// values, so it shows at once and its controls have something to change.
TEST_F(ComponentTest, AnAppliedEffectStartsWithItsParametersByName) {
    ProjectBuilder b("V1: A[0,2)");
    auto seq = b.Sequence();
    auto chain = Chain(b.Item("A"));
    ASSERT_TRUE(Run(seq, chain->CreateAppendFilterAction(
                             Varn::Testing::MakeFilterModule(u"Gaussian Blur", u"Gaussian Blur", Pell::kMediaType_Video))));
    ASSERT_TRUE(Run(seq, chain->CreateAppendFilterAction(Varn::Testing::MakeFilterModule(
                             u"Track Matte Key", u"Track Matte Key", Pell::kMediaType_Video))));
    ASSERT_TRUE(Run(seq, chain->CreateAppendFilterAction(
                             Varn::Testing::MakeFilterModule(u"T.Grain", u"Grain", Pell::kMediaType_Video))));
    const auto components = chain->GetComponents();
    // Motion and Opacity come first, so the three appended effects are at 2, 3 and 4.
    ASSERT_EQ(components.size(), 5u);
    const auto& blur = components[2];
    // The counts are asserted before the lookups by name, so a wrong set of parameters stops the
    // test there.
    ASSERT_EQ(blur->GetParamCount(), 1);
    EXPECT_EQ(Value(blur->FindParam(u"Blurriness")), 10.0f);
    const auto& matte = components[3];
    ASSERT_EQ(matte->GetParamCount(), 3);
    EXPECT_EQ(Value(matte->FindParam(u"Matte")), 0.0f);
    EXPECT_EQ(Value(matte->FindParam(u"Composite Using")), 1.0f);
    // An effect the platform does not describe has none.
    EXPECT_EQ(components[4]->GetParamCount(), 0);
}

TEST_F(ComponentTest, EditsOfAClipInNoSequenceAreRefusedAndOnALockedTrackChangeNothing) {
    ProjectBuilder b("V1!: A[0,2)\nV2: B[0,2)");
    auto seq = b.Sequence();
    auto blur = Varn::Testing::MakeFilterModule(u"T.Blur", u"Blur", Pell::kMediaType_Video);
    // On the locked track the action is reported as done, yet the names stay the same and no undo
    // step appears.
    ASSERT_TRUE(Run(seq, Chain(b.Item("A"))->CreateAppendFilterAction(blur)));
    EXPECT_EQ(Names(Chain(b.Item("A"))), "Motion,Opacity");
    EXPECT_EQ(
        Ref<IExecutor>{seq}->GetUndoStack()->GetUndoCount(), 0u);

    // The selection is built from the master clip, so its items are on no track, unlike the B that
    // the builder placed.
    auto fresh = TrackItemSelectionFactory::CreateSelection({b.Master("B")}, seq->GetVideoFrameRate(), {}, true, true,
                                                            seq, false);
    auto item = Ref<ITrackItemGroup>{fresh}->GetItems(kMediaType_Video).front();
    // Refused outright here, in contrast to the locked track, where Run returned true.
    EXPECT_FALSE(Run(seq, Chain(item)->CreateAppendFilterAction(blur)));
    EXPECT_EQ(Names(Chain(item)), "");
}

TEST_F(ComponentTest, IntrinsicComponentsAddedToNewItemsWithoutAStep) {
    ProjectBuilder b("V1: B[0,2)");
    auto seq = b.Sequence();
    auto fresh = TrackItemSelectionFactory::CreateSelection({b.Master("B")}, seq->GetVideoFrameRate(), {}, true, true,
                                                            seq, false);
    Ref<ITrackItemGroup> group{fresh};
    // Taking front() of both lists relies on master B having picture and sound: the selection gets
    // one item for each kind its master has.
    auto video = Chain(group->GetItems(kMediaType_Video).front());
    auto audio = Chain(group->GetItems(kMediaType_Audio).front());
    // New items start with an empty chain, so the names found below come from the calls and not
    // from the clip's creation.
    EXPECT_TRUE(video->GetComponents().empty());
    video->AddIntrinsicComponents();
    audio->AddIntrinsicComponents();
    audio->AddIntrinsicComponents();  // nothing more the second time
    EXPECT_EQ(Names(video), "Motion,Opacity");
    EXPECT_EQ(Names(audio), "Volume");
    // Filling in the chain of an item outside the sequence must leave neither an undo step nor a
    // changed project.
    EXPECT_FALSE(Ref<IExecutor>{seq}->CanUndo());
    EXPECT_FALSE(b.Project()->IsChanged());
}

TEST_F(ComponentTest, SplitAndCopiesTakeIndependentChains) {
    ProjectBuilder b("V1: A[0,4)");
    auto seq = b.Sequence();
    auto blur = Varn::Testing::MakeFilterModule(u"T.Blur", u"Blur", Pell::kMediaType_Video);
    ASSERT_TRUE(Run(seq, Chain(b.Item("A"))->CreateAppendFilterAction(blur)));
    ASSERT_TRUE(Run(
        seq, Ref<ISequenceEditor>{seq}->CreateSplitAction(Seconds(2), kMediaType_Video, 0, false)));
    // The split leaves two clips of master A; the second argument picks the earlier or the later.
    auto left = Chain(b.Item("A", 0));
    auto right = Chain(b.Item("A", 1));
    EXPECT_EQ(Names(right), "Motion,Opacity,Blur");
    // Changes one half alone. Had the halves shared a chain, Blur would vanish from the left one
    // as well.
    ASSERT_TRUE(Run(seq, right->CreateClearEffectsAction()));
    EXPECT_EQ(Names(left), "Motion,Opacity,Blur");
    EXPECT_EQ(Names(right), "Motion,Opacity");
}

// Copies share their source's components until one is asked for; what is
// handed out is always the copy's own, so a change through it reaches that
// copy alone, and a copy keeps the values its source had when it was made.
TEST_F(ComponentTest, ASettingChangedOnOnePastedCopyChangesNoOther) {
    ProjectBuilder b("V1: A[0,2)");
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    Ref<ISequenceEditor> editor{seq};
    auto source = Chain(b.Item("A"));
    ASSERT_TRUE(Run(seq, source->CreateAppendFilterAction(Varn::Testing::MakeFilterModule(
                             u"Gaussian Blur", u"Gaussian Blur", Pell::kMediaType_Video))));
    const auto blurriness = [](const Ref<IComponentChain>& chain) {
        return Value(chain->GetComponents()[2]->FindParam(u"Blurriness"));
    };
    ASSERT_TRUE(Run(seq, source->GetComponents()[2]->FindParam(u"Blurriness")->CreateSetValueAction(
                             Pell::ParamValue<float>(40.0f))));
    // The copy is taken while the blur is 40, so 40 is what the pasted clips must start from.
    auto pick = TrackItemSelectionFactory::CreateSelection();
    pick->Add(b.Item("A"));
    auto clipboard = editor->CopyItems(pick);
    // The source changes after the copy: the clipboard keeps what it took.
    ASSERT_TRUE(Run(seq, source->GetComponents()[2]->FindParam(u"Blurriness")->CreateSetValueAction(
                             Pell::ParamValue<float>(60.0f))));
    // Three pastes of the same clipboard, so the copies can be checked against one another as well
    // as against the source.
    for (double at : {2.0, 3.0, 4.0})
        ASSERT_TRUE(exec->ExecuteAction(editor->CreateInsertCopiesAction(clipboard, Seconds(at), true), 0, u"Paste",
                                        true));
    auto first = Chain(b.Item("A", 1));
    auto second = Chain(b.Item("A", 2));
    auto third = Chain(b.Item("A", 3));
    // Questions of the whole chain, answered before any component is asked for.
    EXPECT_EQ(first->GetComponentCount(), 3);
    EXPECT_EQ(first->GetEffectMatchNames(), std::vector<PlatformString>{u"Gaussian Blur"});
    EXPECT_EQ(first->GetRotation(), 0);

    // Kept from before the other copies are edited, to check at the end that the chain still hands
    // out this same object.
    auto thirdScale = third->GetComponents()[0]->FindParam(u"Scale");
    ASSERT_TRUE(Run(seq, first->GetComponents()[2]->FindParam(u"Blurriness")->CreateSetValueAction(
                             Pell::ParamValue<float>(80.0f))));
    ASSERT_TRUE(Run(seq, second->CreateRotateAction(false)));
    // Set without a step, so the two undos further down reach the rotation and the first copy's
    // blur.
    thirdScale->SetValue(Pell::ParamValue<float>(50.0f));
    // The source has its later 60. The copies began at 40: the first went to 80, the second was
    // only turned and the third only scaled.
    const struct {
        const char* what;
        Ref<IComponentChain> chain;
        float blur, scale;
        std::int32_t rotation;
    } after[] = {{"source", source, 60.0f, 100.0f, 0},
                 {"first copy", first, 80.0f, 100.0f, 0},
                 {"second copy", second, 40.0f, 100.0f, 90},
                 {"third copy", third, 40.0f, 50.0f, 0}};
    for (const auto& c : after) {
        EXPECT_EQ(blurriness(c.chain), c.blur) << c.what;
        EXPECT_EQ(Value(c.chain->GetComponents()[0]->FindParam(u"Scale")), c.scale) << c.what;
        EXPECT_EQ(c.chain->GetRotation(), c.rotation) << c.what;
    }
    EXPECT_EQ(thirdScale, third->GetComponents()[0]->FindParam(u"Scale"));  // the same object stays

    ASSERT_TRUE(exec->Undo());  // the rotation
    ASSERT_TRUE(exec->Undo());  // the first copy's blur
    // Back to the value taken at the copy, not to the source's 60 nor to the effect's starting
    // value of 10.
    EXPECT_EQ(blurriness(first), 40.0f);
    EXPECT_EQ(second->GetRotation(), 0);
    EXPECT_EQ(blurriness(source), 60.0f);
    // One redo brings back the blur alone; the second copy's value is checked again to see that it
    // did not follow.
    ASSERT_TRUE(exec->Redo());
    EXPECT_EQ(blurriness(first), 80.0f);
    EXPECT_EQ(blurriness(second), 40.0f);
}

TEST_F(ComponentTest, PasteAttributesTakesIntrinsicValuesAndCopiesFilters) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto seq = b.Sequence();
    auto from = Chain(b.Item("A"));
    auto to = Chain(b.Item("B"));
    auto blur = Varn::Testing::MakeFilterModule(u"T.Blur", u"Blur", Pell::kMediaType_Video);
    ASSERT_TRUE(Run(seq, from->CreateAppendFilterAction(blur)));
    // Gives A an opacity other than the default, so the paste has both a value to carry over and a
    // filter to add.
    ASSERT_TRUE(Run(seq, from->GetComponents()[1]->GetParam(0)->CreateSetValueAction(Pell::ParamValue<float>(30.0f))));
    ASSERT_TRUE(Run(seq, to->CreatePasteAttributesAction(from)));
    EXPECT_EQ(Names(to), "Motion,Opacity,Blur");
    EXPECT_EQ(Value(to->GetComponents()[1]->GetParam(0)), 30.0f);
    EXPECT_FALSE(to->GetComponents()[2] == from->GetComponents()[2]);  // a copy
    // One undo must take back both the added filter and the pasted opacity, as the paste is a
    // single action.
    ASSERT_TRUE(Ref<IExecutor>{seq}->Undo());
    EXPECT_EQ(Names(to), "Motion,Opacity");
    EXPECT_EQ(Value(to->GetComponents()[1]->GetParam(0)), 100.0f);
}

TEST_F(ComponentTest, MasterVolumeThroughTheInterfaceIdsReadsBack) {
    ProjectBuilder b("A1: a[0,2)");
    auto group = b.Sequence()->GetTrackGroup(kMediaType_Audio);
    // Goes through the raw interface with written-out ids, so the test fails if an id stops
    // leading to its interface. The result is an untyped pointer, cast to the interface that was
    // asked for.
    qelcore::classref::Unknown* any = group.get();
    void* found = nullptr;
    ASSERT_EQ(any->QueryInterface(qelcore::utility::Guid("{DA06C50F-1F71-4AF3-8866-C9A99D455826}"), &found), 0u);
    auto master = static_cast<IAudioTrackGroup*>(found)->GetMasterTrack();
    auto chain = master->GetComponentChain();
    found = nullptr;
    ASSERT_EQ(chain->QueryInterface(qelcore::utility::Guid("{43E34059-3D63-43CB-887A-9F4006097267}"), &found), 0u);
    auto first = static_cast<IComponentChain*>(found)->GetComponents().front();
    found = nullptr;
    // The id of the parameter interface is put to a component, which answers with its first
    // parameter; on the master chain that is the volume.
    ASSERT_EQ(first->QueryInterface(qelcore::utility::Guid("{12D55F20-E9D2-4A23-86EC-FD8CD7F80D8C}"), &found), 0u);
    Ref<IComponentParam> volume(static_cast<IComponentParam*>(found));
    EXPECT_EQ(Value(volume), 1.0f);
    volume->SetValue(Pell::ParamValue<float>(0.0f));
    EXPECT_EQ(Value(volume), 0.0f);
    EXPECT_FALSE(Ref<IExecutor>{b.Sequence()}->CanUndo());  // a track level, no step
    // The video group has no mix track.
    EXPECT_FALSE(Ref<IAudioTrackGroup>{b.Sequence()->GetTrackGroup(kMediaType_Video)});
    // The tests mix both sets of constants, making filter modules with Pell's and presets with
    // BE's, so the two have to stay equal.
    EXPECT_EQ(kMediaType_Video, Pell::kMediaType_Video);
    EXPECT_EQ(kMediaType_Audio, Pell::kMediaType_Audio);
}

}  // namespace
