/*
 * Plays a sequence by turning clock time into frame positions and broadcasting them on the
 * player's own station. Play notes a start time and position, Schedule posts a delayed Tick, and
 * Tick moves the position, feeds the sound and schedules the next one. Starting, halting or moving
 * during play raises mGeneration, which makes a Tick posted earlier do nothing, so one chain of
 * ticks is live at a time. SequencePlayer keeps one shared player for each sequence in a registry.
 */
#include "Tesk/Player.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>

#include "Dravo/Messages.h"
#include "Dravo/Stations.h"
#include "PlaybackSound.h"
#include "Tesk/RenderTipMessages.h"
#include "Tuvex/Command.h"
#include "Tuvex/PlayerControl.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/Timer.h"

namespace Tesk {

using qelmediatypes::kTime_Zero;

namespace {
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

struct PlayerEntry {
    std::shared_ptr<SequencePlayer> player;
    // Kept beside the player so that both go when the entry is erased.
    Tuvex::PlayerControl::Registration stop;
};

// The players of the open sequences (UI thread only). The key is the
// sequence's identity; the entry's player holds the sequence alive, so a
// sequence that is closed is forgotten here (stopped): the views showing it
// let go of their share as they close it, and then the player and the
// sequence go, instead of living on after their project was replaced.
class PlayerRegistry {
public:
    static PlayerRegistry& Get() {
        static PlayerRegistry registry;
        return registry;
    }

    std::map<const void*, PlayerEntry>& Players() { return mPlayers; }

    void Forget(const BE::Ref<BE::ISequence>& sequence) {
        if (!sequence) return;
        const auto it = mPlayers.find(sequence->GetUnknown());
        if (it == mPlayers.end()) return;
        // The entry is taken out of the map before the stop, because stopping broadcasts and a
        // listener may come back into the registry. The local copy also keeps the player alive
        // through the call.
        const PlayerEntry entry = std::move(it->second);
        mPlayers.erase(it);
        entry.player->StopPlayback();
    }

private:
    PlayerRegistry() = default;

    std::map<const void*, PlayerEntry> mPlayers;
    // Declared after the map, so it is destroyed first and cannot call Forget on a map that is
    // gone.
    qelcore::messaging::ScopedListener mClosed{Dravo::kStation_SequenceActivation,
                                               [this](const qelcore::messaging::Message& message) {
                                                   if (const auto* m = message.As<Dravo::SequenceClosedMessage>())
                                                       Forget(m->GetSequence());
                                               }};
};

std::map<const void*, PlayerEntry>& Players() { return PlayerRegistry::Get().Players(); }

// The 128-bit product keeps ticks times a billion from overflowing. At 25 frames a second the
// result is 40,000,000.
std::int64_t FrameNanos(const qelmediatypes::FrameRate& rate) {
    return static_cast<std::int64_t>(static_cast<__int128>(rate.GetTicksPerFrame()) * kNanosPerSecond /
                                     qelmediatypes::kTicksPerSecond);
}

// Distinct for every player of the process.
qelcore::utility::Guid NewPlayerID() {
    // The counter has no lock, so players must be created on one thread. The mask below holds it
    // to the 12 hex digits the id has room for.
    static std::uint64_t last = 0;
    char text[40];
    std::snprintf(text, sizeof text, "{5EC1A7E0-0000-4000-8000-%012llX}",
                  static_cast<unsigned long long>(++last & 0xFFFFFFFFFFFFull));
    return qelcore::utility::Guid(text);
}
}  // namespace

Player::Player(BE::Ref<BE::ISequence> sequence)
    : mSequence(std::move(sequence)),
      mID(NewPlayerID()),
      mStation(qelcore::messaging::RegisterUniqueStation()),
      mMediaPlayer(Varn::CreatePlayer()),
      mSound(std::make_unique<PlaybackSound>()) {}

Player::~Player() { qelcore::messaging::DisposeStation(mStation); }

void Player::NoiseReductionAdded() {
    qelcore::messaging::PostMessageToUIThread(mStation, ShowRenderTipOnAddDenoiseFilter());
}

// The fallback guarantees a positive frame length, which matters because Schedule and Tick divide
// by it.
qelmediatypes::FrameRate Player::Rate() const {
    const auto rate = mSequence ? mSequence->GetVideoFrameRate() : qelmediatypes::FrameRate();
    return rate.GetTicksPerFrame() > 0 ? rate : qelmediatypes::kFrameRate_Video30;
}

void Player::MoveTo(TickTime time, std::int32_t flag) {
    const TickTime end = mSequence ? mSequence->GetEnd() : kTime_Zero;
    // The comparison comes after clamping and aligning, so a request that lands on the current
    // position sends no message.
    time = std::clamp(time, kTime_Zero, end).AlignToFrame(Rate());
    if (time == mPosition) return;
    mPosition = time;
    qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerPositionChangedMessage(mPosition, mID, flag));
}

