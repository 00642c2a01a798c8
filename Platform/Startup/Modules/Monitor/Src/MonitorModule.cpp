#include "WatchBay/MonitorModule.h"

#include <new>

#include "TeskModules/PanelWindow.h"
#include "WatchBay/MonitorView.h"
#include "Workspace/WorkspaceIDs.h"

namespace WatchBay {

MonitorModule::~MonitorModule() = default;

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) { return new (std::nothrow) MonitorModule(id); }

bool RegisterMonitorClasses() {
    const bool monitor =
        TeskModules::RegisterPanelClass<MonitorView>(WSP::kMonitorClassID, "WSP::kMonitorClassID", "WatchBay::MonitorView");
    const bool source = TeskModules::RegisterPanelClass<MonitorView>(
        WSP::kSourceMonitorClassID, "WSP::kSourceMonitorClassID", "WatchBay::MonitorView");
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

}  // namespace WatchBay
