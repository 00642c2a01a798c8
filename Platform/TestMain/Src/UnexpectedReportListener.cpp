#include "UnexpectedReportListener.h"

#include <string>

#include "qelcore/debug/Debug.h"

namespace TestMain {

void UnexpectedReportListener::OnTestStart(const ::testing::TestInfo&) {
    // Reports made before this test (static set-up, an earlier test that
    // already failed for them) are not this test's.
    qelcore::debug::ClearContractReports();
}

void UnexpectedReportListener::OnTestEnd(const ::testing::TestInfo&) {
    // Called while the test is still the current one, so the failure counts
    // against it, before the result is printed.
    const auto reports = qelcore::debug::GetContractReports();
    if (reports.empty()) return;
    std::string text = "the test left " + std::to_string(reports.size()) +
                       " contract report(s) it did not expect (hold a qelcore::testing::ContractRecorder "
                       "where a report is the expected outcome):";
    for (const auto& r : reports) {
        text += "\n  ";
        text += r.kind == qelcore::debug::ContractReport::Kind::Contract ? "Contract" : "Assert";
        text += " failed: " + r.condition + " (" + r.file + ", " + r.function + ")";
    }
    qelcore::debug::ClearContractReports();
    ADD_FAILURE() << text;
}

}  // namespace TestMain
