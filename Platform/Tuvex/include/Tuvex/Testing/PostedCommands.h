#pragma once
// The record of every command posted (Tuvex::PostCommand and
// Commander::PostCommand), for tests.
#include <vector>

#include "Tuvex/Command.h"

namespace Tuvex::Testing {

struct PostedCommandRecord {
    CommandID id = 0;
    bool deferred = false;
    bool handled = false;  // for deferred posts: set when the loop ran it
    bool ran = false;
};
std::vector<PostedCommandRecord> GetPostedCommands();
void ClearPostedCommands();

}  // namespace Tuvex::Testing
