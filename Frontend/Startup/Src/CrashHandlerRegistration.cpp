/*
 * Pairs two steps: the constructor writes a registry value named after the library's path, then
 * registers that path with Windows Error Reporting; the destructor deletes the value, then
 * unregisters. In both, a failed step ends the sequence. The path is worked out anew each time,
 * and the record is not owned, so it must outlive the object.
 */
#include "CrashHandlerRegistration.h"

#include "Win/Modules.h"
#include "Win/Registry.h"
#include "Win/Wer.h"
#include "qelcore/utility/FileUtils.h"
#include "qelcore/utility/UTF.h"

namespace Startup {

using qelcore::utility::PlatformString;

PlatformString GetCrashHandlerPath() {
    char16_t buffer[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(GetModuleHandleW(nullptr), buffer, MAX_PATH);
    // With a MAX_PATH of 260, a result of 259 still fits, while 260 means the path was cut.
    if (length == 0 || length >= MAX_PATH) return {};  // unknown or truncated: no usable folder
    PlatformString parent;
    if (!qelcore::utility::FileUtils::GetParentPath(PlatformString(buffer, length), parent)) return {};
    return qelcore::utility::FileUtils::BuildPathSpec(parent, qelcore::utility::AsciiToUTF16(kCrashHandlerLibraryName));
}

namespace {
// The volatile key that lists the crash-handler modules; null when it cannot
// be opened.
HKEY OpenCrashHandlerKey() {
    HKEY key = nullptr;
    // Opens the key when it exists and creates it otherwise; the caller must close the handle.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kCrashHandlerRegistryKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}
}  // namespace

CrashHandlerRegistration::CrashHandlerRegistration(CrashContextRecord* context) : mContext(context) {
    const PlatformString path = GetCrashHandlerPath();
    // An empty value name would announce no module at all: nothing to register.
    if (path.empty()) return;
    const HKEY key = OpenCrashHandlerKey();
    if (!key) return;
    const DWORD zero = 0;
    const LSTATUS written =
        RegSetValueExW(key, path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    RegCloseKey(key);
    if (written == ERROR_SUCCESS) WerRegisterRuntimeExceptionModule(path.c_str(), mContext);
}

CrashHandlerRegistration::~CrashHandlerRegistration() {
    const PlatformString path = GetCrashHandlerPath();
    if (path.empty()) return;
    const HKEY key = OpenCrashHandlerKey();
    if (!key) return;
    const LSTATUS deleted = RegDeleteValueW(key, path.c_str());
    RegCloseKey(key);
    // Takes the same path and record address as the registration, so that the two calls match.
    if (deleted == ERROR_SUCCESS) WerUnregisterRuntimeExceptionModule(path.c_str(), mContext);
}

}  // namespace Startup
