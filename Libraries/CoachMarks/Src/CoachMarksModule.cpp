/*
 * Keeps a single library-modules object for this library and passes out its instance handle,
 * modules and resource collections.
 */
#include "CoachMarks/CoachMarksModule.h"

#include "Tuvex/LibraryModules.h"

namespace GE {

namespace {
// Built on first use, so a call made while other files' globals are still being set up already
// finds it.
Tuvex::LibraryModules& Modules() {
    static Tuvex::LibraryModules modules(CwThisModuleInstance());
    return modules;
}
// Made as the library loads.
const Tuvex::LibraryModules& gModules = Modules();
}  // namespace

HINSTANCE& GetHInstance() {
    static HINSTANCE instance = Modules().GetInstance();
    return instance;
}

std::shared_ptr<Tuvex::Module>& GetModule() { return Modules().GetModule(); }
std::shared_ptr<Tuvex::Module>& GetLocalizedModule() { return Modules().GetLocalizedModule(); }
Tuvex::ResourceCollection* GetResourceCollection() { return Modules().GetResourceCollection(); }
Tuvex::ResourceCollection* GetLocalizedResourceCollection() { return Modules().GetLocalizedResourceCollection(); }

}  // namespace GE
