/*
 * Turns Windows-style paths into Linux ones, refuses those that cannot name a file here, and works
 * out which Windows error a failed file call deserves. The two pointer-taking entry points check
 * for null and share one UTF-8 converter. A refusal sets the last error before it returns nullopt.
 */
#include "NativePath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "Win/Errors.h"
#include "qelcore/utility/UTF.h"

namespace Win::detail {

std::optional<std::string> NativePathUtf8(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    // Separators are already unified, so \\server\share is caught here too.
    if (path.starts_with("//")) {
        SetLastError(ERROR_BAD_NETPATH);
        return std::nullopt;
    }
    // Only one ASCII letter and a colon count as a drive, so ab:c passes.
    const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (driveLetter) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> NativePath(LPCWSTR path) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return NativePathUtf8(qelcore::utility::UTF16to8(path));
}

std::optional<std::string> NativePathA(LPCSTR path) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return NativePathUtf8(path);
}

DWORD MissingPathError(const std::string& path, int error) {
    if (error != ENOENT && error != ENOTDIR) return ErrorFromErrno(error);
    std::string parent = path;
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    const auto slash = parent.rfind('/');
    if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
    // For /a/b/c the folder tested is /a/b, for /a it is the root.
    parent = slash == 0 ? "/" : parent.substr(0, slash);
    struct stat st {};
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

}  // namespace Win::detail
