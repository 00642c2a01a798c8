#pragma once
// The timecode style the time bar keeps per display and hands to the label
// formatter: eight bytes, as callers store them. The first field decides the
// hours (1 always shows them, 0 leaves out a zero hours field).
#include <cstdint>

namespace Tuvex {

struct TimeBarTimecodeStyle {
    std::int32_t showHours = 1;
    std::uint8_t reserved4 = 0;
    std::uint8_t compactFirstField = 0;
    std::uint8_t endTime = 0;
    std::uint8_t reserved7 = 0;
    friend bool operator==(const TimeBarTimecodeStyle&, const TimeBarTimecodeStyle&) = default;
};

static_assert(sizeof(TimeBarTimecodeStyle) == 8);

}  // namespace Tuvex
