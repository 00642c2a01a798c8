#include "ProjectBay/ProjectModule.h"

#include <new>

#include "BaySupport/PanelWindow.h"
#include "ProjectBay/AddMediaView.h"
#include "ProjectBay/ProjectAssetsView.h"
#include "Workspace/WorkspaceIDs.h"

namespace ProjectBay {

ProjectModule::~ProjectModule() = default;

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) { return new (std::nothrow) ProjectModule(id); }

namespace {
// The library's registrations, made when the handler system loads it: a
// constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterProjectModule() {
    Tesk::Module::RegisterFactory(Tesk::kProjectModuleID, &CreateModule);
    BaySupport::RegisterPanelClass<ProjectAssetsView>(WSP::kProjectViewClassID, "WSP::kProjectViewClassID",
                                                       "ProjectBay::ProjectAssetsView");
    BaySupport::RegisterPanelClass<AddMediaView>(WSP::kAddMediaViewClassID, "WSP::kAddMediaViewClassID",
                                                  "ProjectBay::AddMediaView");
}
}  // namespace

}  // namespace ProjectBay
