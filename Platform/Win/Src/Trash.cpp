/*
 * Moves a file or folder into the user's trash together with an info file that records where it
 * came from and when. The info file is created before the move, under a name free in both trash
 * folders, and is removed again if the move fails. A rename does the work where it can; across
 * file systems it becomes a copy followed by a removal. Results are Windows error codes, with 0
 * for success.
 */
#include "Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "NativePath.h"
#include "Win/Errors.h"
#include "WriteAll.h"

namespace Win::detail {

namespace {

constexpr int kMaxNameAttempts = 10000;

// A relative XDG_DATA_HOME is ignored in favour of the home folder, and without a usable HOME the
// trash goes under /tmp.
std::string TrashFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::string(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/Trash";
}

// Creates missing parents first by calling itself up to the nearest existing folder. New folders
// are open to the user alone, and EEXIST counts as success because another process may have made
// the folder in between.
bool MakeFolder(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && parent != path && !MakeFolder(parent.string())) return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The path as the trash info file writes it: URL escapes for every byte
// other than unreserved characters and "/".
std::string EscapePath(const std::string& path) {
    std::string out;
    // The bytes must be unsigned: 0xC3 prints as "%C3", while a negative char would widen to eight
    // digits and be cut off by the buffer. A space becomes "%20".
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// The number goes before the last extension: "notes.txt" with 2 gives "notes-2.txt". A leading dot
// starts no extension, so ".profile" with 1 gives ".profile-1".
std::string Candidate(const std::string& name, int index) {
    if (index == 0) return name;
    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot != 0;
    const std::string base = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return base + "-" + std::to_string(index) + extension;
}

}  // namespace

DWORD MoveToTrash(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a dangling link can be trashed too.
    if (::lstat(path.c_str(), &st) != 0) return MissingPathError(path, errno);
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec) return ErrorFromErrno(ec.value());
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    const std::string name = absolute.substr(absolute.rfind('/') + 1);
    // The root folder ends up with an empty name here and is refused.
    if (name.empty() || name == "." || name == "..") return ERROR_ACCESS_DENIED;

    const std::string trash = TrashFolder();
    if (!MakeFolder(trash + "/files") || !MakeFolder(trash + "/info")) return ErrorFromErrno(errno, true);

    char date[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string info = "[Trash Info]\nPath=" + EscapePath(absolute) + "\nDeletionDate=" + date + "\n";

    for (int index = 0; index < kMaxNameAttempts; ++index) {
        const std::string candidate = Candidate(name, index);
        const std::string infoPath = trash + "/info/" + candidate + ".trashinfo";
        const std::string target = trash + "/files/" + candidate;
        // The info file is made first and exclusively: it reserves the name.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return ErrorFromErrno(errno);
        }
        // A file may sit in the trash without an info file. Since rename would replace it, the
        // reservation is given up and the next name tried.
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0) {
            ::close(fd);
            ::unlink(infoPath.c_str());
            continue;
        }
        const bool written = WriteAll(fd, info);
        // close comes first in the condition so that the descriptor is closed even after a failed
        // write.
        if (::close(fd) != 0 || !written) {
            ::unlink(infoPath.c_str());
            return ERROR_DISK_FULL;
        }
        if (::rename(absolute.c_str(), target.c_str()) == 0) return 0;
        // errno is saved at once, as the unlink below may overwrite it.
        const int error = errno;
        if (error != EXDEV) {
            ::unlink(infoPath.c_str());
            return ErrorFromErrno(error);
        }
        // Another file system: copy into the trash, then remove the original.
        std::filesystem::copy(absolute, target,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                              ec);
        // A failed copy is cleared away along with its info file, and the original has not been
        // touched yet.
        if (ec) {
            std::error_code ignored;
            std::filesystem::remove_all(target, ignored);
            ::unlink(infoPath.c_str());
            return ErrorFromErrno(ec.value());
        }
        // If this removal fails, the error is returned but the finished copy and its info file
        // stay in the trash.
        std::filesystem::remove_all(absolute, ec);
        return ec ? ErrorFromErrno(ec.value()) : 0;
    }
    // Reached once the plain name and the numbers 1 to 9999 are all taken.
    return ERROR_FILE_EXISTS;
}

}  // namespace Win::detail
