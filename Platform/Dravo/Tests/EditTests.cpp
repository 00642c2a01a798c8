// Edits through the editing layer, checked by what they do to a sequence.
#include <gtest/gtest.h>

#include <vector>

#include "BE/IClip.h"
#include "BE/IMasterClip.h"
#include "BE/MediaFactory.h"
#include "BE/SequenceChangedMessage.h"
#include "BE/Testing/ModelTesting.h"
#include "Dravo/ComponentChainActions.h"
#include "Dravo/Dravo.h"
#include "Dravo/Messages.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/Stations.h"
#include "qelcore/classref/ClassFactory.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelcore::testing::MessageCatcher;

// Stands in for an edit that cannot be done. Placed second in a compound, after a real removal, it
// makes the whole step fail while there is already something ahead of it to take back.
class FailingAction final : public qelcore::classref::UnknownImpl<IAction> {
public:
    bool Do() override { return false; }
};

// Dravo::Undo and Dravo::Redo take no sequence, so tests that use them must call Activate first.
// Tests that run actions through a sequence's own IExecutor can do without it. The project, the
// active sequence and the main thread queue outlive a single test, which is why they are reset
// here.
class EditTest : public ::testing::Test {
protected:
    // The queue is emptied first, so that nothing posted before this point is delivered when the
    // test pumps it and spoils a message count. The project is set before the sequence that
    // belongs to it.
    void Activate(ProjectBuilder& b) {
        qelcore::threads::ClearMainThreadQueue();
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
    }
    // The project is let go before the queue is cleared, so anything posted while it closes is
    // dropped too and cannot reach the next test.
    void TearDown() override {
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
    // The storyboard's delete-and-close-gap: remove with ripple, then the
    // clip before the removed range drops its tail transition, one step.
    static bool RippleDelete(const Ref<ISequence>& seq) {
        // The selection is read through its group interface, which gives the item count and the
        // items by media type.
        Ref<ITrackItemGroup> group{seq->GetCurrentSelection()};
        // Leaves before front() is called below, which must not be used on an empty list.
        if (group->GetItemCount() == 0) return false;
        Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
        Ref<ISequenceEditor> editor{seq};
        compound->AddAction(editor->CreateRemoveItemsAction(seq->GetCurrentSelection(), true, kMediaType_Video, false));
        // Creating an action moves nothing, so the start read here is still the one from before
        // the ripple.
        const TickTime start = group->GetItems(kMediaType_Video).front()->GetStart();
        // Ranges are half open, so the clip before the edit is found one frame earlier: with B at
        // [2,4), a frame less than 2 lies in A[0,2). A start of zero has no earlier frame and is
        // used as it stands.
        const TickTime before = start > qelmediatypes::kTime_Zero ? start.AddFrames(-1, seq->GetVideoFrameRate()) : start;
        auto track = seq->GetTrackGroup(kMediaType_Video)->GetTrack(0);
        // The test fails when no clip lies at that time, for example in a gap, and then the
        // compound holds the removal alone. An empty transition passed to the clip takes its tail
        // transition off.
        if (Ref<IClipTrackItem> clip{track->GetTrackItem(kTrackItemType_Clip, before)})
            compound->AddAction(clip->CreateTailTransitionAction({}));
        return Dravo::ExecuteAction(Ref<IExecutor>{seq}, Ref<IAction>{compound},
                                    Dravo::SequenceActions::kAction_RemoveItems, u"Delete and Close Gap");
    }
};

TEST_F(EditTest, RippleDeleteIsOneStepWithItsMessages) {
    // In these layouts A[0,2) is a clip from second 0 up to but not including 2, and {A|B 1 0.5}
    // is a one-second transition on the edit between A and B with alignment 0.5. A "!" after a
    // track name marks the track as locked.
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6) {A|B 1 0.5}");
    Activate(b);
    const std::string original = Describe(b.Sequence());
    // Held across the removal, so that the checks after undo can tell the same object from an
    // equal copy.
    const Ref<ITrackItem> clipB = b.Item("B");
    b.Sequence()->GetCurrentSelection()->Add(clipB);

