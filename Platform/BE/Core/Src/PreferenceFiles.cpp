/*
 * Builds the paths of the user's and the locked preferences file from two shell folders.
 */
#include "BE/Preferences/PreferenceFiles.h"

#include "Win/ShellFolders.h"

namespace BE {

namespace {
qelcore::utility::PlatformString Folder(int csidl) {
    char16_t buffer[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) return {};
    return qelcore::utility::PlatformString(buffer);
}
}  // namespace

qelcore::utility::PlatformString GetUserPreferencesFilePath() {
    const auto folder = Folder(CSIDL_APPDATA);
    // An empty folder goes back as an empty path; appending to it would give a path at the file
    // system's root.
    return folder.empty() ? folder : folder + u"/Cutwright/Preferences.xml";
}

qelcore::utility::PlatformString GetLockedPreferencesFilePath() {
    const auto folder = Folder(CSIDL_PROGRAM_FILES_COMMON);
    return folder.empty() ? folder : folder + u"/LockedPreferences.xml";
}

}  // namespace BE
