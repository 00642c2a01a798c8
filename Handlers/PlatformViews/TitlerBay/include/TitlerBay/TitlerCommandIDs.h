#pragma once
// The titler's own commands: its buttons send them to the view.
#include "Tuvex/Command.h"

namespace TitlerBay {

// One constant per row of TitlerBay/TitlerCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "TitlerBay/TitlerCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "TitlerBay/TitlerCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace TitlerBay
