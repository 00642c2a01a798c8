#include "StoryrailBay/StoryrailResources.h"

namespace StoryrailBay {

HINSTANCE& GetHInstance() {
    static HINSTANCE instance = nullptr;
    return instance;
}

std::shared_ptr<Tuvex::Module>& GetModule() {
    // Never destroyed: the library's detach step empties it after the
    // process's exit handlers have run.
    static auto* const module = new std::shared_ptr<Tuvex::Module>();
    return *module;
}

Tuvex::ResourceCollection* GetResourceCollection() {
    auto& module = GetModule();
    return module ? module->GetResourceCollection() : nullptr;
}

}  // namespace StoryrailBay
