#include "BinBay/ProjectModule.h"

#include <new>

#include "BinBay/AddMediaView.h"
#include "BinBay/ProjectAssetsView.h"
#include "TeskModules/PanelWindow.h"
#include "Workspace/WorkspaceIDs.h"

namespace BinBay {

ProjectModule::~ProjectModule() = default;

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) { return new (std::nothrow) ProjectModule(id); }

namespace {
// The library's registrations, made when the handler system loads it: a
// constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterProjectModule() {
    Tesk::Module::RegisterFactory(Tesk::kProjectModuleID, &CreateModule);
    TeskModules::RegisterPanelClass<ProjectAssetsView>(WSP::kProjectViewClassID, "WSP::kProjectViewClassID",
                                                       "BinBay::ProjectAssetsView");
    TeskModules::RegisterPanelClass<AddMediaView>(WSP::kAddMediaViewClassID, "WSP::kAddMediaViewClassID",
                                                  "BinBay::AddMediaView");
}
}  // namespace

}  // namespace BinBay
