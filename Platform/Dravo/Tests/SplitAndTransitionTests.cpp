// Splits and transitions, as tables of sequence texts.
#include <gtest/gtest.h>

#include "BE/IClip.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
namespace SA = Dravo::SequenceActions;

// Splits clips and applies or removes transitions on sequences written as text, then compares what
// Describe gives back. In that text A[0,4)^1 is a clip from second 0 up to second 4 in link group
// 1, and {A|B 1 0.5} is a one-second transition between A and B with alignment 0.5. A split is
// first collected in a compound action and takes effect when ExecuteSplitClipActions runs it,
// while transitions are applied directly. A refused edit must leave both the text and the undo
// history as they were.
class SplitTest : public ::testing::Test {
protected:
    // Empties the main thread queue so that nothing left in it by one test reaches the next.
    void TearDown() override { qelcore::threads::ClearMainThreadQueue(); }
};

TEST_F(SplitTest, LinkedClipSplitsAsOneStepAndUndoes) {
    ProjectBuilder b("V1: A[0,4)^1 {A| 1 0}\nA1: a[0,4)^1");
    auto seq = b.Sequence();
    const std::string original = Describe(seq);
    const Ref<ITrackItem> left = b.Item("A");
    // Kept from before the split, so that later checks can compare the object itself and not just
    // its text.
    const Ref<ITransitionTrackItem> tail = Ref<IClipTrackItem>{left}->GetTailTransition();
    ASSERT_TRUE(tail);

    auto compound = BE::NewCompoundAction();
    // This fills the compound without touching the sequence. The last argument asks for linked
    // items to be split too, which is why track A1 is cut although the action names video track 0.
    compound->AddAction(SA::SplitClipAction(seq, Seconds(1.5), kMediaType_Video, 0, false, true));
    auto newSelection = TrackItemSelectionFactory::CreateSelection();
    newSelection->Add(left);
    ASSERT_TRUE(SA::ExecuteSplitClipActions(seq, compound, Seconds(1.5), newSelection));

    // The right halves form a link group of their own, ^2, so each side of the cut stays in step
    // with its own sound.
    EXPECT_EQ(Describe(seq), "V1: A[0,1.5)^1 A[1.5,4)^2 {A| 1 0}\nA1: a[0,1.5)^1 a[1.5,4)^2\n");
    EXPECT_TRUE(b.Item("A", 0) == left);  // the left part keeps its identity
    EXPECT_FALSE(Ref<IClipTrackItem>{left}->GetTailTransition());
    EXPECT_TRUE(Ref<IClipTrackItem>{b.Item("A", 1)}->GetTailTransition() == tail);  // moved right
    EXPECT_TRUE(seq->GetCurrentSelection()->Clone()->IsEmpty() == false);
    Ref<IClipTrackItem> right{b.Item("A", 1)};
    // The left part used the media from 0 to 1.5, so the right part has to go on from 1.5.
    EXPECT_EQ(right->GetChildClip()->GetClip()->GetMediaInPoint(), Seconds(1.5));
    EXPECT_TRUE(BE::Testing::CheckInvariants(seq).empty());

    Ref<IExecutor> exec{seq};
    // Picture and sound are both cut, yet a single undo must take back the whole split.
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Describe(seq), original);
    // Undo has to bring back the same transition object, because other code may hold a reference
    // to it.
    EXPECT_TRUE(Ref<IClipTrackItem>{left}->GetTailTransition() == tail);
}

TEST_F(SplitTest, SplitCases) {
    struct Case {
        const char* before;
        double time;
        bool linked;
        const char* after;
    };
    // The centred one-second transition in the fourth and fifth rows covers 1.5 to 2.5. A split at
    // 4 is clear of it, while a split at 2.25 falls inside it and the transition goes.
    const Case cases[] = {
        // At an existing edit, or where no clip lies: nothing changes.
        {"V1: A[0,2) B[2,4)", 2, false, "V1: A[0,2) B[2,4)\n"},
        {"V1: A[0,2) B[3,4)", 2.5, false, "V1: A[0,2) B[3,4)\n"},
        // Unlinked split of a linked clip leaves the partner whole; the right part is unlinked.
        {"V1: A[0,4)^1\nA1: a[0,4)^1", 1, false, "V1: A[0,1)^1 A[1,4)\nA1: a[0,4)^1\n"},
        // A head transition stays on the left part; a split too close to it drops it.
        {"V1: A[0,2) B[2,6) {A|B 1 0.5}", 4, false, "V1: A[0,2) B[2,4) B[4,6) {A|B 1 0.5}\n"},
        {"V1: A[0,2) B[2,6) {A|B 1 0.5}", 2.25, false, "V1: A[0,2) B[2,2.25) B[2.25,6)\n"},
        // A locked track is never changed.
        {"V1!: A[0,4)", 2, false, "V1!: A[0,4)\n"},
    };
    for (const auto& c : cases) {
        ProjectBuilder b(c.before);
        auto compound = BE::NewCompoundAction();
        compound->AddAction(SA::SplitClipAction(b.Sequence(), Seconds(c.time), kMediaType_Video, 0, true, c.linked));
        // The result is not checked, since several rows are meant to change nothing; the text
        // alone decides. An empty selection is accepted.
        SA::ExecuteSplitClipActions(b.Sequence(), compound, Seconds(c.time), {});
        EXPECT_EQ(Describe(b.Sequence()), c.after) << c.before << " at " << c.time;
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty()) << c.before;
    }
}

