// The library's registrations, made when the handler system loads it: the
// catalogue's module factory and the embedded catalogue's view class.
#include <new>

#include "BaySupport/PanelWindow.h"
#include "CatalogueBay/CatalogueView.h"
#include "Tesk/Module.h"
#include "Workspace/WorkspaceIDs.h"

namespace CatalogueBay {

namespace {
Tesk::Module* CreateCatalogueModule(const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); }

// A constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterCatalogueModule() {
    Tesk::Module::RegisterFactory(Tesk::kSortavelModuleID, &CreateCatalogueModule);
    BaySupport::RegisterPanelClass<CatalogueView>(WSP::kEmbeddedSortavelClassID, "WSP::kEmbeddedSortavelClassID",
                                                  "CatalogueBay::CatalogueView");
}
}  // namespace

}  // namespace CatalogueBay
