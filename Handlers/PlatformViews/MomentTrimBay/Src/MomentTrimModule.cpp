// The library's registrations, made when the handler system loads it: the
// moment-trimming tool's module factory and its view's class.
#include <new>

#include "BaySupport/PanelWindow.h"
#include "MomentTrimBay/MomentTrimView.h"
#include "Tesk/Module.h"
#include "Workspace/WorkspaceIDs.h"

namespace MomentTrimBay {

namespace {
Tesk::Module* CreateMomentTrimModule(const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); }

// A constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterMomentTrimModule() {
    Tesk::Module::RegisterFactory(Tesk::kMomentTrimmingModuleID, &CreateMomentTrimModule);
    BaySupport::RegisterPanelClass<MomentTrimView>(WSP::kMTViewClassID, "WSP::kMTViewClassID",
                                                   "MomentTrimBay::MomentTrimView");
}
}  // namespace

}  // namespace MomentTrimBay
