// The sequence player on the UI loop's clock.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Tesk/Player.h"
#include "BE/ISelection.h"
#include "Tesk/Queries.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelcore::testing::MessageCatcher;
using qelmediatypes::TickTime;

class PlayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        Tesk::SequencePlayer::ReleaseAll();
        qelcore::threads::ClearMainThreadQueue();
    }
    std::shared_ptr<Tesk::Player> PlayerOf(ProjectBuilder& b) {
        std::shared_ptr<Tesk::Player> p;
        EXPECT_EQ(Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), p), 0);
        return p;
    }
    qelcore::testing::FakeClock mClock;
};

TEST_F(PlayerTest, OnePlayerPerSequence) {
    ProjectBuilder b("V1: A[0,2)");
    EXPECT_FALSE(Tesk::HasSharedPlayer(b.Sequence()));
    auto p = PlayerOf(b);
    EXPECT_TRUE(Tesk::HasSharedPlayer(b.Sequence()));
    ASSERT_TRUE(p);
    EXPECT_EQ(PlayerOf(b), p);
    std::shared_ptr<Tesk::Player> none;
    EXPECT_EQ(Tesk::SequencePlayer::Create({}, {}, none), -1);
    EXPECT_FALSE(none);
}

TEST_F(PlayerTest, PlayingSendsAPositionPerFrameAndStopsAtTheEnd) {
    ProjectBuilder b("V1: A[0,2)");  // 30 frames a second
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    p->Play();
    EXPECT_EQ(messages.Count<Varn::PlayerPlayingMessage>(), 1u);
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 0u);
    // Half a second: 15 frames, then the rest; the clock drives, not the pumps.
    mClock.AdvanceMilliseconds(500);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 15u);
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(0.5));
    for (int i = 0; i < 200 && p->IsPlaying(); ++i) {
        mClock.AdvanceMilliseconds(10);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
    }
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 60u);
    ASSERT_EQ(messages.Count<Varn::PlayerStoppedMessage>(), 1u);
    EXPECT_EQ(messages.Last<Varn::PlayerStoppedMessage>()->GetPosition(), Seconds(2));
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(2));
}

TEST_F(PlayerTest, StepsShuttleAndEdits) {
    ProjectBuilder b("V1: A[0,2) B[2,3)\nA1: m[0,1.5)");
    auto p = PlayerOf(b);
    const auto rate = b.Sequence()->GetVideoFrameRate();
    p->StepFrames(1);
    EXPECT_EQ(p->GetCurrentPosition(), TickTime().AddFrames(1, rate));
    p->StepFrames(-5);
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());
    p->GoToNextEdit();
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(1.5));
    p->GoToNextEdit();
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(2));
    p->GoToPreviousEdit();
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(1.5));
    p->Play(4);  // shuttle: four frames per frame shown
    mClock.AdvanceMilliseconds(100);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(1.5).AddFrames(12, rate));
    p->TogglePlay();
    EXPECT_FALSE(p->IsPlaying());
}

TEST(QueryTest, SingleSelectedClipAtTheCurrentTime) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA1: a[0,4)");
    auto seq = b.Sequence();
    auto sel = seq->GetCurrentSelection();
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(1)));
    sel->Add(b.Item("A"));
    EXPECT_TRUE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(1)) == b.Item("A"));
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(2)));  // the end is not under the time
    sel->Add(b.Item("a"));
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(1)));  // two there
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI({}, Seconds(1)));
}

}  // namespace
