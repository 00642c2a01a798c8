// The undo history around writes that are not in it, previews, nesting and
// the selection.
#include <gtest/gtest.h>

#include <functional>

#include "BE/IClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/ContractRecorder.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// Wraps a plain callable as an action, so that a test can run its own code inside an executor.
// What the callable returns is the result of Do, and returning false therefore stands for a
// refused edit.
class ActionOf final : public qelcore::classref::UnknownImpl<IAction> {
public:
    explicit ActionOf(std::function<bool()> fn) : mFn(std::move(fn)) {}
    bool Do() override { return mFn(); }

private:
    std::function<bool()> mFn;
};

// The temporary from MakeRef keeps the new object alive until the return expression ends, by which
// time the returned Ref has been built from its raw pointer.
Ref<IAction> Act(std::function<bool()> fn) {
    return Ref<IAction>(qelcore::classref::MakeRef<ActionOf>(std::move(fn)).get());
}

std::int32_t Rotation(const Ref<ITrackItem>& item) {
    return Ref<IComponentOwner>{item}->GetComponentChain()->GetRotation();
}

// Creates the action without running it. One run turns the item by 90 degrees, so a second run on
// the same item gives 180.
Ref<IAction> Rotate(ProjectBuilder& b, const char* name) {
    return Ref<ISequenceEditor>{b.Sequence()}->CreateRotateAction(b.Item(name), false);
}

// With ripple on, later items close the gap: deleting A[0,2) moves B[2,4) to [0,2) and C[5,6) to
// [3,4). With it off, the others stay where they are.
Ref<IAction> RippleDelete(ProjectBuilder& b, const char* name, bool ripple = true) {
    auto sel = TrackItemSelectionFactory::CreateSelection();
    sel->Add(b.Item(name));
    return Ref<ISequenceEditor>{b.Sequence()}->CreateRemoveItemsAction(sel, ripple, kMediaType_Any, false);
}

class HistoryTest : public ::testing::Test {
protected:
    // Drops what a test left in the main thread queue, so that it cannot run during the next test.
    void TearDown() override { qelcore::threads::ClearMainThreadQueue(); }
};

// Each case records one undoable step, makes a write that is not in the history, then undoes and
// redoes the step. The write has to stay in place both times.
TEST_F(HistoryTest, WriteWithoutUndoKeepsEarlierStepsAndSurvivesTheirUndo) {
    struct Case {
        const char* what;
        std::function<Ref<IAction>(ProjectBuilder&)> step;
        std::function<Ref<IAction>(ProjectBuilder&)> write;
        const char* rotated;  // the clip the write turns
        // Expected after the redo as well, since undo followed by redo has to lead back to the
        // same timeline.
        const char* afterWrite;
        const char* afterUndo;
        std::int32_t rotation;  // the write's rotation, kept throughout
    };
    // In the first case undo puts A back at [0,2) and shifts B and C by 2 s, while B keeps its 90
    // degrees. In the second the step turns A to 90 and the write to 180, and undoing the step
    // leaves 180 instead of going back to 0. In the third, C returns at [5,6) and A stays cut at 1
    // s.
    const Case cases[] = {
        {"other object", [](auto& b) { return RippleDelete(b, "A"); }, [](auto& b) { return Rotate(b, "B"); }, "B",
         "V1: B[0,2) C[3,4)\n", "V1: A[0,2) B[2,4) C[5,6)\n", 90},
        {"same object", [](auto& b) { return Rotate(b, "A"); }, [](auto& b) { return Rotate(b, "A"); }, "A",
         "V1: A[0,2) B[2,4) C[5,6)\n", "V1: A[0,2) B[2,4) C[5,6)\n", 180},
        {"write moves items apart from the step",
         [](auto& b) { return RippleDelete(b, "C", false); },
         [](auto& b) { return Ref<ISequenceEditor>{b.Sequence()}->CreateSplitAction(Seconds(1), kMediaType_Video, 0, false); },
         nullptr, "V1: A[0,1) A[1,2) B[2,4)\n", "V1: A[0,1) A[1,2) B[2,4) C[5,6)\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6)");
        Ref<IExecutor> exec{b.Sequence()};
        ASSERT_TRUE(exec->ExecuteAction(c.step(b), 1, u"Step", true));
        // Saving after the step makes the changed flag checked below depend on the write alone.
        b.Project()->MarkSaved();
        ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(exec, c.write(b), false));
        EXPECT_TRUE(b.Project()->IsChanged());
        EXPECT_TRUE(exec->CanUndo());
        EXPECT_EQ(Describe(b.Sequence()), c.afterWrite);

        ASSERT_TRUE(exec->Undo());
        EXPECT_EQ(Describe(b.Sequence()), c.afterUndo);
        // The split case turns no clip and has a null name here, which must not reach Item().
        if (c.rotated) {
            EXPECT_EQ(Rotation(b.Item(c.rotated)), c.rotation);
        }
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        ASSERT_TRUE(exec->Redo());
        EXPECT_EQ(Describe(b.Sequence()), c.afterWrite);
        if (c.rotated) {
            EXPECT_EQ(Rotation(b.Item(c.rotated)), c.rotation);
        }
        EXPECT_TRUE(b.Project()->IsChanged());  // the write is not saved
    }
}

