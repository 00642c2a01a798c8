#include "CoachMarks/CoachMarksModule.h"

namespace GE {

namespace {

// Made when the library loads and released when it unloads, as the module
// entry of a platform library does.
struct ModuleEntry {
    ModuleEntry() {
        GetHInstance() = CwThisModuleInstance();
        Tuvex::Module::Create(GetHInstance(), GetModule());
    }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
};
const ModuleEntry gModuleEntry;

}  // namespace

HINSTANCE& GetHInstance() {
    static HINSTANCE instance = nullptr;
    return instance;
}

std::shared_ptr<Tuvex::Module>& GetModule() {
    static std::shared_ptr<Tuvex::Module> module;
    return module;
}

std::shared_ptr<Tuvex::Module>& GetLocalizedModule() {
    static std::shared_ptr<Tuvex::Module> module;
    return module;
}

Tuvex::ResourceCollection* GetResourceCollection() {
    auto& module = GetModule();
    return module ? module->GetResourceCollection() : nullptr;
}

Tuvex::ResourceCollection* GetLocalizedResourceCollection() {
    auto& module = GetLocalizedModule();
    return module ? module->GetResourceCollection() : nullptr;
}

}  // namespace GE