void Player::SetPosition(TickTime time) {
    MoveTo(time, Varn::kPositionChange_Moved);
    // The start time and start position must change together, or the next Tick would count from
    // the old start and undo the move. Raising the generation retires the Tick already posted
    // before Schedule posts a new one.
    if (IsPlaying()) {
        mPlayStartNanos = qelcore::utility::GetClock().NowNanos();
        mPlayStartPosition = mPosition;
        ++mGeneration;
        RestartSound();
        Schedule();
    }
}

void Player::Play(int speed) {
    if (speed == 0) {
        StopPlayback();
        return;
    }
    if (!mSequence || mSequence->GetEnd() <= kTime_Zero) return;
    // Forward play from the end begins again at zero.
    if (speed > 0 && mPosition >= mSequence->GetEnd()) MoveTo(kTime_Zero, Varn::kPositionChange_Moved);
    if (speed < 0 && mPosition <= kTime_Zero) return;  // nothing before the start
    // Playing ends scrub mode, so a later LeaveScrubMode has no old speed to bring back.
    mScrubbing = false;
    mSpeedBeforeScrub = 0;
    const bool wasPlaying = IsPlaying();
    mSpeed = speed;
    mPlayStartNanos = qelcore::utility::GetClock().NowNanos();
    mPlayStartPosition = mPosition;
    ++mGeneration;
    RestartSound();
    // A change of speed during play restarts the timing but does not announce playing a second
    // time.
    if (!wasPlaying) qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerIsPlayingMessage(mID));
    Schedule();
}

void Player::RestartSound() {
    // Sound goes with normal forward speed alone; at 2 or -1 the stream is closed.
    if (mSpeed == 1)
        mSound->Start(mSequence, mPosition);
    else
        mSound->Stop();
}

// The player is fully stopped before the message goes out, so a listener that calls Play from it
// is not undone afterwards.
void Player::Halt() {
    mSpeed = 0;
    ++mGeneration;
    mSound->Stop();
    qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerIsStoppedMessage(mID, mPosition));
}

void Player::StopPlayback() {
    // Cleared even when nothing is playing, so a stop during scrubbing also cancels the resume on
    // leaving it.
    mSpeedBeforeScrub = 0;
    if (IsPlaying()) Halt();
}

void Player::EnterScrubMode() {
    if (mScrubbing) return;
    mScrubbing = true;
    // Saved before Halt sets the speed to zero. A repeated call returns above and so cannot
    // overwrite it.
    mSpeedBeforeScrub = mSpeed;
    if (IsPlaying()) Halt();
}

void Player::LeaveScrubMode() {
    if (!mScrubbing) return;
    mScrubbing = false;
    const int speed = std::exchange(mSpeedBeforeScrub, 0);
    // Zero means the player stood still when scrubbing began or was stopped since, and then it
    // stays stopped.
    if (speed != 0) Play(speed);
}

