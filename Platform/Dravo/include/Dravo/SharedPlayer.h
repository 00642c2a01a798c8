#pragma once
// The player a sequence shares among the views that show it. The handler
// system makes it (one per sequence) and registers it here, so that the
// editing layer's transport and edit-time calls reach it without knowing
// its type. Its position is the sequence's current time.
#include <memory>

#include "BE/ISequence.h"

namespace Dravo {

using qelmediatypes::TickTime;

class ISharedPlayer {
public:
    virtual ~ISharedPlayer() = default;
    virtual TickTime GetCurrentPosition() const = 0;
    // Moves the playhead (within the sequence, on a video frame); playing
    // continues from there.
    virtual void SetPosition(TickTime time) = 0;
    // 0 when not playing; else video frames per frame shown, negative backwards.
    virtual int GetPlaySpeed() const = 0;
    // Plays at the speed (0 stops).
    virtual void Play(int speed) = 0;
    virtual void StopPlayback() = 0;
    // The editing layer added a noise-reduction effect to the sequence; a
    // player that has listeners tells them.
    virtual void NoiseReductionAdded() {}
};

// Makes the player the sequence's shared player, held weakly: it is
// forgotten when it goes. Replaces an earlier one; an empty sequence is ignored.
void RegisterSharedPlayer(const BE::Ref<BE::ISequence>& sequence, std::weak_ptr<ISharedPlayer> player);
// The sequence's shared player; empty when none lives.
std::shared_ptr<ISharedPlayer> GetSharedPlayer(const BE::Ref<BE::ISequence>& sequence);
bool HasSharedPlayer(const BE::Ref<BE::ISequence>& sequence);

}  // namespace Dravo
