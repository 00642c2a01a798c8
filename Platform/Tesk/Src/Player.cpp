#include "Tesk/Player.h"

#include <algorithm>
#include <map>

#include "BE/ITrackItem.h"
#include "Varn/PlayerMessages.h"
#include "qelcore/messaging/Messaging.h"
#include "qelcore/threads/MainThread.h"
#include "qelcore/utility/Timer.h"

namespace Tesk {

using qelmediatypes::kTime_Zero;

namespace {
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

// The players of the open sequences (UI thread only).
std::map<const void*, std::shared_ptr<Player>>& Players() {
    static std::map<const void*, std::shared_ptr<Player>> players;
    return players;
}

std::int64_t FrameNanos(const qelmediatypes::FrameRate& rate) {
    return static_cast<std::int64_t>(static_cast<__int128>(rate.GetTicksPerFrame()) * kNanosPerSecond /
                                     qelmediatypes::kTicksPerSecond);
}
}  // namespace

Player::Player(BE::Ref<BE::ISequence> sequence)
    : mSequence(std::move(sequence)), mStation(qelcore::messaging::RegisterUniqueStation()) {}

Player::~Player() { qelcore::messaging::DisposeStation(mStation); }

qelmediatypes::FrameRate Player::Rate() const {
    const auto rate = mSequence ? mSequence->GetVideoFrameRate() : qelmediatypes::FrameRate();
    return rate.GetTicksPerFrame() > 0 ? rate : qelmediatypes::kFrameRate_Video30;
}

void Player::MoveTo(TickTime time) {
    const TickTime end = mSequence ? mSequence->GetEnd() : kTime_Zero;
    time = std::clamp(time, kTime_Zero, end).AlignToFrame(Rate());
    if (time == mPosition) return;
    mPosition = time;
    qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerPositionChangedMessage(mPosition));
}

void Player::SetPosition(TickTime time) {
    MoveTo(time);
    if (IsPlaying()) {
        mPlayStartNanos = qelcore::utility::GetClock().NowNanos();
        mPlayStartPosition = mPosition;
        ++mGeneration;
        Schedule();
    }
}

void Player::Play(int speed) {
    if (!mSequence || mSequence->GetEnd() <= kTime_Zero || speed <= 0) return;
    if (mPosition >= mSequence->GetEnd()) MoveTo(kTime_Zero);
    const bool wasPlaying = IsPlaying();
    mSpeed = speed;
    mPlayStartNanos = qelcore::utility::GetClock().NowNanos();
    mPlayStartPosition = mPosition;
    ++mGeneration;
    if (!wasPlaying) qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerPlayingMessage());
    Schedule();
}

void Player::Stop() {
    if (!IsPlaying()) return;
    mSpeed = 0;
    ++mGeneration;
    qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerStoppedMessage(mPosition));
}

void Player::Schedule() {
    const std::int64_t frame = FrameNanos(Rate());
    const std::int64_t elapsed = qelcore::utility::GetClock().NowNanos() - mPlayStartNanos;
    const std::int64_t nextDue = (elapsed / frame + 1) * frame;
    const int delayMs = static_cast<int>((nextDue - elapsed + 999'999) / 1'000'000);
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
    const TickTime target = std::min(end, mPlayStartPosition.AddFrames(shown * mSpeed, rate));
    const std::uint64_t generation = mGeneration;
    // One message per frame shown, even when the loop fell behind.
    while (mPosition < target) {
        mPosition = std::min(target, mPosition.AddFrames(mSpeed, rate));
        qelcore::messaging::BroadcastMessage(mStation, Varn::PlayerPositionChangedMessage(mPosition));
        if (generation != mGeneration) return;  // a listener stopped or moved the player
    }
    if (mPosition >= end) {
        Stop();
        return;
    }
    Schedule();
}

void Player::StepFrames(int frames) {
    Stop();
    MoveTo(mPosition.AddFrames(frames, Rate()));
}

namespace {
std::vector<TickTime> EditTimes(const BE::Ref<BE::ISequence>& sequence) {
    std::vector<TickTime> edits;
    for (const BE::MediaType* type : {&BE::kMediaType_Video, &BE::kMediaType_Audio}) {
        auto group = sequence->GetTrackGroup(*type);
        if (!group) continue;
        for (const auto& track : group->GetTracks())
            for (const auto& item : track->GetTrackItems(BE::kListClipsAndGaps, false))
                if (item->GetType() == BE::kTrackItemType_Clip) {
                    edits.push_back(item->GetStart());
                    edits.push_back(item->GetEnd());
                }
    }
    std::sort(edits.begin(), edits.end());
    return edits;
}
}  // namespace

void Player::GoToNextEdit() {
    if (!mSequence) return;
    Stop();
    const auto edits = EditTimes(mSequence);
    auto it = std::upper_bound(edits.begin(), edits.end(), mPosition);
    if (it != edits.end()) MoveTo(*it);
}

void Player::GoToPreviousEdit() {
    if (!mSequence) return;
    Stop();
    const auto edits = EditTimes(mSequence);
    auto it = std::lower_bound(edits.begin(), edits.end(), mPosition);
    MoveTo(it == edits.begin() ? kTime_Zero : *std::prev(it));
}

int SequencePlayer::Create(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::IProject>&,
                           std::shared_ptr<Player>& player) {
    player.reset();
    if (!sequence) return -1;
    auto& slot = Players()[sequence->GetUnknown()];
    if (!slot) slot = std::make_shared<Player>(sequence);
    player = slot;
    return 0;
}

bool SequencePlayer::Exists(const BE::Ref<BE::ISequence>& sequence) {
    return sequence && Players().contains(sequence->GetUnknown());
}

void SequencePlayer::ReleaseAll() {
    auto players = std::move(Players());
    Players().clear();
    for (auto& [key, p] : players) p->Stop();
}

}  // namespace Tesk
