#include "Workspace/WorkspaceModule.h"

namespace WSP {

std::shared_ptr<Tuvex::Module>& GetModule() {
    static std::shared_ptr<Tuvex::Module> holder;
    return holder;
}

Tuvex::ResourceCollection* GetResourceCollection() {
    auto& module = GetModule();
    return module ? module->GetResourceCollection() : nullptr;
}

std::shared_ptr<Tuvex::Module>& GetLocalizedModule() {
    static std::shared_ptr<Tuvex::Module> holder;
    return holder;
}

Tuvex::ResourceCollection* GetLocalizedResourceCollection() {
    auto& module = GetLocalizedModule();
    return module ? module->GetResourceCollection() : nullptr;
}

namespace {

// The library's attach and detach: the module is made from the library's own
// instance handle when it loads and dropped when it unloads.
struct ModuleEntry {
    ModuleEntry() {
        std::shared_ptr<Tuvex::Module> module = Tuvex::Module::Create(CwThisModuleInstance());
        GetModule() = module;
    }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;

}  // namespace

}  // namespace WSP
