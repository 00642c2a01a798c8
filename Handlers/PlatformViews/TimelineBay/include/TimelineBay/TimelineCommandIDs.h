#pragma once
// The timeline's own commands: the items of its clip menu, which the
// timeline carries out itself.
#include "Tuvex/Command.h"

namespace TimelineBay {

// One constant per row of TimelineBay/TimelineCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "TimelineBay/TimelineCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "TimelineBay/TimelineCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace TimelineBay
