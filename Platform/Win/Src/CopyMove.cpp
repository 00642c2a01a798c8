// Copies and moves with progress. A copy is written beside its destination
// under a temporary name and renamed into place only when complete, so a
// cancel or failure never leaves a partial file nor spoils an existing one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "NativePath.h"
#include "Win/Errors.h"
#include "Win/Files.h"

namespace {

constexpr DWORD kErrorSharingViolation = 32;

// When set, MoveFileWithProgressW skips the rename, so the copying path runs even within one file
// system.
std::atomic<bool> gForceCopyOnMove{false};

// Owns a descriptor and closes it on every way out of a function. A negative value means there is
// none.
class Fd {
public:
    explicit Fd(int fd) : mFd(fd) {}
    ~Fd() {
        if (mFd >= 0) ::close(mFd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return mFd; }
    // Gives up ownership, so the caller can close the descriptor itself and see the result without
    // a second close here.
    int Release() { return std::exchange(mFd, -1); }

private:
    int mFd;
};

// A temporary file that is removed unless it was renamed into place.
class TemporaryFile {
public:
    // Build this only once the file exists under the given path, since the destructor unlinks that
    // path.
    explicit TemporaryFile(std::string path) : mPath(std::move(path)) {}
    ~TemporaryFile() {
        if (!mKept) ::unlink(mPath.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return mPath; }
    // To be called after the commit succeeded; until then each early return removes the temporary
    // file.
    void Keep() { mKept = true; }

private:
    std::string mPath;
    bool mKept = false;
};

// The caller's progress routine and cancel flag, passed by reference through a whole copy so that
// a quiet answer holds for all files of a folder.
struct Progress {
    LPPROGRESS_ROUTINE routine = nullptr;
    LPVOID data = nullptr;
    LPBOOL cancel = nullptr;
    bool quiet = false;

    // False when the caller asked to stop.
    bool Report(std::uint64_t total, std::uint64_t done, DWORD reason) {
        // Read before the routine is considered, so the flag also works without a routine or after
        // PROGRESS_QUIET.
        if (cancel && *cancel) return false;
        if (!routine || quiet) return true;
        LARGE_INTEGER t{}, d{};
        t.QuadPart = static_cast<LONGLONG>(total);
        d.QuadPart = static_cast<LONGLONG>(done);
        // The file is presented as a single stream, number 1, so both pairs of totals are the
        // same. An answer other than continue or quiet stops the copy.
        switch (routine(t, d, t, d, 1, reason, nullptr, nullptr, data)) {
            case PROGRESS_CONTINUE: return true;
            case PROGRESS_QUIET: quiet = true; return true;
            default: return false;
        }
    }
};

// The folder part of a path, ignoring trailing slashes: "/a/b/" gives "/a", "/a" gives "/", and a
// bare "a" gives ".".
std::string ParentOf(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const auto slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

bool IsSameOrInside(const std::string& path, const std::string& folder) {
    std::error_code ec1, ec2;
    // The weak form resolves links in the part that exists and accepts a tail that does not, as a
    // move's destination usually does not exist yet.
    const auto p = std::filesystem::weakly_canonical(path, ec1).string();
    const auto f = std::filesystem::weakly_canonical(folder, ec2).string();
    if (ec1 || ec2) return false;
    // The character after the prefix must be a slash: "/a/bc" starts with "/a/b" but is not inside
    // it, because the next character is "c". The root already ends in its slash and is exempt.
    return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && (f == "/" || p[f.size()] == '/'));
}

// Moves the finished copy into place; failIfExists never replaces anything.
DWORD Commit(const std::string& temporary, const std::string& destination, bool failIfExists) {
    // A plain rename replaces an existing file in one step, so others see either the old file or
    // the complete new one.
    if (!failIfExists) return ::rename(temporary.c_str(), destination.c_str()) == 0 ? 0 : Win::ErrorFromErrno(errno);
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS say that the flag is not supported, which leads to the fallback below;
    // other errors are final.
    if (errno != EINVAL && errno != ENOSYS) return errno == EEXIST ? ERROR_FILE_EXISTS : Win::ErrorFromErrno(errno);
    // A file system without the no-replace rename: a hard link is just as exclusive.
    if (::link(temporary.c_str(), destination.c_str()) != 0)
        return errno == EEXIST ? ERROR_FILE_EXISTS : Win::ErrorFromErrno(errno);
    ::unlink(temporary.c_str());
    return 0;
}

// Copies bytes until the end of the source, in kernel where it can.
DWORD CopyBytes(int in, int out, std::uint64_t total, Progress& progress) {
    bool inKernel = true;
    std::unique_ptr<char[]> buffer;
    std::uint64_t done = 0;
    while (true) {
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, kCopyChunkBytes, 0);
            // These errors mean that the kernel copy does not work for this pair of files, so the
            // loop changes to read and write for good. Null offsets make copy_file_range advance
            // the descriptors' own positions, so the fallback goes on where the kernel copy
            // stopped.
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                          errno == EPERM || errno == EBADF)) {
                inKernel = false;
                continue;
            }
        } else {
            if (!buffer) buffer = std::make_unique<char[]>(kCopyChunkBytes);
            n = ::read(in, buffer.get(), kCopyChunkBytes);
            // A write may take fewer bytes than offered; the loop offers the rest until the whole
            // chunk is out.
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::write(out, buffer.get() + written, static_cast<std::size_t>(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w < 0) return Win::ErrorFromErrno(errno);
                written += w;
            }
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            return Win::ErrorFromErrno(errno);
        }
        if (n == 0) return 0;
        done += static_cast<std::uint64_t>(n);
        // The source may grow while it is copied, so the reported total is raised to the bytes
        // done: with a total of 100 and 150 done, it reports 150 of 150.
        if (!progress.Report(std::max(total, done), done, CALLBACK_CHUNK_FINISHED)) return ERROR_REQUEST_ABORTED;
    }
}

