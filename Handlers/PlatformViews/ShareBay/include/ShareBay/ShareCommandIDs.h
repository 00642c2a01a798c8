#pragma once
// The Share page's own commands: its buttons send them to the page.
#include <cstddef>

#include "Tuvex/Command.h"

namespace ShareBay {

// One constant per row of ShareBay/ShareCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "ShareBay/ShareCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "ShareBay/ShareCommandIDs.def"
#undef CW_VOCABULARY_ID
};

// How many destinations follow kCmdShareDestination.
inline constexpr std::size_t kMaxShareDestinations = 64;

}  // namespace ShareBay
