/*
 * Splits, joins and checks slash-separated UTF-16 paths. The splitting methods work on the text
 * alone and build on each other: directory part plus file part plus extension gives back the whole
 * path. The disk checks convert to UTF-8 first and treat a filesystem error as a plain negative
 * answer.
 */
#include "Kasp/PathUtils.h"

#include <unistd.h>

#include <filesystem>

#include "qelcore/utility/UTF.h"

namespace Kasp {

namespace fs = std::filesystem;
using qelcore::utility::UTF16to8;

PlatformString PathUtils::GetPathSeparator() { return kPathSeparator; }

// An empty path becomes "/", the root.
PlatformString PathUtils::AddTrailingSlash(const PlatformString& path) {
    if (!path.empty() && path.back() == u'/') return path;
    return path + u"/";
}

PlatformString PathUtils::RemoveTrailingSlash(const PlatformString& path) {
    // The size check keeps the root "/" whole.
    if (path.size() > 1 && path.back() == u'/') return path.substr(0, path.size() - 1);
    return path;
}

bool PathUtils::ExistsOnDisk(const PlatformString& path, bool followLinks) {
    std::error_code ec;
    const fs::path p(UTF16to8(path));
    // The two differ for a dangling link: it exists when links are not followed and does not when
    // they are.
    return fs::exists(followLinks ? fs::status(p, ec) : fs::symlink_status(p, ec));
}

bool PathUtils::IsDirectory(const PlatformString& path) {
    std::error_code ec;
    return fs::is_directory(fs::path(UTF16to8(path)), ec);
}

PlatformString PathUtils::GetFullDirectoryPart(const PlatformString& path) {
    const auto pos = path.find_last_of(u'/');
    // Keeps the slash: "/a/b.mov" gives "/a/", and "b.mov" gives an empty text.
    return pos == PlatformString::npos ? PlatformString() : path.substr(0, pos + 1);
}

PlatformString PathUtils::GetDirectoryPart(const PlatformString& path) { return GetFullDirectoryPart(path); }

PlatformString PathUtils::GetDrivePart(const PlatformString&) { return {}; }

PlatformString PathUtils::GetFullFilePart(const PlatformString& path) {
    const auto pos = path.find_last_of(u'/');
    return pos == PlatformString::npos ? path : path.substr(pos + 1);
}

PlatformString PathUtils::GetExtensionPart(const PlatformString& path) {
    const PlatformString name = GetFullFilePart(path);
    const auto dot = name.find_last_of(u'.');
    // A leading dot marks a hidden name and not an extension, so ".profile" has none. Otherwise
    // the last dot counts and is kept: "clip.tar.gz" gives ".gz".
    if (dot == PlatformString::npos || dot == 0) return {};
    return name.substr(dot);
}

PlatformString PathUtils::GetFilePart(const PlatformString& path) {
    const PlatformString name = GetFullFilePart(path);
    // Cuts off exactly what GetExtensionPart answers, so "clip.tar.gz" leaves "clip.tar".
    return name.substr(0, name.size() - GetExtensionPart(path).size());
}

bool PathUtils::IsValidPath(const PlatformString& path) {
    if (path.empty()) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (c == u'\0') return false;
        // A high surrogate must be followed by a low one, and the pair is stepped over together. A
        // lone half is refused before the conversion to UTF-8 below.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= path.size() || path[i + 1] < 0xDC00 || path[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    const std::string utf8 = UTF16to8(path);
    // Lengths are counted in UTF-8 bytes, not UTF-16 units: a name of 200 "é" takes 400 bytes and
    // fails the limit for one component.
    if (utf8.size() > 4095) return false;
    std::size_t start = 0;
    // start may equal the size: after the slash of "a/" the last component is empty, which passes
    // and ends the loop.
    while (start <= utf8.size()) {
        const auto slash = utf8.find('/', start);
        const std::size_t end = slash == std::string::npos ? utf8.size() : slash;
        if (end - start > 255) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool PathUtils::IsReadOnly(const PlatformString& path) {
    const std::string p = UTF16to8(path);
    std::error_code ec;
    // A path that does not exist is not called read-only.
    if (!fs::exists(fs::path(p), ec)) return false;
    // Adding an entry to a folder needs search permission as well as write permission, so both are
    // asked for.
    const int mode = fs::is_directory(fs::path(p), ec) ? (W_OK | X_OK) : W_OK;
    return ::access(p.c_str(), mode) != 0;
}

}  // namespace Kasp
