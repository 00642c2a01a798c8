// The selection, its queries and the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Sequence.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SequenceUtils.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::Describe;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// The clipboard is reached through a static call and outlives a test, so it is emptied after each
// one; the copy and paste test relies on finding it empty.
class SelectionTest : public ::testing::Test {
protected:
    void TearDown() override {
        Dravo::Sequence::ClearClipboard();
        qelcore::threads::ClearMainThreadQueue();
    }
};

TEST_F(SelectionTest, SingleClipSelectionTable) {
    struct Case {
        std::vector<const char*> selected;
        bool single;
        // Null when the selection is no single clip; the item and group are then not looked at.
        const char* chosen;
    };
    // The sound alone also counts as a single clip and is then reported itself. A and b are two
    // items as well, but from different link groups, so they count as two clips.
    const Case cases[] = {
        {{"A", "a"}, true, "A"},   // a linked pair is one clip; the video one is reported
        {{"a"}, true, "a"},
        {{"A", "B"}, false, nullptr},
        {{"A", "b"}, false, nullptr},
        {{}, false, nullptr},
    };
    for (const auto& c : cases) {
        ProjectBuilder b("V1: A[0,2)^1 B[2,4)^2\nA1: a[0,2)^1 b[2,4)^2");
        for (const char* name : c.selected) b.Sequence()->GetCurrentSelection()->Add(b.Item(name));
        Ref<ITrackItem> item;
        Ref<ITrackItemGroup> group;
        EXPECT_EQ(Dravo::SequenceUtils::IsSingleClipSelection(b.Sequence(), &item, &group, false), c.single)
            << c.selected.size();
        if (c.chosen) {
            EXPECT_TRUE(item == b.Item(c.chosen));
            ASSERT_TRUE(group);
            // The group is the whole linked pair, even when just one of the two was selected.
            EXPECT_EQ(group->GetItemCount(), 2u);
        }
        EXPECT_EQ(Dravo::SequenceUtils::IsNonEmptyClipSelection(b.Sequence()), !c.selected.empty());
    }
}

TEST_F(SelectionTest, GroupListsInTimeOrderAndDropsRemovedItems) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nV2: T[1,3)\nA1: m[0,4)");
    auto sel = b.Sequence()->GetCurrentSelection();
    // Added out of order on purpose, to show that the listing sorts by time and not by the order
    // of adding.
    for (const char* n : {"B", "m", "T", "A"}) sel->Add(b.Item(n));
    sel->Add(b.Item("A"));  // once only
    Ref<ITrackItemGroup> group{sel};
    // A and m both start at 0, and the video item comes first; T follows at 1 and B at 2.
    std::vector<Ref<ITrackItem>> expected{b.Item("A"), b.Item("m"), b.Item("T"), b.Item("B")};
    const auto items = group->GetAllItems();
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(items[i] == expected[i]) << i;
    EXPECT_EQ(group->GetItems(kMediaType_Audio).size(), 1u);
    EXPECT_EQ(group->GetStart(), Seconds(0));
    EXPECT_EQ(group->GetEnd(), Seconds(4));

    // An empty stretch cannot be selected.
    sel->Add(b.Track(kMediaType_Video, 1)->GetTrackItem(kTrackItemType_Empty, Seconds(0.5)));
    EXPECT_EQ(group->GetItemCount(), 4u);

    auto only = TrackItemSelectionFactory::CreateSelection();
    only->Add(b.Item("T"));
    // Removes T through a selection of its own, so the sequence's selection has to notice the loss
    // by itself.
    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(b.Sequence(), only, false));
    EXPECT_EQ(group->GetItemCount(), 3u);
    EXPECT_FALSE(group->Contains(b.Item("T")));
}

