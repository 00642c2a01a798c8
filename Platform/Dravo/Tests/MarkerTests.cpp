// Disc markers: undoable adds and removals, and the take-back of a new one.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/DVDMarkerActions.h"
#include "Dravo/Dravo.h"
#include "qelcore/threads/MainThread.h"

namespace {
using namespace BE;
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
namespace DM = Dravo::DVDMarkerActions;

// Gives each test a fresh one-clip sequence with its marker list and makes that sequence the
// active one, since Dravo::Undo is called without naming a sequence. Tests change the list through
// the marker actions and use Steps to see what reached the history.
class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dravo::SetProject(mBuilder.Project());
        Dravo::SetActiveSequence(mBuilder.Sequence());
        mMarkers = Ref<IDVDMarkerOwner>{mBuilder.Sequence()}->GetDVDMarkers();
    }
    void TearDown() override {
        Dravo::SetProject({});
        qelcore::threads::ClearMainThreadQueue();
    }
    std::size_t Steps() { return Ref<IExecutor>{mBuilder.Sequence()}->GetUndoStack()->GetUndoCount(); }

    ProjectBuilder mBuilder{"V1: A[0,10)"};
    Ref<IDVDMarkers> mMarkers;
};

TEST_F(MarkerTest, AddThenRevertLeavesListAndHistoryAsBefore) {
    ASSERT_TRUE(DM::AddMarker(mMarkers, mBuilder.Sequence(), Seconds(1), 0));
    // Neither a second marker at the same time nor a negative time is accepted, and neither leaves
    // a step, so the count below is 1.
    EXPECT_FALSE(DM::AddMarker(mMarkers, mBuilder.Sequence(), Seconds(1), 0));  // one per time
    EXPECT_FALSE(DM::AddMarker(mMarkers, mBuilder.Sequence(), TickTime() - Seconds(1), 0));
    ASSERT_EQ(Steps(), 1u);
    // Saved with one step in the history, the state that the take-back below has to reach again.
    mBuilder.Project()->MarkSaved();

    ASSERT_TRUE(DM::AddMarker(mMarkers, mBuilder.Sequence(), Seconds(3), 2));
    auto added = DM::GetMarker(mMarkers, Seconds(3));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetType(), 2);
    // The marker was added by the last step, so removing it takes that step back instead of
    // recording another. Nothing is left to redo, and the project counts as saved again.
    ASSERT_TRUE(DM::RemoveMarker(mMarkers, added, true));
    EXPECT_EQ(DM::GetNumberOfMarkers(mMarkers), 1u);
    EXPECT_EQ(Steps(), 1u);
    EXPECT_FALSE(Ref<IExecutor>{mBuilder.Sequence()}->CanRedo());
    EXPECT_FALSE(mBuilder.Project()->IsChanged());

    // A marker that the last step did not add is removed by a step of its own.
    ASSERT_TRUE(DM::AddMarker(mMarkers, mBuilder.Sequence(), Seconds(5), 0));
    // The last step added the marker at 5 s, not this one, so the removal is recorded: 1 + 1 + 1 =
    // 3 steps.
    ASSERT_TRUE(DM::RemoveMarker(mMarkers, DM::GetMarker(mMarkers, Seconds(1)), true));
    EXPECT_EQ(DM::GetNumberOfMarkers(mMarkers), 1u);
    EXPECT_TRUE(DM::GetMarker(mMarkers, Seconds(5)));
    EXPECT_EQ(Steps(), 3u);
}

TEST_F(MarkerTest, RemoveAllIsOneStep) {
    for (double t : {4.0, 1.0, 2.0}) ASSERT_TRUE(DM::AddMarker(mMarkers, mBuilder.Sequence(), Seconds(t), 0));
    // A copy of the list, so it can still be compared after the markers are removed.
    const auto markers = mMarkers->GetMarkers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers.front()->GetTime(), Seconds(1));  // in time order
    ASSERT_TRUE(DM::RemoveAllSequenceMarkers(mMarkers, mBuilder.Sequence()));
    EXPECT_EQ(DM::GetNumberOfMarkers(mMarkers), 0u);
    // Three adds and one removal for the three markers together.
    EXPECT_EQ(Steps(), 4u);
    ASSERT_TRUE(Dravo::Undo());
    EXPECT_EQ(mMarkers->GetMarkers(), markers);
}

}  // namespace
