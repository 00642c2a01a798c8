#include "qelcore/filesupport/SetAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <tuple>

#include "qelcore/messaging/Messaging.h"

namespace qelcore::filesupport {

namespace {

// Enough for every damaged file a person would leave lying about; past it
// nothing more is set aside (and the file is not written over).
constexpr int kMaxKeptNames = 100;

std::string KeptName(const std::string& path, int n) {
    return n == 1 ? path + ".bad" : path + ".bad-" + std::to_string(n);
}

// Moves from to to unless something is there already. Filesystems without
// the kernel's no-replace rename take a hard link, then the old name goes.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool CopyWithoutReplacing(std::string_view bytes, const std::string& to) {
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) == 0 && written) return true;
    const int error = errno;
    ::unlink(to.c_str());
    errno = written ? error : EIO;
    return false;
}

// The first free name that place takes; empty with errno set when none did.
template <class Place>
std::string PlaceUnderFreeName(const std::string& path, Place place) {
    for (int n = 1; n <= kMaxKeptNames; ++n) {
        const std::string name = KeptName(path, n);
        if (place(name)) return name;
        if (errno != EEXIST && errno != ENOTEMPTY) return {};
    }
    errno = EEXIST;
    return {};
}

void Tell(SetAsideNotice notice, SetAsideNotify notify) {
    if (notify == SetAsideNotify::kDesktop)
        messaging::PostMessageToUIThread(SetAsideStation(), SetAsideMessage(std::move(notice)));
}

// A file that could not be set aside is met again at the next reload or save
// of its owner: the desktop hears of it once (once for that file as it is).
void SayNotKept(const std::string& path, std::string_view what, std::string_view reason, int error,
                SetAsideNotify notify) {
    std::fprintf(stderr, "The %.*s \"%s\" could not be used (%.*s) nor set aside (%s); it is left as it is.\n",
                 int(what.size()), what.data(), path.c_str(), int(reason.size()), reason.data(), std::strerror(error));
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        static std::mutex mutex;
        static std::set<std::tuple<std::string, dev_t, ino_t, std::int64_t, off_t>> told;
        std::lock_guard lock(mutex);
        const std::int64_t changed = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        if (!told.emplace(path, info.st_dev, info.st_ino, changed, info.st_size).second) return;
    }
    Tell({std::string(what), path, std::string(reason), {}}, notify);
}

}  // namespace

const utility::ImmutableString& SetAsideStation() {
    static const utility::ImmutableString station = [] {
        auto name = utility::ImmutableString::CreateStatic("qelcore.setAside");
        messaging::RegisterStation(name);
        return name;
    }();
    return station;
}

std::string SetAside(const std::string& path, std::string_view what, std::string_view reason, SetAsideNotify notify) {
    const std::string kept =
        PlaceUnderFreeName(path, [&path](const std::string& name) { return MoveWithoutReplacing(path, name); });
    if (kept.empty()) {
        SayNotKept(path, what, reason, errno, notify);
        return {};
    }
    std::fprintf(stderr, "The %.*s \"%s\" could not be used (%.*s); it was set aside as \"%s\".\n", int(what.size()),
                 what.data(), path.c_str(), int(reason.size()), reason.data(), kept.c_str());
    Tell({std::string(what), path, std::string(reason), kept}, notify);
    return kept;
}

std::string KeepCopy(const std::string& path, std::string_view bytes, std::string_view what, std::string_view reason,
                     SetAsideNotify notify) {
    const std::string kept =
        PlaceUnderFreeName(path, [bytes](const std::string& name) { return CopyWithoutReplacing(bytes, name); });
    if (kept.empty()) {
        SayNotKept(path, what, reason, errno, notify);
        return {};
    }
    std::fprintf(stderr, "The %.*s \"%s\" was read in part (%.*s); the file as it was is kept as \"%s\".\n",
                 int(what.size()), what.data(), path.c_str(), int(reason.size()), reason.data(), kept.c_str());
    Tell({std::string(what), path, std::string(reason), kept}, notify);
    return kept;
}

}  // namespace qelcore::filesupport
