// The work area kept with a sequence and the edit points around its current time.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/SequenceActions.h"

namespace {
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelmediatypes::kTime_Invalid;
namespace SA = Dravo::SequenceActions;

// Stores a sequence's work in and out points and its work bar flag, then looks for the edits
// around its current time. The setters answer false when they refuse a value, kTime_Invalid stands
// for an unset point, and an empty sequence reference is accepted by setters and getters alike.
TEST(SequenceTimesTest, WorkAreaIsNoEdit) {
    ProjectBuilder b("V1: A[0,2)");
    const auto& s = b.Sequence();
    EXPECT_EQ(SA::GetWorkInPoint(s), kTime_Invalid);
    EXPECT_TRUE(SA::SetWorkInPoint(s, Seconds(1)));
    EXPECT_TRUE(SA::SetWorkOutPoint(s, Seconds(2)));
    EXPECT_FALSE(SA::SetWorkOutPoint(s, Seconds(-1)));  // refused, nothing changed
    EXPECT_EQ(SA::GetWorkInPoint(s), Seconds(1));
    EXPECT_EQ(SA::GetWorkOutPoint(s), Seconds(2));
    EXPECT_TRUE(SA::SetWorkInPoint(s, kTime_Invalid));  // unset
    EXPECT_EQ(SA::GetWorkInPoint(s), kTime_Invalid);
    SA::SetWorkBarAdjustedValue(s, true);
    EXPECT_TRUE(SA::GetWorkBarAdjustedValue(s));
    // The setters above succeeded, yet there is nothing to undo: work area changes stay out of the
    // history.
    EXPECT_FALSE(BE::Ref<BE::IExecutor>{b.Project()}->CanUndo());
    // No sequence: nothing set, nothing read.
    EXPECT_FALSE(SA::SetWorkInPoint({}, Seconds(1)));
    EXPECT_EQ(SA::GetWorkOutPoint({}), kTime_Invalid);
    EXPECT_FALSE(SA::GetWorkBarAdjustedValue({}));
}

TEST(SequenceTimesTest, EditsFromTheStartWithoutAPlayer) {
    ProjectBuilder b("V2: T[1,3)\nA1: m[0.5,4)");
    // The search covers video and audio tracks: m at 0.5 comes before T at 1.
    EXPECT_EQ(SA::GetNextEditTime(b.Sequence()), Seconds(0.5));
    // Nothing lies before the start, so the answer is kTime_Invalid.
    EXPECT_EQ(SA::GetPreviousEditTime(b.Sequence()), kTime_Invalid);
    EXPECT_EQ(SA::GetNextEditTime({}), kTime_Invalid);
    ProjectBuilder empty;
    EXPECT_EQ(SA::GetNextEditTime(empty.Sequence()), kTime_Invalid);
}

}  // namespace
