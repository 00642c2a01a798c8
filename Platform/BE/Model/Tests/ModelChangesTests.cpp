// The model's change count: what a view keeps from the model is only as good
// as the count's moving on every kind of change, and standing still while
// the model is only read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BE/IAction.h"
#include "BE/IClip.h"
#include "BE/IComponent.h"
#include "BE/IMasterClip.h"
#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "BE/ModelChanges.h"
#include "BE/Testing/ModelTesting.h"
#include "Pell/MediaTypes.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

struct ModelChanges : ::testing::Test {
    // Drops whatever a test left queued for the main thread, so that it cannot run during a later
    // test.
    void TearDown() override { qelcore::threads::ClearMainThreadQueue(); }
};

TEST_F(ModelChanges, EveryKindOfChangeMovesTheCount) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    const auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    Ref<ISequenceEditor> editor{seq};
    const auto selection = seq->GetCurrentSelection();
    const auto opacity = Ref<IComponentOwner>{b.Item("B")}->GetComponentChain()->GetComponents()[1]->GetParam(0);
    // The order matters: undo needs the split made before it, redo needs that undo, and the second
    // undo takes the split away again. The functions return void because a failing ASSERT returns
    // from its enclosing function; here that leaves only the lambda, and the loop below still goes
    // on to compare the count.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"select", [&] { selection->Add(b.Item("A")); }},
        {"deselect", [&] { selection->Clear(); }},
        {"split with undo",
         [&] { ASSERT_TRUE(exec->ExecuteAction(editor->CreateSplitAction(Seconds(1), kMediaType_Video, 0, false), 3, u"Split", true)); }},
        {"undo", [&] { ASSERT_TRUE(exec->Undo()); }},
        {"redo", [&] { ASSERT_TRUE(exec->Redo()); }},
        {"undo again", [&] { ASSERT_TRUE(exec->Undo()); }},
        {"value set without undo",
         [&] {
             // Sets the parameter directly, without an action, so the count has to move even when
             // nothing goes through the executor.
             Pell::ParamValue<float> half;
             half.SetValue(50.0f);
             opacity->SetValue(half);
         }},
        {"effect set up on a clip",
         [&] { Ref<IComponentOwner>{b.Item("A")}->GetComponentChain()->AddEffect(u"Gaussian Blur"); }},
        {"track locked", [&] { Ref<ITrack>{b.Track(kMediaType_Video, 0)}->SetLocked(true); }},
        {"master clip flags",
         [&] {
             // Flags are read, altered and written back whole, so the other flags keep their
             // values.
             auto flags = b.Master("C")->GetFlags();
             flags.trimwiseResult = true;
             b.Master("C")->SetFlags(flags);
         }},
    };
    for (const auto& [name, change] : changes) {
        // Taken afresh for each entry, so a change that fails to move the count is not hidden by
        // the one before it.
        const std::uint64_t before = ModelChangeCount();
        change();
        // Asks only for a different count, since one change may move it by more than one.
        EXPECT_NE(ModelChangeCount(), before) << name;
    }
}

TEST_F(ModelChanges, ReadingLeavesTheCountAlone) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}");
    const auto seq = b.Sequence();
    // Selecting is itself a change, so it has to come before the count is taken.
    seq->GetCurrentSelection()->Add(b.Item("A"));
    const std::uint64_t before = ModelChangeCount();
    const Ref<ITrackItemGroup> group{seq->GetCurrentSelection()};
    EXPECT_EQ(group->ShareAllItems()->size(), 1u);
    // The four are A, the transition, B and the trailing empty item; listing that empty item must
    // not count as a change.
    EXPECT_EQ(b.Track(kMediaType_Video, 0)->GetTrackItems(kListClipsAndGaps | kListTransitions, true).size(), 4u);
    EXPECT_FALSE(BE::Testing::Describe(seq).empty());
    EXPECT_EQ(ModelChangeCount(), before);
}

}  // namespace
