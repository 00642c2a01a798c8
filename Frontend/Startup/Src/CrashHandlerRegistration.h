#pragma once
// Announces the crash-handler library to the error reporting service for the
// lifetime of the object: a volatile registry value first, then the
// registration with the record's address. Failures are silent; the editor
// then runs without a crash handler.
#include "CrashContextRecord.h"
#include "qelcore/utility/PlatformString.h"

namespace Startup {

inline constexpr char16_t kCrashHandlerRegistryKey[] =
    u"SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\RuntimeExceptionHelperModules";
inline constexpr char kCrashHandlerLibraryName[] = "qelcrashhandler.dll";

// The crash-handler library beside the executable; empty when the
// executable's folder is unknown.
qelcore::utility::PlatformString GetCrashHandlerPath();

class CrashHandlerRegistration {
public:
    explicit CrashHandlerRegistration(CrashContextRecord* context);
    ~CrashHandlerRegistration();
    CrashHandlerRegistration(const CrashHandlerRegistration&) = delete;
    CrashHandlerRegistration& operator=(const CrashHandlerRegistration&) = delete;

private:
    CrashContextRecord* mContext;
};

}  // namespace Startup
