// The library's registrations, made when the handler system loads it: the
// history's module factory and the History panel's view class.
#include <new>

#include "BaySupport/PanelWindow.h"
#include "HistoryBay/HistoryView.h"
#include "Tesk/Module.h"
#include "Workspace/WorkspaceIDs.h"

namespace HistoryBay {

namespace {
Tesk::Module* CreateHistoryModule(const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); }

// A constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterHistoryModule() {
    Tesk::Module::RegisterFactory(Tesk::kHistoryModuleID, &CreateHistoryModule);
    BaySupport::RegisterPanelClass<HistoryView>(WSP::kHistoryClassID, "WSP::kHistoryClassID", "HistoryBay::HistoryView");
}
}  // namespace

}  // namespace HistoryBay
