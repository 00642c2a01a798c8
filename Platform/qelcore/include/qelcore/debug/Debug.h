#pragma once
// Contract and assert reports. They are recorded (and written to standard
// error) and execution carries on; there is no debugger stop on this system.
#include <string>
#include <vector>

namespace qelcore::debug {

struct ContractReport {
    enum class Kind { Contract, Assert };
    Kind kind;
    std::string condition;
    std::string file;
    std::string function;
    std::string message;  // empty for the reports without one
    int line = 0;         // 0 for the reports without one
};

// Reports a broken contract. Returns whether the caller should stop in a
// debugger: always false here.
bool BreakAfterContractDialog(const char* condition, const char* file, const char* function);
bool BreakAfterAssertDialog(const char* condition, const char* file, const char* function);
// An assert report with the caller's message. The prompt's do-not-show-again
// flag is remembered for the call site (file and line): each site reports
// once. Clearing the reports forgets the sites.
bool BreakAfterAssertDialog(const char* condition, const char* message, const char* file, int line,
                            const char* function);

bool IsDebuggerAttached();

// Reports since the last clear (for tests): the newest few, or every one
// while a qelcore::testing::ContractRecorder records.
std::vector<ContractReport> GetContractReports();
void ClearContractReports();
// Silences the standard-error echo of reports (tests that expect them).
void SetContractEchoEnabled(bool enabled);

// The standard contract failure of the platform: report the condition, then
// ThrowError with the input-contract key, and carry on.
void ReportInputContractViolation(const char* condition, const char* file, const char* function);

inline constexpr const char* kInputContractViolationKey =
    "$$$/qelcore/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!";

}  // namespace qelcore::debug
