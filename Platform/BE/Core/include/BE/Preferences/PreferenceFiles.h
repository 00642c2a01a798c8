#pragma once
// Where the preference store keeps its files.
//
// - The user's preferences: "Cutwright/Preferences.xml" under the user's
//   configuration folder (CSIDL_APPDATA: $XDG_CONFIG_HOME or ~/.config).
// - The administrator's locked preferences: "LockedPreferences.xml" in the
//   install folder (CSIDL_PROGRAM_FILES_COMMON: the executable's folder).
//   Every value in it is read-only for the user and reads as its value there.
//
// Both are documents of the serializer (docs/serializer-format.md) whose root
// dictionary holds one entry per key. Tests move both by overriding the
// special folders (Win/ShellFolders.h).
#include "qelcore/utility/PlatformString.h"

namespace BE {

// Empty when the folder is unknown.
qelcore::utility::PlatformString GetUserPreferencesFilePath();
qelcore::utility::PlatformString GetLockedPreferencesFilePath();

}  // namespace BE
