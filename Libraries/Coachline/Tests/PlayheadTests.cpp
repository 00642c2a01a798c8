// Where the media steps put the playhead: behind the content, and into the
// middle of an item, also one that ends near the end of the time range.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BE/Testing/ModelTesting.h"
#include "Coachline/Playhead.h"
#include "Dravo/Dravo.h"
#include "Tesk/Player.h"

namespace {

using BE::Testing::ProjectBuilder;

class PlayheadMoves : public ::testing::Test {
protected:
    void Open(const std::string& text) {
        mProject = std::make_unique<ProjectBuilder>(text);
        Dravo::SetProject(mProject->Project());
        Dravo::SetActiveSequence(mProject->Sequence());
        ASSERT_EQ(Tesk::SequencePlayer::Create(mProject->Sequence(), mProject->Project(), mPlayer), 0);
    }
    ~PlayheadMoves() override {
        Dravo::SetActiveSequence({});
        Dravo::SetProject({});
    }
    double Seconds() const { return mPlayer->GetCurrentPosition().GetSeconds(); }
    void MoveTo(double seconds) { mPlayer->SetPosition(qelmediatypes::TickTime::FromSeconds(seconds)); }

    std::unique_ptr<ProjectBuilder> mProject;
    std::shared_ptr<Tesk::Player> mPlayer;
};

TEST_F(PlayheadMoves, PastTheContentOfTheUnlockedTracks) {
    struct Case {
        const char* sequence;
        double from;
        double expected;
    };
    const Case cases[] = {
        {"", 3, 0},                                  // nothing there: at zero
        {"V1: A[0,4)", 1, 4},                        // behind the clip
        {"V1: A[0,4)\nA1: a[0,6)", 1, 6},            // audio counts too
        {"V1: A[0,4) B[5,7)\nV2: C[1,9)", 0, 9},     // the latest end of any track
        {"V1: A[0,4)\nV2: B[0,9)", 9, 9},           // at the end already
        {"V1: A[0,2)\nV2!: B[0,8)", 0, 2},           // a locked track is left out
    };
    for (const auto& c : cases) {
        Open(c.sequence);
        MoveTo(c.from);
        GEW::PlayheadPastContent();
        EXPECT_DOUBLE_EQ(Seconds(), c.expected) << c.sequence << " from " << c.from;
    }
}

TEST_F(PlayheadMoves, ToTheMiddleOfAnItemEvenNearTheEndOfTime) {
    // Start plus end of the far item lies past the end of the time range;
    // their difference does not.
    Open("V1: A[2,6) Far[18000000,18150000)");
    GEW::PlayheadToMiddleOf(mProject->Item("A"));
    EXPECT_DOUBLE_EQ(Seconds(), 4);
    GEW::PlayheadToMiddleOf(mProject->Item("Far"));
    EXPECT_NEAR(Seconds(), 18075000, 1e-3);
    GEW::PlayheadToMiddleOf({});
    EXPECT_NEAR(Seconds(), 18075000, 1e-3);
}

}  // namespace
