/*
 * Defines the message types as three payload templates and thin structs that name the events. Each
 * struct passes itself to its template, which hands it on to MessageImpl, so events with the same
 * payload still have distinct types and can be told apart by type alone. The structs add no fields
 * and inherit the template's constructor, so a payload change in a template reaches all events
 * built on it.
 */
#pragma once
// What the colour-range control broadcasts on its station. The Changing
// messages go out at every step of a drag, the Changed ones at its end (and
// after the colour operations); id is the control id given at creation.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace Tuvex {

namespace hsl_messages {
// One value and the id.
template <class Derived>
struct ValueMessage : qelcore::messaging::MessageImpl<Derived> {
    // What the value means depends on the derived message: a threshold, a softness or the hue
    // offset.
    ValueMessage(float v, std::uint32_t controlID) : value(v), id(controlID) {}
    float value;
    std::uint32_t id;
};
// A softness, its threshold and the id.
template <class Derived>
struct SoftnessAndThresholdMessage : qelcore::messaging::MessageImpl<Derived> {
    // Softness comes before threshold for both ends of the range. Both are floats, so swapped
    // arguments compile without complaint.
    SoftnessAndThresholdMessage(float s, float t, std::uint32_t controlID) : softness(s), threshold(t), id(controlID) {}
    float softness;
    float threshold;
    std::uint32_t id;
};
// The whole range and the id.
template <class Derived>
struct AllMessage : qelcore::messaging::MessageImpl<Derived> {
    // The order differs from the control's SetValue, which takes each threshold before its
    // softness. With start softness 30, start threshold 40, end threshold 60 and end softness 70,
    // this takes 30, 40, 60, 70 and SetValue takes 40, 30, 60, 70.
    AllMessage(float ss, float st, float et, float es, std::uint32_t controlID)
        : startSoftness(ss), startThreshold(st), endThreshold(et), endSoftness(es), id(controlID) {}
    float startSoftness;
    float startThreshold;
    float endThreshold;
    float endSoftness;
    std::uint32_t id;
};
}  // namespace hsl_messages

// A threshold alone has only a Changed message; the Changing messages that carry a threshold are
// the SoftnessAndThreshold ones and the All one.
struct HSLRangeDefinitionControlStartThresholdChangedQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlStartThresholdChangedQuickMessage> {
    using ValueMessage::ValueMessage;
};
struct HSLRangeDefinitionControlEndThresholdChangedQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlEndThresholdChangedQuickMessage> {
    using ValueMessage::ValueMessage;
};
struct HSLRangeDefinitionControlStartSoftnessChangingQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlStartSoftnessChangingQuickMessage> {
    using ValueMessage::ValueMessage;
};
struct HSLRangeDefinitionControlStartSoftnessChangedQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlStartSoftnessChangedQuickMessage> {
    using ValueMessage::ValueMessage;
};
struct HSLRangeDefinitionControlEndSoftnessChangingQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlEndSoftnessChangingQuickMessage> {
    using ValueMessage::ValueMessage;
};
struct HSLRangeDefinitionControlEndSoftnessChangedQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlEndSoftnessChangedQuickMessage> {
    using ValueMessage::ValueMessage;
};
struct HSLRangeDefinitionControlStartSoftnessAndThresholdChangingQuickMessage
    : hsl_messages::SoftnessAndThresholdMessage<HSLRangeDefinitionControlStartSoftnessAndThresholdChangingQuickMessage> {
    using SoftnessAndThresholdMessage::SoftnessAndThresholdMessage;
};
struct HSLRangeDefinitionControlStartSoftnessAndThresholdChangedQuickMessage
    : hsl_messages::SoftnessAndThresholdMessage<HSLRangeDefinitionControlStartSoftnessAndThresholdChangedQuickMessage> {
    using SoftnessAndThresholdMessage::SoftnessAndThresholdMessage;
};
struct HSLRangeDefinitionControlEndSoftnessAndThresholdChangingQuickMessage
    : hsl_messages::SoftnessAndThresholdMessage<HSLRangeDefinitionControlEndSoftnessAndThresholdChangingQuickMessage> {
    using SoftnessAndThresholdMessage::SoftnessAndThresholdMessage;
};
struct HSLRangeDefinitionControlEndSoftnessAndThresholdChangedQuickMessage
    : hsl_messages::SoftnessAndThresholdMessage<HSLRangeDefinitionControlEndSoftnessAndThresholdChangedQuickMessage> {
    using SoftnessAndThresholdMessage::SoftnessAndThresholdMessage;
};
// Holds the four range values but no hue offset, which travels in the HueOffset messages; a
// listener that mirrors the whole hue state needs both kinds.
struct HSLRangeDefinitionControlAllChangingQuickMessage
    : hsl_messages::AllMessage<HSLRangeDefinitionControlAllChangingQuickMessage> {
    using AllMessage::AllMessage;
};
struct HSLRangeDefinitionControlAllChangedQuickMessage
    : hsl_messages::AllMessage<HSLRangeDefinitionControlAllChangedQuickMessage> {
    using AllMessage::AllMessage;
};
struct HSLRangeDefinitionControlHueOffsetChangingQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlHueOffsetChangingQuickMessage> {
    using ValueMessage::ValueMessage;
};
// Has the same payload as the Changing form, so only the type tells the final offset from an
// intermediate one.
struct HSLRangeDefinitionControlHueOffsetChangedQuickMessage
    : hsl_messages::ValueMessage<HSLRangeDefinitionControlHueOffsetChangedQuickMessage> {
    using ValueMessage::ValueMessage;
};

}  // namespace Tuvex
