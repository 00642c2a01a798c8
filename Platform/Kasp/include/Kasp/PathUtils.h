#pragma once
// Path services of the platform. Paths are platform wide strings with "/" as
// the separator on this system.
#include "qelcore/utility/PlatformString.h"

namespace Kasp {

using qelcore::utility::PlatformString;

class PathUtils {
public:
    static PlatformString GetPathSeparator();
    // Adds one separator unless the path already ends with one.
    static PlatformString AddTrailingSlash(const PlatformString& path);
    // True when the file or folder exists; with followLinks false a dangling
    // link still counts as existing.
    static bool ExistsOnDisk(const PlatformString& path, bool followLinks = false);
    static bool IsDirectory(const PlatformString& path);
    // The folder part of a path, ending with a separator ("" when there is none).
    static PlatformString GetFullDirectoryPart(const PlatformString& path);
};

}  // namespace Kasp
