#pragma once
// The calling thread's last error, as the file, locale and module calls set
// it, and the error codes they use.
#include "Win/Types.h"

DWORD GetLastError();
void SetLastError(DWORD error);

inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_DIRECTORY = 267;
inline constexpr DWORD ERROR_INVALID_FLAGS = 1004;
inline constexpr DWORD ERROR_REQUEST_ABORTED = 1235;

namespace Win {
// The Windows error for an errno value of a file call. forFolder picks the
// answers a folder call gives (ERROR_ALREADY_EXISTS rather than
// ERROR_FILE_EXISTS for EEXIST).
DWORD ErrorFromErrno(int error, bool forFolder = false);
}  // namespace Win
