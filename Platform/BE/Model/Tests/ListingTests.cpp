/*
 * Checks how a track lists its contents and finds items by time. Each test builds a small sequence
 * from one line of text, in which A[0,2) puts clip A from second 0 up to, but not including,
 * second 2, and V1 is the video track at index 0. Most tests then query the track through its
 * interface and compare items with those the builder holds by name. The last one goes down to the
 * concrete track class and checks its time lookups against a plain walk of the clips.
 */
#include <gtest/gtest.h>

#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"
#include "Track.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// The listing has no holes: the space between B and C becomes an empty item from 4 to 5, and
// another empty item runs from the last clip's end at 6 to the largest time.
TEST(Listing, GapFilledWithTrailingItem) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6)");
    const auto items = b.Track(kMediaType_Video, 0)->GetTrackItems(kListClipsAndGaps, true);
    ASSERT_EQ(items.size(), 5u);
    const TrackItemType types[] = {kTrackItemType_Clip, kTrackItemType_Clip, kTrackItemType_Empty,
                                   kTrackItemType_Clip, kTrackItemType_Empty};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->GetType(), types[i]) << i;
    EXPECT_TRUE(items[0] == b.Item("A"));
    EXPECT_EQ(items[2]->GetStart(), Seconds(4));
    EXPECT_EQ(items[2]->GetEnd(), Seconds(5));
    EXPECT_EQ(items[4]->GetStart(), Seconds(6));
    EXPECT_EQ(items[4]->GetEnd(), qelmediatypes::kTime_Max);
    EXPECT_TRUE(BE::Testing::CheckInvariants(b.Sequence()).empty());
}
}  // namespace

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

TEST(Listing, EmptyTrackListsOneItemAndListingIsStable) {
    ProjectBuilder b("V1: A[0,2) B[2,4) {A|B 1 0.5}");
    // The text fills only index 0, so index 1 has no clips and its one empty item starts at zero.
    const auto empty = b.Track(kMediaType_Video, 1)->GetTrackItems(kListClipsAndGaps, true);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->GetType(), kTrackItemType_Empty);
    EXPECT_EQ(empty[0]->GetStart(), qelmediatypes::kTime_Zero);

    auto track = b.Track(kMediaType_Video, 0);
    const auto first = track->GetTrackItems(kListClipsAndGaps | kListTransitions, true);
    const auto again = track->GetTrackItems(kListClipsAndGaps | kListTransitions, true);
    ASSERT_EQ(first.size(), 4u);  // A, the transition (starting inside A), B, trailing
    EXPECT_EQ(first[1]->GetType(), kTrackItemType_Transition);
    // Pointers are compared, not values: a second listing must hand back the very same objects,
    // empty item and transition included.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].get(), again[i].get()) << i;
    // With false the trailing empty item is left out; A and B touch, so just the two clips remain.
    EXPECT_EQ(track->GetTrackItems(kListClipsAndGaps, false).size(), 2u);
}

TEST(Listing, ItemAtAnEditIsTheOneThatStartsThere) {
    ProjectBuilder b("V1: A[0,2) B[2,4) C[5,6)");
    auto track = b.Track(kMediaType_Video, 0);
    // Ranges are half open, so the cut at 2 belongs to B, while 1.999 still falls in A.
    EXPECT_TRUE(track->GetTrackItem(kTrackItemType_Clip, Seconds(2)) == b.Item("B"));
    EXPECT_TRUE(track->GetTrackItem(kTrackItemType_Clip, Seconds(1.999)) == b.Item("A"));
    EXPECT_FALSE(track->GetTrackItem(kTrackItemType_Clip, Seconds(4.5)));
    auto gap = track->GetTrackItem(kTrackItemType_Empty, Seconds(4.5));
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->GetStart(), Seconds(4));
    EXPECT_EQ(gap->GetEnd(), Seconds(5));
    // Range queries take the items overlapping [start, end).
    EXPECT_EQ(track->GetTrackItemsInRange(kTrackItemType_Clip, Seconds(2), Seconds(5)).size(), 1u);
    // The range [2,5) only touches A's end and C's start, so it holds B alone; [1,5.5) reaches
    // into all three clips.
    EXPECT_EQ(track->GetTrackItemsInRange(kTrackItemType_Clip, Seconds(1), Seconds(5.5)).size(), 3u);
    // The track ends with its last clip; the empty item after it does not count.
    EXPECT_EQ(track->GetEnd(), Seconds(6));
}

TEST(Listing, MalformedBuilderTextIsRefused) {
    // The overlap is tried both ways round, with B starting inside A and with B starting before A
    // and running past it. The last text has a transition naming a clip Z that was never placed.
    for (const char* text : {"X1: A[0,2)", "V1: A[0,2", "V1: A[2,1)", "V1: A[0,2) B[1,3)", "V1: A[1,2) B[0,3)", "V9: A[0,1)",
                             "V1: A[0,2) {Z| 1 0}"}) {
        EXPECT_THROW(ProjectBuilder{text}, std::invalid_argument) << text;
    }
}
}  // namespace

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

// The lookups by time answer at the end of a track without a search: each
// answer, at every half second, is the one a walk of the whole track gives.
TEST(Listing, LookupsByTimeAgreeWithAWalkOfTheTrack) {
    // The texts cover a gap, a single clip, touching clips and a late first clip. The V2 text
    // leaves the track at index 0 without clips, so there each lookup must find nothing.
    for (const char* text : {"V1: A[0,2) B[2,4) C[5,6)", "V1: A[0,1)", "V1: A[0,2) B[2,3)", "V1: A[1,2) B[3,4)",
                             "V2: A[0,1)"}) {
        ProjectBuilder b(text);
        auto* track = dynamic_cast<Model::Track*>(b.Track(kMediaType_Video, 0).get());
        ASSERT_NE(track, nullptr);
        const auto& clips = track->GetClips();
        // Sixteen halves reach second 8, two seconds past the latest clip end, so times beyond the
        // track are tried too.
        for (int half = 0; half <= 16; ++half) {
            const TickTime t = Seconds(half / 2.0);
            Model::ClipTrackItem* at = nullptr;
            Model::ClipTrackItem* endingAt = nullptr;
            Model::ClipTrackItem* startingAt = nullptr;
            // The clip count stands for "no clip starts at or after t".
            std::size_t firstAtOrAfter = clips.size();
            // Walking backwards lets the lowest matching index win. In the first text at t = 2, C
            // sets firstAtOrAfter to 2 and B lowers it to 1; A starts too early to change it. A is
            // then the clip ending at t, and B the one starting there.
            for (std::size_t i = clips.size(); i-- > 0;) {
                const auto& c = clips[i];
                if (c->GetStart() <= t && t < c->GetEnd() && !at) at = c.get();
                if (c->GetEnd() == t) endingAt = c.get();
                if (c->GetStart() == t) startingAt = c.get();
                if (c->GetStart() >= t) firstAtOrAfter = i;
            }
            EXPECT_EQ(track->FindClipAt(t), at) << text << " at " << half / 2.0;
            EXPECT_EQ(track->FindClipEndingAt(t), endingAt) << text << " at " << half / 2.0;
            EXPECT_EQ(track->FindClipStartingAt(t), startingAt) << text << " at " << half / 2.0;
            EXPECT_EQ(track->FirstClipStartingAtOrAfter(t), firstAtOrAfter) << text << " at " << half / 2.0;
        }
    }
}
}  // namespace