// Returns 0 or a Win32 error without setting the last error, which is left to the callers. The
// destination is untouched until Commit.
DWORD CopyOneFile(const std::string& source, const std::string& destination, Progress& progress, bool failIfExists) {
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) return Win::detail::MissingPathError(source, errno);
    struct stat st {};
    // Asked of the open descriptor, so size, mode and times belong to the file being read even if
    // its name is reused meanwhile.
    if (::fstat(in.Get(), &st) != 0) return Win::ErrorFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
    struct stat existing {};
    // lstat looks at a link itself, so a link at the destination is replaced and its target left
    // alone.
    if (::lstat(destination.c_str(), &existing) == 0) {
        if (failIfExists) return ERROR_FILE_EXISTS;
        if (S_ISDIR(existing.st_mode)) return ERROR_ACCESS_DENIED;
        // The same device and inode mean that both names lead to one file, for example through a
        // hard link.
        if (existing.st_dev == st.st_dev && existing.st_ino == st.st_ino) return kErrorSharingViolation;
    }
    // The temporary file lies in the destination's own folder, because a rename works only within
    // one file system. mkostemp writes the name it chose back into pattern.
    std::string pattern = ParentOf(destination) + "/.cwcopy-XXXXXX";
    Fd out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.Get() < 0) return Win::detail::MissingPathError(destination, errno);
    TemporaryFile temporary(pattern);

    const auto total = static_cast<std::uint64_t>(st.st_size);
    // A first report with zero bytes done lets the caller stop before any data is copied.
    if (!progress.Report(total, 0, CALLBACK_STREAM_SWITCH)) return ERROR_REQUEST_ABORTED;
    if (const DWORD error = CopyBytes(in.Get(), out.Get(), total, progress)) return error;
    ::fchmod(out.Get(), st.st_mode & 07777);
    // The times are set after the last write, since writing would change the modification time
    // again.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.Get(), times);
    // Closed by hand before the commit, because some file systems report a failed write only at
    // close.
    if (::close(out.Release()) != 0) return Win::ErrorFromErrno(errno);
    if (const DWORD error = Commit(temporary.Path(), destination, failIfExists)) return error;
    temporary.Keep();
    return 0;
}

