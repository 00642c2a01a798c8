#include "MonitorBay/MonitorModule.h"

#include <new>

#include "BaySupport/PanelWindow.h"
#include "MonitorBay/MonitorView.h"
#include "Workspace/WorkspaceIDs.h"

namespace MonitorBay {

MonitorModule::~MonitorModule() = default;

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) { return new (std::nothrow) MonitorModule(id); }

bool RegisterMonitorClasses() {
    const bool monitor =
        BaySupport::RegisterPanelClass<MonitorView>(WSP::kMonitorClassID, "WSP::kMonitorClassID", "MonitorBay::MonitorView");
    const bool source = BaySupport::RegisterPanelClass<MonitorView>(
        WSP::kSourceMonitorClassID, "WSP::kSourceMonitorClassID", "MonitorBay::MonitorView");
    return monitor || source;
}

namespace {
// The library's registrations, made when the handler system loads it: a
// constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterMonitorModule() {
    Tesk::Module::RegisterFactory(Tesk::kMonitorModuleID, &CreateModule);
    RegisterMonitorClasses();
}
}  // namespace

}  // namespace MonitorBay
