#pragma once
// Test support: collects contract/assert reports and reported errors made
// during the recorder's lifetime, without echoing them to standard error.
// The reports are taken when the recorder goes: holding one is how a test
// says that reports are expected (the test main fails a test that leaves any).
// Outside a recorder's lifetime only the newest few are kept.
#include <string>
#include <vector>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"
#include "qelcore/testing/Recorder.h"

namespace qelcore::debug {
// The process-wide records behind GetContractReports and GetReportedErrors.
testing::Recorder<ContractReport>& GetContractReportRecorder();
}  // namespace qelcore::debug

namespace qelcore::config {
testing::Recorder<std::string>& GetReportedErrorRecorder();
}  // namespace qelcore::config

namespace qelcore::testing {

class ContractRecorder {
public:
    ContractRecorder()
        : mReports(debug::GetContractReportRecorder()), mErrors(config::GetReportedErrorRecorder()) {
        debug::SetContractEchoEnabled(false);
    }
    ~ContractRecorder() {
        debug::ClearContractReports();
        debug::SetContractEchoEnabled(true);
    }
    ContractRecorder(const ContractRecorder&) = delete;
    ContractRecorder& operator=(const ContractRecorder&) = delete;

    std::vector<debug::ContractReport> Reports() const { return debug::GetContractReports(); }
    std::vector<std::string> Errors() const { return config::GetReportedErrors(); }
    std::size_t Count() const { return debug::GetContractReportRecorder().Size(); }

private:
    RecordingScope<debug::ContractReport> mReports;
    RecordingScope<std::string> mErrors;
};

}  // namespace qelcore::testing
