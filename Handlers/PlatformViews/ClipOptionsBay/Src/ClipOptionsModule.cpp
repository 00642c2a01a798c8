#include "ClipOptionsBay/ClipOptionsModule.h"

#include <new>

#include "BaySupport/PanelWindow.h"
#include "ClipOptionsBay/ClipOptionsView.h"
#include "Workspace/WorkspaceIDs.h"

namespace ClipOptionsBay {

ClipOptionsModule::~ClipOptionsModule() = default;

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) { return new (std::nothrow) ClipOptionsModule(id); }

bool RegisterClipOptionsClass() {
    return BaySupport::RegisterPanelClass<ClipOptionsView>(WSP::kClipOptionsClassID, "WSP::kClipOptionsClassID",
                                                           "ClipOptionsBay::ClipOptionsView");
}

namespace {
// The library's registrations, made when the handler system loads it: a
// constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterClipOptionsModule() {
    Tesk::Module::RegisterFactory(Tesk::kEffectControlsModuleID, &CreateModule);
    RegisterClipOptionsClass();
}
}  // namespace

}  // namespace ClipOptionsBay
