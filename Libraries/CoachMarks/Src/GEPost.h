#pragma once
// The overlay posts its messages to the UI thread, so a button's handler
// returns before the guided edit reacts.
#include "CoachMarks/GEMessages.h"
#include "qelcore/messaging/Messaging.h"

namespace GE::internal {

inline void Post(const qelcore::messaging::Message& message) {
    qelcore::messaging::PostMessageToUIThread(GetGEManagerStation(), message);
}

}  // namespace GE::internal
