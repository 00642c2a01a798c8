#pragma once
// The narration panel's own commands: its buttons send them to the view.
#include "Tuvex/Command.h"

namespace NarrationBay {

// One constant per row of NarrationBay/NarrationCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "NarrationBay/NarrationCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "NarrationBay/NarrationCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace NarrationBay
