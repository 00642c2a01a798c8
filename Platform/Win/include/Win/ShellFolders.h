#pragma once
// Special folders, mapped to the XDG folders of the user:
//   CSIDL_APPDATA               -> $XDG_CONFIG_HOME (or ~/.config)
//   CSIDL_LOCAL_APPDATA         -> $XDG_DATA_HOME (or ~/.local/share)
//   CSIDL_COMMON_APPDATA        -> $XDG_DATA_HOME/common (all-users data kept per user here)
//   CSIDL_PERSONAL / MYDOCUMENTS-> $XDG_DOCUMENTS_DIR (or ~/Documents)
//   CSIDL_MYVIDEO / MYPICTURES / MYMUSIC -> the XDG media folders (or ~/Videos, ~/Pictures, ~/Music)
//   CSIDL_PROGRAM_FILES_COMMON  -> the folder of the running executable
// Any of them can be overridden (tests point them into a temporary folder).
#include "Win/Types.h"
#include "qelcore/utility/PlatformString.h"

inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_MYDOCUMENTS = CSIDL_PERSONAL;
inline constexpr int CSIDL_MYMUSIC = 0x000d;
inline constexpr int CSIDL_MYVIDEO = 0x000e;
inline constexpr int CSIDL_APPDATA = 0x001a;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x001c;
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
inline constexpr int CSIDL_MYPICTURES = 0x0027;
inline constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x002b;

// Writes the folder (no trailing separator, NUL-terminated, at most MAX_PATH
// units) into path; creates it when create is TRUE. FALSE when the folder is
// unknown, too long, or cannot be created.
BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);

namespace Win {
// Overrides one folder (empty restores the default mapping).
void SetSpecialFolderOverride(int csidl, const qelcore::utility::PlatformString& folder);
// Makes the given folder fail (for tests of the fallbacks).
void SetSpecialFolderFailure(int csidl, bool fail);
void ResetSpecialFolderOverrides();
// Whether path lies in one of the editor's own folders: "Cutwright" in the
// user's configuration folder (preferences, the registry, layouts) and in
// the state folder (records of files to remove), and the install folder (the
// administrator's preferences, the default layouts). Links are followed, so
// a link to one of them counts too. Files the user names (a log) must not be
// written there: they would overwrite what the editor reads.
bool IsInTheEditorsOwnFolders(const qelcore::utility::PlatformString& path);
}  // namespace Win
