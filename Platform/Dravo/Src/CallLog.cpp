/*
 * Keeps a process-wide list of call texts behind one mutex. Readers get copies, so they can walk
 * them unlocked while RecordCall adds more.
 */
#include "Dravo/Testing/CallLog.h"

#include <mutex>

namespace Dravo::Testing {

namespace {
struct Log {
    std::mutex mutex;
    std::vector<std::string> calls;
};
Log& TheLog() {
    static Log log;
    return log;
}
}  // namespace

void RecordCall(std::string call) {
    auto& log = TheLog();
    std::lock_guard lock(log.mutex);
    // Bounded: a long-running session keeps the latest calls only.
    if (log.calls.size() >= 10000) log.calls.erase(log.calls.begin(), log.calls.begin() + 5000);
    // At 10000 entries the oldest 5000 go first, so this call leaves 5001.
    log.calls.push_back(std::move(call));
}

std::vector<std::string> GetCalls() {
    auto& log = TheLog();
    std::lock_guard lock(log.mutex);
    return log.calls;
}

std::vector<std::string> GetCalls(const std::string& prefix) {
    std::vector<std::string> out;
    // The other overload locks and copies, so these strings may be moved from.
    for (auto& c : GetCalls())
        if (c.rfind(prefix, 0) == 0) out.push_back(std::move(c));
    return out;
}

void ClearCalls() {
    auto& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.calls.clear();
}

}  // namespace Dravo::Testing
