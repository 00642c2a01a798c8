#pragma once
// The registry, with Linux meanings: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE
// are two trees of keys holding named values. Keys created with
// REG_OPTION_VOLATILE (and everything under them) live in this process's
// memory only; every other key and value is kept in a file under the user's
// configuration folder ("<config>/Cutwright/registry-<hive>.txt"), written
// after each change, so values survive a restart.
//
// Key paths are case-insensitive and use "\" as the separator, as on Windows.
// Keys are at most 512 levels deep (a deeper RegCreateKeyExW gives
// ERROR_INVALID_PARAMETER) and a store file at most 8 MiB: a file past
// either bound is set aside as "registry-<hive>.txt.bad" (or ".bad-2", ...;
// said on standard error and on the desktop) and that hive starts empty; a
// file that cannot be read (or set aside) is left as it is, and that hive
// lives in memory. When the user's configuration folder is unknown the
// registry lives in memory only.
#include "Win/Types.h"
#include "qelcore/utility/PlatformString.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;
using LPCBYTE = const BYTE*;

// The two predefined roots (never closed; RegCloseKey on them is harmless).
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

// Creation options.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0;
inline constexpr DWORD REG_OPTION_VOLATILE = 0x1;

// Dispositions reported by RegCreateKeyExW.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Access rights (accepted and recorded on the handle; reads through a handle
// opened without KEY_QUERY_VALUE and writes without KEY_SET_VALUE fail with
// ERROR_ACCESS_DENIED).
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Creates the key (and its missing parents) or opens it. A volatile key may
// not get a non-volatile child (ERROR_CHILD_MUST_BE_VOLATILE).
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM desired, void* security, PHKEY result, LPDWORD disposition);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
// Stores a value. REG_SZ data is UTF-16 including its terminating NUL (a
// missing terminator is tolerated); REG_DWORD data is 4 bytes.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, LPCBYTE data, DWORD size);
// Reads a value. type, data and size may each be null; with data null the
// needed size is reported; with a buffer too small, ERROR_MORE_DATA and the
// needed size.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED when it has some).
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LSTATUS RegCloseKey(HKEY key);

inline constexpr LONG ERROR_CHILD_MUST_BE_VOLATILE = 1021;

namespace Win {
// Points the persistent part of the registry at another folder (tests use a
// temporary folder); empty restores the default. Drops everything in memory,
// volatile keys included, and reloads the persistent part from the folder.
void SetRegistryFolder(const qelcore::utility::PlatformString& folder);
// Forgets every key in memory, volatile ones included, and reloads the
// persistent part from the current folder (what a restart looks like).
void ResetRegistry();
}  // namespace Win
