#include "Limits.h"

#include <mutex>
#include <set>
#include <utility>

#include "qelcore/debug/Debug.h"

namespace Tuvex::internal {

void ReportOnce(const char* kind, const std::string& key, const char* file, const char* function) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> reported;
    {
        std::lock_guard lock(mutex);
        if (!reported.emplace(kind, key).second) return;
    }
    const std::string condition = std::string("known ") + kind + ": " + key;
    qelcore::debug::ReportInputContractViolation(condition.c_str(), file, function);
}

}  // namespace Tuvex::internal
