#pragma once
// Registration of runtime exception helper modules with the error reporting
// service. Linux has no such service: registrations are recorded, so the
// process can tell which crash-handler module and context it announced.
#include <vector>

#include "Win/Types.h"
#include "qelcore/utility/PlatformString.h"

inline constexpr DWORD WER_MAX_REGISTERED_RUNTIME_EXCEPTION_MODULES = 16;

// E_INVALIDARG for an empty path; HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS)
// for a path already registered; E_FAIL when the table is full.
HRESULT WerRegisterRuntimeExceptionModule(LPCWSTR outOfProcessCallbackDll, void* context);
// HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) unless the same path and context
// are registered.
HRESULT WerUnregisterRuntimeExceptionModule(LPCWSTR outOfProcessCallbackDll, void* context);

namespace Win {
struct RuntimeExceptionModule {
    qelcore::utility::PlatformString path;
    void* context = nullptr;
};
std::vector<RuntimeExceptionModule> GetRuntimeExceptionModules();
}  // namespace Win
