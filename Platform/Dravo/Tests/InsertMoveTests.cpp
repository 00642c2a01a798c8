// Insertion of new items and moves of existing ones, checked by Describe.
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

// Shared set-up for tests that insert and move items. A test builds a timeline from text, makes it
// the active one where the action layer needs that, runs an edit, compares the text from Describe
// and undoes it. A new clip for insertion comes from NewClip and belongs to no sequence until it
// is added.
class InsertMoveTest : public ::testing::Test {
protected:
    // Makes the builder's project and sequence the current ones, for calls such as
    // LockBackgroundTrack that are not told which sequence to work on.
    void Activate(ProjectBuilder& b) {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    // The current project is global state, so it is reset here before the queue is cleared;
    // otherwise the next test would start with this one's project.
    void TearDown() override {
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
    // A new item pair for a 3 s movie with sound, in no sequence.
    static Ref<ITrackItemSelection> NewClip(ProjectBuilder& b) {
        // The defaults describe a movie with sound, so just the name and the length are set.
        MediaDescription d;
        d.name = u"X";
        d.duration = Seconds(3);
        // The media must be described before Master("X") is asked for, so that the items made from
        // it are 3 s long.
        b.SetMedia("X", d);
        return TrackItemSelectionFactory::CreateSelection({b.Master("X")}, b.Sequence()->GetVideoFrameRate(), {}, true,
                                                          true, b.Sequence(), false);
    }
};

TEST_F(InsertMoveTest, InsertionShiftsLaterItemsAndSplitsOnTheReceivingTracks) {
    struct Case {
        const char* what;
        double at;
        bool lockBackground;
        bool targetTracksOnly;
        const char* after;
    };
    // X takes 3 s. Inserted at 2 it fills [2,5), B moves to [5,7), T from 3 to 6 and M from 2 to
    // 5. A locked A5 keeps M in place, and with target tracks only both T and M stay. Inserted at
    // 1 it cuts A into [0,1) and [4,5). B's link group reads ^1 before and ^2 after because X now
    // comes first in the text.
    const Case cases[] = {
        {"every track", 2, false, false,
         "V1: A[0,2) X[2,5)^1 B[5,7)^2\nV3: T[6,7)\nA1: X[2,5)^1\nA5: M[5,63)\n"},
        {"background locked", 2, true, false,
         "V1: A[0,2) X[2,5)^1 B[5,7)^2\nV3: T[6,7)\nA1: X[2,5)^1\nA5!: M[2,60)\n"},
        {"target tracks only", 2, false, true,
         "V1: A[0,2) X[2,5)^1 B[5,7)^2\nV3: T[3,4)\nA1: X[2,5)^1\nA5: M[2,60)\n"},
        {"inside a clip", 1, false, false,
         "V1: A[0,1) X[1,4)^1 A[4,5) B[5,7)^2\nV3: T[6,7)\nA1: X[1,4)^1\nA5: M[5,63)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b("V1: A[0,2) B[2,4)^1\nV3: T[3,4)\nA5: M[2,60)");
        Activate(b);
        auto items = NewClip(b);
        Ref<ISequenceEditor> editor{b.Sequence()};
        EXPECT_EQ(editor->CanAddItems(items, Seconds(c.at), 0, 0, kMediaType_Any, nullptr), kAddItems_OK);
        // Locked after the CanAddItems query, so that answer is given for unlocked tracks in each
        // case. The lock falls on A5, which Describe marks with an exclamation mark.
        if (c.lockBackground) SA::LockBackgroundTrack(true);
        // An answer of 0 means that the items were inserted.
        EXPECT_EQ(SA::AddItems(b.Sequence(), items, Seconds(c.at), 0, 0, true, true, c.targetTracksOnly, true, false, {},
                               false, false, {}, false, false),
                  0);
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        Ref<IExecutor> exec{b.Sequence()};
        EXPECT_EQ(exec->GetUndoStack()->GetUndoName(), u"Insert");
        ASSERT_TRUE(exec->Undo());
        // Undo takes back the insertion but not the lock, which is no part of the step: A5 still
        // carries its mark.
        EXPECT_EQ(Describe(b.Sequence()),
                  std::string("V1: A[0,2) B[2,4)^1\nV3: T[3,4)\n") + (c.lockBackground ? "A5!" : "A5") + ": M[2,60)\n");
    }
}

TEST_F(InsertMoveTest, CanAddItemsNamesWhatStandsInTheWay) {
    ProjectBuilder b("V1: A[0,2)\nV2!: L[0,1)");
    auto items = NewClip(b);
    Ref<ISequenceEditor> editor{b.Sequence()};
    // Track indexes count from zero, so 1 is the locked V2 and 7 does not exist. A time of 1 s
    // lies inside A and is still fine, because an insertion can split the clip.
    const struct {
        TickTime at;
        std::int32_t video;
        Ref<ITrackItemSelection> items;
        std::int32_t answer;
    } cases[] = {
        {Seconds(1), 0, items, kAddItems_OK},
        {TickTime() - Seconds(1), 0, items, kAddItems_BadTime},
        {Seconds(1), 7, items, kAddItems_NoTrack},
        {Seconds(1), 1, items, kAddItems_Locked},
        {Seconds(1), 0, TrackItemSelectionFactory::CreateSelection(), kAddItems_Empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor->CanAddItems(c.items, c.at, c.video, 0, kMediaType_Any, nullptr), c.answer);
    // AddItems answers the same and makes no step.
    EXPECT_EQ(SA::AddItems(b.Sequence(), items, Seconds(1), 1, 0, true, true, false, true, false, {}, false, false, {},
                           false, false),
              kAddItems_Locked);
    EXPECT_EQ(Ref<IExecutor>{b.Sequence()}->GetUndoStack()->GetUndoCount(), 0u);
}

TEST_F(InsertMoveTest, CompoundGivenToAddItemsAndTheInsertionAreOneStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    auto compound = BE::NewCompoundAction();
    // The rotation is just queued here. AddItems runs it together with its own insertion, which is
    // why one undo takes back both.
    compound->AddAction(Ref<ISequenceEditor>{b.Sequence()}->CreateRotateAction(b.Item("A"), false));
    ASSERT_EQ(SA::AddItems(b.Sequence(), NewClip(b), Seconds(2), 0, 0, true, true, false, true, false, {}, false, false,
                           compound, false, false),
              0);
    Ref<IExecutor> exec{b.Sequence()};
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) B[2,4)\n");
    // A rotation of 0 shows that the queued action was undone along with the insertion.
    EXPECT_EQ(Ref<IComponentOwner>{b.Item("A")}->GetComponentChain()->GetRotation(), 0);
}

TEST_F(InsertMoveTest, DropAtATransitionIsOneStepAndUndoBringsTheTransitionBack) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}");
    Activate(b);
    auto seq = b.Sequence();
    Ref<ISequenceEditor> editor{seq};
    // Kept for three uses: it is what gets removed, the model for the new transition, and the
    // object that undo has to bring back.
    auto transition = Ref<IClipTrackItem>{b.Item("A")}->GetTailTransition();
    auto items = NewClip(b);
    auto compound = BE::NewCompoundAction();
    auto remove = TrackItemSelectionFactory::CreateSelection();
    remove->Add(Ref<ITrackItem>{transition});
    // The order of the three actions matters. The old transition leaves the cut between A and B
    // first, then the insertion puts X between them, and the cut A|X at 2 s that takes the new
    // transition exists only after that.
    compound->AddAction(editor->CreateRemoveItemsAction(remove, false, kMediaType_Video, false));
    compound->AddAction(editor->CreateInsertItemsAction(items, Seconds(2), 0, 0, true, true, false, kMediaType_Video, false));
    compound->AddAction(editor->CreateAddTransitionAction(Ref<ITrackItem>{transition}, Seconds(2), false,
                                                          kMediaType_Video, true));
    const std::string before = Describe(seq);
    ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound}, SA::kAction_AddItems, u"Insert"));
    // X fills [2,5) and pushes B to [5,7). The transition now joins A and X with the same figures
    // as before.
    EXPECT_EQ(Describe(seq), "V1: A[0,2) X[2,5)^1 B[5,7) {A|X 1 0.5}\nA1: X[2,5)^1\n");
    Ref<IExecutor> exec{seq};
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Describe(seq), before);
    // Compares objects, not text: undo has to restore the removed transition itself, not an equal
    // copy.
    EXPECT_TRUE(Ref<IClipTrackItem>{b.Item("A")}->GetTailTransition() == transition);
}

