#pragma once
// Path services of the platform. Paths are platform wide strings with "/" as
// the separator on this system; there are no drive letters, so the drive part
// of every path is empty.
#include "qelcore/utility/PlatformString.h"

namespace Kasp {

using qelcore::utility::PlatformString;

class PathUtils {
public:
    static inline const PlatformString kPathSeparator = u"/";

    static PlatformString GetPathSeparator();
    // Adds one separator unless the path already ends with one.
    static PlatformString AddTrailingSlash(const PlatformString& path);
    // Removes one trailing separator; the root "/" stays as it is.
    static PlatformString RemoveTrailingSlash(const PlatformString& path);
    // True when the file or folder exists; with followLinks false a dangling
    // link still counts as existing.
    static bool ExistsOnDisk(const PlatformString& path, bool followLinks = false);
    static bool IsDirectory(const PlatformString& path);
    // The folder part of a path, ending with a separator ("" when there is none).
    static PlatformString GetFullDirectoryPart(const PlatformString& path);
    // The folder part without the drive part: the same as the full folder part here.
    static PlatformString GetDirectoryPart(const PlatformString& path);
    // Always empty on this system.
    static PlatformString GetDrivePart(const PlatformString& path);
    // The file name with its extension ("/a/b.c.kys" -> "b.c.kys").
    static PlatformString GetFullFilePart(const PlatformString& path);
    // The file name without its extension ("/a/b.c.kys" -> "b.c").
    static PlatformString GetFilePart(const PlatformString& path);
    // The extension with its dot (".kys"); "" when the name has none. A name
    // that only starts with a dot (".hidden") has no extension.
    static PlatformString GetExtensionPart(const PlatformString& path);
    // Not empty, no NUL, no unpaired surrogate, at most 4095 bytes as UTF-8
    // and no component longer than 255 bytes.
    static bool IsValidPath(const PlatformString& path);
    // True when the file or folder exists and this process may not change it
    // (for a folder: may not create files in it).
    static bool IsReadOnly(const PlatformString& path);
};

}  // namespace Kasp
