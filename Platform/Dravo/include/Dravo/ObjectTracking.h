#pragma once
// Object (motion) tracking on a clip: the platform does the tracking; the
// stand-in keeps the mode and records each switch.
#include "BE/ISequence.h"
#include "BE/ITrackItem.h"
#include "qelcore/messaging/Message.h"

namespace Dravo {

namespace ObjectTrackingHelper {
// Switches tracking on the item on or off. The tracker is the outside
// platform's: switching on says in a notice (Dravo/Notices.h) that it is not
// available here. The flags are the caller's.
void SetObjectTrackingMode(const BE::Ref<BE::ISequence>& sequence, const BE::Ref<BE::ITrackItem>& item, bool on,
                           bool flag1, bool flag2);
bool IsObjectTrackingOn();
// The item tracking was last switched on for; empty while off.
BE::Ref<BE::ITrackItem> GetTrackedItem();
}  // namespace ObjectTrackingHelper

// Broadcast on kStation_ObjectTrackingActivation: leave tracking mode.
class ExitObjectTrackingMessage : public qelcore::messaging::MessageImpl<ExitObjectTrackingMessage> {};

namespace Testing {
void ResetObjectTracking();
}

}  // namespace Dravo
