/*
 * Keeps a list of runtime exception modules in memory behind one mutex. Registration refuses
 * repeats and a full list, unregistration takes out one exact entry, and the getter returns a copy
 * made under the lock.
 */
#include "Win/Wer.h"

#include <algorithm>
#include <mutex>

namespace {
struct WerState {
    std::mutex mutex;
    std::vector<Win::RuntimeExceptionModule> modules;
};
WerState& GetWerState() {
    static WerState state;
    return state;
}
}  // namespace

HRESULT WerRegisterRuntimeExceptionModule(LPCWSTR path, void* context) {
    if (!path || !*path) return E_INVALIDARG;
    WerState& s = GetWerState();
    std::lock_guard lock(s.mutex);
    // Only the path decides what is a repeat, so another context does not help. The check comes
    // before the limit: a repeat on a full list gives ERROR_ALREADY_EXISTS, not E_FAIL.
    if (std::any_of(s.modules.begin(), s.modules.end(), [&](const auto& m) { return m.path == path; }))
        return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    if (s.modules.size() >= WER_MAX_REGISTERED_RUNTIME_EXCEPTION_MODULES) return E_FAIL;
    s.modules.push_back({path, context});
    return S_OK;
}

HRESULT WerUnregisterRuntimeExceptionModule(LPCWSTR path, void* context) {
    if (!path || !*path) return E_INVALIDARG;
    WerState& s = GetWerState();
    std::lock_guard lock(s.mutex);
    // Here the context must match as well as the path.
    auto it = std::find_if(s.modules.begin(), s.modules.end(),
                           [&](const auto& m) { return m.path == path && m.context == context; });
    if (it == s.modules.end()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    s.modules.erase(it);
    return S_OK;
}

namespace Win {
std::vector<RuntimeExceptionModule> GetRuntimeExceptionModules() {
    WerState& s = GetWerState();
    std::lock_guard lock(s.mutex);
    return s.modules;
}
}  // namespace Win
