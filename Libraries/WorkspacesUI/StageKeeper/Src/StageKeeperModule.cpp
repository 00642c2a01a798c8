/*
 * Gives the library one shared holder for its module and resource handles: the accessors all go
 * through a function-local static, so a call during static initialisation that runs ahead of
 * gModules still finds it constructed.
 */
#include "StageKeeper/StageKeeperModule.h"

#include "Tuvex/LibraryModules.h"

namespace WM {

namespace {
Tuvex::LibraryModules& Modules() {
    static Tuvex::LibraryModules modules(CwThisModuleInstance());
    return modules;
}
// Made as the library loads.
const Tuvex::LibraryModules& gModules = Modules();
}  // namespace

std::shared_ptr<Tuvex::Module>& GetModule() { return Modules().GetModule(); }
Tuvex::ResourceCollection* GetResourceCollection() { return Modules().GetResourceCollection(); }
std::shared_ptr<Tuvex::Module>& GetLocalizedModule() { return Modules().GetLocalizedModule(); }
Tuvex::ResourceCollection* GetLocalizedResourceCollection() { return Modules().GetLocalizedResourceCollection(); }

}  // namespace WM
