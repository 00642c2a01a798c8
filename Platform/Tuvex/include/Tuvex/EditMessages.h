#pragma once
// What a text field tells its station: the value committed with Return, and
// a Tab typed (the owner moves on).
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Tuvex {

struct ValueChangedMessage : qelcore::messaging::MessageImpl<ValueChangedMessage> {
    explicit ValueChangedMessage(std::int32_t id = 0) : id(id) {}
    std::int32_t id;
};

struct TabCharacterMessage : qelcore::messaging::MessageImpl<TabCharacterMessage> {
    TabCharacterMessage(std::int32_t id = 0, bool backwards = false) : id(id), backwards(backwards) {}
    std::int32_t id;
    bool backwards;
};

}  // namespace Tuvex
