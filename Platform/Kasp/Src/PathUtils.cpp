#include "Kasp/PathUtils.h"

#include <filesystem>

#include "qelcore/utility/UTF.h"

namespace Kasp {

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;

PlatformString PathUtils::GetPathSeparator() { return u"/"; }

PlatformString PathUtils::AddTrailingSlash(const PlatformString& path) {
    if (!path.empty() && path.back() == u'/') return path;
    return path + u"/";
}

bool PathUtils::ExistsOnDisk(const PlatformString& path, bool followLinks) {
    std::error_code ec;
    const fs::path p(UTF16to8(path));
    return fs::exists(followLinks ? fs::status(p, ec) : fs::symlink_status(p, ec));
}

bool PathUtils::IsDirectory(const PlatformString& path) {
    std::error_code ec;
    return fs::is_directory(fs::path(UTF16to8(path)), ec);
}

PlatformString PathUtils::GetFullDirectoryPart(const PlatformString& path) {
    const auto pos = path.find_last_of(u'/');
    return pos == PlatformString::npos ? PlatformString() : path.substr(0, pos + 1);
}

}  // namespace Kasp
