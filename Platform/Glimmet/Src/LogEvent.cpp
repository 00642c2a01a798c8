/*
 * Joins the parts of each usage event with slashes and appends the text to one process-wide list;
 * a mutex guards writing, reading and clearing.
 */
#include "Glimmet/LogEvent.h"

#include <mutex>

namespace Glimmet {

namespace {
struct Events {
    std::mutex mutex;
    std::vector<std::string> logged;
};
Events& TheEvents() {
    static Events events;
    return events;
}
}  // namespace

void LogEvent(const std::string& category, const std::string& subCategory, const std::string& name) {
    auto& e = TheEvents();
    std::lock_guard lock(e.mutex);
    e.logged.push_back(category + "/" + subCategory + "/" + name);
}

namespace Testing {
std::vector<std::string> GetLoggedEvents() {
    auto& e = TheEvents();
    std::lock_guard lock(e.mutex);
    // The copy is made before the lock is released, so later events do not change the caller's
    // list.
    return e.logged;
}
void ClearLoggedEvents() {
    auto& e = TheEvents();
    std::lock_guard lock(e.mutex);
    e.logged.clear();
}
}  // namespace Testing

}  // namespace Glimmet
