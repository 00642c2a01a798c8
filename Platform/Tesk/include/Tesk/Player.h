#pragma once
// The player of a sequence: its position is the sequence's current time.
// Playing moves it on the UI loop's clock (the main-thread queue and the
// process clock), one PlayerPositionChangedMessage per video frame on the
// player's station, between a PlayerIsPlayingMessage and a
// PlayerIsStoppedMessage; it stops at the sequence's end (at the start when
// playing backwards). At normal speed forwards it sounds the sequence's
// mix through the window backend's sound stream (shuttle, scrubbing and
// backwards play are silent); pictures are the views' to decode: the media
// player behind it (GetIPlayer) only answers whether it is ready. Each player is its
// sequence's shared player (Dravo's transport drives it) and stops with
// Tuvex::PlayerControl::StopAllPlayers.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "Dravo/SharedPlayer.h"
#include "Varn/IPlayer.h"
#include "qelcore/utility/Guid.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tesk {

using qelmediatypes::TickTime;

class PlaybackSound;

class Player : public Dravo::ISharedPlayer, public std::enable_shared_from_this<Player> {
public:
    explicit Player(BE::Ref<BE::ISequence> sequence);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    const qelcore::utility::Guid& GetPlayerID() const { return mID; }
    qelcore::utility::ImmutableString GetStationID() const { return mStation; }
    // The media player behind this one (never empty here).
    const Varn::IPlayerRef& GetIPlayer() const { return mMediaPlayer; }

    TickTime GetCurrentPosition() const override { return mPosition; }
    // Moves the playhead (kept within [0, sequence end], on a video frame);
    // a move while playing continues playing from there.
    void SetPosition(TickTime time) override;

    bool IsPlaying() const { return mSpeed != 0; }
    // Neither playing nor scrubbing.
    bool IsStopped() const { return mSpeed == 0 && !mScrubbing; }
    bool IsScrubbing() const { return mScrubbing; }
    int GetPlaySpeed() const override { return mSpeed; }
    // Plays at the speed (video frames per frame shown: 1 normal, 2, 4 or 8
    // for a shuttle, negative backwards); forwards from the end it starts
    // again at the start, backwards from the start it does not play. 0
    // stops. Leaves scrubbing.
    void Play(int speed = 1) override;
    void StopPlayback() override;
    // Posts ShowRenderTipOnAddDenoiseFilter on the player's station.
    void NoiseReductionAdded() override;
    void TogglePlay() { IsPlaying() ? StopPlayback() : Play(); }
    // Moves by frames (stops playing first).
    void StepFrames(int frames);
    // 'Prvw' and 'Play' toggle playing (true); other commands are not the
    // player's (false). The flags are the caller's.
    bool HandlePlayCommand(std::int32_t commandID, std::int32_t flags);
    // Scrubbing interrupts playing (PlayerIsStoppedMessage); leaving it
    // plays on at the speed it had.
    void EnterScrubMode();
    void LeaveScrubMode();

    // Whether [in, out) needs rendering for smooth playback: it overlaps a
    // range not yet rendered. unrendered (set to 0 by the caller) receives
    // how many such ranges it overlaps.
    virtual bool IsRenderRequired(TickTime in, TickTime out, std::int32_t& unrendered) const;
    // Rendering is outside the system: tests say which ranges are unrendered.
    void SetUnrenderedRanges(std::vector<std::pair<TickTime, TickTime>> ranges) { mUnrendered = std::move(ranges); }

private:
    void Tick();
    void Schedule();
    void MoveTo(TickTime time, std::int32_t flag);
    void Halt();
    // Sound follows the play speed: only normal forward play sounds.
    void RestartSound();
    qelmediatypes::FrameRate Rate() const;

    BE::Ref<BE::ISequence> mSequence;
    qelcore::utility::Guid mID;
    qelcore::utility::ImmutableString mStation;
    Varn::IPlayerRef mMediaPlayer;
    TickTime mPosition;
    int mSpeed = 0;
    bool mScrubbing = false;
    int mSpeedBeforeScrub = 0;
    std::int64_t mPlayStartNanos = 0;
    TickTime mPlayStartPosition;
    std::uint64_t mGeneration = 0;  // a scheduled tick of an earlier play is ignored
    std::vector<std::pair<TickTime, TickTime>> mUnrendered;
    std::unique_ptr<PlaybackSound> mSound;
};

// The player that the views of a sequence share.
class SequencePlayer final : public Player {
public:
    using Player::Player;

    // The sequence's one player, made on first request; the project is the
    // caller's. 0, or -1 (and no player) without a sequence, -2 while the
    // test switch below refuses players.
    static int Create(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IProject>& project,
                      std::shared_ptr<SequencePlayer>& player);
    static int Create(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IProject>& project,
                      std::shared_ptr<Player>& player);
    // Whether the sequence's player was made.
    static bool Exists(const BE::Ref<BE::ISequence>& sequence);
    // Stops and forgets every player (a closed project, tests).
    static void ReleaseAll();
};

namespace Testing {
// While set, SequencePlayer::Create makes no player and answers -2, as when
// the media layer cannot give one; ResetStandIns clears it.
void SetSequencePlayersRefused(bool refused);
}  // namespace Testing

}  // namespace Tesk