// The selection keeps its time-ordered listing between questions: an edit,
// an undo or a selection change between two of them must show in the second.
TEST_F(SelectionTest, ListingFollowsEditsAndUndoBetweenQueries) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[4,6)\nV2: T[1,3)");
    const auto seq = b.Sequence();
    const auto sel = seq->GetCurrentSelection();
    for (const char* n : {"C", "A", "T"}) sel->Add(b.Item(n));
    const Ref<ITrackItemGroup> group{sel};
    // Turns a listing into a string of clip names in listing order. Items are matched by identity,
    // so an equal copy would not be counted.
    const auto names = [&](const std::vector<Ref<ITrackItem>>& items) {
        std::string out;
        for (const auto& item : items)
            for (const char* n : {"A", "B", "C", "T"})
                if (item == b.Item(n)) out += n;
        return out;
    };
    const auto only = [&](const char* name) {
        auto one = TrackItemSelectionFactory::CreateSelection();
        one->Add(b.Item(name));
        return one;
    };
    const auto exec = Ref<IExecutor>{seq};

    EXPECT_EQ(names(group->GetAllItems()), "ATC");
    // Taken before the edits, to check later that a shared listing is not changed under its
    // holder.
    const auto before = group->ShareAllItems();

    // A moves from [0,2) to [6,8). The order by start becomes T at 1, C at 4, A at 6, and the span
    // becomes 1 to 8, although the selection itself was not touched.
    ASSERT_EQ(Dravo::SequenceActions::MoveItems(seq, seq, only("A"), Seconds(6), 0, 0, false, true, false, false, true,
                                                true, false, {}),
              0);
    EXPECT_EQ(names(*group->ShareAllItems()), "TCA");
    EXPECT_EQ(names(group->GetItems(kMediaType_Video)), "TCA");
    EXPECT_EQ(group->GetStart(), Seconds(1));
    EXPECT_EQ(group->GetEnd(), Seconds(8));
    EXPECT_EQ(names(*before), "ATC");  // a snapshot taken earlier stays as it was

    ASSERT_TRUE(Dravo::SequenceActions::RemoveItems(seq, only("T"), false));
    EXPECT_EQ(names(group->GetAllItems()), "CA");
    EXPECT_EQ(group->GetItemCount(), 2u);
    EXPECT_FALSE(Dravo::SequenceUtils::IsSingleClipSelection(seq, nullptr, nullptr, false));

    // Undoing the removal brings T back into the selection as well as into the sequence.
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(names(group->GetAllItems()), "TCA");
    EXPECT_EQ(group->GetItemCount(), 3u);
    ASSERT_TRUE(exec->Undo());
    EXPECT_EQ(names(*group->ShareAllItems()), "ATC");
    // With A back at [0,2), C is the last to end, at 6.
    EXPECT_EQ(group->GetEnd(), Seconds(6));

    sel->Remove(b.Item("A"));
    sel->Remove(b.Item("T"));
    EXPECT_EQ(names(group->GetAllItems()), "C");
    // With C alone left the answer turns true. The item and group outputs may be null when just
    // the answer is wanted.
    EXPECT_TRUE(Dravo::SequenceUtils::IsSingleClipSelection(seq, nullptr, nullptr, false));
}

TEST_F(SelectionTest, SelectAllIntoAFreshSelectionLeavesTheSequenceSelectionAlone) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}\nV2!: T[1,3)\nA1: m[0,4)");
    auto fresh = TrackItemSelectionFactory::CreateSelection();
    // The result is the number of items selected, 3 here; the transition and T on the locked track
    // are not among them.
    EXPECT_EQ(Dravo::SequenceActions::SelectAllItems(b.Sequence(), fresh, qelmediatypes::kTime_Zero,
                                                     qelmediatypes::kTime_Max, 1, true, true),
              3);
    EXPECT_TRUE(b.Sequence()->GetCurrentSelection()->IsEmpty());
    Ref<ITrackItemGroup> group{fresh};
    EXPECT_EQ(group->GetItemCount(), 3u);  // A, B, m: no transitions, nothing on the locked track
    EXPECT_FALSE(group->Contains(b.Item("T")));
    // The media-type query in its form that leads with 1 lists what the plain form lists.
    const auto video = group->GetItems(BE::kItemListForm, BE::kMediaType_Video);
    EXPECT_EQ(video, group->GetItems(BE::kMediaType_Video));
    ASSERT_EQ(video.size(), 2u);
    EXPECT_EQ(video[0], b.Item("A"));
    EXPECT_EQ(video[1], b.Item("B"));
    EXPECT_EQ(group->GetItems(BE::kItemListForm, BE::kMediaType_Audio), std::vector<Ref<ITrackItem>>{b.Item("m")});
    // A leading value of 0 in place of kItemListForm gives an empty list, not the plain listing.
    EXPECT_TRUE(group->GetItems(0, BE::kMediaType_Video).empty());

    auto range = TrackItemSelectionFactory::CreateSelection();
    // The range [2,3) leaves out A, which ends at 2 where the range starts. With the last two
    // flags false, T on the locked track is taken and the sound m is not.
    EXPECT_EQ(Dravo::SequenceActions::SelectAllItems(b.Sequence(), range, Seconds(2), Seconds(3), 1, false, false), 2);
    EXPECT_EQ(Ref<ITrackItemGroup>{range}->GetItemCount(), 2u);  // B and T
    // Without a sequence nothing is selected and the answer is 0.
    EXPECT_EQ(Dravo::SequenceActions::SelectAllItems(nullptr, range, Seconds(2), Seconds(3), 1, false, false), 0);
}

