// The sequence player on the UI loop's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BE/Testing/ModelTesting.h"
#include "Dravo/Dravo.h"
#include "Tesk/Player.h"
#include "Tesk/Testing/StandIns.h"
#include "BE/ISelection.h"
#include "Tesk/Queries.h"
#include "Tuvex/Command.h"
#include "Tuvex/PlayerControl.h"
#include "Tuvex/WindowBackend.h"
#include "DravoMedia/Media.h"
#include "DravoMedia/SequenceSound.h"
#include "DravoMedia/Testing/SampleFiles.h"
#include "qelcore/utility/UTF.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/testing/FakeClock.h"
#include "qelcore/testing/MessageCatcher.h"
#include "qelcore/threads/MainThread.h"

namespace {
using BE::Testing::ProjectBuilder;
using BE::Testing::Seconds;
using qelcore::testing::MessageCatcher;
using qelmediatypes::TickTime;

// Fixture whose clock stands still until a test moves it, which makes the number of frames played
// exact.
class PlayerTest : public ::testing::Test {
protected:
    // The players go first, so none is left to queue more work after the queue is cleared.
    // Otherwise players and frames of one test could reach the next.
    void TearDown() override {
        Tesk::SequencePlayer::ReleaseAll();
        qelcore::threads::ClearMainThreadQueue();
    }
    // Gives the sequence's player, making it if there is none yet; 0 is the result for success.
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
    // No sequence gives -1, while a refusal below gives -2; both leave the pointer empty.
    EXPECT_EQ(Tesk::SequencePlayer::Create({}, {}, none), -1);
    EXPECT_FALSE(none);
    // Refused, even where the sequence's player exists; the reset lets it be made again.
    Tesk::Testing::SetSequencePlayersRefused(true);
    EXPECT_EQ(Tesk::SequencePlayer::Create(b.Sequence(), b.Project(), none), -2);
    EXPECT_FALSE(none);
    // Lifts the refusal; without it the next Create would fail as well.
    Tesk::Testing::ResetStandIns();
    EXPECT_TRUE(PlayerOf(b));
}

TEST_F(PlayerTest, AClosedSequencesPlayerGoesWithTheLastViewThatHeldIt) {
    ProjectBuilder b("V1: A[0,2)");
    Dravo::SetProject(b.Project());
    Dravo::SetActiveSequence(b.Sequence());
    auto held = PlayerOf(b);
    // A weak pointer watches the player without keeping it alive, so it can show when the last
    // owner has gone.
    const std::weak_ptr<Tesk::Player> player = held;
    held->Play();
    // Closing the sequence stops the player and takes it off the list, but the object lives on as
    // long as held points to it.
    Dravo::SetActiveSequence({});
    EXPECT_FALSE(Tesk::SequencePlayer::Exists(b.Sequence()));
    EXPECT_FALSE(held->IsPlaying());
    held.reset();
    EXPECT_TRUE(player.expired()) << "the player (and its sequence) outlived the sequence's closing";
    // Opened again, the sequence gets a player again.
    Dravo::SetActiveSequence(b.Sequence());
    EXPECT_TRUE(PlayerOf(b));
    // The project is shared state that TearDown does not clear, so the test does.
    Dravo::SetProject({});
}

TEST_F(PlayerTest, PlayingSendsAPositionPerFrameAndStopsAtTheEnd) {
    ProjectBuilder b("V1: A[0,2)");  // 30 frames a second
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    p->Play();
    // Play announces itself at once, but a position is sent only when time has passed.
    EXPECT_EQ(messages.Count<Varn::PlayerIsPlayingMessage>(), 1u);
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 0u);
    // Half a second: 15 frames, then the rest; the clock drives, not the pumps.
    mClock.AdvanceMilliseconds(500);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    // Half a second at 30 frames a second is 15 frames. All are sent in one pump although the
    // clock jumped in a single step, so none is skipped.
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 15u);
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(0.5));
    // 200 rounds of 10 ms are 2 s, more than the 1.5 s left; the limit ends the loop if playing
    // should never stop.
    for (int i = 0; i < 200 && p->IsPlaying(); ++i) {
        mClock.AdvanceMilliseconds(10);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
    }
    EXPECT_FALSE(p->IsPlaying());
    // Two seconds are 60 frames, counting the 15 above. Reaching the end adds no further position
    // message, just one stop message.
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
    // Five frames back from frame 1 would lie before the start, so the position is held at zero.
    p->StepFrames(-5);
    EXPECT_EQ(p->GetCurrentPosition(), TickTime());
    p->SetPosition(Seconds(1.5));
    p->Play(4);  // shuttle: four frames per frame shown
    mClock.AdvanceMilliseconds(100);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    // 100 ms are 3 frames at 30 a second, and at speed 4 each moves on by four: 3 * 4 = 12 frames
    // past 1.5 s.
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(1.5).AddFrames(12, rate));
    p->TogglePlay();
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(PlayerTest, PlaysBackwardsToTheStart) {
    ProjectBuilder b("V1: A[0,2)");
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    // The player stands at zero, so playing backwards does not begin and sends no position
    // message.
    p->Play(-2);  // nothing before the start
    EXPECT_FALSE(p->IsPlaying());
    p->SetPosition(Seconds(0.5));
    p->Play(-2);
    // 15 frames at two a step take 8 steps, about 0.27 s, well within the 100 rounds of 10 ms.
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
    // The one is SetPosition to 0.5 s. The eight are 15 / 2 = 7.5 steps rounded up, the last cut
    // short at the start.
    EXPECT_EQ(messages.Count<Varn::PlayerPositionChangedMessage>(), 1u + 8u);  // the move, then playback
}

