#pragma once
// Modules that exist in every process without being loaded (the system's
// own libraries): GetModuleHandleW finds them by name, GetProcAddress
// answers their exports.
#include "Win/Locale.h"
#include "Win/Modules.h"

namespace Win::detail {
HMODULE FindBuiltinModule(LPCWSTR moduleName);
bool IsBuiltinModule(HMODULE module);
FARPROC FindBuiltinExport(HMODULE module, LPCSTR procName);
// Kernel32's export of that name (defined with the locale calls).
BOOL GetUserPreferredUILanguages(DWORD flags, ULONG* numLanguages, LPWSTR buffer, ULONG* bufferSize);
}  // namespace Win::detail