TEST_F(InsertMoveTest, MovesKeepIdentitiesAndRefuseOverlaps) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    Activate(b);
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    auto b0 = b.Item("B");
    auto sel = TrackItemSelectionFactory::CreateSelection();
    sel->Add(b0);

    // Extract and insert at the end: one step, the same object.
    auto compound = BE::NewCompoundAction();
    // The shift counts from B's place before it is taken out: 2 + 4 = 6, less the 2 s gap that C
    // closes behind it, puts B at [4,6).
    compound->AddAction(Ref<ISequenceEditor>{seq}->CreateMoveAction(sel, Seconds(4), 0, 0, true, true, true, false,
                                                                    kMediaType_Video));
    ASSERT_TRUE(Dravo::ExecuteAction(exec, Ref<IAction>{compound}, SA::kAction_MoveItems,
                                     u"Extract & Insert Selection"));
    EXPECT_EQ(Describe(seq), "V1: A[0,2) C[2,4) B[4,6)\n");
    // The item found under the name is still the object held since before the move, so the
    // selection stays valid for the cases below.
    EXPECT_TRUE(b.Item("B") == b0);
    EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), 1u);
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(Describe(seq), "V1: A[0,2) B[2,4) C[4,6)\n");

    struct Case {
        const char* what;
        double shift;
        // 0 when the move was made or there was nothing to do, 1 when it was refused.
        std::int32_t answer;
        const char* after;
        // The undo count after the call. Refused and empty moves leave it at 0.
        std::size_t steps;
    };
    // B starts at [2,4). A shift of 1 gives [3,5), which overlaps C; -3 would start at -1; 5 gives
    // [7,9), which is free. A shift of 0 counts as success but records no step.
    const Case cases[] = {
        {"onto a clip that stays", 1, 1, "V1: A[0,2) B[2,4) C[4,6)\n", 0},
        {"no move", 0, 0, "V1: A[0,2) B[2,4) C[4,6)\n", 0},
        {"before zero", -3, 1, "V1: A[0,2) B[2,4) C[4,6)\n", 0},
        {"into free room", 5, 0, "V1: A[0,2) C[4,6) B[7,9)\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SA::MoveItems(seq, seq, sel, Seconds(c.shift), 0, 0, false, true, false, false, true, true, false, {}),
                  c.answer);
        EXPECT_EQ(Describe(seq), c.after);
        EXPECT_EQ(exec->GetUndoStack()->GetUndoCount(), c.steps);
        EXPECT_TRUE(BE::Testing::CheckInvariants(seq).empty());
        // The cases share one project, so whatever was recorded is undone until nothing is left
        // and the next case starts from the same layout.
        while (exec->Undo()) {
        }
    }
}

}  // namespace

