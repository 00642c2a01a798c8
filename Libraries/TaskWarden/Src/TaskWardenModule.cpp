/*
 * Holds the library's two module slots; a static object fills the first at load and empties both
 * at unload.
 */
#include "TaskWarden/TaskWardenModule.h"

#include <dlfcn.h>

namespace WFM {

// The holder is made on first use, so it is ready whenever the entry object's constructor asks for
// it.
std::shared_ptr<Kasp::Module>& GetModule() {
    static std::shared_ptr<Kasp::Module> holder;
    return holder;
}

std::shared_ptr<Kasp::Module>& GetResourceCollection() { return GetModule(); }

std::shared_ptr<Kasp::Module>& GetLocalizedModule() {
    static std::shared_ptr<Kasp::Module> holder;
    return holder;
}

std::shared_ptr<Kasp::Module>& GetLocalizedResourceCollection() { return GetLocalizedModule(); }

namespace {

void* ThisInstance() {
    // Looks up the library's load address from a function inside it; null if the lookup fails.
    Dl_info info{};
    return dladdr(reinterpret_cast<const void*>(&GetModule), &info) ? info.dli_fbase : nullptr;
}

// The library's attach and detach; it registers nothing.
struct ModuleEntry {
    ModuleEntry() {
        std::shared_ptr<Kasp::Module> module;
        Kasp::Module::Create(ThisInstance(), module);
        GetModule() = module;
    }
    ~ModuleEntry() {
        GetModule().reset();
        GetLocalizedModule().reset();
    }
} gModuleEntry;

}  // namespace

}  // namespace WFM
