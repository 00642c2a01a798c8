#pragma once
// Progress of relinking media to moved files, on kStation_MediaRelinking.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Dravo {

class MediaRelinkingProgress : public qelcore::messaging::MessageImpl<MediaRelinkingProgress> {
public:
    MediaRelinkingProgress(std::uint32_t done, std::uint32_t total) : mDone(done), mTotal(total) {}
    std::uint32_t GetDone() const { return mDone; }
    std::uint32_t GetTotal() const { return mTotal; }

private:
    std::uint32_t mDone;
    std::uint32_t mTotal;
};

}  // namespace Dravo
