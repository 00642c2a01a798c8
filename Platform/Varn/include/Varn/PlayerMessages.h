#pragma once
// What a player announces on its station: its position after each video
// frame it shows, and the start and end of playing.
#include "qelcore/messaging/Message.h"
#include "qelmediatypes/TickTime.h"

namespace Varn {

class PlayerPositionChangedMessage : public qelcore::messaging::MessageImpl<PlayerPositionChangedMessage> {
public:
    explicit PlayerPositionChangedMessage(qelmediatypes::TickTime position) : mPosition(position) {}
    qelmediatypes::TickTime GetPosition() const { return mPosition; }

private:
    qelmediatypes::TickTime mPosition;
};

class PlayerPlayingMessage : public qelcore::messaging::MessageImpl<PlayerPlayingMessage> {};

class PlayerStoppedMessage : public qelcore::messaging::MessageImpl<PlayerStoppedMessage> {
public:
    explicit PlayerStoppedMessage(qelmediatypes::TickTime position) : mPosition(position) {}
    qelmediatypes::TickTime GetPosition() const { return mPosition; }

private:
    qelmediatypes::TickTime mPosition;
};

}  // namespace Varn
