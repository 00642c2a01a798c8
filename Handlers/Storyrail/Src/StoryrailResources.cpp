#include "StoryrailBay/StoryrailResources.h"

namespace StoryrailBay {

namespace {

// Made when the library loads and released when it unloads.
struct ResourceEntry {
    ResourceEntry() {
        GetHInstance() = CwThisModuleInstance();
        Tuvex::Module::Create(GetHInstance(), GetModule());
    }
    ~ResourceEntry() { GetModule().reset(); }
};
const ResourceEntry gResourceEntry;

}  // namespace

HINSTANCE& GetHInstance() {
    static HINSTANCE instance = nullptr;
    return instance;
}

std::shared_ptr<Tuvex::Module>& GetModule() {
    static std::shared_ptr<Tuvex::Module> module;
    return module;
}

Tuvex::ResourceCollection* GetResourceCollection() {
    auto& module = GetModule();
    return module ? module->GetResourceCollection() : nullptr;
}

}  // namespace StoryrailBay
