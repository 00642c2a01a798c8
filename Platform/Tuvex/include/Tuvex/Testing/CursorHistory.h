#pragma once
// The cursors set, for tests: each change once (setting the same cursor again
// is not a change).
#include <vector>

#include "Tuvex/Cursor.h"

namespace Tuvex::Testing {

std::vector<Cursor::Kind> GetCursorHistory();
void ClearCursorHistory();

}  // namespace Tuvex::Testing