TEST_F(PlayerTest, ScrubbingInterruptsPlayingAndResumes) {
    ProjectBuilder b("V1: A[0,4)");
    auto p = PlayerOf(b);
    MessageCatcher messages(p->GetStationID());
    // Scrubbing is a state of its own: the player is then neither playing nor stopped, and leaving
    // it returns to stopped because nothing was interrupted.
    p->EnterScrubMode();  // not playing: nothing to interrupt
    EXPECT_TRUE(p->IsScrubbing());
    EXPECT_FALSE(p->IsStopped());
    p->LeaveScrubMode();
    EXPECT_TRUE(p->IsStopped());
    EXPECT_FALSE(p->IsPlaying());

    p->Play();
    p->EnterScrubMode();
    EXPECT_FALSE(p->IsPlaying());
    // Entering scrub mode while playing counts as a stop for listeners, who get one stopped
    // message.
    EXPECT_EQ(messages.Count<Varn::PlayerIsStoppedMessage>(), 1u);
    p->SetPosition(Seconds(3));
    mClock.AdvanceMilliseconds(500);
    qelcore::threads::PumpMainThreadQueueUntilIdle();
    // Half a second passes without moving the position, so only SetPosition moves it while
    // scrubbing.
    EXPECT_EQ(p->GetCurrentPosition(), Seconds(3));  // no playing while scrubbing
    p->LeaveScrubMode();
    // Leaving takes up the interrupted playing again and announces it, hence the second playing
    // message.
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(messages.Count<Varn::PlayerIsPlayingMessage>(), 2u);
    // Stopping while scrubbing forgets the playing to resume.
    p->EnterScrubMode();
    // An explicit stop wins over the remembered playing, so leaving scrub mode does not start it
    // again.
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
    // Takes readiness away by hand, so that the test can see PrepareForPlayback restore it and
    // count the one call.
    ASSERT_TRUE(Varn::Testing::SetReadyForPlayback(media, false));
    EXPECT_FALSE(media->IsReadyForPlayback());
    media->PrepareForPlayback();
    EXPECT_TRUE(media->IsReadyForPlayback());
    EXPECT_EQ(Varn::Testing::GetPrepareCount(media), 1);

    std::int32_t unrendered = 0;
    EXPECT_FALSE(p->IsRenderRequired(Seconds(0), Seconds(4), unrendered));
    p->SetUnrenderedRanges({{Seconds(1), Seconds(2)}, {Seconds(3), Seconds(3.5)}});
    // Both ranges lie within 0 to 4 s, so two are counted.
    EXPECT_TRUE(p->IsRenderRequired(Seconds(0), Seconds(4), unrendered));
    EXPECT_EQ(unrendered, 2);
    unrendered = 0;
    // The span from 2 to 3 s begins where the first range ends and ends where the second begins,
    // so it overlaps neither.
    EXPECT_FALSE(p->IsRenderRequired(Seconds(2), Seconds(3), unrendered));  // ranges are half-open
    EXPECT_FALSE(p->IsRenderRequired(Seconds(2), Seconds(1), unrendered));  // in after out
    EXPECT_EQ(unrendered, 0);
}