namespace {

// What a moved block passes over moves by its length on the other tracks as
// on its own: every unlocked track, or with the last flag only the tracks of
// the linked partners of the clips it pushes; a track where that would land
// a clip on one that stays is left as it is.
TEST_F(InsertMoveTest, WhatAMovePassesOverKeepsItsLinkedSoundAndWhatLiesOverIt) {
    // In the first case S is 5 s long and lands at [0,5), so A, its sound and T move 5 s later,
    // while locked A5 stays. Going to the end, S lands at 0 + 11 - 5 = 6 and the others move 5 s
    // earlier. In the last case C pushes by 2 s, which would put P at [3,5), onto Q at [4,5); so
    // V2 is left alone.
    const struct {
        const char* what;
        // Written exactly as Describe prints it, because it is also the text expected after undo.
        const char* before;
        const char* moved;
        // Measured from the block's place before it is taken out, so a move to the end includes
        // the block's own length.
        double shift;
        bool targetTracksOnly;
        const char* after;
    } cases[] = {
        {"in front, every unlocked track", "V1: A[0,6)^1 S[6,11)\nV3: T[1,3)\nA1: a[0,6)^1\nA5!: m[0,4)\n", "S", -6,
         false, "V1: S[0,5) A[5,11)^1\nV3: T[6,8)\nA1: a[5,11)^1\nA5!: m[0,4)\n"},
        {"in front, the linked sound's track only", "V1: A[0,6)^1 S[6,11)\nV3: T[1,3)\nA1: a[0,6)^1\nA5: m[0,4)\n", "S",
         -6, true, "V1: S[0,5) A[5,11)^1\nV3: T[1,3)\nA1: a[5,11)^1\nA5: m[0,4)\n"},
        {"to the end, every unlocked track", "V1: S[0,5) A[5,11)^1\nV3: T[6,8)\nA1: a[5,11)^1\n", "S", 11, false,
         "V1: A[0,6)^1 S[6,11)\nV3: T[1,3)\nA1: a[0,6)^1\n"},
        {"to the end, the linked sound's track only", "V1: S[0,5) A[5,11)^1\nA1: a[5,11)^1\n", "S", 11, true,
         "V1: A[0,6)^1 S[6,11)\nA1: a[0,6)^1\n"},
        {"a track it would overlap stays", "V1: A[0,2) B[2,4) C[4,6)\nV2: P[1,3) Q[4,5)\n", "C", -4, false,
         "V1: C[0,2) A[2,4) B[4,6)\nV2: P[1,3) Q[4,5)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b(c.before);
        Activate(b);
        auto seq = b.Sequence();
        auto selection = TrackItemSelectionFactory::CreateSelection();
        selection->Add(b.Item(c.moved));
        auto compound = BE::NewCompoundAction();
        // The shift goes in as given; the gap left by the block and the room it needs are dealt
        // with inside this one action.
        compound->AddAction(Ref<ISequenceEditor> { seq }
                            -> CreateMoveAction(selection, Seconds(c.shift), 0, 0, true, true, true, c.targetTracksOnly,
                                                kMediaType_Video));
        ASSERT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound}, SA::kAction_MoveItems,
                                         u"Extract & Insert Selection"));
        EXPECT_EQ(Describe(seq), c.after);
        EXPECT_TRUE(BE::Testing::CheckInvariants(seq).empty());
        // The pushed clips on the other tracks belong to the same step, so a single undo restores
        // them too.
        ASSERT_TRUE(Ref<IExecutor> { seq } -> Undo());
        EXPECT_EQ(Describe(seq), c.before);
    }
}

