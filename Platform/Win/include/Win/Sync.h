#pragma once
// Named mutexes that span processes, made of lock files: the name picks a
// file in the user's runtime folder ($XDG_RUNTIME_DIR, else the temporary
// folder) and owning the mutex holds an exclusive flock on it. The lock goes
// with the process, so a crashed owner never blocks the next start. Inside
// one process a name gives one shared object, owned by one thread at a time.
#include <string>

#include "Win/Types.h"

inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080u;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;

// Null security only. Returns null when the lock file cannot be made.
HANDLE CreateMutexW(void* security, BOOL initialOwner, LPCWSTR name);
DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL alertable);
BOOL ReleaseMutex(HANDLE handle);
BOOL CloseHandle(HANDLE handle);

namespace Win {
// The lock file a mutex name maps to. Characters outside [A-Za-z0-9._-] are
// replaced and a hash of the full name is added, so no name can reach
// outside the folder.
std::string MutexLockFilePath(const std::u16string& name);
// Folder for the lock files (tests); empty restores the default.
void SetMutexFolder(const std::string& folder);
}  // namespace Win
