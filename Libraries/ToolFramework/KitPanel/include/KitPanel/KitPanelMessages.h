#pragma once
// Broadcast on the station named by a panel's name when the panel wants a
// new height (IKitPanel::GetPanelHeight).
#include "qelcore/messaging/Message.h"

namespace KitPanel {

class KitPanelSizeChangedMessage : public qelcore::messaging::MessageImpl<KitPanelSizeChangedMessage> {};

}  // namespace KitPanel
