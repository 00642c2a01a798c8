#pragma once
// Messages on kStation_Titlebar; their listener is the application's menu bar.
#include "qelcore/messaging/Message.h"

namespace Dravo {
// The content area changed its workspace: rebuild the application menu.
class SetApplicationMenuMessage : public qelcore::messaging::MessageImpl<SetApplicationMenuMessage> {};
}  // namespace Dravo
