// The effects mask put on a clip: one undo step, grouped with its clip, and
// refused where it has no room.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/ClipKinds.h"
#include "Dravo/Dravo.h"
#include "Dravo/EffectsMaskActions.h"
#include "Dravo/SequenceUtils.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// These tests act on the sequence and its executor directly, so none of them sets a project.
// TearDown still clears the shared state.
class EffectsMaskActionTest : public ::testing::Test {
protected:
    void TearDown() override {
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
    static std::size_t Steps(const Ref<ISequence>& seq) {
        return Ref<IExecutor>{seq}->GetUndoStack()->GetUndoCount();
    }
};

// The mask goes on the track above the clip and covers the same span: B[4,8) on V1 gets its mask
// at [4,8) on V2. Equal numbers after "&" mark clips of one group.
TEST_F(EffectsMaskActionTest, MaskOverTheClipIsGroupedWithItAsOneUndoStep) {
    ProjectBuilder b("V1: A[0,4) B[4,8)\nA1: a[0,4)");
    auto seq = b.Sequence();
    const auto before = Describe(seq);
    ASSERT_TRUE(Dravo::EffectsMask::ApplyEffectsMask(seq, b.Item("B")));
    EXPECT_EQ(Describe(seq), "V1: A[0,4) B[4,8)&1\nV2: Effects Mask[4,8)&1\nA1: a[0,4)\n");
    EXPECT_EQ(Steps(seq), 1u);

    // The mask has no name in the builder, so it is fetched from V2 by a range that covers the
    // whole sequence.
    const auto mask = Ref<IClipTrack>(seq->GetTrackGroup(kMediaType_Video)->GetTrack(1))->GetTrackItemsInRange(
        kTrackItemType_Clip, Seconds(0), Seconds(10));
    ASSERT_EQ(mask.size(), 1u);
    auto selection = TrackItemSelectionFactory::CreateSelection();
    selection->Add(b.Item("B"));
    selection->Add(mask.front());
    EXPECT_TRUE(Dravo::EffectsMask::IsEffectsMaskedSelection(selection));
    // The underlying clip is B and not the mask. Both sides are compared through GetUnknown, which
    // gives an object's identity whichever interface refers to it.
    EXPECT_EQ(Dravo::EffectsMask::GetUnderlyingTrackItemForEffects(selection, kMediaType_Video)->GetUnknown(),
              b.Item("B")->GetUnknown());

    ASSERT_TRUE(Ref<IExecutor>{seq}->Undo());
    EXPECT_EQ(Describe(seq), before);
    ASSERT_TRUE(Ref<IExecutor>{seq}->Redo());
    EXPECT_EQ(Describe(seq), "V1: A[0,4) B[4,8)&1\nV2: Effects Mask[4,8)&1\nA1: a[0,4)\n");
}

TEST_F(EffectsMaskActionTest, RefusedWithoutRoomOrClip) {
    // T[3,5) overlaps A[0,4) by one second, which is enough to refuse. T[8,9) leaves the span
    // free, so there the lock alone is the reason.
    const struct {
        const char* name;
        const char* line;
        const char* item;
    } cases[] = {
        {"next track busy over the span", "V1: A[0,4)\nV2: T[3,5)", "A"},
        {"next track locked", "V1: A[0,4)\nV2!: T[8,9)", "A"},
        {"an audio clip", "V1: A[0,4)\nA1: a[0,4)", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectBuilder b(c.line);
        auto seq = b.Sequence();
        const auto before = Describe(seq);
        EXPECT_FALSE(Dravo::EffectsMask::ApplyEffectsMask(seq, b.Item(c.item)));
        EXPECT_EQ(Describe(seq), before);
        EXPECT_EQ(Steps(seq), 0u);
    }
    ProjectBuilder b("V1: A[0,4)");
    // An empty clip or an empty sequence is answered with false.
    EXPECT_FALSE(Dravo::EffectsMask::ApplyEffectsMask(b.Sequence(), {}));
    EXPECT_FALSE(Dravo::EffectsMask::ApplyEffectsMask({}, b.Item("A")));
}

TEST_F(EffectsMaskActionTest, GroupingNeedsTwoClipsOfTheSequence) {
    ProjectBuilder b("V1: A[0,4) B[4,8)");
    auto seq = b.Sequence();
    const Ref<ISequenceEditor> editor{seq};
    auto one = TrackItemSelectionFactory::CreateSelection();
    one->Add(b.Item("A"));
    // Adding A a second time does not make two clips, so the group action fails and leaves the
    // layout without a group mark.
    one->Add(b.Item("A"));
    EXPECT_FALSE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, editor->CreateGroupItemsAction(one), 1, u"Group"));
    EXPECT_EQ(Describe(seq), "V1: A[0,4) B[4,8)\n");
    auto two = TrackItemSelectionFactory::CreateSelection();
    two->Add(b.Item("A"));
    two->Add(b.Item("B"));
    EXPECT_TRUE(Dravo::ExecuteAction(Ref<IExecutor>{seq}, editor->CreateGroupItemsAction(two), 1, u"Group"));
    EXPECT_EQ(Describe(seq), "V1: A[0,4)&1 B[4,8)&1\n");
}

}  // namespace
