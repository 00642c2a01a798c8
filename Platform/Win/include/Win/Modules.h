#pragma once
// Loading libraries by their Windows names. A name "X.dll" means the shared
// library "libX.so" of the deliverable X; a name without a folder is looked
// for beside the executable, as the application folder comes first on Windows.
#include <string>

#include "Win/Types.h"
#include "qelcore/utility/PlatformString.h"

using FARPROC = void (*)();

inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008u;

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
HMODULE LoadLibraryW(LPCWSTR fileName);
// The exported function, or null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// Null name: the executable. A system library ("Kernel32.dll") is always
// there. Otherwise a library already loaded through
// LoadLibraryExW, by its Windows name or path; null when it is not loaded.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Writes the full path of the module (the executable for null) with at most
// size - 1 units and a NUL; returns the units written without the NUL, or
// size when the path was truncated, or 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

namespace Win {
// Makes GetModuleFileNameW(null) answer this path (tests place a fake
// executable folder somewhere); empty restores the real executable path.
void SetModuleFileNameOverride(const qelcore::utility::PlatformString& executablePath);
// The executable's path as GetModuleFileNameW(null) reports it (UTF-8).
std::string GetExecutablePath();
// "X.dll" -> "libX.so" (folder kept); other names unchanged.
std::string MapLibraryName(const std::string& windowsName);
// Whether a library at this path (after mapping) is currently loaded through
// LoadLibraryExW and not yet freed.
bool IsLibraryLoaded(const std::string& path);
// The reason of the last failed load in this thread (empty when none).
std::string GetLastLoadError();
}  // namespace Win
