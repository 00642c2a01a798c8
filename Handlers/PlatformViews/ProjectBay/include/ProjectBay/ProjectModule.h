#pragma once
// The project views' handler module (libProjectBay.so, loaded by the handler
// system as "ProjectBay.dll" for Tesk::kProjectModuleID). Loading the library
// registers the module's factory, Project Assets under
// WSP::kProjectViewClassID and Add Media under WSP::kAddMediaViewClassID.
#include "Tesk/Module.h"

namespace ProjectBay {

class ProjectModule : public Tesk::Module {
public:
    explicit ProjectModule(const Tesk::ModuleID& id) : Tesk::Module(id) {}
    ~ProjectModule() override;
};

// A new module for the id (the handler system owns it); null when it cannot
// be allocated.
Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id);

}  // namespace ProjectBay
