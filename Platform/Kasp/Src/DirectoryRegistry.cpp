/*
 * Finds folders by name: a registered folder wins, otherwise the name is looked up among built-in
 * defaults under the shell's special folders. Registrations live in one process-wide map guarded
 * by a mutex. Folders come back with a trailing slash, so callers can append a file name directly.
 */
#include "Kasp/DirectoryRegistry.h"

#include <map>
#include <mutex>
#include <string>

#include "Kasp/PathUtils.h"
#include "Win/ShellFolders.h"

namespace Kasp {

using qelcore::utility::PlatformString;

namespace {

struct Registrations {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, PlatformString, std::less<>> folders;
};

Registrations& GetRegistrations() {
    static Registrations r;
    return r;
}

PlatformString SpecialFolder(int csidl) {
    char16_t buffer[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) return {};
    return PathUtils::AddTrailingSlash(PlatformString(buffer));
}

PlatformString Under(int csidl, const char16_t* sub) {
    const PlatformString base = SpecialFolder(csidl);
    // If the special folder is unknown the answer stays empty; adding the sub-folder anyway would
    // give a relative path such as "Layouts/".
    return base.empty() ? base : base + sub;
}

// Names are compared exactly, letter case included, and an unknown one gives an empty path.
PlatformString DefaultFolder(std::string_view name) {
    if (name == "application") return SpecialFolder(CSIDL_PROGRAM_FILES_COMMON);
    if (name == "layouts") return Under(CSIDL_PROGRAM_FILES_COMMON, u"Layouts/");
    if (name == "presets") return Under(CSIDL_PROGRAM_FILES_COMMON, u"Presets/");
    if (name == "plugins.nonlocalized") return Under(CSIDL_PROGRAM_FILES_COMMON, u"Plug-ins/");
    if (name == "user.layouts") return Under(CSIDL_APPDATA, u"Cutwright/Layouts/");
    if (name == "vantrelledocuments") return Under(CSIDL_PERSONAL, u"Cutwright/");
    return {};
}

}  // namespace

PlatformString DirectoryRegistry::FindDirectory(std::string_view name) {
    {
        Registrations& r = GetRegistrations();
        std::lock_guard lock(r.mutex);
        auto it = r.folders.find(name);
        // The path is copied out under the lock, which is released before the shell is asked for a
        // default.
        if (it != r.folders.end()) return it->second;
    }
    return DefaultFolder(name);
}

void DirectoryRegistry::RegisterDirectory(std::string_view name, const PlatformString& folder) {
    Registrations& r = GetRegistrations();
    std::lock_guard lock(r.mutex);
    // Registering a name again replaces its folder.
    r.folders[std::string(name)] = PathUtils::AddTrailingSlash(folder);
}

void DirectoryRegistry::UnregisterDirectory(std::string_view name) {
    Registrations& r = GetRegistrations();
    std::lock_guard lock(r.mutex);
    // Afterwards the name falls back to its default, if it has one.
    if (auto it = r.folders.find(name); it != r.folders.end()) r.folders.erase(it);
}

void DirectoryRegistry::ResetDirectories() {
    Registrations& r = GetRegistrations();
    std::lock_guard lock(r.mutex);
    r.folders.clear();
}

}  // namespace Kasp
