// The editing layer's transport calls driving the active sequence's player.
#include <gtest/gtest.h>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"
#include "Dravo/Transport.h"
#include "Tesk/Player.h"
#include "Tesk/Testing/StandIns.h"
#include "Tesk/Trimwise.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelcore::testing::MessageCatcher;
using qelmediatypes::kTime_Invalid;
using qelmediatypes::TickTime;

// Checks the transport calls by their effect on the shared player of the active sequence. The
// calls take no arguments, so a test first opens a sequence built from a short track text, then
// reads position, speed or messages back from the player. Playback is advanced through RunFor,
// which moves the fake clock and pumps the main-thread queue, so frame counts come out exact. The
// last two tests cover calls with nothing to act on and edit times taken from Trimwise edges.
class TransportTest : public ::testing::Test {
protected:
    // The builder's sequence made active, with its shared player.
    std::shared_ptr<Tesk::SequencePlayer> Open(ProjectBuilder& b) {
        Dravo::SetProject(b.Project());
        Dravo::SetActiveSequence(b.Sequence());
        std::shared_ptr<Tesk::SequencePlayer> p;
        // Create answers 0 on success. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value, so a failure is reported and the caller still gets p.
        EXPECT_EQ(Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), p), 0);
        return p;
    }
    void RunFor(int milliseconds) {
        // Steps of 10 ms stay below the 33.3 ms of a frame at 30 a second, and the queue is
        // emptied after each. A length that is no multiple of ten rounds up: 25 runs 30 ms.
        for (int t = 0; t < milliseconds; t += 10) {
            mClock.AdvanceMilliseconds(10);
            qelcore::threads::PumpMainThreadQueueUntilIdle();
        }
    }
    Tesk::Testing::StandInScope mScope;
    qelcore::testing::FakeClock mClock;
};

TEST_F(TransportTest, TogglePlayPlaysToTheEndOneMessagePerFrame) {
    ProjectBuilder b("V1: A[0,2)");  // 30 frames a second
    auto p = Open(b);
    MessageCatcher messages(p->GetStationID());
    Dravo::TogglePlay();
    ASSERT_EQ(messages.Count<Varn::PlayerIsPlayingMessage>(), 1u);
    EXPECT_EQ(messages.Last<Varn::PlayerIsPlayingMessage>()->GetPlayerID(), p->GetPlayerID());
    // Half a second longer than the clip: 2 s at 30 frames a second make 60 position messages, and
    // the extra time must add none.
    RunFor(2500);
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 60u);
    ASSERT_EQ(messages.Count<Varn::PlayerIsStoppedMessage>(), 1u);
    EXPECT_EQ(messages.Last<Varn::PlayerIsStoppedMessage>()->GetPosition(), Seconds(2));
    EXPECT_TRUE(p->IsStopped());
    // At the end, playing starts again from the start; a second toggle stops.
    Dravo::TogglePlay();
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());
    EXPECT_TRUE(p->IsPlaying());
    Dravo::TogglePlay();
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(TransportTest, StepsAndEdits) {
    ProjectBuilder b("V1: A[0,2) B[2,3)\nA1: m[0,1.5)");
    auto p = Open(b);
    const auto frame = TickTime().AddFrames(1, b.Sequence()->GetVideoFrameRate());
    Dravo::StepForward();
    EXPECT_EQ(p->GetCurrentPosition(), frame);
    Dravo::StepBackward();
    Dravo::StepBackward();  // not before the start
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());
    // At the start there is no earlier edit; kTime_Invalid tells that apart from an edit at time
    // zero, and PreviousEdit leaves the position alone.
    EXPECT_EQ(Dravo::SequenceActions::GetPreviousEditTime(b.Sequence()), kTime_Invalid);
    Dravo::PreviousEdit();
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());

    struct Case {
        bool next;
        double expected;
    };
    // The edits are 0, 1.5 (the end of m on the audio track), 2 (the cut from A to B) and 3. Each
    // case starts where the one before left the player, so their order matters.
    for (const Case c : {Case{true, 1.5}, Case{true, 2}, Case{true, 3}, Case{false, 2}, Case{false, 1.5},
                         Case{false, 0}}) {
        c.next ? Dravo::NextEdit() : Dravo::PreviousEdit();
        EXPECT_EQ(p->GetCurrentPosition(), Seconds(c.expected)) << (c.next ? "next" : "previous");
    }
    Dravo::StepForward();
    Dravo::StepForward();  // 2 frames in: the previous edit is the start
    EXPECT_EQ(Dravo::SequenceActions::GetPreviousEditTime(b.Sequence()), TickTime());
    p->SetPosition(Seconds(3));
    EXPECT_EQ(Dravo::SequenceActions::GetNextEditTime(b.Sequence()), kTime_Invalid);
    Dravo::NextEdit();  // nothing after the last edit
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(3));
    // A step stops playing.
    p->SetPosition(Seconds(1));
    Dravo::TogglePlay();
    Dravo::StepForward();
    EXPECT_TRUE(p->IsStopped());
    // RunFor was not called after the toggle, so the step counts from exactly 1 s.
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(1) + frame);
}

