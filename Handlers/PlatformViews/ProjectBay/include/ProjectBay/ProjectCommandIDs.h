#pragma once
// The commands of Add Media's file chooser and import strip and of Project
// Assets' Panel Options and close button: their buttons and menu items
// send them to the view that holds them.
#include "Tuvex/Command.h"

namespace ProjectBay {

// One constant per row of ProjectBay/ProjectCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "ProjectBay/ProjectCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "ProjectBay/ProjectCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace ProjectBay
