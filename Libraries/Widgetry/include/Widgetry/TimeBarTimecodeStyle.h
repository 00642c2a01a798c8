#pragma once
// The timecode style the time bar keeps per display and hands to the label
// formatter: eight bytes, of which the first 32-bit field decides the hours
// (1 always shows them, 0 leaves out a zero hours field).
#include <array>
#include <cstdint>

namespace Tuvex {

struct TimeBarTimecodeStyle {
    std::int32_t showHours = 1;
    std::array<std::uint8_t, 4> flags{};
    friend bool operator==(const TimeBarTimecodeStyle&, const TimeBarTimecodeStyle&) = default;
};

}  // namespace Tuvex
