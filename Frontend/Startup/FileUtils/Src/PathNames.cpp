/*
 * Splits and converts paths as plain text, without asking the file system. The splitting functions
 * look for forward slashes only, so paths with backslashes must go through ToForwardSlashes first.
 */
#include "FileUtils/PathNames.h"

#include <boost/algorithm/string/replace.hpp>

namespace FU {

std::string ToForwardSlashes(const std::string& path) { return boost::algorithm::replace_all_copy(path, "\\", "/"); }

std::string ToBackslashes(const std::string& path) { return boost::algorithm::replace_all_copy(path, "/", "\\"); }

// "C:/a" gives "C:/" with the slash and "C:" without; a path that has no slash gives an empty
// text.
std::string ParentFolder(const std::string& path, bool withSlash) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, withSlash ? slash + 1 : slash);
}

std::string FileNamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "C:/a/b" gives "C:/", and "//srv/vol/x" gives "//srv/vol/".
std::string PathRoot(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2) + "/";
    if (path.starts_with("//")) {
        // The fourth "/" ends "//server/share/".
        std::size_t pos = 1;
        for (int found = 2; found < 4; ++found) {
            pos = path.find('/', pos + 1);
            if (pos == std::string::npos) return path + "/";
        }
        return path.substr(0, pos + 1);
    }
    const auto slash = path.find('/', 2);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace FU