// Copies the link and not what it points to. The target text is kept as it is, so a relative
// target is then resolved from the new place.
DWORD CopyLink(const std::string& source, const std::string& destination, bool replace) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(source.c_str(), target.data(), target.size());
    if (n < 0) return Win::ErrorFromErrno(errno);
    // readlink cuts a long target without an error, so a completely filled buffer counts as too
    // long.
    if (static_cast<std::size_t>(n) >= target.size()) return ERROR_FILENAME_EXCED_RANGE;
    target.resize(static_cast<std::size_t>(n));
    if (!replace) {
        if (::symlink(target.c_str(), destination.c_str()) == 0) return 0;
        return errno == EEXIST ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : Win::ErrorFromErrno(errno);
    }
    // symlink cannot replace an existing name. The new link is therefore made under a temporary
    // name, which mkostemp picks and which is freed again for symlink, and then renamed over the
    // destination.
    std::string pattern = ParentOf(destination) + "/.cwlink-XXXXXX";
    Fd reserved(::mkostemp(pattern.data(), O_CLOEXEC));
    if (reserved.Get() < 0) return Win::detail::MissingPathError(destination, errno);
    ::unlink(pattern.c_str());
    if (::symlink(target.c_str(), pattern.c_str()) != 0) return Win::ErrorFromErrno(errno);
    if (::rename(pattern.c_str(), destination.c_str()) != 0) {
        const DWORD error = Win::ErrorFromErrno(errno);
        ::unlink(pattern.c_str());
        return error;
    }
    return 0;
}

// Copies a folder that does not exist at the destination yet, entry by entry.
DWORD CopyTree(const std::string& source, const std::string& destination, Progress& progress) {
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0) return Win::ErrorFromErrno(errno);
    // Made with full access for the owner so that entries can be created even when the source
    // folder is read-only; the source's mode follows once the folder is filled.
    if (::mkdir(destination.c_str(), 0700) != 0)
        return errno == EEXIST ? static_cast<DWORD>(ERROR_ALREADY_EXISTS) : Win::ErrorFromErrno(errno, true);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(source.c_str()), &::closedir);
    if (!dir) return Win::ErrorFromErrno(errno);
    while (const dirent* d = ::readdir(dir.get())) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        const std::string from = source + "/" + name, to = destination + "/" + name;
        struct stat entry {};
        // Links are not followed, so a link to a folder is copied as a link and cannot lead the
        // recursion out of the tree or round in a loop.
        if (::lstat(from.c_str(), &entry) != 0) return Win::ErrorFromErrno(errno);
        DWORD error = 0;
        if (S_ISDIR(entry.st_mode)) error = CopyTree(from, to, progress);
        else if (S_ISREG(entry.st_mode)) error = CopyOneFile(from, to, progress, true);
        else if (S_ISLNK(entry.st_mode)) error = CopyLink(from, to, false);
        else error = ERROR_ACCESS_DENIED;  // a device or pipe cannot be carried over; keep the source
        // The first error ends the copy and leaves the partial tree in place for MoveByCopy to
        // remove.
        if (error) return error;
    }
    ::chmod(destination.c_str(), st.st_mode & 07777);
    // Set last, as each entry added changes the folder's modification time.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, destination.c_str(), times, 0);
    return 0;
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// A move to another file system: a copy, then the source goes.
BOOL MoveByCopy(const std::string& source, const std::string& destination, const struct stat& st, Progress& progress,
                bool replace) {
    struct stat existing {};
    const bool destinationExists = ::lstat(destination.c_str(), &existing) == 0;
    // Only a non-folder may replace something, and only another non-folder.
    if (destinationExists && (!replace || S_ISDIR(st.st_mode) || S_ISDIR(existing.st_mode)))
        return Fail(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(st.st_mode)) {
        if (const DWORD error = CopyTree(source, destination, progress)) {
            std::error_code ec;
            std::filesystem::remove_all(destination, ec);
            return Fail(error);
        }
        // The copy is whole: from here on the destination is the one to keep,
        // even if part of the source cannot be removed.
        std::error_code ec;
        std::filesystem::remove_all(source, ec);
        return ec ? Fail(Win::ErrorFromErrno(ec.value())) : TRUE;
    }
    // Stays the result for devices, pipes and sockets, which are neither copied nor removed.
    DWORD error = ERROR_ACCESS_DENIED;
    if (S_ISREG(st.st_mode)) error = CopyOneFile(source, destination, progress, !replace);
    else if (S_ISLNK(st.st_mode)) error = CopyLink(source, destination, replace);
    if (error) return Fail(error);
    if (::unlink(source.c_str()) != 0) {
        error = Win::ErrorFromErrno(errno);
        ::unlink(destination.c_str());
        return Fail(error);
    }
    return TRUE;
}

}  // namespace

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
    return CopyFileExW(existingFileName, newFileName, nullptr, nullptr, nullptr,
                       failIfExists ? COPY_FILE_FAIL_IF_EXISTS : 0);
}

