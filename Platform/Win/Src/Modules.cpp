/*
 * Maps the Windows module calls onto dlopen, dlsym and dlclose. A Windows name is turned into a
 * .so path, for bare names in the executable's folder, and the loaded table counts the loads of
 * each handle so that symbol lookups and frees accept only handles it lists. Built-in modules are
 * recognised first and bypass that table. The mutex guards the table and the executable override
 * and is not recursive, so paths are resolved before it is taken.
 */
#include "Win/Modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "BuiltinModules.h"
#include "qelcore/utility/UTF.h"

namespace {

struct LoadedLibrary {
    std::string path;
    int count = 0;
};

struct ModulesState {
    std::mutex mutex;
    qelcore::utility::PlatformString exeOverride;
    std::map<void*, LoadedLibrary> loaded;  // by dlopen handle
};
ModulesState& GetModulesState() {
    static ModulesState state;
    return state;
}

// Kept per thread, so a failed load on one thread does not replace the text another is about to
// read; each load clears it first.
thread_local std::string tLastLoadError;

std::string RealExecutablePath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    // Compares from the back and lowers only s, so the suffix must be given in lower case.
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char expected, char c) { return std::tolower(static_cast<unsigned char>(c)) == expected; });
}

std::string ResolveLibraryPath(const std::string& windowsName) {
    std::string mapped = Win::MapLibraryName(windowsName);
    // Only a bare name is placed beside the executable: Tools.dll becomes libTools.so in its
    // folder, while a name with a folder keeps that folder.
    if (mapped.find('/') == std::string::npos) {
        const std::filesystem::path exe(Win::GetExecutablePath());
        mapped = (exe.parent_path() / mapped).string();
    }
    return mapped;
}

}  // namespace

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD) {
    tLastLoadError.clear();
    if (!fileName || !*fileName) {
        tLastLoadError = "no library name";
        return nullptr;
    }
    const std::string path = ResolveLibraryPath(qelcore::utility::UTF16to8(fileName));
    // A function another library defines is bound when it is first called,
    // not all of them as the library loads: a start calls few of the
    // functions its libraries name (a third of the process's bindings went
    // unused). The editor's libraries are linked with every symbol defined
    // (-z defs), so none can be missing at a call.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        tLastLoadError = why ? why : "cannot load " + path;
        return nullptr;
    }
    ModulesState& s = GetModulesState();
    std::lock_guard lock(s.mutex);
    // dlopen returns the same handle for a library already open and counts each open, so count
    // mirrors it and FreeLibrary must be called as often.
    auto& entry = s.loaded[handle];
    entry.path = path;
    ++entry.count;
    return static_cast<HMODULE>(handle);
}

HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!module || !procName) return nullptr;
    if (Win::detail::IsBuiltinModule(module)) return Win::detail::FindBuiltinExport(module, procName);
    {
        ModulesState& s = GetModulesState();
        std::lock_guard lock(s.mutex);
        // Unknown handles stop here and never reach dlsym.
        if (!s.loaded.count(module)) return nullptr;
    }
    void* symbol = dlsym(module, procName);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
    if (Win::detail::IsBuiltinModule(module)) return TRUE;
    ModulesState& s = GetModulesState();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.loaded.find(module);
        if (it == s.loaded.end()) return FALSE;
        // The last free drops the entry; dlclose then runs outside the lock, because a library's
        // destructors may call back into these functions.
        if (--it->second.count == 0) s.loaded.erase(it);
    }
    return dlclose(module) == 0 ? TRUE : FALSE;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    if (!moduleName) {
        // The executable: a handle that GetModuleFileNameW answers with its path.
        static void* self = dlopen(nullptr, RTLD_NOW);
        return static_cast<HMODULE>(self);
    }
    if (HMODULE builtin = Win::detail::FindBuiltinModule(moduleName)) return builtin;
    // Must come before the lock: resolving a bare name reads the override under the same mutex.
    const std::string path = ResolveLibraryPath(qelcore::utility::UTF16to8(moduleName));
    ModulesState& s = GetModulesState();
    std::lock_guard lock(s.mutex);
    for (const auto& [handle, lib] : s.loaded)
        if (lib.path == path) return static_cast<HMODULE>(handle);
    return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    if (!fileName || size == 0) return 0;
    std::string path;
    if (!module || module == GetModuleHandleW(nullptr)) {
        path = Win::GetExecutablePath();
    } else {
        ModulesState& s = GetModulesState();
        std::lock_guard lock(s.mutex);
        auto it = s.loaded.find(module);
        if (it == s.loaded.end()) return 0;
        path = it->second.path;
    }
    if (path.empty()) return 0;
    const auto wide = qelcore::utility::UTF8to16(path);
    // The terminator needs a unit too: a path of 10 units in a buffer of 10 is cut to 9 and
    // returns 10, while a buffer of 11 takes it whole and also returns 10.
    if (wide.size() >= size) {
        wide.copy(fileName, size - 1);
        fileName[size - 1] = u'\0';
        return size;
    }
    wide.copy(fileName, wide.size());
    fileName[wide.size()] = u'\0';
    return static_cast<DWORD>(wide.size());
}

namespace Win {

// Bare library names resolve beside this path as well, so set it before loading: entries already
// loaded keep the path they were loaded with.
void SetModuleFileNameOverride(const qelcore::utility::PlatformString& executablePath) {
    ModulesState& s = GetModulesState();
    std::lock_guard lock(s.mutex);
    s.exeOverride = executablePath;
}

std::string GetExecutablePath() {
    {
        ModulesState& s = GetModulesState();
        std::lock_guard lock(s.mutex);
        if (!s.exeOverride.empty()) return qelcore::utility::UTF16to8(s.exeOverride);
    }
    return RealExecutablePath();
}

std::string MapLibraryName(const std::string& windowsName) {
    if (!EndsWithNoCase(windowsName, ".dll")) return windowsName;
    const auto slash = windowsName.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : windowsName.substr(0, slash + 1);
    const std::string file = windowsName.substr(folder.size());
    std::string mapped = folder;
    std::replace(mapped.begin(), mapped.end(), '\\', '/');
    return mapped + "lib" + file.substr(0, file.size() - 4) + ".so";
}

bool IsLibraryLoaded(const std::string& path) {
    const std::string mapped = ResolveLibraryPath(path);
    ModulesState& s = GetModulesState();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.loaded.begin(), s.loaded.end(), [&](const auto& e) { return e.second.path == mapped; });
}

std::string GetLastLoadError() { return tLastLoadError; }

}  // namespace Win
