// The library's registrations, made when the handler system loads it: the
// time-remapping tool's module factory and its view's class.
#include <new>

#include "BaySupport/PanelWindow.h"
#include "Tesk/Module.h"
#include "TimeRemapBay/TimeRemapView.h"
#include "Workspace/WorkspaceIDs.h"

namespace TimeRemapBay {

namespace {
Tesk::Module* CreateTimeRemapModule(const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); }

// A constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterTimeRemapModule() {
    Tesk::Module::RegisterFactory(Tesk::kTimeRemappingModuleID, &CreateTimeRemapModule);
    BaySupport::RegisterPanelClass<TimeRemapView>(WSP::kTRViewClassID, "WSP::kTRViewClassID",
                                                  "TimeRemapBay::TimeRemapView");
}
}  // namespace

}  // namespace TimeRemapBay
