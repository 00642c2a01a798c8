/*
 * Builds the folder and registry paths a program works with. The module path comes back with
 * forward slashes, the data and registry paths with backslashes and a closing one, so that a
 * further part can be appended directly.
 */
#include "FileUtils/ModulePath.h"

#include "FileUtils/PathNames.h"
#include "FileUtils/Utf.h"
#include "Win/Modules.h"
#include "Win/ShellFolders.h"

namespace FU {

// The null module stands for the running program's own executable.
std::string GetModulePathUtf8(bool withFileName) {
    char16_t buffer[MAX_PATH] = {};
    DWORD copied = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A truncated path reports the whole buffer, terminator included.
    if (copied >= MAX_PATH) copied = MAX_PATH - 1;
    const std::string path = ToForwardSlashes(WideToUtf8(std::u16string(buffer, copied)));
    return withFileName ? path : ParentFolder(path, false);
}

std::string GetAppDataFolderUtf8(bool allUsers) {
    char16_t buffer[MAX_PATH] = {};
    BOOL ok = SHGetSpecialFolderPathW(nullptr, buffer, allUsers ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA, TRUE);
    // If the shared folder can't be had, the user's own is taken. TRUE asks Windows to create the
    // folder when it is missing.
    if (!ok) ok = SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_APPDATA, TRUE);
    if (!ok) return {};
    std::string folder = WideToUtf8(buffer);
    if (!folder.ends_with("\\")) folder += "\\";
    return folder;
}

std::string BuildUserDataPath(bool allUsers, const std::string& product, const std::string& subfolder) {
    std::string path = GetAppDataFolderUtf8(allUsers) + "Quendor\\" + product + "\\";
    if (!subfolder.empty()) path += subfolder + "\\";
    return path;
}

std::u16string BuildUserRegistryKeyPath(const std::string& product, const std::string& subkey) {
    std::u16string path = Utf8ToWide("Software\\Quendor\\") + Utf8ToWide(product) + u"\\";
    if (!subkey.empty()) path += Utf8ToWide(subkey) + u"\\";
    return path;
}

}  // namespace FU
