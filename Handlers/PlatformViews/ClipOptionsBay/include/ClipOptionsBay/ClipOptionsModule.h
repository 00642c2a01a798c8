#pragma once
// The clip-options handler module (libClipOptionsBay.so, loaded by the
// handler system as "ClipOptionsBay.dll" for Tesk::kEffectControlsModuleID).
// Loading the library registers the module's factory and the clip-options
// view's class under WSP::kClipOptionsClassID.
#include "Tesk/Module.h"

namespace ClipOptionsBay {

class ClipOptionsModule : public Tesk::Module {
public:
    explicit ClipOptionsModule(const Tesk::ModuleID& id) : Tesk::Module(id) {}
    ~ClipOptionsModule() override;
};

// A new module for the id (the handler system owns it); null when it cannot
// be allocated.
Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id);

// The view's class, as loading the library registers it; false when the id
// had a class already (the first registration stays).
bool RegisterClipOptionsClass();

}  // namespace ClipOptionsBay
