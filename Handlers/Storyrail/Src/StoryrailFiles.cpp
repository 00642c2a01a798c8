#include "StoryrailBay/StoryrailFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "qelcore/utility/UTF.h"

namespace StoryrailBay {

namespace {

namespace fs = std::filesystem;
using qelcore::utility::PlatformString;

fs::path ToPath(const PlatformString& path) { return fs::path(qelcore::utility::UTF16to8(path)); }

// Two spellings of one folder ("/home/me/" and "/home/me") compare equal.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

bool IsProtectedFolder(const fs::path& folder) {
    const fs::path normal = folder.lexically_normal();
    if (normal == normal.root_path() || normal.relative_path().empty()) return true;
    if (const char* home = std::getenv("HOME"); home && *home && SameFolder(folder, fs::path(home))) return true;
    return false;
}

bool RemoveEntriesBelow(const fs::path& folder);

// Removes entry (a file, a link or a folder with all below it) without
// following links; false at the first entry that stays.
bool RemoveEntry(const fs::directory_entry& entry) {
    std::error_code error;
    const bool folder = entry.is_directory(error) && !entry.is_symlink(error);
    if (folder && !RemoveEntriesBelow(entry.path())) return false;
    return fs::remove(entry.path(), error) && !error;
}

// The entries are listed before any goes, so removing never races the listing.
bool RemoveEntriesBelow(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return false;
        entries.push_back(*it);
    }
    if (error) return false;
    for (const auto& entry : entries)
        if (!RemoveEntry(entry)) return false;
    return true;
}

}  // namespace

std::vector<PlatformString> ListVisibleFiles(const PlatformString& folder) {
    std::vector<PlatformString> files;
    std::error_code error;
    fs::directory_iterator it(ToPath(folder), error);
    if (error) return files;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const auto name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !it->is_regular_file(error)) continue;
        files.push_back(qelcore::utility::UTF8to16(it->path().string()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool DeleteDirectoryContents(const PlatformString& folder) {
    if (folder.empty()) return false;
    fs::path path = ToPath(folder);
    if (!path.is_absolute() || IsProtectedFolder(path)) return false;
    // A trailing separator would make the status below follow a link.
    while (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
    std::error_code error;
    const auto status = fs::symlink_status(path, error);
    if (error || status.type() != fs::file_type::directory) return false;
    return RemoveEntriesBelow(path);
}

}  // namespace StoryrailBay
