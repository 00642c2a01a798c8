#pragma once
// The storyboard's file chores: the files of a preset folder, and emptying a
// folder of rendered previews.
#include <vector>

#include "qelcore/utility/PlatformString.h"

namespace StoryrailBay {

// The full paths of the regular files directly in folder that are not hidden (no dot files),
// sorted by name; empty for a missing folder or one that is no folder.
std::vector<qelcore::utility::PlatformString> ListVisibleFiles(const qelcore::utility::PlatformString& folder);

// Deletes every file, link and subfolder below folder; the folder itself
// stays. Links are removed, never followed. Refuses (false, nothing
// touched) a relative path, a filesystem root, the home folder, a link and
// anything that is not a folder. On a failure it stops and answers false,
// leaving what was not yet deleted as it was.
bool DeleteDirectoryContents(const qelcore::utility::PlatformString& folder);

// Whether folder holds any entry besides "." and ".."; false for a missing
// folder or one that is no folder. Reads only as far as the first entry.
bool HasDirectoryEntries(const qelcore::utility::PlatformString& folder);

}  // namespace StoryrailBay
