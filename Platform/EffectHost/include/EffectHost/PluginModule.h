#pragma once
// One effect plug-in loaded with dlopen: found through its Proptag resource,
// its entry point resolved by the name the resource gives.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EffectHost/EffectRecords.h"
#include "EffectHost/Proptag.h"

namespace EffectHost {

class PluginModule {
public:
    // Null with a reason when the file is no loadable effect.
    static std::shared_ptr<PluginModule> Load(const std::filesystem::path& path, std::string* error = nullptr);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const ProptagInfo& Info() const { return info_; }
    EffectEntryFunc Entry() const { return entry_; }
    // The Proptag bytes as the plug-in publishes them.
    const std::vector<std::uint8_t>& ResourceBytes() const { return resource_; }

private:
    PluginModule() = default;
    std::filesystem::path path_;
    void* handle_ = nullptr;
    ProptagInfo info_;
    EffectEntryFunc entry_ = nullptr;
    std::vector<std::uint8_t> resource_;
};

struct PluginScan {
    std::vector<std::shared_ptr<PluginModule>> plugins;  // by file name
    std::vector<std::string> errors;                     // one per file refused
};

// Every effect in the folder (files ending ".so"; not recursive).
PluginScan FindPlugins(const std::filesystem::path& folder);

// "Plug-ins/Effects" beside the running executable.
std::filesystem::path DefaultPluginFolder();

}  // namespace EffectHost