TEST_F(PlayerTest, PlayCommandsAndStopAllPlayers) {
    ProjectBuilder one("V1: A[0,4)");
    ProjectBuilder two("V1: B[0,4)");
    auto p = PlayerOf(one);
    auto q = PlayerOf(two);
    // The result tells whether the player took the command: Prvw starts playing, while undo is not
    // a command for a player.
    EXPECT_TRUE(p->HandlePlayCommand(Tuvex::MakeCommandID("Prvw"), 0));
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_FALSE(p->HandlePlayCommand(Tuvex::MakeCommandID("undo"), 0));
    // The second player runs at another speed, to show that StopAllPlayers reaches every player
    // whatever its rate.
    q->Play(2);
    Tuvex::PlayerControl::StopAllPlayers();
    EXPECT_TRUE(p->IsStopped());
    EXPECT_TRUE(q->IsStopped());
    // Released players are no longer the control's.
    const auto before = Tuvex::PlayerControl::GetPlayerCount();
    Tesk::SequencePlayer::ReleaseAll();
    // Compares with the count before, since the test cares only about its own two. Both are still
    // held by p and q, so leaving the control does not wait for the last reference.
    EXPECT_EQ(Tuvex::PlayerControl::GetPlayerCount(), before - 2);
}

TEST(QueryTest, SingleSelectedClipAtTheCurrentTime) {
    ProjectBuilder b("V1: A[0,2) B[2,4)\nA1: a[0,4)");
    auto seq = b.Sequence();
    auto sel = seq->GetCurrentSelection();
    // Nothing is selected yet, so being under the time is not enough.
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(1)));
    sel->Add(b.Item("A"));
    EXPECT_TRUE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(1)) == b.Item("A"));
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(2)));  // the end is not under the time
    // The audio clip a[0,4) also covers 1 s. With two selected clips there, none is the single one
    // and the result is empty.
    sel->Add(b.Item("a"));
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI(seq, Seconds(1)));  // two there
    EXPECT_FALSE(Tesk::GetSingleSelectedClipAtCTI({}, Seconds(1)));
}

// A sound device that plays as fast as the test says, keeping all it heard.
struct HeardSound {
    // Interleaved stereo, two floats a frame. The last queued frames at its end are those not yet
    // played.
    std::vector<float> heard;
    // Counted in frames, not floats. A test lowers it by hand to act as a device that has played
    // that much.
    std::int64_t queued = 0;
    int opened = 0;
    bool open = false;
};

// Keeps what it hears in a shared HeardSound, because the backend is handed over to Tuvex while
// the test still needs to read the record.
class SoundBackend final : public Tuvex::WindowBackend {
public:
    explicit SoundBackend(std::shared_ptr<HeardSound> sound) : mSound(std::move(sound)) {}
    void WindowCreated(Tuvex::OSWindow&) override {}
    void WindowDestroyed(Tuvex::OSWindow&) override {}
    void WindowPainted(Tuvex::OSWindow&, const Tuvex::PixelBuffer&, const Tuvex::Rect&) override {}
    // Opens a stream that records into the shared state, and expects the player to ask for 48000
    // frames a second in stereo.
    std::unique_ptr<Tuvex::SoundOutput> OpenSoundOutput(int sampleRate, int channels) override {
        EXPECT_EQ(sampleRate, 48000);
        EXPECT_EQ(channels, 2);
        struct Output final : Tuvex::SoundOutput {
            std::shared_ptr<HeardSound> s;
            // The open flag follows the life of the stream, so a test sees the player close its
            // sound when it destroys the output.
            explicit Output(std::shared_ptr<HeardSound> sound) : s(std::move(sound)) { s->open = true; }
            ~Output() override { s->open = false; }
            void Queue(const float* samples, std::int64_t frames) override {
                s->heard.insert(s->heard.end(), samples, samples + frames * 2);
                s->queued += frames;
            }
            std::int64_t QueuedFrames() const override { return s->queued; }
            // Takes back what has not been played: 9600 queued frames remove 19200 floats from the
            // end of heard. This needs heard to hold at least that much, which is why the tests
            // clear both fields together.
            void Clear() override {
                s->heard.resize(s->heard.size() - static_cast<std::size_t>(s->queued) * 2);
                s->queued = 0;
            }
        };
        // Counts openings, so a test can tell a stream used further from one opened anew.
        ++mSound->opened;
        return std::make_unique<Output>(mSound);
    }

private:
    std::shared_ptr<HeardSound> mSound;
};

