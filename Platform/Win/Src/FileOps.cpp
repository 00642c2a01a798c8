/*
 * Creates and removes folders and deletes files, each by one POSIX call whose failure is turned
 * into the last error.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "NativePath.h"
#include "Win/Errors.h"
#include "Win/Files.h"

BOOL CreateDirectoryW(LPCWSTR pathName, void*) {
    const auto path = Win::detail::NativePath(pathName);
    if (!path) return FALSE;
    if (::mkdir(path->c_str(), 0777) == 0) return TRUE;
    const int error = errno;
    // ENOENT from mkdir means that a parent folder is missing, so it becomes a path error and not
    // the general mapping's ERROR_FILE_NOT_FOUND.
    SetLastError(error == EEXIST ? static_cast<DWORD>(ERROR_ALREADY_EXISTS)
                                 : (error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                                        : Win::ErrorFromErrno(error, true)));
    return FALSE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    const auto path = Win::detail::NativePath(fileName);
    if (!path) return FALSE;
    if (::unlink(path->c_str()) == 0) return TRUE;
    SetLastError(Win::detail::MissingPathError(*path, errno));
    return FALSE;
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
    const auto path = Win::detail::NativePath(pathName);
    if (!path) return FALSE;
    struct stat st {};
    // lstat does not follow links, so a link to a folder is refused as well.
    if (::lstat(path->c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    if (::rmdir(path->c_str()) == 0) return TRUE;
    const int error = errno;
    // POSIX lets rmdir report a folder with entries as EEXIST or ENOTEMPTY; both end as the same
    // kind of failure.
    SetLastError(error == EEXIST ? ERROR_DIR_NOT_EMPTY : Win::detail::MissingPathError(*path, error));
    return FALSE;
}
