// The library's registrations, made when the handler system loads it: the
// titler's module factory and its view's class.
#include <new>

#include "BaySupport/PanelWindow.h"
#include "Tesk/Module.h"
#include "TitlerBay/TitlerView.h"
#include "Workspace/WorkspaceIDs.h"

namespace TitlerBay {

namespace {
Tesk::Module* CreateTitlerModule(const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); }

// A constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterTitlerModule() {
    Tesk::Module::RegisterFactory(Tesk::kRichTitlesModuleID, &CreateTitlerModule);
    BaySupport::RegisterPanelClass<TitlerView>(WSP::kRichTitleMainViewClassID, "WSP::kRichTitleMainViewClassID",
                                               "TitlerBay::TitlerView");
}
}  // namespace

}  // namespace TitlerBay
