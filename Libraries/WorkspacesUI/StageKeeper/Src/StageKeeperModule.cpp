#include "StageKeeper/StageKeeperModule.h"

#include <memory>

namespace WM {

namespace {
std::shared_ptr<Tuvex::Module>& ModuleHolder() {
    static std::shared_ptr<Tuvex::Module> module;
    return module;
}

// Made when the library loads and released when it unloads.
struct ModuleEntry {
    ModuleEntry() { Tuvex::Module::Create(CwThisModuleInstance(), ModuleHolder()); }
    ~ModuleEntry() { ModuleHolder().reset(); }
};
const ModuleEntry gModuleEntry;
}  // namespace

Tuvex::ResourceCollection* GetResourceCollection() {
    auto& module = ModuleHolder();
    return module ? module->GetResourceCollection() : nullptr;
}

}  // namespace WM
