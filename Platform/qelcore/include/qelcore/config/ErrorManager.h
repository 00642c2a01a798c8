#pragma once
// Errors reported through the platform. ThrowError records the error with the
// installed error manager and returns: nothing is thrown, the caller carries on.
#include <functional>
#include <string>
#include <vector>

namespace qelcore::config {

class ErrorManager {
public:
    virtual ~ErrorManager() = default;
    // Called for each reported error with the localisation key text.
    virtual void ReportError(const std::string& errorText) = 0;

    // The installed error manager (not owned); nullptr when none.
    static ErrorManager* Get();
    static void Set(ErrorManager* manager);

    // Scope object that installs the platform's out-of-memory handler
    // (qelcore/config/NewHandlerInitializer.h).
    class NewHandlerInitializer;
};

// Reports an error text (usually a "$$$/..." key). Always recorded in the
// process-wide error recorder; also passed to the installed error manager.
void ThrowError(const std::string& errorText);

// The texts reported since the last clear, oldest first (the newest few
// unless a qelcore::testing::ContractRecorder records them all).
std::vector<std::string> GetReportedErrors();
void ClearReportedErrors();

}  // namespace qelcore::config
