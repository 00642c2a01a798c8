#pragma once
// Command ids of the workspace manager, its title bar, the action bars and the
// workspace plug-ins, and the ids several workspace libraries share (tools the
// bars list, the storyboard commands the bars send). Four-character codes are
// big-endian. Ids every part of the application knows (undo, redo, save, play,
// zoom) are the platform's (Tuvex/StandardCommandIDs.h).
#include "Tuvex/Command.h"

namespace WSP {

using Tuvex::CommandID;
using Tuvex::MakeCommandID;

// One constant per row of Workspace/CommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr CommandID name = value;
#include "Workspace/CommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "Workspace/CommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace WSP
