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

Tuvex::ResourceCollection* GetResourceCollection() { return Modules().GetResourceCollection(); }

}  // namespace WM
