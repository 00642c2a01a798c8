#pragma once
// The media layer's player behind a sequence player: whether it is ready
// to play (media opened, first frames at hand) and the request to get
// ready. Nothing is decoded here; readiness is an answer tests set.
#include "qelcore/classref/Unknown.h"

namespace Varn {

class IPlayer : public qelcore::classref::Unknown {
public:
    static const qelcore::utility::Guid& GetIID();
    virtual bool IsReadyForPlayback() const = 0;
    // Gets ready; the stand-in is ready at once.
    virtual void PrepareForPlayback() = 0;
};

using IPlayerRef = qelcore::classref::InterfaceRef<IPlayer>;

// A new media player, ready unless tests said otherwise (see Testing).
IPlayerRef CreatePlayer();

namespace Testing {
// Whether players made from now on start ready (true at first).
void SetNewPlayersReady(bool ready);
// Sets a player's readiness; false for an object that is not one of ours.
bool SetReadyForPlayback(const IPlayerRef& player, bool ready);
// How often the player was asked to get ready; 0 for a foreign object.
int GetPrepareCount(const IPlayerRef& player);
}  // namespace Testing

}  // namespace Varn
