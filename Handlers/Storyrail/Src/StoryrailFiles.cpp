#include "StoryrailBay/StoryrailFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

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

bool HasDirectoryEntries(const PlatformString& folder) {
    // The menu asks on every status query: a directory stream would read a
    // 32 KB batch of a large folder's entries where one is enough.
    const int fd = ::open(qelcore::utility::UTF16to8(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Each record: inode (8 bytes), offset (8), record length (2), type (1),
    // then the name, NUL-terminated within the record.
    constexpr long kNameAt = 19;
    alignas(8) char batch[512];
    bool found = false;
    for (long read = 0; !found && (read = ::syscall(SYS_getdents64, fd, batch, sizeof batch)) > 0;) {
        for (long at = 0; at + kNameAt < read && !found;) {
            unsigned short length = 0;
            std::memcpy(&length, batch + at + 16, sizeof length);
            if (length <= kNameAt || at + length > read) break;
            const std::string_view name(batch + at + kNameAt, ::strnlen(batch + at + kNameAt, length - kNameAt));
            found = name != "." && name != "..";
            at += length;
        }
    }
    ::close(fd);
    return found;
}

}  // namespace StoryrailBay
