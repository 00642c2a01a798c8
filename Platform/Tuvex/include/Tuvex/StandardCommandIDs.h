#pragma once
// The commands every part of the application understands (the edit and file
// menus, playback, zoom); the platform's own handlers answer several of them.
#include "Tuvex/Command.h"

namespace Tuvex {

// One constant per row of Tuvex/StandardCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr CommandID name = value;
#include "Tuvex/StandardCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "Tuvex/StandardCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace Tuvex
