#include "Coachline/CoachlineModule.h"

#include "Tuvex/LibraryModules.h"

namespace GEW {

namespace {

Tuvex::LibraryModules& Modules() {
    static Tuvex::LibraryModules modules(CwThisModuleInstance());
    return modules;
}
// Made as the library loads.
const Tuvex::LibraryModules& gModules = Modules();

// The process attach and detach. Plain constructor and destructor functions,
// not initialisers of globals: they read other libraries' constants, which is
// only sound once all of them are made.
__attribute__((constructor)) void LibraryAttach() { Attach(); }
__attribute__((destructor)) void LibraryDetach() { Detach(); }

}  // namespace

std::shared_ptr<Tuvex::Module>& GetModule() { return Modules().GetModule(); }
Tuvex::ResourceCollection* GetResourceCollection() { return Modules().GetResourceCollection(); }
std::shared_ptr<Tuvex::Module>& GetLocalizedModule() { return Modules().GetLocalizedModule(); }
Tuvex::ResourceCollection* GetLocalizedResourceCollection() { return Modules().GetLocalizedResourceCollection(); }

void Attach() { Tuvex::Module::Create(Modules().GetInstance(), Modules().GetModule()); }

void Detach() {
    Modules().GetModule().reset();
    Modules().GetLocalizedModule().reset();
}

}  // namespace GEW
