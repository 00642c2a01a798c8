#pragma once
// Test support: collects contract/assert reports and reported errors made
// during the recorder's lifetime, without echoing them to standard error.
// The reports are taken when the recorder goes: holding one is how a test
// says that reports are expected (the test main fails a test that leaves any).
#include <string>
#include <vector>

#include "qelcore/config/ErrorManager.h"
#include "qelcore/debug/Debug.h"

namespace qelcore::testing {

class ContractRecorder {
public:
    ContractRecorder() {
        debug::ClearContractReports();
        config::ClearReportedErrors();
        debug::SetContractEchoEnabled(false);
    }
    ~ContractRecorder() {
        debug::ClearContractReports();
        debug::SetContractEchoEnabled(true);
    }

    std::vector<debug::ContractReport> Reports() const { return debug::GetContractReports(); }
    std::vector<std::string> Errors() const { return config::GetReportedErrors(); }
    std::size_t Count() const { return Reports().size(); }
};

}  // namespace qelcore::testing
