#pragma once
// A failure of the outside editing engine in the middle of an edit, for
// tests of the callers' clean-up: the next ExecuteAction throws before it
// runs anything; and the kind the last undoable execution was given.
#include <optional>
#include <string>

#include "BE/IAction.h"

namespace Dravo::Testing {

// The next Dravo::ExecuteAction throws std::runtime_error(what); once.
void ThrowOnNextExecute(std::string what);
void ClearExecuteFailure();
// The kind given to the last Dravo::ExecuteAction; none before the first.
std::optional<BE::ActionKind> GetLastExecutedKind();

}  // namespace Dravo::Testing
