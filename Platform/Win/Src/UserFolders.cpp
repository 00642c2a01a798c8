/*
 * Finds the user's folders from the environment first and the password database second. An XDG
 * variable wins only when it holds an absolute path; otherwise the result is built on the home
 * folder, and an empty string passes up when no home is known.
 */
#include "UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Win::detail {

namespace {
std::string PasswordDatabaseHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    for (int attempt = 0; attempt < 4; ++attempt) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE) {
            // ERANGE means the entry's strings did not fit. From the fallback size the attempts
            // use 16384, 65536, 262144 and 1048576 bytes.
            buffer.resize(buffer.size() * 4);
            continue;
        }
        if (error != 0 || !found || !found->pw_dir || found->pw_dir[0] != '/') return {};
        return found->pw_dir;
    }
    return {};
}
}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    return PasswordDatabaseHome();
}

std::string XdgFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    // A home of "/" is dropped, so "/.config" below it does not become "//.config".
    return (home == "/" ? std::string() : home) + belowHome;
}

}  // namespace Win::detail
