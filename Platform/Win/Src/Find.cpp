// The find calls: a search holds its folder open and reads it entry by entry,
// so a huge folder costs no memory and a search never follows a link.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "NativePath.h"
#include "Win/Errors.h"
#include "Win/Files.h"
#include "qelcore/utility/UTF.h"

namespace {

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Windows wildcard matching over UTF-16 units: "*" any run, "?" one unit.
bool WildcardMatch(const std::u16string& pattern, const std::u16string& name) {
    // starP is the last star seen and starN the place in the name where its run ends. On a
    // mismatch that star takes one more unit and matching resumes behind it; earlier stars need no
    // retry. With "*.txt" and "a.b.txt", the first dot matches but "b" is not "t", so the star
    // grows until it covers "a.b".
    std::size_t p = 0, n = 0, starP = std::u16string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // The name is used up, so only stars may be left over: "a*" matches "a", but "a?" does not.
    return p == pattern.size();
}

// One found entry. st describes the entry itself, even for a link, and leadsToFolder is set only
// for a link whose target is a folder.
struct Entry {
    std::string name;
    struct stat st {};
    bool isLink = false;
    bool leadsToFolder = false;
};

// One search, in one of two modes: a path without wildcards is looked up once, and a pattern is
// matched against the entries of an open folder. Open has to succeed before Next is called.
class Search {
public:
    ~Search() {
        if (mDir) ::closedir(mDir);
    }
    // Opens "folder/pattern"; false with the last error set.
    bool Open(const std::string& path) {
        const auto slash = path.rfind('/');
        // "x*" searches ".", and "/x*" searches "/".
        mFolder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!HasWildcard(pattern)) {
            // One named entry (or the folder itself for "folder/").
            mSingle = true;
            mSinglePath = pattern.empty() ? mFolder : path;
            // For "/a/b/" the pattern is empty, so the folder "/a/b" itself is the entry and its
            // name is "b".
            mSingleName = pattern.empty() ? mFolder.substr(mFolder.rfind('/') + 1) : pattern;
            return true;
        }
        // "*.*" stands for all names, including those without a dot, which the matcher would turn
        // down.
        mMatchAll = pattern == "*" || pattern == "*.*";
        if (!mMatchAll) mPattern = qelcore::utility::UTF8to16(pattern);
        const int fd = ::open(mFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            struct stat st {};
            // ENOTDIR has two causes. If the folder path itself names a file, stat succeeds and
            // the error is ERROR_DIRECTORY; if an earlier part of the path is a file, stat fails
            // too and the path counts as not found.
            if (error == ENOTDIR && ::stat(mFolder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
                SetLastError(ERROR_DIRECTORY);
            else if (error == ENOENT || error == ENOTDIR)
                SetLastError(ERROR_PATH_NOT_FOUND);
            else
                SetLastError(Win::ErrorFromErrno(error));
            return false;
        }
        // On success the stream owns the descriptor, and closedir in the destructor closes both.
        mDir = ::fdopendir(fd);
        if (!mDir) {
            ::close(fd);
            SetLastError(Win::ErrorFromErrno(errno));
            return false;
        }
        return true;
    }

    // The next matching entry; false at the end.
    bool Next(Entry& entry) {
        if (mSingle) {
            // A named path gives at most one entry, so the second call ends the search.
            if (mSingleDone) return false;
            mSingleDone = true;
            if (::lstat(mSinglePath.c_str(), &entry.st) != 0) {
                // Kept here and not set as the last error; FindFirst fetches it through
                // FirstError.
                mSingleError = Win::detail::MissingPathError(mSinglePath, errno);
                return false;
            }
            entry.name = mSingleName;
            return Describe(AT_FDCWD, mSinglePath.c_str(), entry);
        }
        while (true) {
            const char* name = nullptr;
            // "." and ".." are offered first and in this order, since readdir promises none; its
            // own two are skipped below. They still have to match, so "*.txt" passes over both.
            if (mDots < 2) {
                name = mDots++ == 0 ? "." : "..";
            } else {
                errno = 0;
                const dirent* d = ::readdir(mDir);
                if (!d) return false;
                if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
                name = d->d_name;
            }
            if (!mMatchAll && !WildcardMatch(mPattern, qelcore::utility::UTF8to16(name))) continue;
            if (::fstatat(::dirfd(mDir), name, &entry.st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
            entry.name = name;
            if (Describe(::dirfd(mDir), name, entry)) return true;
        }
    }

    DWORD FirstError() const { return mSingle ? mSingleError : ERROR_FILE_NOT_FOUND; }

private:
    static bool Describe(int dirFd, const char* name, Entry& entry) {
        entry.isLink = S_ISLNK(entry.st.st_mode);
        entry.leadsToFolder = false;
        if (entry.isLink) {
            struct stat target {};
            // Flags of 0 make this call follow the link. A broken link fails here and counts as
            // not leading to a folder.
            entry.leadsToFolder = ::fstatat(dirFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        }
        return true;
    }

    std::string mFolder;
    std::u16string mPattern;
    bool mMatchAll = false;
    DIR* mDir = nullptr;
    int mDots = 0;
    bool mSingle = false, mSingleDone = false;
    std::string mSinglePath, mSingleName;
    DWORD mSingleError = ERROR_FILE_NOT_FOUND;
};

struct Searches {
    std::mutex mutex;
    std::map<std::uintptr_t, std::unique_ptr<Search>> open;
    // Handles are numbers counted up from here, not pointers. A closed handle is therefore not
    // found again, and its number is not given to a later search.
    std::uintptr_t next = 0x1000;
};
Searches& GetSearches() {
    static Searches searches;
    return searches;
}

Search* FindSearch(HANDLE handle) {
    Searches& s = GetSearches();
    std::lock_guard lock(s.mutex);
    auto it = s.open.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == s.open.end() ? nullptr : it->second.get();
}

template <typename FindData>
void Fill(const Entry& e, FindData& data) {
    // Clearing everything first also ends the name: at most MAX_PATH - 1 units are copied, so a
    // zero remains behind them.
    std::memset(&data, 0, sizeof data);
    // A link to a folder gets both the directory and the reparse point attribute.
    const bool folder = S_ISDIR(e.st.st_mode) || e.leadsToFolder;
    DWORD attributes = 0;
    if (folder) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (e.isLink) {
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        data.dwReserved0 = IO_REPARSE_TAG_SYMLINK;
    }
    if (!(e.st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    // A leading dot means hidden, except for "." (too short for the size test) and "..".
    if (e.name.size() > 1 && e.name[0] == '.' && e.name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (!folder && !e.isLink) attributes |= FILE_ATTRIBUTE_ARCHIVE;
    data.dwFileAttributes = attributes;
    data.ftCreationTime = Win::FileTimeFromUnix(e.st.st_ctim.tv_sec, e.st.st_ctim.tv_nsec);
    data.ftLastAccessTime = Win::FileTimeFromUnix(e.st.st_atim.tv_sec, e.st.st_atim.tv_nsec);
    data.ftLastWriteTime = Win::FileTimeFromUnix(e.st.st_mtim.tv_sec, e.st.st_mtim.tv_nsec);
    if (!folder && !e.isLink) {
        const auto size = static_cast<std::uint64_t>(e.st.st_size);
        // A size of 5368709120 bytes (5 GiB) gives a high part of 1 and a low part of 1073741824.
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    }
    // One template fills both structures: the narrow one gets the name's bytes as they are, the
    // wide one gets UTF-16.
    if constexpr (sizeof(data.cFileName[0]) == 1) {
        std::strncpy(data.cFileName, e.name.c_str(), MAX_PATH - 1);
    } else {
        const auto wide = qelcore::utility::UTF8to16(e.name);
        wide.copy(data.cFileName, std::min<std::size_t>(wide.size(), MAX_PATH - 1));
    }
}

template <typename FindData>
HANDLE FindFirst(const std::optional<std::string>& path, FindData* data) {
    if (!path) return INVALID_HANDLE_VALUE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<Search>();
    if (!search->Open(*path)) return INVALID_HANDLE_VALUE;
    Entry entry;
    // The search is registered only after a first entry was found. Until then the unique_ptr owns
    // it, so a failure closes the folder and leaves no handle behind.
    if (!search->Next(entry)) {
        SetLastError(search->FirstError());
        return INVALID_HANDLE_VALUE;
    }
    Fill(entry, *data);
    Searches& s = GetSearches();
    std::lock_guard lock(s.mutex);
    const std::uintptr_t id = s.next++;
    s.open.emplace(id, std::move(search));
    return reinterpret_cast<HANDLE>(id);
}

template <typename FindData>
BOOL FindNext(HANDLE handle, FindData* data) {
    Search* search = FindSearch(handle);
    if (!search || !data) {
        SetLastError(static_cast<DWORD>(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE));
        return FALSE;
    }
    Entry entry;
    if (!search->Next(entry)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Fill(entry, *data);
    return TRUE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR fileName, WIN32_FIND_DATAW* findData) {
    return FindFirst(Win::detail::NativePath(fileName), findData);
}
HANDLE FindFirstFileA(LPCSTR fileName, WIN32_FIND_DATAA* findData) {
    return FindFirst(Win::detail::NativePathA(fileName), findData);
}
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* findData) { return FindNext(find, findData); }
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* findData) { return FindNext(find, findData); }

BOOL FindClose(HANDLE find) {
    // Declared before the lock and so destroyed after it: the folder is closed once the mutex is
    // free again.
    std::unique_ptr<Search> closing;
    Searches& s = GetSearches();
    std::lock_guard lock(s.mutex);
    auto it = s.open.find(reinterpret_cast<std::uintptr_t>(find));
    if (it == s.open.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    closing = std::move(it->second);
    s.open.erase(it);
    return TRUE;
}

namespace Win {
FILETIME FileTimeFromUnix(std::int64_t seconds, long nanoseconds) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    // A FILETIME counts units of 100 nanoseconds from 1601. Unix time 0 gives 116444736000000000,
    // and 250 nanoseconds add 2 units, the rest being dropped.
    const auto ticks = static_cast<std::uint64_t>((seconds + kSecondsFrom1601To1970) * 10000000LL + nanoseconds / 100);
    return {static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}
}  // namespace Win
