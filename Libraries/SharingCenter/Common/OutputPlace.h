#pragma once
// Where a save's file goes and, when it cannot go there, why: the chosen
// folder with any folders typed in the file name, the file's own name and
// the reason in the words of the one message every refusal of a place
// uses ("Nothing was saved: the folder ... cannot take the file: why.").
#include <optional>

#include "qelcore/utility/PlatformString.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

struct OutputPlace {
    PlatformString folder;    // the folder the file goes into
    PlatformString fileName;  // the name as typed (it may lead into folders below)
    PlatformString fullPath;
    std::optional<PlatformString> problem;  // why the folder cannot take the file
};

// The place of fileName in folder, checked as far as can be known before
// anything is written: the folder exists, is a folder and takes a new file
// (permission, a read-only or full file system), and the name names a file
// in it that is not a folder or a read-only file.
OutputPlace PlaceOutput(const PlatformString& folder, const PlatformString& fileName);

// Why the folder cannot take a new file now; nothing when it can.
std::optional<PlatformString> WhyFolderCannotTakeFile(const PlatformString& folder);

// The one message of a place that cannot take the file.
PlatformString FolderCannotTakeFileText(const PlatformString& folder, const PlatformString& why);

}  // namespace SharingCenter