TEST_F(TransportTest, ShuttleDoublesUpToEightAndTurns) {
    ProjectBuilder b("V1: A[0,60)");
    auto p = Open(b);
    // The middle of the clip leaves room to shuttle both ways without reaching an end.
    p->SetPosition(Seconds(30));
    for (int expected : {2, 4, 8, 8}) {
        Dravo::ShuttleRight();
        EXPECT_EQ(p->GetPlaySpeed(), expected);
    }
    Dravo::ShuttleLeft();  // against the running direction: 2 the other way
    EXPECT_EQ(p->GetPlaySpeed(), -2);
    Dravo::ShuttleLeft();
    EXPECT_EQ(p->GetPlaySpeed(), -4);
    const TickTime from = p->GetCurrentPosition();
    RunFor(100);  // three frames shown, four frames each, backwards
    EXPECT_EQ(p->GetCurrentPosition(), from.AddFrames(-12, b.Sequence()->GetVideoFrameRate()));
    Dravo::TogglePlay();
    EXPECT_TRUE(p->IsStopped());
    Dravo::TogglePlay();  // from a shuttle's stop, play is normal speed
    EXPECT_EQ(p->GetPlaySpeed(), 1);
}

TEST_F(TransportTest, NothingWithoutAnActiveSequenceOrPlayer) {
    ProjectBuilder b("V1: A[0,2)");
    for (auto call : {Dravo::TogglePlay, Dravo::ShuttleLeft, Dravo::ShuttleRight, Dravo::StepBackward,
                      Dravo::StepForward, Dravo::PreviousEdit, Dravo::NextEdit})
        call();  // no active sequence
    Dravo::SetProject(b.Project());
    Dravo::SetActiveSequence(b.Sequence());
    EXPECT_FALSE(Dravo::HasSharedPlayer(b.Sequence()));
    Dravo::TogglePlay();  // none made by the transport
    EXPECT_FALSE(Tesk::SequencePlayer::Exists(b.Sequence()));
    // The edit times read zero as the current time without a player.
    EXPECT_EQ(Dravo::SequenceActions::GetNextEditTime(b.Sequence()), Seconds(2));
    {
        // The block ends this test's own hold on the player before ReleaseAll; a remaining owner
        // would keep the weak entry alive.
        auto p = Open(b);
        EXPECT_TRUE(Dravo::HasSharedPlayer(b.Sequence()));
    }
    Tesk::SequencePlayer::ReleaseAll();
    EXPECT_FALSE(Dravo::HasSharedPlayer(b.Sequence()));  // the registry holds it weakly
}

TEST_F(TransportTest, TrimwiseEditTimes) {
    ProjectBuilder b("V1: A[0,10)");
    auto p = Open(b);
    // 99 s is a marker: a false answer must leave the output time as it was.
    TickTime t = Seconds(99);
    EXPECT_FALSE(Tesk::Trimwise::GetNextEditTime(b.Sequence(), t));  // no sections
    EXPECT_EQ(t, Seconds(99));
    // The edges are unsorted and hold 2 s twice. From 4 s the answers are 6 and 2, so an edge at
    // the current position does not count.
    Tesk::Testing::SetTrimwiseEdges(b.Sequence(), {Seconds(6), Seconds(2), Seconds(4), Seconds(2)});
    p->SetPosition(Seconds(4));
    ASSERT_TRUE(Tesk::Trimwise::GetNextEditTime(b.Sequence(), t));
    EXPECT_EQ(t, Seconds(6));
    ASSERT_TRUE(Tesk::Trimwise::GetPreviousEditTime(b.Sequence(), t));
    EXPECT_EQ(t, Seconds(2));
    p->SetPosition(Seconds(6));
    EXPECT_FALSE(Tesk::Trimwise::GetNextEditTime(b.Sequence(), t));
    p->SetPosition(Seconds(2));
    EXPECT_FALSE(Tesk::Trimwise::GetPreviousEditTime(b.Sequence(), t));
    EXPECT_FALSE(Tesk::Trimwise::GetNextEditTime({}, t));
}

}  // namespace
