/*
 * Makes contract reports once per kind and key, and checks that callers are on the UI thread.
 */
#include "Limits.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <set>
#include <utility>

#include "qelcore/debug/Debug.h"

namespace Tuvex::internal {

void ReportOnce(const char* kind, const std::string& key, const char* file, const char* function) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> reported;
    {
        std::lock_guard lock(mutex);
        // The lock ends before the report is made, so reporting can't hold up or deadlock other
        // callers.
        if (!reported.emplace(kind, key).second) return;
    }
    const std::string condition = std::string("known ") + kind + ": " + key;
    qelcore::debug::ReportInputContractViolation(condition.c_str(), file, function);
}

namespace {
std::atomic<std::thread::id> gUIThread{};
}

void BindUIThread() { gUIThread.store(std::this_thread::get_id()); }

void CheckUIThread(const char* function) {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    // If no thread is bound yet, the caller becomes the UI thread. Otherwise the failed exchange
    // leaves the bound thread in expected.
    if (gUIThread.compare_exchange_strong(expected, self) || expected == self) return;
    qelcore::debug::ReportInputContractViolation("called on the UI thread", "Tuvex", function);
}

}  // namespace Tuvex::internal
