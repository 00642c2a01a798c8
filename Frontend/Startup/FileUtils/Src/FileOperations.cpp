/*
 * Creates, probes, deletes and recycles files and folders given by UTF-8 paths, which are
 * converted to UTF-16 for the system calls. Failures come back as a bool. The existence checks
 * take an error they don't list, such as denied access, as a sign that the path exists.
 */
#include "FileUtils/FileOperations.h"

#include <boost/tokenizer.hpp>

#include "FileUtils/PathNames.h"
#include "FileUtils/Utf.h"
#include "FindHandle.h"
#include "Win/CRuntime.h"
#include "Win/Errors.h"
#include "Win/ShellFileOperation.h"

namespace FU {

// For "C:/a/f.txt" this tries to create "C:/" and then "C:/a/". What counts is whether the last
// folder exists at the end; a path without a slash gives false.
bool CreateParentFolders(const std::string& path) {
    const std::string p = ToForwardSlashes(path);
    using Tokenizer = boost::tokenizer<boost::char_separator<char>>;
    // Empty tokens must stay, or the leading "//" of a network path would be lost when the folder
    // is put together again.
    const Tokenizer tokens(p, boost::char_separator<char>("/", "", boost::keep_empty_tokens));
    std::string folder;
    bool reachedFolder = false;
    for (auto it = tokens.begin(); it != tokens.end();) {
        const std::string token = *it;
        if (++it == tokens.end()) break;  // the last component is not a folder to make
        folder += token + "/";
        reachedFolder = true;
        CreateDirectoryW(Utf8ToWide(folder).c_str(), nullptr);  // existing folders and roots simply fail
    }
    return reachedFolder && _waccess(Utf8ToWide(folder).c_str(), 0) != -1;
}

// The search runs inside the folder, so a path to a plain file fails with ERROR_DIRECTORY and
// gives false.
bool FolderExists(const std::string& path) {
    std::string pattern = path;
    if (pattern.empty() || pattern.back() != '/') pattern += "/";
    pattern += "*";
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(Utf8ToWide(ToBackslashes(pattern)).c_str(), &data));
    if (find.IsValid()) return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_DIRECTORY;
}

bool PathExists(const std::string& path) {
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileW(Utf8ToWide(ToBackslashes(path)).c_str(), &data));
    if (find.IsValid()) return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Utf8ToWide(path).c_str()) != FALSE; }

bool RemoveEmptyFolder(const std::string& path) { return RemoveDirectoryW(Utf8ToWide(path).c_str()) != FALSE; }

bool MoveToRecycleBin(const std::string& path) {
    const std::vector<char16_t> from = MakeDoubleNulPath(ToBackslashes(path));
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.data();
    operation.pTo = nullptr;
    // FOF_ALLOWUNDO is what asks for the recycle bin instead of deleting for good.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
    return SHFileOperationW(&operation) == 0;
}

// The shell reads pFrom as a list of paths closed by an extra NUL, so "ab" gives four units.
std::vector<char16_t> MakeDoubleNulPath(const std::string& path) {
    const std::u16string wide = Utf8ToWide(path);
    std::vector<char16_t> out(wide.size() + 2, u'\0');
    std::copy(wide.begin(), wide.end(), out.begin());
    return out;
}

}  // namespace FU