void Player::Schedule() {
    const std::int64_t frame = FrameNanos(Rate());
    const std::int64_t elapsed = qelcore::utility::GetClock().NowNanos() - mPlayStartNanos;
    // Due times count from the start of play, so late ticks do not add up to drift. With frames of
    // 40 ms and 95 ms elapsed, the next is due at 120 ms, a delay of 25 ms. The delay is rounded
    // up so that Tick does not come before its frame is due.
    const std::int64_t nextDue = (elapsed / frame + 1) * frame;
    const int delayMs = static_cast<int>((nextDue - elapsed + 999'999) / 1'000'000);
    // A weak pointer lets the player be destroyed while a Tick is pending. The player must be
    // owned by a shared_ptr, or the lock fails and playback does not advance.
    std::weak_ptr<Player> weak = weak_from_this();
    const std::uint64_t generation = mGeneration;
    qelcore::threads::AsyncCallFromMainThread(
        [weak, generation] {
            if (auto self = weak.lock(); self && self->mGeneration == generation) self->Tick();
        },
        delayMs);
}

void Player::Tick() {
    const auto rate = Rate();
    const std::int64_t frame = FrameNanos(rate);
    const std::int64_t shown = (qelcore::utility::GetClock().NowNanos() - mPlayStartNanos) / frame;
    const TickTime end = mSequence->GetEnd();
    // Worked out from the start position rather than the last one shown: at speed 2, three frame
    // times after the start, the target is six frames on. The clamp can make the last step shorter
    // than the others.
    const TickTime target = std::clamp(mPlayStartPosition.AddFrames(shown * mSpeed, rate), kTime_Zero, end);
    const bool forwards = mSpeed > 0;
    const std::uint64_t generation = mGeneration;
    // One message per frame shown, even when the loop fell behind.
    while (forwards ? mPosition < target : target < mPosition) {
        // One message covers mSpeed frames, so at speed 2 the position moves two frames at a time
        // without passing the target.
        const TickTime next = mPosition.AddFrames(mSpeed, rate);
        mPosition = forwards ? std::min(target, next) : std::max(target, next);
        qelcore::messaging::BroadcastMessage(
            mStation, Varn::PlayerPositionChangedMessage(mPosition, mID, Varn::kPositionChange_Playback));
        if (generation != mGeneration) return;  // a listener stopped or moved the player
    }
    // Reaching either end halts instead of scheduling, which ends the chain of ticks.
    if (forwards ? mPosition >= end : mPosition <= kTime_Zero) {
        Halt();
        return;
    }
    mSound->Feed();
    Schedule();
}

void Player::StepFrames(int frames) {
    // Stopping comes first, so the stopped message carries the position before the step. A
    // negative count steps back, and MoveTo holds the result within the sequence.
    StopPlayback();
    MoveTo(mPosition.AddFrames(frames, Rate()), Varn::kPositionChange_Moved);
}

bool Player::HandlePlayCommand(std::int32_t commandID, std::int32_t /*flags*/) {
    if (commandID != Tuvex::MakeCommandID("Prvw") && commandID != Tuvex::MakeCommandID("Play")) return false;
    TogglePlay();
    return true;
}

// Adds to unrendered without resetting it, and the answer tests the total, so pass in zero to ask
// about this range alone. Ranges are half open: a stretch that ends exactly at the in point does
// not count.
bool Player::IsRenderRequired(TickTime in, TickTime out, std::int32_t& unrendered) const {
    if (!(in < out)) return false;
    for (const auto& [start, stop] : mUnrendered)
        if (start < out && in < stop) ++unrendered;
    return unrendered > 0;
}

namespace {
std::atomic<bool>& PlayersRefused() {
    static std::atomic<bool> refused{false};
    return refused;
}
}  // namespace

void Testing::SetSequencePlayersRefused(bool refused) { PlayersRefused() = refused; }

// Returns 0 on success, -1 without a sequence and -2 while players are refused. The player is
// reset first, so a failure leaves it empty.
int SequencePlayer::Create(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IProject>&,
                           std::shared_ptr<SequencePlayer>& player) {
    player.reset();
    if (!sequence) return -1;
    if (PlayersRefused()) return -2;
    // Indexing adds an empty entry for a new sequence, which is filled below; later calls find the
    // same player and share it.
    auto& entry = Players()[sequence->GetUnknown()];
    if (!entry.player) {
        entry.player = std::make_shared<SequencePlayer>(sequence);
        // The stop callback holds a weak pointer, since a shared one stored in the registration
        // could keep the player alive by itself.
        std::weak_ptr<SequencePlayer> weak = entry.player;
        entry.stop = Tuvex::PlayerControl::RegisterPlayer([weak] {
            if (auto p = weak.lock()) p->StopPlayback();
        });
        Dravo::RegisterSharedPlayer(sequence, entry.player);
    }
    player = entry.player;
    return 0;
}

int SequencePlayer::Create(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IProject>& project,
                           std::shared_ptr<Player>& player) {
    std::shared_ptr<SequencePlayer> made;
    const int result = Create(sequence, project, made);
    player = std::move(made);
    return result;
}

bool SequencePlayer::Exists(const BE::Ref<BE::ISequence>& sequence) {
    // Looks without adding an entry, unlike the indexing in Create.
    return sequence && Players().contains(sequence->GetUnknown());
}

void SequencePlayer::ReleaseAll() {
    // The players are moved into a local first, so listeners called during the stops cannot
    // disturb this loop by changing the registry. The clear is needed because a moved-from map is
    // not guaranteed to be empty.
    auto players = std::move(Players());
    Players().clear();
    for (auto& [key, entry] : players) entry.player->StopPlayback();
}

}  // namespace Tesk
