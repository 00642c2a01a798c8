#pragma once
// The 8-bit forms of the registry calls. Key and value names are UTF-8 (the
// ANSI text of this system); string values (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ) come back as UTF-8 converted from the stored UTF-16 units
// exactly as stored, so a value stored without its NUL is read without one;
// every other type comes back byte for byte.
#include "Win/Registry.h"

inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_MULTI_SZ = 7;

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// type, data and size may each be null; with data null the needed size is
// reported; a buffer too small gives ERROR_MORE_DATA and the needed size.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
