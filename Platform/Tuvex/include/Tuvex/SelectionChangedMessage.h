#pragma once
// A user's pick in a control of choices (a pop-up of entries, a category
// selector), broadcast on the control's station: the control's id and the
// picked entry's value (an entry id, or a category's index).
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Tuvex {

struct SelectionChangedMessage : qelcore::messaging::MessageImpl<SelectionChangedMessage> {
    SelectionChangedMessage(std::int32_t controlID, std::int32_t value) : controlID(controlID), value(value) {}
    std::int32_t controlID;
    std::int32_t value;
};

}  // namespace Tuvex
