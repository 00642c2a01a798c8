/*
 * Keeps one process-wide set of enabled trace category names and answers whether a name is in it.
 * A mutex guards the set, while a separate atomic counter can be read without the lock.
 */
#include "qelcore/debug/TraceCategories.h"

#include <atomic>
#include <mutex>
#include <set>

namespace qelcore::debug {

namespace {
struct Categories {
    std::mutex mutex;
    std::set<std::string, std::less<>> enabled;
    std::atomic<std::uint32_t> changes{0};
};

Categories& TheCategories() {
    static Categories state;
    return state;
}
}  // namespace

bool TraceEnabled(const char* category) {
    if (!category) return false;
    Categories& s = TheCategories();
    std::lock_guard lock(s.mutex);
    return s.enabled.find(std::string_view(category)) != s.enabled.end();
}

void SetTraceEnabled(const std::string& category, bool enabled) {
    Categories& s = TheCategories();
    {
        std::lock_guard lock(s.mutex);
        if (enabled)
            s.enabled.insert(category);
        else
            s.enabled.erase(category);
    }
    // Counts calls rather than real changes: enabling a category twice adds two.
    ++s.changes;
}

std::uint32_t TraceChangeCount() { return TheCategories().changes.load(); }

}  // namespace qelcore::debug
