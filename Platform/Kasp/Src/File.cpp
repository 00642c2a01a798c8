/*
 * Deletes a single file and reports whether it was missing, could not be removed, or is gone.
 */
#include "Kasp/File.h"

#include <cerrno>
#include <filesystem>

#include "qelcore/utility/UTF.h"

namespace Kasp {

int File::Delete(const qelcore::utility::PlatformString& path) {
    namespace fs = std::filesystem;
    const fs::path p(qelcore::utility::UTF16to8(path));
    std::error_code ec;
    // Looks at the link itself, so a dangling link is found and deleted, and a link to a folder is
    // not refused as a folder.
    const fs::file_status status = fs::symlink_status(p, ec);
    if (!fs::exists(status)) return kResult_NotFound;
    if (fs::is_directory(status)) return kResult_Failed;
    return fs::remove(p, ec) ? kResult_OK : kResult_Failed;
}

}  // namespace Kasp
