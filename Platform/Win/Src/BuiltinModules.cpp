/*
 * Answers module and export lookups for kernel32.dll from static tables. The address of a table
 * entry serves as the module handle, so nothing is loaded or freed and a handle is recognised by
 * comparing addresses. FindBuiltinModule gives that handle, and FindBuiltinExport checks it before
 * it searches the entry's exports. Names in the hidden set, guarded by its mutex, are reported as
 * absent.
 */
#include "BuiltinModules.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "Win/Locale.h"
#include "qelcore/utility/UTF.h"

namespace {

struct Export {
    const char* name;
    FARPROC proc;
};

struct BuiltinModule {
    const char* name;  // lower case
    const Export* exports;
    std::size_t exportCount;
};

const Export kKernel32Exports[] = {
    {"GetUserPreferredUILanguages", reinterpret_cast<FARPROC>(&Win::detail::GetUserPreferredUILanguages)},
};
const BuiltinModule kModules[] = {
    {"kernel32.dll", kKernel32Exports, std::size(kKernel32Exports)},
};

struct Hidden {
    std::mutex mutex;
    std::set<std::string> names;
};
Hidden& GetHidden() {
    static Hidden hidden;
    return hidden;
}

}  // namespace

namespace Win {

void SetBuiltinExportHidden(const char* procName, bool hidden) {
    if (!procName) return;
    Hidden& h = GetHidden();
    std::lock_guard lock(h.mutex);
    if (hidden) h.names.insert(procName);
    else h.names.erase(procName);
}

namespace detail {

HMODULE FindBuiltinModule(LPCWSTR moduleName) {
    if (!moduleName) return nullptr;
    // Names match without regard to ASCII case, and one without a dot gets the default extension:
    // "KERNEL32" becomes "kernel32" and then "kernel32.dll".
    std::string name = qelcore::utility::UTF16to8(moduleName);
    for (auto& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (name.find('.') == std::string::npos) name += ".dll";
    for (const auto& m : kModules)
        if (name == m.name) return reinterpret_cast<HMODULE>(const_cast<BuiltinModule*>(&m));
    return nullptr;
}

bool IsBuiltinModule(HMODULE module) {
    for (const auto& m : kModules)
        if (reinterpret_cast<HMODULE>(const_cast<BuiltinModule*>(&m)) == module) return true;
    return false;
}

FARPROC FindBuiltinExport(HMODULE module, LPCSTR procName) {
    // The handle must be known to be a table entry before the cast further down may read through
    // it.
    if (!procName || !IsBuiltinModule(module)) return nullptr;
    {
        Hidden& h = GetHidden();
        std::lock_guard lock(h.mutex);
        // Looked up on each call, so hiding a name affects later lookups but not a pointer already
        // handed out.
        if (h.names.count(procName)) return nullptr;
    }
    const auto* m = reinterpret_cast<const BuiltinModule*>(module);
    for (std::size_t i = 0; i < m->exportCount; ++i)
        if (std::strcmp(m->exports[i].name, procName) == 0) return m->exports[i].proc;
    return nullptr;
}

}  // namespace detail
}  // namespace Win
