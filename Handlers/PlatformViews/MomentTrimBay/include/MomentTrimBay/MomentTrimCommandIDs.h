#pragma once
// The moment-trimming tool's own commands: its buttons send them to the view.
#include "Tuvex/Command.h"

namespace MomentTrimBay {

// One constant per row of MomentTrimBay/MomentTrimCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "MomentTrimBay/MomentTrimCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "MomentTrimBay/MomentTrimCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace MomentTrimBay
