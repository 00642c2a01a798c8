#pragma once
// Broadcast on kStation_ObjectTrackingActivation when motion tracking mode
// goes on or off.
#include "qelcore/messaging/Message.h"

namespace Dravo {

class ObjectTrackingModeChangedMessage : public qelcore::messaging::MessageImpl<ObjectTrackingModeChangedMessage> {
public:
    ObjectTrackingModeChangedMessage(bool on, bool second) : mOn(on), mSecond(second) {}
    bool IsOn() const { return mOn; }
    bool GetSecondFlag() const { return mSecond; }

private:
    bool mOn;
    bool mSecond;
};

}  // namespace Dravo