TEST_F(SelectionTest, LinkGroupsAndStillsQueries) {
    ProjectBuilder b;
    MediaDescription still;
    still.content = ContentType::kStill;
    still.hasAudio = false;
    // The media has to be described as a still before the text that places P is added.
    b.SetMedia("P", still).Add("V1: A[0,2)^1 P[2,4)\nA1: a[0,2)^1");
    auto seq = b.Sequence();
    EXPECT_TRUE(Ref<IClipTrackItem>{b.Item("A")}->IsLinked());
    EXPECT_FALSE(Ref<IClipTrackItem>{b.Item("P")}->IsLinked());
    // An item without partners has no link group at all, rather than a group of one.
    EXPECT_FALSE(seq->GetLinkGroup(b.Item("P"), true));
    // Passing false leaves the asked item itself out, so the pair gives one partner.
    auto partners = seq->GetLinkGroup(b.Item("A"), false);
    ASSERT_TRUE(partners);
    EXPECT_EQ(partners->GetItemCount(), 1u);
    EXPECT_TRUE(partners->Contains(b.Item("a")));

    seq->GetCurrentSelection()->Add(b.Item("P"));
    EXPECT_TRUE(Dravo::SequenceUtils::SelectionHasStills(seq));
    // A still lies on a video track but does not count as video in this query.
    EXPECT_FALSE(Dravo::SequenceUtils::SelectionHasMediaType(seq, kMediaType_Video));
    seq->GetCurrentSelection()->Add(b.Item("a"));
    EXPECT_TRUE(Dravo::SequenceUtils::SelectionHasMediaType(seq, kMediaType_Audio));
}

TEST_F(SelectionTest, CopyAndPasteInsertsAndShiftsEveryUnlockedTrack) {
    ProjectBuilder b("V1: A[0,2)^1 B[2,4)\nA1: a[0,2)^1\nA2!: m[0,6)");
    auto seq = b.Sequence();
    Dravo::Sequence facade(seq);
    // Nothing has been copied yet, so there is no clipboard selection to return.
    EXPECT_FALSE(facade.GetClipboardTrackItemSelection());
    seq->GetCurrentSelection()->Add(b.Item("A"));
    seq->GetCurrentSelection()->Add(b.Item("a"));
    ASSERT_TRUE(facade.CopyItems());
    auto clip = facade.GetClipboardTrackItemSelection();
    ASSERT_TRUE(clip);
    EXPECT_EQ(Ref<ITrackItemGroup>{clip}->GetEnd(), Seconds(2));
    ASSERT_TRUE(facade.CanPasteItems(Seconds(3), false, true, nullptr, b.Project()));
    // Pasting 2 s at 3 cuts B into [2,3) and [5,6) and puts the copies at [3,5) as a new link
    // group. Locked A2 keeps its item whole and in place.
    ASSERT_TRUE(facade.PasteItems(Seconds(3), false, false, true, b.Project()));
    // B is split at the paste time, everything after moves by the clipboard's span.
    EXPECT_EQ(Describe(seq), "V1: A[0,2)^1 B[2,3) A[3,5)^2 B[5,6)\nA1: a[0,2)^1 a[3,5)^2\nA2!: m[0,6)\n");
    EXPECT_TRUE(BE::Testing::CheckInvariants(seq).empty());
    // The split, the shift and both pasted items are one step.
    ASSERT_TRUE(Ref<IExecutor>{seq}->Undo());
    EXPECT_EQ(Describe(seq), "V1: A[0,2)^1 B[2,4)\nA1: a[0,2)^1\nA2!: m[0,6)\n");

    // Cut closes the gap on the tracks that lost items.
    seq->GetCurrentSelection()->Clear();
    seq->GetCurrentSelection()->Add(b.Item("A"));
    seq->GetCurrentSelection()->Add(b.Item("a"));
    ASSERT_TRUE(facade.CutItems(b.Project(), true, true));
    // B moves from [2,4) to [0,2). A1 has no items left and drops out of the text, and locked A2
    // does not move.
    EXPECT_EQ(Describe(seq), "V1: B[0,2)\nA2!: m[0,6)\n");
}

}  // namespace
