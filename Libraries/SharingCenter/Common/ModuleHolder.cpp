#include "ModuleHolder.h"

#include <dlfcn.h>

#include "Tuvex/ResourceCollection.h"

namespace SharingCenter {

std::shared_ptr<Tuvex::Module>& GetModuleHolder() {
    // Never destroyed: the library's unload clears it, and exit-time
    // destructors must not run before that.
    static auto* holder = new std::shared_ptr<Tuvex::Module>();
    return *holder;
}

namespace {

// The library's instance handle: its load address.
HINSTANCE ThisLibraryInstance() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&ThisLibraryInstance), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

__attribute__((constructor)) void OnProcessAttach() {
    std::shared_ptr<Tuvex::Module> holder;
    Tuvex::Module::Create(ThisLibraryInstance(), holder);
    GetModuleHolder() = holder;
}

__attribute__((destructor)) void OnProcessDetach() { GetModuleHolder().reset(); }

}  // namespace
}  // namespace SharingCenter
