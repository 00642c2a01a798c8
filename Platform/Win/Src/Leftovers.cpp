#include "Win/Leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>

#include "LeftoverRecord.h"
#include "UserFolders.h"
#include "WriteAll.h"

namespace Win {

namespace {

using detail::RecordedPath;

// A record that does not read (its run was killed as it made it) is removed
// only when it is this old: a run may be between making and writing it.
constexpr auto kHeaderlessRecordAge = std::chrono::hours(24);
constexpr const char* kRecordPrefix = "run-";

std::string RecordsFolder() {
    const std::string state = detail::XdgFolder("XDG_STATE_HOME", "/.local/state");
    return state.empty() ? state : state + "/Cutwright/Leftovers";
}

// Each missing folder of the path made private to the user.
bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

// This run's record, made on the first listing and removed when nothing is
// listed any more. The run holds an exclusive lock on it as long as it
// stands, which a later start tries before it believes the owner gone.
class RunRecord {
public:
    void Listed(const RecordedPath& listed) {
        if (Open()) detail::WriteAll(mFd, detail::ListedLine(listed));
    }
    void Dropped(const std::string& path, bool nothingLeft) {
        if (!IsMine()) return;
        if (nothingLeft) Remove();
        else detail::WriteAll(mFd, detail::DroppedLine(path));
    }
    void Remove() {
        if (!IsMine()) return;
        ::unlink(mPath.c_str());
        ::close(mFd);
        mFd = -1;
    }

private:
    // A child forked from the run shares the parent's open record; it makes its own.
    bool IsMine() const { return mFd >= 0 && mPid == ::getpid(); }

    bool Open() {
        if (IsMine()) return true;
        mFd = -1;
        const auto owner = detail::CurrentRunOwner();
        const std::string folder = RecordsFolder();
        if (!owner || folder.empty() || !MakeFolders(folder)) return false;
        std::string pattern = folder + "/" + kRecordPrefix + "XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC | O_APPEND);
        if (fd < 0) return false;
        // Taken at once; another start's look at it lasts a moment.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!detail::WriteAll(fd, detail::RecordHeader(*owner))) {
            ::unlink(pattern.c_str());
            ::close(fd);
            return false;
        }
        mFd = fd;
        mPid = ::getpid();
        mPath = pattern;
        return true;
    }

    int mFd = -1;
    pid_t mPid = 0;
    std::string mPath;
};

struct Listed {
    std::mutex mutex;
    std::vector<std::string> paths;
    RunRecord record;
};

Listed& TheList() {
    static Listed listed;
    return listed;
}

// The path as another process will find it, with what it is now; nothing
// for a path that is not there (it cannot be checked later either).
std::optional<RecordedPath> Identify(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    struct stat st {};
    if (ec || ::lstat(absolute.c_str(), &st) != 0) return std::nullopt;
    return RecordedPath{absolute.string(), static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void Add(const std::string& path) {
    if (path.empty()) return;
    const auto identified = Identify(path);
    Listed& listed = TheList();
    std::lock_guard lock(listed.mutex);
    listed.paths.push_back(path);
    if (identified) listed.record.Listed(*identified);
}

void Drop(const std::string& path) {
    if (path.empty()) return;
    Listed& listed = TheList();
    std::lock_guard lock(listed.mutex);
    // One entry per holder: a path listed twice stays listed once.
    if (const auto it = std::find(listed.paths.begin(), listed.paths.end(), path); it != listed.paths.end()) {
        listed.paths.erase(it);
        std::error_code ec;
        listed.record.Dropped(std::filesystem::absolute(path, ec).string(), listed.paths.empty());
    }
}

// Removes the recorded path only while it is still what the run made: the
// same file or folder (device and inode), the user's, not a link, with a
// temporary name of the editor's. True when it went.
bool RemoveIfStillTheRuns(const RecordedPath& recorded) {
    struct stat st {};
    if (::lstat(recorded.path.c_str(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode) || st.st_uid != ::geteuid() || static_cast<std::uint64_t>(st.st_dev) != recorded.device ||
        static_cast<std::uint64_t>(st.st_ino) != recorded.inode)
        return false;
    const std::string name = std::filesystem::path(recorded.path).filename().string();
    std::error_code ec;
    if (S_ISREG(st.st_mode) && detail::IsTemporaryFileName(name)) return ::unlink(recorded.path.c_str()) == 0;
    // A folder's contents are removed, links in it never followed.
    if (S_ISDIR(st.st_mode) && detail::IsTemporaryFolderName(name))
        return std::filesystem::remove_all(recorded.path, ec) > 0 && !ec;
    return false;
}

// Reads a record the caller has opened, up to its bound.
std::optional<std::string> ReadRecord(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > detail::kMaxLeftoverRecordBytes) return std::nullopt;
    }
}

// Removes what one record's run left when that run has ended, and the
// record; how many paths went.
std::size_t RemoveWhatTheRecordLeft(int folderFd, const std::string& name) {
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return 0;
    std::size_t removed = 0;
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    // A held lock is a run still going (on this machine or another sharing the folder).
    const bool locked = ours && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    const auto text = ours && !locked ? ReadRecord(fd) : std::nullopt;
    if (text) {
        if (const auto record = detail::ParseLeftoverRecord(*text)) {
            if (!detail::OwnerIsRunning(record->owner)) {
                for (const RecordedPath& recorded : record->standing) removed += RemoveIfStillTheRuns(recorded) ? 1 : 0;
                ::unlinkat(folderFd, name.c_str(), 0);
            }
        } else {
            const auto modified = std::chrono::seconds(st.st_mtim.tv_sec);
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            if (now - modified > kHeaderlessRecordAge) ::unlinkat(folderFd, name.c_str(), 0);
        }
    }
    ::close(fd);
    return removed;
}

}  // namespace

LeftoverFile::LeftoverFile(std::string path) : mPath(std::move(path)) { Add(mPath); }

LeftoverFile::~LeftoverFile() { Drop(mPath); }

LeftoverFile::LeftoverFile(LeftoverFile&& other) noexcept : mPath(std::move(other.mPath)) { other.mPath.clear(); }

LeftoverFile& LeftoverFile::operator=(LeftoverFile&& other) noexcept {
    if (this != &other) {
        Drop(mPath);
        mPath = std::move(other.mPath);
        other.mPath.clear();
    }
    return *this;
}

void RemoveLeftoverFiles() {
    std::vector<std::string> paths;
    Listed& listed = TheList();
    {
        std::lock_guard lock(listed.mutex);
        paths.swap(listed.paths);
    }
    for (const std::string& path : paths) {
        std::error_code ec;
        // A link is removed, never followed.
        std::filesystem::remove_all(path, ec);
    }
    std::lock_guard lock(listed.mutex);
    if (listed.paths.empty()) listed.record.Remove();
}

std::vector<std::string> ListLeftoverFiles() {
    std::lock_guard lock(TheList().mutex);
    return TheList().paths;
}

std::size_t RemoveLeftoversOfEndedRuns() {
    const std::string folder = RecordsFolder();
    if (folder.empty()) return 0;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return 0;
    std::vector<std::string> names;
    if (DIR* dir = ::fdopendir(::dup(folderFd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name.starts_with(kRecordPrefix)) names.emplace_back(name);
        }
        ::closedir(dir);
    }
    std::size_t removed = 0;
    for (const std::string& name : names) removed += RemoveWhatTheRecordLeft(folderFd, name);
    ::close(folderFd);
    return removed;
}

}  // namespace Win
