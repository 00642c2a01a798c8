#pragma once
// Messages of the titler's user interface.
#include "qelcore/messaging/Message.h"

namespace Quillpane {

// The user is changing the colour properties of the title being edited.
class ColorPropertiesChangingMessage : public qelcore::messaging::MessageImpl<ColorPropertiesChangingMessage> {};

}  // namespace Quillpane