    // Both catchers are made after the selection, so they count what the edit sends and not what
    // selecting B may send.
    MessageCatcher undo(Dravo::kStation_Undo);
    MessageCatcher changed(Ref<INotification>{b.Sequence()}->GetStationID());
    ASSERT_TRUE(RippleDelete(b.Sequence()));
    // The undo message is counted before the queue is pumped: it arrives during the edit, unlike
    // the sequence's own message.
    EXPECT_EQ(undo.Count<Dravo::UndoStackChangedMessage>(), 1u);
    EXPECT_EQ(changed.Count(), 0u);  // delivered by the UI loop, not inside the edit
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(changed.Count<SequenceChangedMessage>(), 1u);

    // B took two seconds with it, so C moves from [5,6) to [3,4). The one-second gap that lay
    // between B and C is kept, now at [2,3).
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[3,4)\n");
    EXPECT_TRUE(b.Project()->IsChanged());
    // The edit ran on the sequence, yet its step is found through the project: both lead to the
    // same history.
    EXPECT_EQ(Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoCount(), 1u);
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(Describe(b.Sequence()), original);
    EXPECT_EQ(clipB->GetTrackIndex(), 0);  // the same object is back in its track
    // Second 3 lies inside B[2,4), so the lookup by time has to find the restored clip.
    EXPECT_TRUE(b.Track(kMediaType_Video, 0)->GetTrackItem(kTrackItemType_Clip, Seconds(3)) == clipB);
    // The step dropped the transition from A's side as its tail; undo must also give it back to B
    // as its head.
    EXPECT_TRUE(Ref<IClipTrackItem>{clipB}->GetHeadTransition());
    // Undo returns to the state the project started in, so the change mark goes off again.
    EXPECT_FALSE(b.Project()->IsChanged());

    ASSERT_TRUE(Dravo::Redo());
    EXPECT_EQ(Describe(b.Sequence()), "V1: A[0,2) C[3,4)\n");
    // One message for the edit, one for the undo and one for the redo.
    EXPECT_EQ(undo.Count<Dravo::UndoStackChangedMessage>(), 3u);
}

// A compound succeeds or fails as a whole. When one member returns false, the sequence, the
// history, the change mark and the messages must look as if nothing had been tried.
TEST_F(EditTest, FailingCompoundChangesNothing) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6) {A|B 1 0.5}");
    Activate(b);
    const std::string original = Describe(b.Sequence());
    b.Sequence()->GetCurrentSelection()->Add(b.Item("B"));
    MessageCatcher undo(Dravo::kStation_Undo);
    MessageCatcher changed(Ref<INotification>{b.Sequence()}->GetStationID());

    Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
    // A ripple removal is put first because it touches much at once: the clip, its transition and
    // the place of C. That gives the rollback real work.
    compound->AddAction(Ref<ISequenceEditor>{b.Sequence()}->CreateRemoveItemsAction(
        b.Sequence()->GetCurrentSelection(), true, kMediaType_Any, false));
    compound->AddAction(Ref<IAction>(qelcore::classref::MakeRef<FailingAction>().get()));
    EXPECT_FALSE(Dravo::ExecuteAction(Ref<IExecutor>{b.Sequence()}, Ref<IAction>{compound}, 0, u"x"));

    // Sequence changes are delivered through the queue, so it must be pumped before the zero count
    // below means anything.
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(Describe(b.Sequence()), original);
    EXPECT_EQ(undo.Count(), 0u);
    EXPECT_EQ(changed.Count(), 0u);
    EXPECT_FALSE(b.Project()->IsChanged());
    EXPECT_FALSE(Ref<IExecutor>{b.Project()}->CanUndo());
    // B must be back in track 0, not merely shown in the description.
    EXPECT_EQ(b.Item("B")->GetTrackIndex(), 0);
}

