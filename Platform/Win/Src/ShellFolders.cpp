/*
 * Maps special folder numbers to paths taken from the user's environment and can create the folder
 * on request. A lookup first checks for a forced failure, then for an override, and works out the
 * default last. Both settings live in one static object behind a mutex, so a change shows in the
 * next lookup from any thread. The test for the editor's own folders uses the same lookup, so
 * these settings can change its answer too.
 */
#include "Win/ShellFolders.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "UserFolders.h"
#include "qelcore/filesupport/Dir.h"
#include "qelcore/utility/UTF.h"

namespace {

// Both containers are keyed by folder number and independent: a number can have an override and
// still be set to fail, and the failure wins.
struct Overrides {
    std::mutex mutex;
    std::map<int, qelcore::utility::PlatformString> folders;
    std::set<int> failing;
};
Overrides& GetOverrides() {
    static Overrides o;
    return o;
}

// Empty when the user's home folder is unknown: the call then fails rather
// than answer a folder someone else may own.
std::string DefaultFolder(int csidl) {
    using Win::detail::XdgFolder;
    switch (csidl) {
        case CSIDL_APPDATA: return XdgFolder("XDG_CONFIG_HOME", "/.config");
        case CSIDL_LOCAL_APPDATA: return XdgFolder("XDG_DATA_HOME", "/.local/share");
        case CSIDL_COMMON_APPDATA: {
            const std::string dataHome = XdgFolder("XDG_DATA_HOME", "/.local/share");
            // An empty data folder stays empty; appending to it would yield "/common" at the root
            // of the file system.
            return dataHome.empty() ? dataHome : dataHome + "/common";
        }
        case CSIDL_PERSONAL: return XdgFolder("XDG_DOCUMENTS_DIR", "/Documents");
        case CSIDL_MYMUSIC: return XdgFolder("XDG_MUSIC_DIR", "/Music");
        case CSIDL_MYVIDEO: return XdgFolder("XDG_VIDEOS_DIR", "/Videos");
        case CSIDL_MYPICTURES: return XdgFolder("XDG_PICTURES_DIR", "/Pictures");
        case CSIDL_PROGRAM_FILES_COMMON: {
            auto dir = qelcore::utility::UTF16to8(qelcore::filesupport::Dir::AppDir().FullPath());
            // Drops one trailing slash, but leaves a bare "/" alone, since removing that would
            // turn the root into an empty path.
            if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
            return dir;
        }
        default: return {};
    }
}

}  // namespace

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create) {
    if (!path) return FALSE;
    qelcore::utility::PlatformString folder;
    {
        // The lock covers just the copy of the settings, so no file system work below runs while
        // it is held.
        Overrides& o = GetOverrides();
        std::lock_guard lock(o.mutex);
        if (o.failing.count(csidl)) return FALSE;
        auto it = o.folders.find(csidl);
        if (it != o.folders.end()) folder = it->second;
    }
    if (folder.empty()) folder = qelcore::utility::UTF8to16(DefaultFolder(csidl));
    // The terminator must fit as well: with MAX_PATH at 260, a folder of 259 units passes and one
    // of 260 fails.
    if (folder.empty() || folder.size() >= MAX_PATH) return FALSE;
    if (create) {
        std::error_code ec;
        std::filesystem::create_directories(qelcore::utility::UTF16to8(folder), ec);
        if (ec) return FALSE;
    }
    folder.copy(path, folder.size());
    path[folder.size()] = u'\0';
    return TRUE;
}

namespace Win {

void SetSpecialFolderOverride(int csidl, const qelcore::utility::PlatformString& folder) {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    // An empty folder removes the override, so the lookup goes back to the default.
    if (folder.empty()) o.folders.erase(csidl);
    else o.folders[csidl] = folder;
}

void SetSpecialFolderFailure(int csidl, bool fail) {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    if (fail) o.failing.insert(csidl);
    else o.failing.erase(csidl);
}

void ResetSpecialFolderOverrides() {
    Overrides& o = GetOverrides();
    std::lock_guard lock(o.mutex);
    o.folders.clear();
    o.failing.clear();
}

bool IsInTheEditorsOwnFolders(const qelcore::utility::PlatformString& path) {
    namespace fs = std::filesystem;
    const auto special = [](int csidl) {
        char16_t buffer[MAX_PATH + 1] = {};
        return SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE) ? qelcore::utility::UTF16to8(buffer)
                                                                      : std::string();
    };
    const std::string config = special(CSIDL_APPDATA);
    // The state folder has no folder number here, so it comes straight from the environment and
    // overrides do not reach it.
    const std::string state = detail::XdgFolder("XDG_STATE_HOME", "/.local/state");
    const std::string folders[] = {config.empty() ? config : config + "/Cutwright",
                                   state.empty() ? state : state + "/Cutwright",
                                   special(CSIDL_PROGRAM_FILES_COMMON)};
    std::error_code ec;
    // Resolves links and ".." in the part of the path that exists, so a file not yet created can
    // be tested too.
    const fs::path target = fs::weakly_canonical(fs::absolute(qelcore::utility::UTF16to8(path), ec), ec);
    if (ec || target.empty()) return false;
    const std::string inside = target.string();
    for (const std::string& folder : folders) {
        // An unknown folder is skipped, as an empty prefix plus "/" would match every absolute
        // path.
        if (folder.empty()) continue;
        std::string own = fs::weakly_canonical(folder, ec).string();
        if (ec || own.empty()) continue;
        while (own.size() > 1 && own.back() == '/') own.pop_back();
        // Whole names: "Cutwright2" is not inside "Cutwright".
        if (inside == own || inside.starts_with(own == "/" ? own : own + "/")) return true;
    }
    return false;
}

}  // namespace Win
