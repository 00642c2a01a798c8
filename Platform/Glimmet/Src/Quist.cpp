/*
 * Keeps user actions in one process-wide list, guarded by a mutex and bounded in length.
 */
#include "Quist/Quist.h"

#include <mutex>

namespace Quist {

namespace {
struct ActionLog {
    std::mutex mutex;
    std::vector<std::int32_t> actions;
};
ActionLog& TheLog() {
    static ActionLog log;
    return log;
}
constexpr std::size_t kKeptActions = 10000;
}  // namespace

void recordAction(HbActionRecorder::HbAction action) {
    auto& log = TheLog();
    std::lock_guard lock(log.mutex);
    // With 10000 actions held, the oldest 5000 go before the new one is added, leaving 5001.
    // Dropping half at once keeps the shifting of the vector rare.
    if (log.actions.size() >= kKeptActions) log.actions.erase(log.actions.begin(), log.actions.begin() + kKeptActions / 2);
    log.actions.push_back(action);
}

namespace Testing {
std::vector<std::int32_t> GetRecordedActions() {
    auto& log = TheLog();
    std::lock_guard lock(log.mutex);
    return log.actions;
}
void ClearRecordedActions() {
    auto& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.actions.clear();
}
}  // namespace Testing

}  // namespace Quist