TEST_F(SplitTest, TransitionApplyTable) {
    struct Case {
        const char* before;
        double edit;
        double duration;
        float alignment;
        std::int32_t query;
        // A null text means the transition is refused and the sequence must stay as it was.
        const char* after;
    };
    // Alignment 0 puts the transition before the edit, 1 after it and 0.5 across it. Room is
    // measured per side: three seconds centred need 1.5 s of B, which has one. In the rows with
    // {|A 1.5 1}, that transition fills A up to 1.5; a centred one of 1.5 s would start at 1.25
    // and collide, while one of 1 s starts at 1.5 and just fits.
    const Case cases[] = {
        {"V1: A[0,2) B[2,4)", 2, 1, 0.5f, kTransition_OK, "V1: A[0,2) B[2,4) {A|B 1 0.5}\n"},
        {"V1: A[0,2) B[2,4)", 2, 2, 0.0f, kTransition_OK, "V1: A[0,2) B[2,4) {A| 2 0}\n"},
        {"V1: A[0,2) B[2,4)", 2, 0.5, 1.0f, kTransition_OK, "V1: A[0,2) B[2,4) {|B 0.5 1}\n"},
        {"V1: A[0,2) B[2,4)", 0, 1, 1.0f, kTransition_OK, "V1: A[0,2) B[2,4) {|A 1 1}\n"},
        {"V1: A[0,2) B[2,4)", 4, 1, 0.0f, kTransition_OK, "V1: A[0,2) B[2,4) {B| 1 0}\n"},
        // A zero duration takes the one-second default.
        {"V1: A[0,2) B[2,4)", 2, 0, 0.5f, kTransition_OK, "V1: A[0,2) B[2,4) {A|B 1 0.5}\n"},
        // The new transition replaces the one on the edit.
        {"V1: A[0,2) B[2,4) {A|B 1 0.5}", 2, 0.5, 0.5f, kTransition_OK, "V1: A[0,2) B[2,4) {A|B 0.5 0.5}\n"},
        // Refusals: no clip at the edit, a centred one with nothing after, too long, locked.
        {"V1: A[0,2) B[3,4)", 2.5, 1, 0.5f, kTransition_NoClip, nullptr},
        {"V1: A[0,2)", 2, 1, 0.5f, kTransition_NoClip, nullptr},
        {"V1: A[0,2) B[2,3)", 2, 3, 0.5f, kTransition_TooShort, nullptr},
        {"V1: A[0,2) B[2,4) {|A 1.5 1}", 2, 1.5, 0.5f, kTransition_TooShort, nullptr},
        {"V1: A[0,2) B[2,4) {|A 1.5 1}", 2, 1, 0.5f, kTransition_OK, "V1: A[0,2) B[2,4) {|A 1.5 1} {A|B 1 0.5}\n"},
        {"V1!: A[0,2) B[2,4)", 2, 1, 0.5f, kTransition_Locked, nullptr},
    };
    for (const auto& c : cases) {
        ProjectBuilder b(c.before);
        auto seq = b.Sequence();
        Ref<ITrack> track{b.Track(kMediaType_Video, 0)};
        const std::string original = Describe(seq);
        // The query gets the same arguments as the call below and must foretell its outcome. The
        // text was taken before it, so a query that changed a refused sequence would show up as
        // well.
        EXPECT_EQ(SA::QueryApplyTransition(seq, track, {}, Seconds(c.edit), Seconds(c.duration), c.alignment, false,
                                           true, nullptr),
                  c.query)
            << c.before << " at " << c.edit;
        const bool applied =
            SA::ApplyTransition(seq, track, {}, Seconds(c.edit), Seconds(c.duration), c.alignment, false, true, true);
        EXPECT_EQ(applied, c.after != nullptr) << c.before;
        EXPECT_EQ(Describe(seq), c.after ? c.after : original) << c.before << " at " << c.edit;
        // A refusal must not leave an empty step in the history.
        EXPECT_EQ(Ref<IExecutor>{seq}->CanUndo(), applied);
    }
}

TEST_F(SplitTest, RemoveTransitionAndNearestEdit) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}");
    auto seq = b.Sequence();
    // The range from 1.9 to 2.1 is narrower than the transition, so overlapping the range is
    // enough to be found.
    auto transitions = b.Track(kMediaType_Video, 0)->GetTrackItemsInRange(kTrackItemType_Transition, Seconds(1.9),
                                                                           Seconds(2.1));
    ASSERT_EQ(transitions.size(), 1u);
    // One second centred on the edit at 2 gives 1.5 to 2.5.
    EXPECT_EQ(transitions[0]->GetStart(), Seconds(1.5));
    EXPECT_EQ(transitions[0]->GetEnd(), Seconds(2.5));
    ASSERT_TRUE(SA::RemoveTransition(seq, transitions[0]));
    EXPECT_EQ(Describe(seq), "V1: A[0,2) B[2,4)\n");
    // From 2.9 the edit at 2 is 0.9 away and the one at 4 is 1.1 away; from 3.1 the distances are
    // the other way round.
    EXPECT_EQ(SA::FindNearestEdit(b.Track(kMediaType_Video, 0), Seconds(2.9)), Seconds(2));
    EXPECT_EQ(SA::FindNearestEdit(b.Track(kMediaType_Video, 0), Seconds(3.1)), Seconds(4));
    // The text puts no clip on the second video track, so there is no edit to return.
    EXPECT_EQ(SA::FindNearestEdit(b.Track(kMediaType_Video, 1), Seconds(3)), qelmediatypes::kTime_Invalid);
}

}  // namespace
