// The sequence player on the UI loop's clock.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Tesk/Player.h"
#include "Tesk/Testing/StandIns.h"
#include "BE/ISelection.h"
#include "Tesk/Queries.h"
#include "Tuvex/Command.h"
#include "Tuvex/PlayerControl.h"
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
    // Refused, even where the sequence's player exists; the reset lets it be made again.
    Tesk::Testing::SetSequencePlayersRefused(true);
    EXPECT_EQ(Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), none), -2);
    EXPECT_FALSE(none);
    Tesk::Testing::ResetStandIns();
    EXPECT_TRUE(PlayerOf(b));
}

TEST_F(PlayerTest, PlayingSendsAPositionPerFrameAndStopsAtTheEnd) {
    ProjectBuilder b("V1: A[0,2)");  // 30 frames a second
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    p->Play();
    EXPECT_EQ(messages.Count<Varn::PlayerIsPlayingMessage>(), 1u);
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
    ASSERT_EQ(messages.Count<Varn::PlayerIsStoppedMessage>(), 1u);
    EXPECT_EQ(messages.Last<Varn::PlayerIsStoppedMessage>()->GetPosition(), Seconds(2));
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(2));
}

TEST_F(PlayerTest, StepsAndShuttle) {
    ProjectBuilder b("V1: A[0,2) B[2,3)");
    auto p = PlayerOf(b);
    const auto rate = b.Sequence()->GetVideoFrameRate();
    p->StepFrames(1);
    EXPECT_EQ(p->GetCurrentPosition(), TickTime().AddFrames(1, rate));
    p->StepFrames(-5);
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());
    p->SetPosition(Seconds(1.5));
    p->Play(4);  // shuttle: four frames per frame shown
    mClock.AdvanceMilliseconds(100);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(1.5).AddFrames(12, rate));
    p->TogglePlay();
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(PlayerTest, PlaysBackwardsToTheStart) {
    ProjectBuilder b("V1: A[0,2)");
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    p->Play(-2);  // nothing before the start
    EXPECT_FALSE(p->IsPlaying());
    p->SetPosition(Seconds(0.5));
    p->Play(-2);
    for (int i = 0; i < 100 && p->IsPlaying(); ++i) {
        mClock.AdvanceMilliseconds(10);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
    }
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());
    // 15 frames at two a frame: 8 messages, the last one clamped at zero.
    const auto* last = messages.Last<Varn::PlayerPositionChangedMessage>();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetPosition(), TickTime());
    EXPECT_EQ(last->GetPlayerID(), p->GetPlayerID());
    EXPECT_EQ(last->GetFlag(), Varn::kPositionChange_Playback);
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 1u + 8u);  // the move, then playback
}

TEST_F(PlayerTest, ScrubbingInterruptsPlayingAndResumes) {
    ProjectBuilder b("V1: A[0,4)");
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    p->EnterScrubMode();  // not playing: nothing to interrupt
    EXPECT_TRUE(p->IsScrubbing());
    EXPECT_FALSE(p->IsStopped());
    p->LeaveScrubMode();
    EXPECT_TRUE(p->IsStopped());
    EXPECT_FALSE(p->IsPlaying());

    p->Play();
    p->EnterScrubMode();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(messages.Count<Varn::PlayerIsStoppedMessage>(), 1u);
    p->SetPosition(Seconds(3));
    mClock.AdvanceMilliseconds(500);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(3));  // no playing while scrubbing
    p->LeaveScrubMode();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(messages.Count<Varn::PlayerIsPlayingMessage>(), 2u);
    // Stopping while scrubbing forgets the playing to resume.
    p->EnterScrubMode();
    p->StopPlayback();
    p->LeaveScrubMode();
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(PlayerTest, MediaPlayerReadinessAndRenderQuery) {
    ProjectBuilder b("V1: A[0,4)");
    auto p = PlayerOf(b);
    const auto& media = p->GetIPlayer();
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->IsReadyForPlayback());
    ASSERT_TRUE(Varn::Testing::SetReadyForPlayback(media, false));
    EXPECT_FALSE(media->IsReadyForPlayback());
    media->PrepareForPlayback();
    EXPECT_TRUE(media->IsReadyForPlayback());
    EXPECT_EQ(Varn::Testing::GetPrepareCount(media), 1);

    std::int32_t unrendered = 0;
    EXPECT_FALSE(p->IsRenderRequired(Seconds(0), Seconds(4), unrendered));
    p->SetUnrenderedRanges({{Seconds(1), Seconds(2)}, {Seconds(3), Seconds(3.5)}});
    EXPECT_TRUE(p->IsRenderRequired(Seconds(0), Seconds(4), unrendered));
    EXPECT_EQ(unrendered, 2);
    unrendered = 0;
    EXPECT_FALSE(p->IsRenderRequired(Seconds(2), Seconds(3), unrendered));  // ranges are half-open
    EXPECT_FALSE(p->IsRenderRequired(Seconds(2), Seconds(1), unrendered));  // in after out
    EXPECT_EQ(unrendered, 0);
}

TEST_F(PlayerTest, PlayCommandsAndStopAllPlayers) {
    ProjectBuilder one("V1: A[0,4)");
    ProjectBuilder two("V1: B[0,4)");
    auto p = PlayerOf(one);
    auto q = PlayerOf(two);
    EXPECT_TRUE(p->HandlePlayCommand(Tuvex::MakeCommandID("Prvw"), 0));
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_FALSE(p->HandlePlayCommand(Tuvex::MakeCommandID("undo"), 0));
    q->Play(2);
    Tuvex::PlayerControl::StopAllPlayers();
    EXPECT_TRUE(p->IsStopped());
    EXPECT_TRUE(q->IsStopped());
    // Released players are no longer the control's.
    const auto before = Tuvex::PlayerControl::GetPlayerCount();
    Tesk::SequencePlayer::ReleaseAll();
    EXPECT_EQ(Tuvex::PlayerControl::GetPlayerCount(), before - 2);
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