TEST_F(HistoryTest, StepWhoseUndoNoLongerFitsIsRefusedAndTheWriteStays) {
    // The write cuts B where the undo of the ripple would put A back.
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Ref<IExecutor> exec{b.Sequence()};
    // The ripple moves B to [0,2), and the split at 1 s then makes B[0,1) and B[1,2) of it.
    ASSERT_TRUE(exec->ExecuteAction(RippleDelete(b, "A"), 1, u"Delete", true));
    Ref<ISequenceEditor> editor{b.Sequence()};
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(exec, editor->CreateSplitAction(Seconds(1), kMediaType_Video, 0, false),
                                                false));
    const std::string written = Describe(b.Sequence());
    EXPECT_EQ(written, "V1: B[0,1) B[1,2)\n");
    // The undo fails as a whole: the timeline still reads as written, and the step is no longer
    // offered for undo.
    EXPECT_FALSE(exec->Undo());
    EXPECT_EQ(Describe(b.Sequence()), written);
    EXPECT_FALSE(exec->CanUndo());
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
}

TEST_F(HistoryTest, WriteThatChangesNothingLeavesTheProjectClean) {
    ProjectBuilder b("V1: A[0,2)");
    Ref<IExecutor> exec{b.Sequence()};
    // Importing media and adding a track by direct calls, outside the executor, leaves the project
    // unchanged in the sense of IsChanged.
    b.Project()->ImportMedia({u"clip", u"/media/clip.mov"});
    b.Sequence()->AddTracks(kMediaType_Audio, 1, 0, TrackKind::kNormal);
    EXPECT_FALSE(b.Project()->IsChanged());
    // The action reports success but writes nothing. The changed flag has to follow real writes,
    // not the result of Do, and the rotation below then sets it.
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(exec, Act([] { return true; }), true));
    EXPECT_FALSE(b.Project()->IsChanged());
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(exec, Rotate(b, "A"), true));
    EXPECT_TRUE(b.Project()->IsChanged());
}

TEST_F(HistoryTest, PreviewSequenceEditsWithoutUndo) {
    ProjectBuilder b("V1: X[0,3)");
    // The preview takes its frame rate from the sequence it is made from but belongs to no
    // project.
    auto preview = SequenceFactory::CreateSequence(u"Preview", b.Sequence());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetProject(), nullptr);
    EXPECT_EQ(preview->GetVideoFrameRate(), b.Sequence()->GetVideoFrameRate());
    // The lambda is called on the spot, so the temporary selection holding X exists just for this
    // copy.
    auto copies = Ref<ISequenceEditor>{b.Sequence()}->CopyItems([&] {
        auto s = TrackItemSelectionFactory::CreateSelection();
        s->Add(b.Item("X"));
        return s;
    }());
    Ref<IExecutor> exec{preview};
    Ref<ISequenceEditor> editor{preview};
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(exec, editor->CreateInsertCopiesAction(copies, Seconds(0), true), true));
    // This edit asks for undo, unlike the one before it. It goes in at [3,6) all the same, yet the
    // preview keeps no history to undo it from.
    ASSERT_TRUE(exec->ExecuteAction(editor->CreateInsertCopiesAction(copies, Seconds(3), true), 1, u"Insert", true));
    EXPECT_EQ(Describe(preview), "V1: X[0,3) X[3,6)\n");
    EXPECT_FALSE(exec->CanUndo());
    EXPECT_FALSE(exec->Undo());
    // A refused edit of a preview changes nothing either.
    EXPECT_FALSE(exec->ExecuteAction(Act([&] {
        // The split is done for real before the action returns false, so the unchanged text below
        // shows that the executor rolled it back. Do is called directly because an execution
        // nested in this one would be refused.
        Ref<ISequenceEditor>{preview}->CreateSplitAction(Seconds(1), kMediaType_Video, 0, false)->Do();
        return false;
    }), 1, u"Refused", true));
    EXPECT_EQ(Describe(preview), "V1: X[0,3) X[3,6)\n");
}

TEST_F(HistoryTest, NestedExecutionIsRefusedWithAContractReport) {
    ProjectBuilder b("V1: A[0,2)");
    Ref<IExecutor> exec{b.Sequence()};
    // Collects the contract reports while it is in scope, so the refused inner call can be
    // counted.
    qelcore::testing::ContractRecorder contracts;
    // Starts as true so that the check for false proves the inner call returned and was refused.
    bool inner = true;
    ASSERT_TRUE(exec->ExecuteAction(Act([&] {
        inner = exec->ExecuteAction(Rotate(b, "A"), 1, u"Inner", true);
        // Calling Do directly joins this rotation to the outer step. A final rotation of 90, not
        // 180, shows that the inner execution had no effect.
        return Rotate(b, "A")->Do();
    }), 1, u"Outer", true));
    EXPECT_FALSE(inner);
    EXPECT_EQ(contracts.Count(), 1u);
    EXPECT_EQ(Rotation(b.Item("A")), 90);
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    EXPECT_EQ(exec->GetUndoStack()->GetUndoName(), u"Outer");
}

TEST_F(HistoryTest, UndoAndRedoPruneTheSelection) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    ASSERT_TRUE(exec->ExecuteAction(Ref<ISequenceEditor>{seq}->CreateSplitAction(Seconds(1), kMediaType_Video, 0, false),
                                    1, u"Split", true));
    // After the split two items are named A, and index 1 picks the right one, [1,2). The reference
    // is held across undo and redo to ask about that very object later.
    auto right = b.Item("A", 1);
    seq->GetCurrentSelection()->Add(right);
    seq->GetCurrentSelection()->Add(b.Item("B"));
    // Undo joins A again, which takes the right part out of the sequence and so out of the
    // selection. B was not touched and stays selected.
    ASSERT_TRUE(exec->Undo());
    ASSERT_TRUE(exec->Redo());  // the right part is back, but no longer selected
    Ref<ITrackItemGroup> selected{seq->GetCurrentSelection()};
    EXPECT_EQ(selected->GetItemCount(), 1u);
    EXPECT_TRUE(selected->Contains(b.Item("B")));
    EXPECT_FALSE(selected->Contains(right));
}

}  // namespace
