/*
 * Reads files up to a size limit and replaces them so that a reader finds either the old contents
 * or the new, not a mixture. A save resolves a symbolic link, skips unchanged contents, writes and
 * flushes a temporary file beside the target, then renames it into place. Saves cut short can
 * leave such temporary files behind, and the cleanup finds them by the same naming scheme, so the
 * name pattern must stay the same in both places.
 */
#include "FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "BE/Serialization/XMLFile.h"
#include "XmlCodec.h"
#include "qelcore/filesupport/OwnFile.h"

namespace BE::detail {

namespace {

// Owns a descriptor and closes it once. Close can be called early to learn its result, since a
// write error may surface only then; later calls do nothing and return true.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return mFd; }
    bool Close() {
        if (mFd < 0) return true;
        const int fd = mFd;
        // Cleared before closing, so the destructor cannot close the number again after the system
        // has handed it to another file.
        mFd = -1;
        return ::close(fd) == 0;
    }

private:
    int mFd;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A bare name such as prefs.xml belongs to the current folder, and /prefs.xml to the root;
    // /a/prefs.xml gives /a.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a save must replace: the target of a symbolic link, else the path.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof(buffer) - 1);
    if (n <= 0) return path;
    // readlink adds no terminating null, so the length has to come from its result.
    std::string target(buffer, static_cast<std::size_t>(n));
    // A relative link counts from the folder that holds the link, not from the current folder:
    // /a/p.xml pointing to ../b/p.xml becomes /a/../b/p.xml.
    if (target.front() != '/') target = FolderOf(path) + "/" + target;
    return target;
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkostemp's six replaced characters are letters and digits.
bool IsTemporaryNameOf(const std::string& entry, const std::string& name) {
    // For prefs.xml the prefix .prefs.xml. has 11 characters, so only names of exactly 17 can
    // match, such as .prefs.xml.aB3xY9.
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

std::int32_t ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    using qelcore::filesupport::OwnFile;
    switch (OwnFile::ReadAll(path, maxBytes, text)) {
        case OwnFile::Read::kRead: return kStatus_OK;
        case OwnFile::Read::kMissing: return kStatus_FileNotFound;
        case OwnFile::Read::kNotRegular: return kStatus_NotRegularFile;
        case OwnFile::Read::kTooLarge: return kStatus_TooLarge;
        case OwnFile::Read::kFailed: break;
    }
    return kStatus_IOError;
}

std::int32_t WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') return kStatus_WriteFailed;
    const std::string target = ResolveTarget(path);
    if (!qelcore::filesupport::OwnFile::MayReplace(target)) return kStatus_NotRegularFile;
    // A file that holds these bytes already is left as it is: a save of
    // nothing new costs no write and no flush.
    std::string current;
    // The new size serves as the read limit, so a larger file is turned down as too large instead
    // of being loaded just to be compared.
    if (ReadWholeFile(target, bytes.size(), current) == kStatus_OK && current == bytes) return kStatus_OK;
    const std::string folder = FolderOf(target);
    const std::string name = BaseNameOf(target);
    // The temporary file must be in the target's own folder, because rename cannot move a file
    // across file systems.
    std::string tempPath = folder + "/." + name + ".XXXXXX";
    // mkostemp writes the chosen name into its argument, so it needs a modifiable, null-terminated
    // buffer.
    std::vector<char> pattern(tempPath.begin(), tempPath.end());
    pattern.push_back('\0');
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.Get() < 0) return kStatus_WriteFailed;
    tempPath.assign(pattern.data());

    bool ok = true;
    // Keep the permissions of the file being replaced; new files get the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // mkostemp creates the file for its owner alone, so the mode has to be set explicitly. Unlike
    // open, fchmod ignores the umask, so a new file gets exactly 0644.
    ok = ::fchmod(fd.Get(), mode) == 0;

    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        // write may take fewer bytes than offered, so the loop goes on from the count reached. An
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    ok = ok && ::fsync(fd.Get()) == 0;
    // Close stands first so that it runs even after an earlier failure.
    ok = fd.Close() && ok;
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return kStatus_WriteFailed;
    }
    // Make the rename itself durable; a failure here loses nothing already saved.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is ignored because the new contents are already in place under the target's name.
    if (dir.Get() >= 0) ::fsync(dir.Get());
    return kStatus_OK;
}

std::int32_t WriteDocumentFile(const std::string& path, std::string_view document) {
    std::size_t bodyOffset = 0;
    // Checked before the disk is touched, so a refused document leaves the existing file alone.
    // The offset is an output this caller does not use.
    if (const std::int32_t bounds = CheckDocumentBounds(document, bodyOffset); bounds != kStatus_OK) return bounds;
    return WriteFileAtomically(path, document);
}

std::size_t RemoveStaleSaveFiles(const std::string& path, std::int64_t olderThanNanos) {
    if (path.empty() || path.back() == '/') return 0;
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const std::string name = BaseNameOf(target);
    FileDescriptor dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.Get() < 0) return 0;
    // fdopendir takes over the descriptor it is given and closedir closes it. A duplicate is
    // passed so that dirFd stays open for the fstatat and unlinkat calls, which then act on this
    // same folder even if its path is renamed meanwhile.
    const int listingFd = ::dup(dirFd.Get());
    DIR* dir = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (!dir) {
        if (listingFd >= 0) ::close(listingFd);
        return 0;
    }
    // Names are gathered first and removed after the listing ends, so the folder does not change
    // under readdir.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (!IsTemporaryNameOf(entryName, name)) continue;
        struct stat info {};
        // A symbolic link is examined itself rather than its target, so it fails the regular-file
        // test below.
        if (::fstatat(dirFd.Get(), entryName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        const std::int64_t changed = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        // The age limit is what spares the temporary file of a save still running, perhaps in
        // another process, so the caller must choose a time before any such save began.
        if (changed < olderThanNanos) stale.push_back(entryName);
    }
    ::closedir(dir);
    std::size_t removed = 0;
    // Only successful removals are counted; a file that has already gone or cannot be deleted is
    // passed over.
    for (const auto& entryName : stale) removed += ::unlinkat(dirFd.Get(), entryName.c_str(), 0) == 0 ? 1 : 0;
    return removed;
}

}  // namespace BE::detail
