#pragma once
// The usage actions the guided edits record when they start, by edit. The
// rows live in GEUsageActions.def; kAll lists every one of them, in the
// order written there, for the checks that the values stay distinct.
#include <array>
#include <cstdint>

namespace GE::UsageActions {

using UsageAction = std::int32_t;

#define CW_VOCABULARY_ID(name, value) inline constexpr UsageAction name = value;
#include "CoachMarks/GEUsageActions.def"
#undef CW_VOCABULARY_ID

inline constexpr std::array kAll{
#define CW_VOCABULARY_ID(name, value) name,
#include "CoachMarks/GEUsageActions.def"
#undef CW_VOCABULARY_ID
};

}  // namespace GE::UsageActions
