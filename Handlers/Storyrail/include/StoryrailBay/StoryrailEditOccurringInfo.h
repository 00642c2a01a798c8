#pragma once
// The payload that announces a move edit while it happens.
#include <cstdint>

#include "BE/ISelection.h"
#include "BE/ISequence.h"
#include "Dravo/EditMessages.h"

namespace StoryrailBay {

struct StoryrailEditOccurringInfo {
    std::int32_t kind = 0;
    BE::Ref<BE::ISequence> sequence;
    BE::Ref<BE::ITrackItemSelection> selection;
    qelcore::utility::Guid mediaType;
    std::int64_t value = 0;
    // Not counted: the caller keeps the object alive.
    qelcore::classref::Unknown* reference = nullptr;
    std::uint32_t frameAlignment = 0;
    std::int64_t extra1 = 0;
    std::int64_t extra2 = 0;
};

}  // namespace StoryrailBay
