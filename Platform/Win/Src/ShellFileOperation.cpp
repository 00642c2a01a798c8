/*
 * Deletes the paths in a list one by one, into the trash or for good, and stops at the first
 * failure, with earlier items already gone.
 */
#include "Win/ShellFileOperation.h"

#include <filesystem>

#include "NativePath.h"
#include "Trash.h"
#include "Win/Errors.h"
#include "qelcore/utility/UTF.h"

int SHFileOperationW(SHFILEOPSTRUCTW* operation) {
    if (!operation || !operation->pFrom || operation->wFunc != FO_DELETE) return ERROR_INVALID_PARAMETER;
    operation->fAnyOperationsAborted = FALSE;
    for (const char16_t* item = operation->pFrom; *item;) {
        std::u16string_view name(item);
        // Skips the name and its terminator; an empty name, meaning a second zero unit in a row,
        // ends the list.
        item += name.size() + 1;
        const auto path = Win::detail::NativePathUtf8(qelcore::utility::UTF16to8(name));
        if (!path) return static_cast<int>(GetLastError());
        if (operation->fFlags & FOF_ALLOWUNDO) {
            if (const DWORD error = Win::detail::MoveToTrash(*path)) return static_cast<int>(error);
            continue;
        }
        std::error_code ec;
        // Links are not followed, so a dangling link still counts as existing and is itself
        // removed.
        if (!std::filesystem::exists(std::filesystem::symlink_status(*path, ec))) return ERROR_FILE_NOT_FOUND;
        std::filesystem::remove_all(*path, ec);
        if (ec) return static_cast<int>(Win::ErrorFromErrno(ec.value()));
    }
    return 0;
}
