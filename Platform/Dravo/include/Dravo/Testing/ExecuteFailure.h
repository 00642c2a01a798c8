#pragma once
// A failure of the outside editing engine in the middle of an edit, for
// tests of the callers' clean-up: the next ExecuteAction throws before it
// runs anything.
#include <string>

namespace Dravo::Testing {

// The next Dravo::ExecuteAction throws std::runtime_error(what); once.
void ThrowOnNextExecute(std::string what);
void ClearExecuteFailure();

}  // namespace Dravo::Testing