TEST_F(PlayerTest, NormalPlaySoundsTheSequencesMixAheadOfThePicture) {
    BE::MediaDescription clip;
    ASSERT_EQ(Dravo::Media::DescribeFile(
                  qelcore::utility::UTF8to16(Dravo::Testing::SampleFiles::Get().clip), clip),
              Dravo::Media::kMedia_OK);
    ProjectBuilder b;
    b.SetMedia("s", clip);
    // The same sample is put on a video and an audio track, as it is the audio track that gives
    // the sequence something to sound.
    b.Add("V1: s[0,2)");
    b.Add("A1: s[0,2)");
    auto sound = std::make_shared<HeardSound>();
    // Set before Play, which is when the player opens its stream.
    Tuvex::SetWindowBackend(std::make_unique<SoundBackend>(sound));
    auto p = PlayerOf(b);
    Dravo::Media::SequenceSound mix(b.Sequence());
    std::vector<float> expected;
    // Renders the whole 2 s sequence, 96000 frames at 48000 a second, as the sound the device
    // should hear.
    mix.Render(TickTime(), 96000, 48000, 2, expected);
    // Compares all that was heard with the mix from the given frame on. The frame is doubled
    // because the samples are stereo pairs; a difference of 1e-4 is allowed for rounding.
    const auto heardMatches = [&](std::int64_t fromFrame) {
        for (std::size_t i = 0; i < sound->heard.size(); ++i)
            if (std::fabs(sound->heard[i] - expected[static_cast<std::size_t>(fromFrame) * 2 + i]) > 1e-4f) return false;
        return true;
    };

    p->Play();
    EXPECT_TRUE(sound->open);
    // 9600 / 48000 = 0.2 s.
    EXPECT_EQ(sound->queued, 9600);  // a fifth of a second ahead
    // The device plays a tenth of a second; the next frame tops it up, and
    // what it heard joins on without a gap.
    for (int i = 0; i < 3; ++i) {
        // 1600 sound frames last as long as one picture frame, 48000 / 30. The clock moves 34 ms,
        // just over the 33.3 ms of a frame, so each pump meets a new frame and refills the queue.
        sound->queued -= 1600;
        mClock.AdvanceMilliseconds(34);
        qelcore::threads::PumpMainThreadQueueUntilIdle();
    }
    EXPECT_EQ(sound->queued, 9600);
    // The first 9600 frames and three refills of 1600, times two channels.
    EXPECT_EQ(sound->heard.size(), std::size_t(9600 + 4800) * 2);
    EXPECT_TRUE(heardMatches(0));

    // A jump drops what was queued and sounds on from the new place.
    sound->heard.clear();
    sound->queued = 0;
    p->SetPosition(BE::Testing::Seconds(1));
    // Still one opening: the jump goes on with the same stream instead of opening another.
    EXPECT_EQ(sound->opened, 1);
    // One second in is frame 48000 of the mix.
    EXPECT_TRUE(heardMatches(48000));

    // Shuttle, scrubbing and stopping are silent.
    p->Play(2);
    EXPECT_FALSE(sound->open);
    // Back at normal speed the player opens a stream again.
    p->Play(1);
    EXPECT_TRUE(sound->open);
    p->EnterScrubMode();
    EXPECT_FALSE(sound->open);
    // Leaving scrub mode resumes the interrupted normal play, and its sound with it.
    p->LeaveScrubMode();
    EXPECT_TRUE(sound->open);
    p->StopPlayback();
    EXPECT_FALSE(sound->open);

    // Near the end the stream gets only what is left of the sequence.
    sound->heard.clear();
    sound->queued = 0;
    p->SetPosition(BE::Testing::Seconds(1.9));
    p->Play();
    // From 1.9 s only 0.1 s remains of the 2 s sequence: 4800 frames instead of the usual 9600.
    EXPECT_EQ(sound->queued, 4800);
    p->StopPlayback();
    // The backend is shared by the whole program, so it is taken out before later tests run.
    Tuvex::SetWindowBackend(nullptr);
}

// The sequence has only a video track. It must play all the same, without a stream being opened
// for silence.
TEST_F(PlayerTest, ASequenceWithoutSoundOpensNoStream) {
    ProjectBuilder b("V1: A[0,2)");
    auto sound = std::make_shared<HeardSound>();
    Tuvex::SetWindowBackend(std::make_unique<SoundBackend>(sound));
    auto p = PlayerOf(b);
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(sound->opened, 0);
    p->StopPlayback();
    Tuvex::SetWindowBackend(nullptr);
}

}  // namespace