// The history holds the removal of A when the project is saved. Undo steps away from that point,
// and the removal of C then replaces the undone step, so the saved point can no longer be reached
// by undo or redo.
TEST_F(EditTest, NewEditAfterUndoClearsRedoAndTheSavedMarkFollows) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)");
    Activate(b);
    auto seq = b.Sequence();
    Ref<IExecutor> exec{seq};
    seq->GetCurrentSelection()->Add(b.Item("A"));
    // The last argument is the ripple flag; with false the room of the removed clip stays empty.
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(seq, seq->GetCurrentSelection(), false));
    b.Project()->MarkSaved();
    EXPECT_FALSE(b.Project()->IsChanged());
    ASSERT_TRUE(exec->Undo());
    // Undo also counts as a change when it moves away from the saved state.
    EXPECT_TRUE(b.Project()->IsChanged());
    // Cleared so that the second removal takes C and nothing else.
    seq->GetCurrentSelection()->Clear();
    seq->GetCurrentSelection()->Add(b.Item("C"));
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(seq, seq->GetCurrentSelection(), false));
    EXPECT_FALSE(exec->CanRedo());
    // A is here because its removal was undone, and C is gone by the new edit.
    EXPECT_EQ(Describe(seq), "V1: A[0,2) B[2,4)\n");
    // The saved state is gone from the history: changed whatever follows.
    ASSERT_TRUE(exec->Undo());
    EXPECT_TRUE(b.Project()->IsChanged());
}

// Two kinds of change that leave no undo step: selecting, locking and adding tracks do not mark
// the project as changed, while an action run without undo does.
TEST_F(EditTest, NotUndoableChangesMakeNoStep) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    auto seq = b.Sequence();
    MessageCatcher undo(Dravo::kStation_Undo);
    seq->GetCurrentSelection()->Add(b.Item("A"));
    // The layout names V1 alone, but the builder's sequence has a second video track that can be
    // locked.
    Ref<ITrack>{b.Track(kMediaType_Video, 1)}->SetLocked(true);
    seq->AddTracks(kMediaType_Video, 1, 3, TrackKind::kNormal);
    EXPECT_FALSE(Ref<IExecutor>{seq}->CanUndo());
    EXPECT_FALSE(b.Project()->IsChanged());
    EXPECT_EQ(undo.Count(), 0u);

    Ref<ISequenceEditor> editor{seq};
    // The rotation is really carried out and marks the project as changed; it is just not entered
    // in the history.
    ASSERT_TRUE(Dravo::ExecuteActionWithoutUndo(Ref<IExecutor>{seq}, editor->CreateRotateAction(b.Item("A"), true), false));
    EXPECT_FALSE(Ref<IExecutor>{seq}->CanUndo());
    EXPECT_TRUE(b.Project()->IsChanged());
    // With true the clip turns from 0 to 270 degrees, a quarter turn back; with false, as in the
    // test of two rotations below, it turns to 90.
    EXPECT_EQ(Ref<IComponentOwner>{b.Item("A")}->GetComponentChain()->GetRotation(), 270);
}

TEST_F(EditTest, LockedTrackIsNeverChanged) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV2!: T[3,5)");
    Activate(b);
    auto seq = b.Sequence();
    seq->GetCurrentSelection()->Add(b.Item("A"));
    seq->GetCurrentSelection()->Add(b.Item("T"));
    // A locked item in the selection is passed over and does not make the call fail. A goes and B
    // closes up from [2,4) to [0,2), while T stays selected, unremoved and unmoved at [3,5).
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(seq, seq->GetCurrentSelection(), true));
    EXPECT_EQ(Describe(seq), "V1: B[0,2)\nV2!: T[3,5)\n");
}

TEST_F(EditTest, SequenceOpenedListenerSeesTheNewSequence) {
    ProjectBuilder b("V1: A[0,2)");
    // Activate is not used here, because the probe has to be listening before the first sequence
    // becomes active.
    Dravo::SetProject(b.Project());
    struct Probe : qelcore::messaging::Listener {
        // Asked for inside the listener, this shows that the active sequence has already been
        // switched when the opened message goes out.
        Ref<ISequence> seenActive;
        int closed = 0;
        void ListenToMessage(const qelcore::messaging::Message& m) override {
            if (m.Is<Dravo::SequenceOpenedMessage>()) seenActive = Dravo::GetActiveSequence();
            if (m.Is<Dravo::SequenceClosedMessage>()) ++closed;
        }
    } probe;
    // The station is given the address of a local object, so the probe must be removed before the
    // test ends.
    qelcore::messaging::AddListener(Dravo::kStation_SequenceActivation, &probe);
    Dravo::SetActiveSequence(b.Sequence());
    EXPECT_TRUE(probe.seenActive == b.Sequence());
    auto second = b.Project()->CreateSequence(u"Second");
    Dravo::SetActiveSequence(second);
    // This is the total over both activations: opening the first sequence closed none, and opening
    // the second closed the first.
    EXPECT_EQ(probe.closed, 1);
    EXPECT_TRUE(probe.seenActive == second);
    qelcore::messaging::RemoveListener(Dravo::kStation_SequenceActivation, &probe);
}