// Only the tracks that receive a still open their room, and the linked
// sound of the clips they push goes along (cut with its picture where the
// still goes into a clip), so every later clip keeps its sound under it.
TEST_F(InsertMoveTest, AStillInsertedOnItsTrackOnlyPushesTheLaterClipsSoundAlong) {
    // The still lasts 5 s. At the cut it fills [2,7), and B and its sound b move to [7,9), while T
    // and M stay. Inside the clip it fills [1,6), and A and a are both cut at 1 with their right
    // parts at [6,7). Those right parts form a link group of their own, so B's group is now
    // numbered 3.
    const struct {
        const char* what;
        double at;
        const char* after;
    } cases[] = {
        {"at a cut", 2, "V1: A[0,2)^1 S[2,7) B[7,9)^2\nV3: T[3,4)\nA1: a[0,2)^1 b[7,9)^2\nA5: M[0,9)\n"},
        {"inside a clip", 1,
         "V1: A[0,1)^1 S[1,6) A[6,7)^2 B[7,9)^3\nV3: T[3,4)\nA1: a[0,1)^1 a[6,7)^2 b[7,9)^3\nA5: M[0,9)\n"},
    };
    const char* before = "V1: A[0,2)^1 B[2,4)^2\nV3: T[3,4)\nA1: a[0,2)^1 b[2,4)^2\nA5: M[0,9)\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b(before);
        Activate(b);
        // No duration is given, so the still comes in with the default length of 5 s seen in the
        // expected text.
        MediaDescription d;
        d.name = u"S";
        d.content = ContentType::kStill;
        d.hasAudio = false;
        b.SetMedia("S", d);
        const auto still = TrackItemSelectionFactory::CreateSelection({b.Master("S")}, b.Sequence()->GetVideoFrameRate(),
                                                                      {}, true, false, b.Sequence(), false);
        // The eighth argument, true here, limits the insertion to the target tracks; it is the one
        // that the insertion table above passes as targetTracksOnly.
        EXPECT_EQ(SA::AddItems(b.Sequence(), still, Seconds(c.at), 0, 0, true, true, true, true, false, {}, false, false,
                               {}, false, false),
                  0);
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        // One undo has to close the room again, rejoin the cut clips and restore the link groups.
        ASSERT_TRUE(Ref<IExecutor> { b.Sequence() } -> Undo());
        EXPECT_EQ(Describe(b.Sequence()), before);
    }
}

}  // namespace
