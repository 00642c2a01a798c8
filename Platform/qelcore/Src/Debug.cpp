/*
 * Records failed contracts and asserts without stopping the program, and keeps a table of string
 * settings for debugging. The BreakAfter functions build a ContractReport and hand it to Record,
 * which echoes it to stderr if enabled, appends it to the log and returns false. The assert
 * overload with a line number reports a given file and line once, until ClearContractReports.
 */
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/debug/DebugDatabase.h"
#include "qelcore/testing/ContractRecorder.h"

namespace qelcore::debug {

namespace {
struct ReportLog {
    testing::Recorder<ContractReport> reports;
    std::atomic<bool> echo{true};
    std::mutex sitesMutex;
    // File and line of the asserts already reported; only the overload that takes a line fills it.
    std::set<std::pair<std::string, int>> sitesShown;
};
ReportLog& GetLog() {
    static auto* log = new ReportLog();
    return *log;
}
bool Record(ContractReport r) {
    ReportLog& log = GetLog();
    if (log.echo)
        std::fprintf(stderr, "%s failed: %s%s%s (%s, %s)\n",
                     r.kind == ContractReport::Kind::Contract ? "Contract" : "Assert", r.condition.c_str(),
                     r.message.empty() ? "" : ": ", r.message.c_str(), r.file.c_str(), r.function.c_str());
    // Must follow the echo, which still reads the strings that this move takes away.
    log.reports.Append(std::move(r));
    return false;
}
// Null texts become empty strings, since a std::string must not be built from null.
bool Record(ContractReport::Kind kind, const char* condition, const char* file, const char* function) {
    return Record(ContractReport{kind, condition ? condition : "", file ? file : "", function ? function : ""});
}
}  // namespace

bool BreakAfterContractDialog(const char* condition, const char* file, const char* function) {
    return Record(ContractReport::Kind::Contract, condition, file, function);
}

bool BreakAfterAssertDialog(const char* condition, const char* file, const char* function) {
    return Record(ContractReport::Kind::Assert, condition, file, function);
}

bool BreakAfterAssertDialog(const char* condition, const char* message, const char* file, int line,
                            const char* function) {
    ReportLog& log = GetLog();
    {
        // The lock covers only the set, so other sites don't wait while this report is printed.
        std::lock_guard lock(log.sitesMutex);
        if (!log.sitesShown.emplace(file ? file : "", line).second) return false;
    }
    return Record(ContractReport{ContractReport::Kind::Assert, condition ? condition : "", file ? file : "",
                                 function ? function : "", message ? message : "", line});
}

bool IsDebuggerAttached() { return false; }

testing::Recorder<ContractReport>& GetContractReportRecorder() { return GetLog().reports; }

std::vector<ContractReport> GetContractReports() { return GetLog().reports.Snapshot(); }

void ClearContractReports() {
    ReportLog& log = GetLog();
    log.reports.Clear();
    std::lock_guard lock(log.sitesMutex);
    // Without this, an assert reported before the clearing would stay silent when it fails again.
    log.sitesShown.clear();
}

void SetContractEchoEnabled(bool enabled) { GetLog().echo = enabled; }

// Leaves two traces: a contract report, and an error under a fixed key that also reaches the
// ErrorManager when one is set.
void ReportInputContractViolation(const char* condition, const char* file, const char* function) {
    BreakAfterContractDialog(condition, file, function);
    config::ThrowError(kInputContractViolationKey);
}

DebugDatabase& DebugDatabase::Instance() {
    static auto* db = new DebugDatabase();
    return *db;
}

// Returns a copy, so the result stays valid when another thread changes the entry. A missing key
// gives defaultValue and is not added.
std::string DebugDatabase::GetEntry(const std::string& key, const std::string& defaultValue) const {
    threads::RecursiveMutexLock lock(mMutex);
    auto it = mEntries.find(key);
    return it == mEntries.end() ? defaultValue : it->second;
}

void DebugDatabase::SetEntry(const std::string& key, const std::string& value) {
    threads::RecursiveMutexLock lock(mMutex);
    mEntries[key] = value;
}

bool DebugDatabase::HasEntry(const std::string& key) const {
    threads::RecursiveMutexLock lock(mMutex);
    return mEntries.count(key) > 0;
}

void DebugDatabase::RemoveEntry(const std::string& key) {
    threads::RecursiveMutexLock lock(mMutex);
    mEntries.erase(key);
}

void DebugDatabase::Clear() {
    threads::RecursiveMutexLock lock(mMutex);
    mEntries.clear();
}

}  // namespace qelcore::debug
