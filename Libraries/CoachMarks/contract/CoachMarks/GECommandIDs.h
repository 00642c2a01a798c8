#pragma once
// The command ids that start the guided edits (the list panel's cards and the
// workspaces' buttons send them). Each guided edit numbers its steps from its
// command id onwards.
#include <cstdint>

namespace GE {

// One constant per row of CoachMarks/GECommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr std::int32_t name = value;
#include "CoachMarks/GECommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr std::int32_t kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "CoachMarks/GECommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace GE
