#include "Win/ShellFolders.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "qelcore/filesupport/Dir.h"
#include "qelcore/utility/UTF.h"

namespace {

struct Overrides {
    std::mutex mutex;
    std::map<int, qelcore::utility::PlatformString> folders;
    std::set<int> failing;
};
Overrides& GetOverrides() {
    static Overrides o;
    return o;
}

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

std::string Home() { return EnvOr("HOME", "/tmp"); }

std::string DefaultFolder(int csidl) {
    const std::string dataHome = EnvOr("XDG_DATA_HOME", Home() + "/.local/share");
    switch (csidl) {
        case CSIDL_APPDATA: return EnvOr("XDG_CONFIG_HOME", Home() + "/.config");
        case CSIDL_LOCAL_APPDATA: return dataHome;
        case CSIDL_COMMON_APPDATA: return dataHome + "/common";
        case CSIDL_PERSONAL: return EnvOr("XDG_DOCUMENTS_DIR", Home() + "/Documents");
        case CSIDL_MYMUSIC: return EnvOr("XDG_MUSIC_DIR", Home() + "/Music");
        case CSIDL_MYVIDEO: return EnvOr("XDG_VIDEOS_DIR", Home() + "/Videos");
        case CSIDL_MYPICTURES: return EnvOr("XDG_PICTURES_DIR", Home() + "/Pictures");
        case CSIDL_PROGRAM_FILES_COMMON: {
            auto dir = qelcore::utility::UTF16to8(qelcore::filesupport::Dir::AppDir().FullPath());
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
        Overrides& o = GetOverrides();
        std::lock_guard lock(o.mutex);
        if (o.failing.count(csidl)) return FALSE;
        auto it = o.folders.find(csidl);
        if (it != o.folders.end()) folder = it->second;
    }
    if (folder.empty()) folder = qelcore::utility::UTF8to16(DefaultFolder(csidl));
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

}  // namespace Win
