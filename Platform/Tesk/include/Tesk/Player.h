#pragma once
// The player of a sequence: its position is the sequence's current time.
// Playing moves it on the UI loop's clock (the main-thread queue and the
// process clock), one PlayerPositionChangedMessage per video frame on the
// player's station, between a PlayerPlayingMessage and a
// PlayerStoppedMessage; it stops at the sequence's end. Nothing is decoded.
#include <memory>

#include "BE/IProject.h"
#include "BE/ISequence.h"
#include "qelcore/utility/ImmutableString.h"

namespace Tesk {

using qelmediatypes::TickTime;

class Player : public std::enable_shared_from_this<Player> {
public:
    explicit Player(BE::Ref<BE::ISequence> sequence);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const BE::Ref<BE::ISequence>& GetSequence() const { return mSequence; }
    qelcore::utility::ImmutableString GetStationID() const { return mStation; }

    TickTime GetCurrentPosition() const { return mPosition; }
    // Moves the playhead (kept within [0, sequence end], on a video frame);
    // a move while playing continues playing from there.
    void SetPosition(TickTime time);
    bool IsPlaying() const { return mSpeed != 0; }
    // Plays at the speed (frames per frame: 1 normal, 2, 4 or 8 for a
    // shuttle); from the end it starts again at 0.
    void Play(int speed = 1);
    void Stop();
    void TogglePlay() { IsPlaying() ? Stop() : Play(); }
    // Moves by frames (stops playing first).
    void StepFrames(int frames);
    // The next (previous) clip boundary on any track after (before) the position.
    void GoToNextEdit();
    void GoToPreviousEdit();

private:
    void Tick();
    void Schedule();
    void MoveTo(TickTime time);
    qelmediatypes::FrameRate Rate() const;

    BE::Ref<BE::ISequence> mSequence;
    qelcore::utility::ImmutableString mStation;
    TickTime mPosition;
    int mSpeed = 0;
    std::int64_t mPlayStartNanos = 0;
    TickTime mPlayStartPosition;
    std::uint64_t mGeneration = 0;  // a scheduled tick of an earlier play is ignored
};

namespace SequencePlayer {
// The sequence's one player, made on first request; the project is the
// caller's. 0, or -1 (and no player) without a sequence.
int Create(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IProject>& project,
           std::shared_ptr<Player>& player);
// Whether the sequence's player was made.
bool Exists(const BE::Ref<BE::ISequence>& sequence);
// Forgets every player (a closed project, tests).
void ReleaseAll();
}  // namespace SequencePlayer

}  // namespace Tesk
