#pragma once
// The clip-options view's own commands: its panel buttons send them to the
// view.
#include "Tuvex/Command.h"

namespace ClipOptionsBay {

// One constant per row of ClipOptionsBay/ClipOptionsCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "ClipOptionsBay/ClipOptionsCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "ClipOptionsBay/ClipOptionsCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace ClipOptionsBay
