#pragma once
// The monitor's handler module (libMonitorBay.so, loaded by the handler system
// as "MonitorBay.dll" for Tesk::kMonitorModuleID). Loading the library
// registers the module's factory and the monitor view's class under
// WSP::kMonitorClassID and WSP::kSourceMonitorClassID (the source monitor
// shows the same picture of the active sequence).
#include "Tesk/Module.h"

namespace MonitorBay {

class MonitorModule : public Tesk::Module {
public:
    explicit MonitorModule(const Tesk::ModuleID& id) : Tesk::Module(id) {}
    ~MonitorModule() override;
};

// A new module for the id (the handler system owns it); null when it cannot
// be allocated.
Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id);

// The monitor view's classes, as loading the library registers them; for a
// process whose tests took them away in between. False when both were
// there already (the first registration of an id stays).
bool RegisterMonitorClasses();

}  // namespace MonitorBay
