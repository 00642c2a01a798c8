#pragma once
// Broadcast on "tesk.highlightButton": switch the highlight of the button
// that sends a command on or off (off resets every highlighted button).
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Tesk {

class HighlightButton : public qelcore::messaging::MessageImpl<HighlightButton> {
public:
    HighlightButton(bool on, std::int32_t commandID) : mOn(on), mCommandID(commandID) {}
    bool IsOn() const { return mOn; }
    std::int32_t GetCommandID() const { return mCommandID; }

private:
    bool mOn;
    std::int32_t mCommandID;
};

}  // namespace Tesk