BOOL CopyFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, LPPROGRESS_ROUTINE progressRoutine, LPVOID data,
                 LPBOOL cancel, DWORD copyFlags) {
    const auto source = Win::detail::NativePath(existingFileName);
    if (!source) return FALSE;
    const auto destination = Win::detail::NativePath(newFileName);
    if (!destination) return FALSE;
    Progress progress{progressRoutine, data, cancel};
    const DWORD error = CopyOneFile(*source, *destination, progress, (copyFlags & COPY_FILE_FAIL_IF_EXISTS) != 0);
    return error ? Fail(error) : TRUE;
}

BOOL MoveFileWithProgressW(LPCWSTR existingFileName, LPCWSTR newFileName, LPPROGRESS_ROUTINE progressRoutine,
                           LPVOID data, DWORD flags) {
    const auto source = Win::detail::NativePath(existingFileName);
    if (!source) return FALSE;
    if (!newFileName) return Fail(ERROR_INVALID_PARAMETER);
    const auto destination = Win::detail::NativePath(newFileName);
    if (!destination) return FALSE;
    struct stat st {};
    if (::lstat(source->c_str(), &st) != 0) return Fail(Win::detail::MissingPathError(*source, errno));
    // Copying a folder into itself would keep meeting its own output, so this is refused before
    // anything is tried. Moving a folder onto its own path is refused too.
    if (S_ISDIR(st.st_mode) && IsSameOrInside(*destination, *source)) return Fail(ERROR_ACCESS_DENIED);
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;

    if (!gForceCopyOnMove) {
        int result = replace ? ::rename(source->c_str(), destination->c_str())
                             : ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, destination->c_str(), RENAME_NOREPLACE);
        // Where the no-replace flag is unsupported, the destination is looked up first, because a
        // plain rename would replace an existing file.
        if (result != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
            struct stat existing {};
            if (::lstat(destination->c_str(), &existing) == 0) return Fail(ERROR_ALREADY_EXISTS);
            result = ::rename(source->c_str(), destination->c_str());
        }
        if (result == 0) return TRUE;
        const int error = errno;
        // Only EXDEV, a destination on another file system, goes on to the copy; other failures
        // are reported here.
        if (error != EXDEV) {
            if (error == EEXIST || error == ENOTEMPTY) return Fail(ERROR_ALREADY_EXISTS);
            if (error == EISDIR || error == ENOTDIR) return Fail(ERROR_ACCESS_DENIED);
            return Fail(Win::detail::MissingPathError(*destination, error));
        }
    }
    // Applies to a forced copy as well: without MOVEFILE_COPY_ALLOWED it ends here.
    if (!(flags & MOVEFILE_COPY_ALLOWED)) return Fail(ERROR_NOT_SAME_DEVICE);
    // A move has no cancel flag, so only the routine's answer can stop it.
    Progress progress{progressRoutine, data, nullptr};
    return MoveByCopy(*source, *destination, st, progress, replace);
}

namespace Win {
void SetForceCopyOnMove(bool force) { gForceCopyOnMove = force; }
}  // namespace Win
