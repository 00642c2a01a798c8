#pragma once
// Command ids the settings views' own buttons send (audio and image alike).
#include <cstdint>

#include "Tuvex/Command.h"

namespace SharingCenter {

// One constant per row of CommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "CommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "CommandIDs.def"
#undef CW_VOCABULARY_ID
};

// The settings views' controls, no commands: their change messages carry
// these ids to the preset selection.
inline constexpr std::int32_t kCustomPopupID = 11114;
inline constexpr std::int32_t kFormatPopupID = 11115;
inline constexpr std::int32_t kQualitySliderID = 11116;

}  // namespace SharingCenter
