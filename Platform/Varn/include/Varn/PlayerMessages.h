#pragma once
// What a player announces on its station: its position after each video
// frame it shows or each move, and the start and end of playing. Each names
// the player, so a listener on several stations knows whose it is.
#include <cstdint>

#include "qelcore/messaging/Message.h"
#include "qelcore/utility/Guid.h"
#include "qelmediatypes/TickTime.h"

namespace Varn {

// Why the position changed (the message's flag).
inline constexpr std::int32_t kPositionChange_Playback = 0;
inline constexpr std::int32_t kPositionChange_Moved = 1;

class PlayerPositionChangedMessage : public qelcore::messaging::MessageImpl<PlayerPositionChangedMessage> {
public:
    PlayerPositionChangedMessage(qelmediatypes::TickTime position, qelcore::utility::Guid playerID,
                                 std::int32_t flag = kPositionChange_Moved)
        : mPosition(position), mPlayerID(playerID), mFlag(flag) {}
    qelmediatypes::TickTime GetPosition() const { return mPosition; }
    const qelcore::utility::Guid& GetPlayerID() const { return mPlayerID; }
    std::int32_t GetFlag() const { return mFlag; }

private:
    qelmediatypes::TickTime mPosition;
    qelcore::utility::Guid mPlayerID;
    std::int32_t mFlag;
};

class PlayerIsPlayingMessage : public qelcore::messaging::MessageImpl<PlayerIsPlayingMessage> {
public:
    explicit PlayerIsPlayingMessage(qelcore::utility::Guid playerID) : mPlayerID(playerID) {}
    const qelcore::utility::Guid& GetPlayerID() const { return mPlayerID; }

private:
    qelcore::utility::Guid mPlayerID;
};

// Also sent when scrubbing interrupts playing.
class PlayerIsStoppedMessage : public qelcore::messaging::MessageImpl<PlayerIsStoppedMessage> {
public:
    PlayerIsStoppedMessage(qelcore::utility::Guid playerID, qelmediatypes::TickTime position)
        : mPlayerID(playerID), mPosition(position) {}
    const qelcore::utility::Guid& GetPlayerID() const { return mPlayerID; }
    qelmediatypes::TickTime GetPosition() const { return mPosition; }

private:
    qelcore::utility::Guid mPlayerID;
    qelmediatypes::TickTime mPosition;
};

}  // namespace Varn
