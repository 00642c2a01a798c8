/*
 * Keeps a last error for each thread and maps errno values to Win32 codes. Only SetLastError
 * changes the stored value; the mapping just returns a code, so callers have to store it
 * themselves.
 */
#include "Win/Errors.h"

#include <cerrno>

namespace {
thread_local DWORD tLastError = 0;
}  // namespace

DWORD GetLastError() { return tLastError; }
void SetLastError(DWORD error) { tLastError = error; }

namespace Win {

// forFolder matters only for EEXIST. Values not listed become ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int error, bool forFolder) {
    switch (error) {
        case 0: return ERROR_SUCCESS;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case EBUSY: return ERROR_ACCESS_DENIED;
        case EEXIST: return forFolder ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case EXDEV: return ERROR_NOT_SAME_DEVICE;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        case ELOOP: return ERROR_PATH_NOT_FOUND;
        default: return ERROR_GEN_FAILURE;
    }
}

}  // namespace Win
