#pragma once
// Asks the memory holders (caches, players) to give back what they can before
// a heavy operation such as a render. Broadcast on kStation_MemoryReclaimer.
#include "qelcore/messaging/Message.h"

namespace Dravo {

class ReleaseReclaimAppMemoryMessage : public qelcore::messaging::MessageImpl<ReleaseReclaimAppMemoryMessage> {
public:
    explicit ReleaseReclaimAppMemoryMessage(bool release) : mRelease(release) {}
    bool GetRelease() const { return mRelease; }

private:
    bool mRelease;
};

}  // namespace Dravo
