/*
 * Turns transport commands into calls on the shared player of the active sequence. Each command
 * looks the player up afresh and does nothing if there is none. Speed is a signed number: negative
 * plays backwards and zero means stopped.
 */
#include "Dravo/Transport.h"

#include <algorithm>
#include <cstdlib>

#include "Dravo/Dravo.h"
#include "Dravo/SequenceActions.h"
#include "Dravo/SharedPlayer.h"

namespace Dravo {

namespace {
std::shared_ptr<ISharedPlayer> ActivePlayer() { return GetSharedPlayer(GetActiveSequence()); }

// direction is +1 (forwards) or -1.
void Shuttle(int direction) {
    auto player = ActivePlayer();
    if (!player) return;
    const int speed = player->GetPlaySpeed();
    // The product is positive only when playback already runs the asked way. At speed -4,
    // direction -1 gives 4 and may double to 8, while direction +1 gives -4 and restarts at
    // kShuttleFirstSpeed.
    const bool sameWay = speed * direction >= kShuttleFirstSpeed;
    const int magnitude = sameWay ? std::min(std::abs(speed) * 2, kShuttleMaxSpeed) : kShuttleFirstSpeed;
    player->Play(direction * magnitude);
}

void Step(int frames) {
    auto player = ActivePlayer();
    if (!player) return;
    player->StopPlayback();
    auto rate = GetActiveSequence()->GetVideoFrameRate();
    // Without a usable frame rate a step is one frame at 30 fps.
    if (rate.GetTicksPerFrame() <= 0) rate = qelmediatypes::kFrameRate_Video30;
    player->SetPosition(player->GetCurrentPosition().AddFrames(frames, rate));
}

void MoveTo(TickTime time) {
    // An invalid time leaves the playhead where it is.
    if (time == qelmediatypes::kTime_Invalid) return;
    if (auto player = ActivePlayer()) player->SetPosition(time);
}
}  // namespace

void TogglePlay() {
    auto player = ActivePlayer();
    if (!player) return;
    if (player->GetPlaySpeed() != 0)
        player->StopPlayback();
    else
        player->Play(1);
}

void ShuttleLeft() { Shuttle(-1); }
void ShuttleRight() { Shuttle(+1); }
void StepBackward() { Step(-1); }
void StepForward() { Step(+1); }
void PreviousEdit() { MoveTo(SequenceActions::GetPreviousEditTime(GetActiveSequence())); }
void NextEdit() { MoveTo(SequenceActions::GetNextEditTime(GetActiveSequence())); }

}  // namespace Dravo
