#pragma once
// Windows-named file calls take Linux paths in which "\" and "/" both
// separate. Linux has no drive letters and no network shares here: a path
// that starts with "X:" or with two separators names nothing on this system.
#include <optional>
#include <string>

#include "Win/Types.h"

namespace Win::detail {

// The Linux form of a path; nullopt, with the thread's last error set
// (ERROR_PATH_NOT_FOUND, ERROR_BAD_NETPATH), when it cannot name a Linux file.
std::optional<std::string> NativePath(LPCWSTR path);
std::optional<std::string> NativePathA(LPCSTR path);
std::optional<std::string> NativePathUtf8(std::string path);

// The error of a failed open or stat of path: ERROR_PATH_NOT_FOUND when a
// folder on the way is missing, ERROR_FILE_NOT_FOUND when only the last
// component is, else the errno's Windows meaning.
DWORD MissingPathError(const std::string& path, int error);

inline constexpr DWORD ERROR_BAD_NETPATH = 53;

}  // namespace Win::detail
