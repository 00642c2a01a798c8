#include "StoryrailBay/StoryrailResources.h"

namespace StoryrailBay {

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
