#include <gtest/gtest.h>

#include "BE/ISequence.h"
#include "BE/Testing/ModelTesting.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;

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
