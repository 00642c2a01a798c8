#include "Tesk/Resources.h"

#include "Tuvex/LibraryModules.h"

namespace Tesk {

namespace {
Tuvex::LibraryModules& Modules() {
    static Tuvex::LibraryModules modules(CwThisModuleInstance());
    return modules;
}
// Made as the library loads.
const Tuvex::LibraryModules& gModules = Modules();
}  // namespace

Tuvex::ResourceCollection* GetResourceCollection() { return Modules().GetResourceCollection(); }

}  // namespace Tesk