// Each clip has its own rotate action, but they are collected in one compound, so a single undo
// turns both clips back.
TEST_F(EditTest, RotationsAreOneStepAndUndo) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    Ref<ICompoundAction> compound{qelcore::classref::CreateClassInstanceRef(kCompoundActionClassID)};
    for (const char* name : {"A", "B"})
        compound->AddAction(Dravo::ComponentChainActions::RotateAction(
            Ref<IComponentOwner>{b.Item(name)}->GetComponentChain(), false));
    ASSERT_TRUE(Dravo::ComponentChainActions::ExecuteRotateActions(b.Sequence(), compound, false));
    // Looks the clip up by name on each call, so it reads the current value after the edit and
    // again after the undo.
    const auto rotation = [&](const char* n) { return Ref<IComponentOwner>{b.Item(n)}->GetComponentChain()->GetRotation(); };
    EXPECT_EQ(rotation("A"), 90);
    EXPECT_EQ(rotation("B"), 90);
    EXPECT_EQ(Ref<IExecutor>{b.Sequence()}->GetUndoStack()->GetUndoCount(), 1u);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(rotation("A"), 0);
    EXPECT_EQ(rotation("B"), 0);
}

// A one-second copy of X goes in at second 1, inside A[0,2). A is split into [0,1) and [2,3), and
// B moves to [3,5). T on V2 moves from [2,3) to [3,4) unless the targets alone are shifted, and
// the locked A1 keeps m[0,4) either way.
TEST_F(EditTest, InsertionShiftsUnlockedTracksOrOnlyTheTargets) {
    struct Case {
        bool targetOnly;
        const char* after;
    };
    const Case cases[] = {
        {false, "V1: A[0,1) X[1,2) A[2,3) B[3,5)\nV2: T[3,4)\nA1!: m[0,4)\n"},
        {true, "V1: A[0,1) X[1,2) A[2,3) B[3,5)\nV2: T[2,3)\nA1!: m[0,4)\n"},
    };
    for (const auto& c : cases) {
        // X lies at [5,6) in its own project; its place there has no bearing on where the copy
        // lands.
        ProjectBuilder source("V1: X[5,6)");
        ProjectBuilder b("V1: A[0,2) B[2,4)\nV2: T[2,3)\nA1!: m[0,4)");
        Ref<ISequenceEditor> from{source.Sequence()};
        auto pick = TrackItemSelectionFactory::CreateSelection();
        pick->Add(source.Item("X"));
        // The copies are made by the editor of the source sequence and then handed to the editor
        // of the other one.
        auto copies = from->CopyItems(pick);
        Ref<ISequenceEditor> editor{b.Sequence()};
        ASSERT_TRUE(Ref<IExecutor>{b.Sequence()}->ExecuteAction(
            editor->CreateInsertCopiesAction(copies, Seconds(1), c.targetOnly), 0, u"Insert", true));
        EXPECT_EQ(Describe(b.Sequence()), c.after) << c.targetOnly;
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
    }
}

