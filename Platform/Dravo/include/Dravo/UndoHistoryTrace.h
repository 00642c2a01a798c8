#pragma once
// The open project's undo history as one line of the platform's debug sink,
// written at every change of it while that sink is on (CW_DEBUG_TRACE=1):
// how a run watched from outside (its standard error) sees what was done,
// undone and redone, in order.
#include <string>

#include "BE/UndoHistoryNames.h"

namespace Dravo {

// "undo history (done of all): first | second | ...", oldest first; the
// first `done` names are the steps that can be undone.
inline constexpr char kUndoHistoryTracePrefix[] = "undo history (";
std::string DescribeUndoHistory(const BE::UndoHistoryNames& history);

// Writes the project's history to the debug sink when it is on; nothing
// otherwise (reading the names costs a walk of the whole history).
void TraceUndoHistory(const BE::Ref<BE::IProject>& project);

}  // namespace Dravo
