/*
 * Loads effect plug-ins from shared libraries and scans a folder for them. Load opens the library,
 * asks its exported lookup for the Proptag resource, copies and parses that, and only then
 * resolves the entry point the resource names. FindPlugins loads its candidates in sorted order
 * and records failures as text, so one bad library does not end the scan.
 */
#include "EffectHost/PluginModule.h"
#include "ErrorText.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>

namespace EffectHost {

using internal::Fail;

namespace {

constexpr std::size_t kMaxResourceSize = 1 << 20;

// The dynamic loader mostly starts its message with the path itself; every
// error here starts with the path once, so that prefix is dropped.
std::string LoaderReason(const std::filesystem::path& path, const char* reason) {
    // dlerror returns null when it has no message pending, and a string_view must not be built
    // from null.
    if (!reason) return "cannot be loaded";
    std::string_view text(reason);
    const std::string prefix = path.string() + ": ";
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    return std::string(text);
}

}  // namespace

std::shared_ptr<PluginModule> PluginModule::Load(const std::filesystem::path& path, std::string* error) {
    // Made before dlopen, so that every early return below closes an opened library through the
    // destructor.
    std::shared_ptr<PluginModule> module(new PluginModule);
    module->path_ = path;
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps one plug-in's symbols from serving another's lookups.
    module->handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->handle_) {
        const char* reason = dlerror();
        Fail(error, path.string() + ": " + LoaderReason(path, reason));
        return nullptr;
    }
    auto lookup = reinterpret_cast<EffectFindResourceFunc>(dlsym(module->handle_, kEffectResourceLookupSymbol));
    if (!lookup) {
        Fail(error, path.string() + ": no resource lookup");
        return nullptr;
    }
    std::size_t size = 0;
    const void* bytes = lookup(kEffectResourceType, kEffectResourceID, &size);
    if (!bytes || size == 0 || size > kMaxResourceSize) {
        Fail(error, path.string() + ": no Proptag resource");
        return nullptr;
    }
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    // The parser works on this copy, which stays with the module.
    module->resource_.assign(begin, begin + size);
    ProptagResult parsed = ParseProptag(module->resource_.data(), module->resource_.size());
    if (!parsed.ok) {
        Fail(error, path.string() + ": " + parsed.error);
        return nullptr;
    }
    module->info_ = std::move(parsed.info);
    module->entry_ = reinterpret_cast<EffectEntryFunc>(dlsym(module->handle_, module->info_.entryPoint.c_str()));
    if (!module->entry_) {
        Fail(error, path.string() + ": entry point \"" + module->info_.entryPoint + "\" not exported");
        return nullptr;
    }
    return module;
}

PluginModule::~PluginModule() {
    // The handle is null when dlopen failed. Once the library is closed, entry_ may point at
    // unmapped code, so callers must hold the shared_ptr while they use it.
    if (handle_) dlclose(handle_);
}

PluginScan FindPlugins(const std::filesystem::path& folder) {
    PluginScan scan;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".so") continue;
        // A ".so" that cannot be loaded is reported, never passed over in
        // silence: a link loop, a dangling link, a device or a folder.
        std::error_code entryError;
        // status follows links, so a link to a regular library is accepted and judged by its
        // target.
        const std::filesystem::file_status status = std::filesystem::status(it->path(), entryError);
        if (entryError)
            scan.errors.push_back(it->path().string() + ": " + entryError.message());
        else if (!std::filesystem::is_regular_file(status))
            scan.errors.push_back(it->path().string() + ": not a regular file");
        else
            files.push_back(it->path());
    }
    if (ec) scan.errors.push_back(folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the plug-in order repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        if (auto module = PluginModule::Load(file, &error))
            scan.plugins.push_back(std::move(module));
        else
            scan.errors.push_back(error);
    }
    return scan;
}

std::filesystem::path DefaultPluginFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the current directory serves as the base.
    const std::filesystem::path base = ec ? std::filesystem::current_path(ec) : exe.parent_path();
    return base / "Plug-ins" / "Effects";
}

}  // namespace EffectHost
