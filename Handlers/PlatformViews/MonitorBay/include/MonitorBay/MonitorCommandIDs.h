#pragma once
// The monitor's own commands: its buttons send them to the monitor, and
// the menu of a clip dropped on the picture answers with them.
#include "Tuvex/Command.h"

namespace MonitorBay {

// One constant per row of MonitorBay/MonitorCommandIDs.def.
#define CW_VOCABULARY_ID(name, value) inline constexpr Tuvex::CommandID name = value;
#include "MonitorBay/MonitorCommandIDs.def"
#undef CW_VOCABULARY_ID

// Every id of the table, in its order, for the checks that walk the vocabulary.
inline constexpr Tuvex::CommandID kAll[] = {
#define CW_VOCABULARY_ID(name, value) name,
#include "MonitorBay/MonitorCommandIDs.def"
#undef CW_VOCABULARY_ID
};

}  // namespace MonitorBay
