/*
 * Keeps one process-wide list of window handles beside a log of the calls made on it. Register and
 * RemoveDependency log first and then touch the list, so null, repeated or unknown handles appear
 * in the log but leave the list unchanged.
 */
#include "Pell/PlatformWindowManager.h"

#include <algorithm>

namespace Pell {

namespace {
struct Table {
    std::vector<PlatformWindowManager::Handle> registered;
    std::vector<PlatformWindowManager::Call> calls;
};
Table& State() {
    static Table t;
    return t;
}
}  // namespace

void PlatformWindowManager::Register(Handle window) {
    State().calls.push_back({"register", window});
    if (window && !IsRegistered(window)) State().registered.push_back(window);
}

void PlatformWindowManager::RemoveDependency(Handle window) {
    State().calls.push_back({"remove", window});
    std::erase(State().registered, window);
}

bool PlatformWindowManager::IsRegistered(Handle window) {
    const auto& r = State().registered;
    return std::find(r.begin(), r.end(), window) != r.end();
}

const std::vector<PlatformWindowManager::Call>& PlatformWindowManager::GetCalls() { return State().calls; }

// A reference obtained from GetCalls stays bound to the same vector, which this empties.
void PlatformWindowManager::Reset() { State() = Table{}; }

}  // namespace Pell
