#pragma once
// What the editable timecode tells its listeners.
#include <cstdint>

#include "qelcore/messaging/Message.h"
#include "qelcore/utility/ImmutableString.h"
#include "qelmediatypes/TickTime.h"

namespace Tuvex {

// Where the control asks for the next display format.
inline const qelcore::utility::ImmutableString kStation_TimecodeControl{"tuvex.timecodeControl.station"};

// While scrubbing; the time is the control time (displayed minus offset).
struct HotTimecodeValueChangingMessage : qelcore::messaging::MessageImpl<HotTimecodeValueChangingMessage> {
    HotTimecodeValueChangingMessage(qelmediatypes::TickTime time, std::int32_t id) : time(time), id(id) {}
    qelmediatypes::TickTime time;
    std::int32_t id;
};

// At the end of a scrub and on every committed entry.
struct HotTimecodeValueChangedMessage : qelcore::messaging::MessageImpl<HotTimecodeValueChangedMessage> {
    HotTimecodeValueChangedMessage(qelmediatypes::TickTime time, std::int32_t id) : time(time), id(id) {}
    qelmediatypes::TickTime time;
    std::int32_t id;
};

struct HotTimecodeTimeDisplayChangedMessage : qelcore::messaging::MessageImpl<HotTimecodeTimeDisplayChangedMessage> {
    explicit HotTimecodeTimeDisplayChangedMessage(std::int32_t id) : id(id) {}
    std::int32_t id;
};

}  // namespace Tuvex