// A ripple moves the clips after the edit as one run: the transitions
// inside the run stay, the one on the edit where the run starts is judged
// again, and undo and redo put each back.
TEST_F(EditTest, RippleKeepsTheTransitionsItMovesAndJudgesTheEditItOpens) {
    struct Case {
        const char* name;
        bool remove;  // else insert a one-second copy at 2
        const char* after;
    };
    // Deleting B moves C, D and E two seconds earlier, and inserting X at 2 moves B to E one
    // second later. Both times {A|B} is lost, since A and B no longer meet, while {C|D} and {D|E}
    // travel with their clips.
    const Case cases[] = {
        {"delete B", true, "V1: A[0,2) C[2,4) D[4,6) E[6,8) {C|D 1 0.5} {D|E 1 0.5}\n"},
        {"insert at the A|B edit", false,
         "V1: A[0,2) X[2,3) B[3,5) C[5,7) D[7,9) E[9,11) {C|D 1 0.5} {D|E 1 0.5}\n"},
    };
    for (const auto& c : cases) {
        ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6) D[6,8) E[8,10) {A|B 1 0.5} {C|D 1 0.5} {D|E 1 0.5}");
        Activate(b);
        const std::string original = Describe(b.Sequence());
        if (c.remove) {
            // A selection made by hand works as well as the sequence's current one, which stays
            // untouched.
            auto selection = TrackItemSelectionFactory::CreateSelection();
            selection->Add(b.Item("B"));
            ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(b.Sequence(), selection, true)) << c.name;
        } else {
            ProjectBuilder source("V1: X[5,6)");
            auto pick = TrackItemSelectionFactory::CreateSelection();
            pick->Add(source.Item("X"));
            auto copies = Ref<ISequenceEditor>{source.Sequence()}->CopyItems(pick);
            ASSERT_TRUE(Ref<IExecutor>{b.Sequence()}->ExecuteAction(
                Ref<ISequenceEditor>{b.Sequence()}->CreateInsertCopiesAction(copies, Seconds(2), true), 0, u"Insert",
                true))
                << c.name;
        }
        // Kept so that redo is compared with what the edit really gave, even if the expected text
        // did not match.
        const std::string after = Describe(b.Sequence());
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty()) << c.name;
        ASSERT_TRUE(Dravo::Undo()) << c.name;
        EXPECT_EQ(Describe(b.Sequence()), original) << c.name;
        ASSERT_TRUE(Dravo::Redo()) << c.name;
        EXPECT_EQ(Describe(b.Sequence()), after) << c.name;
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty()) << c.name;
    }
}

// Resetting drops the steps but not their results: the sequence stays edited, and the project
// still counts as changed although nothing is left to undo.
TEST_F(EditTest, ResettingTheHistoryIsNoStepAndKeepsTheChangeMark) {
    ProjectBuilder b("V1: A[0,2) B[2,4)");
    Activate(b);
    b.Sequence()->GetCurrentSelection()->Add(b.Item("A"));
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(b.Sequence(), b.Sequence()->GetCurrentSelection(), true));
    // Made after the removal, so the message of that edit is not in the count.
    MessageCatcher undo(Dravo::kStation_Undo);
    Ref<IExecutor> exec{b.Project()};
    exec->GetUndoStack()->Reset();
    // The callers announce a reset; the history itself sends nothing.
    EXPECT_EQ(undo.Count<Dravo::UndoStackChangedMessage>(), 0u);
    EXPECT_FALSE(exec->CanUndo());
    EXPECT_TRUE(b.Project()->IsChanged());
    EXPECT_EQ(Describe(b.Sequence()), "V1: B[0,2)\n");
}

