/*
 * Keeps the library's module and its localized one in function-local static holders, handed out by
 * reference so they can be filled or cleared in place. A static object passes the first to
 * Module::Create at load and empties both at unload; while a holder is empty, its resource lookup
 * returns null.
 */
#include "SharedPanes/SharedPanesModule.h"

namespace WCV {

std::shared_ptr<Tuvex::Module>& GetModule() {
    static std::shared_ptr<Tuvex::Module> holder;
    return holder;
}

const Tuvex::ResourceCollection* GetResourceCollection() {
    auto& module = GetModule();
    return module ? module->GetResourceCollection() : nullptr;
}

std::shared_ptr<Tuvex::Module>& GetLocalizedModule() {
    static std::shared_ptr<Tuvex::Module> holder;
    return holder;
}

const Tuvex::ResourceCollection* GetLocalizedResourceCollection() {
    auto& module = GetLocalizedModule();
    return module ? module->GetResourceCollection() : nullptr;
}

namespace Testing {
void DetachModule() {
    GetModule().reset();
    GetLocalizedModule().reset();
}
}  // namespace Testing

namespace {

struct ModuleEntry {
    ModuleEntry() { Tuvex::Module::Create(CwThisModuleInstance(), GetModule()); }
    ~ModuleEntry() { Testing::DetachModule(); }
} gModuleEntry;

}  // namespace

}  // namespace WCV
