#pragma once
// The storyboard's own messages, broadcast on the station "StoryrailBay";
// the handler window acts on them.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace StoryrailBay {

inline constexpr char kStoryrailStation[] = "StoryrailBay";

// The current-time indicator left the visible part: add delta pixels to the
// scroll-bar position.
class AutoScrollDueToCTIMoveMessage : public qelcore::messaging::MessageImpl<AutoScrollDueToCTIMoveMessage> {
public:
    explicit AutoScrollDueToCTIMoveMessage(std::int32_t delta) : mDelta(delta) {}
    std::int32_t GetDelta() const { return mDelta; }

private:
    std::int32_t mDelta;
};

// A pinch gesture asks for this many seconds per pixel.
class ZoomOnGestureMessage : public qelcore::messaging::MessageImpl<ZoomOnGestureMessage> {
public:
    explicit ZoomOnGestureMessage(double secondsPerPixel) : mSecondsPerPixel(secondsPerPixel) {}
    double GetSecondsPerPixel() const { return mSecondsPerPixel; }

private:
    double mSecondsPerPixel;
};

}  // namespace StoryrailBay
