#pragma once
// The usage actions the guided edits record when they start, by edit. The
// rows live in GEUsageActions.def; kAll lists every one of them, in the
// order written there, for the checks that the values stay distinct.
#include <array>
#include <cstdint>

namespace GE::UsageActions {

using UsageAction = std::int32_t;

#define X(name, value) inline constexpr UsageAction k##name = value;
#include "CoachMarks/GEUsageActions.def"
#undef X

inline constexpr std::array kAll{
#define X(name, value) k##name,
#include "CoachMarks/GEUsageActions.def"
#undef X
};

}  // namespace GE::UsageActions
