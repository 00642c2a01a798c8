/*
 * Provides named mutexes that exclude threads and processes alike, using flock on a file whose
 * path is derived from the name. Handles to one path within the process share a single NamedMutex
 * and descriptor, found by path on creation and by handle afterwards. The file lock keeps other
 * processes out, while owner and recursion keep out other threads. Waiting polls for both, and
 * each successful wait needs its own release from the same thread.
 */
#include "Win/Sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "qelcore/filesupport/OwnFile.h"
#include "qelcore/utility/UTF.h"

namespace {

struct NamedMutex {
    std::string path;
    int fd = -1;
    int handles = 0;
    std::thread::id owner;
    int recursion = 0;
};

// The mutex guards both maps and the fields of each NamedMutex in them. It is not recursive, so
// code holding it must not call a function that locks it again.
struct SyncState {
    std::mutex mutex;
    std::string folder;
    std::map<std::string, std::shared_ptr<NamedMutex>> byPath;
    std::map<HANDLE, std::shared_ptr<NamedMutex>> byHandle;
    std::uintptr_t nextHandle = 0x7000;
};
SyncState& GetSyncState() {
    static SyncState state;
    return state;
}

std::string DefaultFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return runtime;  // a relative value is no XDG folder
    const char* tmp = std::getenv("TMPDIR");
    return (tmp && *tmp) ? tmp : "/tmp";
}

// Tries to take the mutex for the calling thread without waiting.
bool TryAcquire(NamedMutex& m) {
    const auto self = std::this_thread::get_id();
    // The thread check has to come before flock: a second flock on the same descriptor succeeds,
    // so another thread of this process would otherwise get in.
    if (m.recursion > 0) {
        if (m.owner != self) return false;
        ++m.recursion;
        return true;
    }
    if (::flock(m.fd, LOCK_EX | LOCK_NB) != 0) return false;
    m.owner = self;
    m.recursion = 1;
    return true;
}

}  // namespace

HANDLE CreateMutexW(void* security, BOOL initialOwner, LPCWSTR name) {
    if (security || !name || !*name) return nullptr;  // unnamed mutexes are not needed here
    // The path is computed before locking, because MutexLockFilePath takes the same mutex and
    // would deadlock.
    const std::string path = Win::MutexLockFilePath(name);
    SyncState& s = GetSyncState();
    std::lock_guard lock(s.mutex);
    auto& shared = s.byPath[path];
    if (!shared) {
        const int fd = qelcore::filesupport::OwnFile::Open(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600).Release();
        if (fd < 0) {
            // Looking the path up inserted an empty entry, which is removed again when the file
            // cannot be opened.
            s.byPath.erase(path);
            return nullptr;
        }
        shared = std::make_shared<NamedMutex>();
        shared->path = path;
        shared->fd = fd;
    }
    ++shared->handles;
    const auto handle = reinterpret_cast<HANDLE>(s.nextHandle);
    s.nextHandle += 4;
    s.byHandle[handle] = shared;
    if (initialOwner) TryAcquire(*shared);
    return handle;
}

DWORD WaitForSingleObjectEx(HANDLE handle, DWORD milliseconds, BOOL) {
    // With INFINITE the deadline is computed but ignored. With 0 the loop still makes one attempt
    // before it reports a timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        {
            SyncState& s = GetSyncState();
            std::lock_guard lock(s.mutex);
            auto it = s.byHandle.find(handle);
            if (it == s.byHandle.end()) return WAIT_FAILED;
            if (TryAcquire(*it->second)) return WAIT_OBJECT_0;
        }
        if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
        // The state mutex is released before sleeping, so the owner can get in to release or close
        // its handle.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

BOOL ReleaseMutex(HANDLE handle) {
    SyncState& s = GetSyncState();
    std::lock_guard lock(s.mutex);
    auto it = s.byHandle.find(handle);
    if (it == s.byHandle.end()) return FALSE;
    NamedMutex& m = *it->second;
    if (m.recursion == 0 || m.owner != std::this_thread::get_id()) return FALSE;
    // After two acquisitions the first release only lowers the count to 1; the file lock goes with
    // the second.
    if (--m.recursion == 0) {
        m.owner = {};
        ::flock(m.fd, LOCK_UN);
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    SyncState& s = GetSyncState();
    std::lock_guard lock(s.mutex);
    auto it = s.byHandle.find(handle);
    if (it == s.byHandle.end()) return FALSE;
    // This copy keeps the object alive once it has left the handle map, since its descriptor and
    // path are still needed below.
    auto shared = it->second;
    s.byHandle.erase(it);
    if (--shared->handles == 0) {
        ::close(shared->fd);  // also drops the lock
        s.byPath.erase(shared->path);
    }
    return TRUE;
}

namespace Win {

// Characters outside the plain set become "_" and the readable part stops at 64, so the hash of
// the whole name tells files apart: "a/b" and "a_b" both read "a_b" but hash differently.
std::string MutexLockFilePath(const std::u16string& name) {
    std::string safe;
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the UTF-16 units
    for (char16_t c : name) {
        hash = (hash ^ c) * 1099511628211ull;
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'-' || c == u'_' || c == u'.';
        if (safe.size() < 64) safe.push_back(plain ? static_cast<char>(c) : '_');
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    std::string folder;
    {
        SyncState& s = GetSyncState();
        std::lock_guard lock(s.mutex);
        folder = s.folder.empty() ? DefaultFolder() : s.folder;
    }
    return folder + "/cutwright-mutex-" + safe + "-" + hex + ".lock";
}

// Affects paths computed from now on. Open mutexes keep their file, so the same name may then lead
// to a different mutex; an empty folder restores the default.
void SetMutexFolder(const std::string& folder) {
    SyncState& s = GetSyncState();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
}

}  // namespace Win
