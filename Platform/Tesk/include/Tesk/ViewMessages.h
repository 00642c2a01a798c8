#pragma once
// Messages between the time views, their zoom sliders and the monitor.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Tesk {

// The time view header's zoom slider moved (value passed through from the
// slider message, 0 for a zoom command; position within range).
class FilterViewZoomSliderChanged : public qelcore::messaging::MessageImpl<FilterViewZoomSliderChanged> {
public:
    FilterViewZoomSliderChanged(std::int32_t value, std::uint32_t position, std::uint32_t range)
        : mValue(value), mPosition(position), mRange(range) {}
    std::int32_t GetValue() const { return mValue; }
    std::uint32_t GetPosition() const { return mPosition; }
    std::uint32_t GetRange() const { return mRange; }

private:
    std::int32_t mValue;
    std::uint32_t mPosition;
    std::uint32_t mRange;
};

// A view changed its zoom itself: the slider should follow.
class RefreshZoomSliderPositionMessage : public qelcore::messaging::MessageImpl<RefreshZoomSliderPositionMessage> {};
class MonitorViewClicked : public qelcore::messaging::MessageImpl<MonitorViewClicked> {};
class ScrollableViewUpdated : public qelcore::messaging::MessageImpl<ScrollableViewUpdated> {};

}  // namespace Tesk