// A title restyled: the same clip item shows the replacement title as one
// undo step, undone to the old; anything but a title on an unlocked track
// of the sequence is refused and leaves no step.
TEST_F(EditTest, ReplaceTitleSwapsTheTitleOfTheSameClipAsOneStep) {
    // Describes title media without sound. The content type is what sets it apart from the media
    // the builder gives a clip by default, such as A.
    const auto title = [](const char16_t* name) {
        MediaDescription d;
        d.name = name;
        d.content = ContentType::kTitle;
        d.hasAudio = false;
        return d;
    };
    // The media for T and L must be set before Add, which builds the clips that use it.
    ProjectBuilder b;
    b.SetMedia("T", title(u"T"));
    b.SetMedia("L", title(u"L"));
    b.Add("V1: A[0,4)\nV2: T[1,3)\nV3!: L[0,2)");
    Activate(b);
    // This title is not placed in either sequence, so finding it behind T can come from the
    // replacement alone.
    const Ref<IMasterClip> replacement = MasterClipFactory::CreateMasterClip({MediaFactory::CreateMedia(title(u"R"))}, 0);
    const auto masterOf = [](const Ref<ITrackItem>& item) { return Ref<IClipTrackItem>{item}->GetChildClip()->GetMasterClip(); };
    const Ref<IMasterClip> original = masterOf(b.Item("T"));
    const std::string layout = Describe(b.Sequence());

    // X is a proper title on an unlocked track, so belonging to another sequence is the one reason
    // left to refuse it.
    ProjectBuilder elsewhere;
    elsewhere.SetMedia("X", title(u"X"));
    elsewhere.Add("V1: X[0,1)");
    const Ref<ITrackItem> other = elsewhere.Item("X");
    const struct {
        const char* what;
        Ref<ITrackItem> item;
        Ref<IMasterClip> replacement;
    } refused[] = {
        {"a movie clip", b.Item("A"), replacement},
        {"a movie as the replacement", b.Item("T"), b.Master("A")},
        {"a title on a locked track", b.Item("L"), replacement},
        {"a clip of another sequence", other, replacement},
        {"no clip", {}, replacement},
    };
    // The refusals run before the valid call on the same project, so a step left by one of them
    // shows at once and would also upset the count of one below.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Dravo::SequenceActions::ReplaceTitle(b.Sequence(), c.item, c.replacement));
        EXPECT_FALSE(Ref<IExecutor>{b.Project()}->CanUndo());
    }

    const Ref<ITrackItem> item = b.Item("T");
    ASSERT_TRUE(Dravo::SequenceActions::ReplaceTitle(b.Sequence(), item, replacement));
    EXPECT_TRUE(masterOf(item) == replacement);
    EXPECT_EQ(Ref<IExecutor>{b.Project()}->GetUndoStack()->GetUndoCount(), 1u);
    // T keeps its place at [1,3); what changes is the master clip behind it.
    EXPECT_EQ(item->GetStart(), Seconds(1));
    EXPECT_EQ(item->GetEnd(), Seconds(3));
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());

    ASSERT_TRUE(Dravo::Undo());
    EXPECT_TRUE(masterOf(item) == original);
    EXPECT_EQ(Describe(b.Sequence()), layout);
    ASSERT_TRUE(Dravo::Redo());
    EXPECT_TRUE(masterOf(item) == replacement);
}

// A cut that closes its room keeps every later clip's sound under its
// picture: the linked partners of the clips that close the room move with
// them on the tracks the cut leaves alone, unless that lands them on a clip
// that stays or their track is locked.
TEST_F(EditTest, ACutClosingItsRoomKeepsTheLaterClipsSoundUnderTheirPictures) {
    // Equal numbers after "^" mark linked clips. Describe numbers them by first appearance, so
    // once A is cut B's link becomes 1. In the third case B moves to [0,3), but b cannot follow
    // because a still fills [0,6), so b stays at [6,9).
    const struct {
        const char* what;
        const char* before;
        std::vector<const char*> cut;
        const char* after;
    } cases[] = {
        {"a still before a clip with sound", "V1: S[0,5) A[5,11)^1\nA1: a[5,11)^1\n", {"S"},
         "V1: A[0,6)^1\nA1: a[0,6)^1\n"},
        {"a clip with its sound", "V1: A[0,6)^1 B[6,9)^2\nA1: a[0,6)^1 b[6,9)^2\n", {"A", "a"},
         "V1: B[0,3)^1\nA1: b[0,3)^1\n"},
        {"a picture whose sound stays in the way", "V1: A[0,6)^1 B[6,9)^2\nA1: a[0,6)^1 b[6,9)^2\n", {"A"},
         "V1: B[0,3)^1\nA1: a[0,6)^2 b[6,9)^1\n"},
        {"the sound's track locked", "V1: S[0,5) A[5,11)^1\nA1!: a[5,11)^1\n", {"S"},
         "V1: A[0,6)^1\nA1!: a[5,11)^1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectBuilder b(c.before);
        Activate(b);
        // Names are case sensitive: "A" is the picture and "a" its sound, so cutting "A" alone
        // leaves the linked sound in place.
        for (const char* name : c.cut) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        ASSERT_TRUE(Dravo::Sequence(b.Sequence()).CutItems(b.Project(), true, false));
        EXPECT_EQ(Describe(b.Sequence()), c.after);
        EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
        ASSERT_TRUE(Dravo::Undo());
        // The layout text is compared as written, so each "before" must be in the exact form
        // Describe gives, with its track order and closing line break.
        EXPECT_EQ(Describe(b.Sequence()), c.before);
        // The clipboard is shared and would outlive this round's project, so it is emptied before
        // the builder goes.
        Dravo::Sequence::ClearClipboard();
    }
}

}  // namespace
