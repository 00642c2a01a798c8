// The library's registrations, made when the handler system loads it: the
// narration module's factory and its view's class.
#include <new>

#include "BaySupport/PanelWindow.h"
#include "NarrationBay/NarrationView.h"
#include "Tesk/Module.h"
#include "Workspace/WorkspaceIDs.h"

namespace NarrationBay {

namespace {
Tesk::Module* CreateNarrationModule(const Tesk::ModuleID& id) { return new (std::nothrow) Tesk::Module(id); }

// A constructor function, not an initialiser of a global, since it reads the
// workspace library's class ids, which are only sound once all are made.
__attribute__((constructor)) void RegisterNarrationModule() {
    Tesk::Module::RegisterFactory(Tesk::kAudioNarrationModuleID, &CreateNarrationModule);
    BaySupport::RegisterPanelClass<NarrationView>(WSP::kAudioNarrationViewClassID, "WSP::kAudioNarrationViewClassID",
                                                  "NarrationBay::NarrationView");
}
}  // namespace

}  // namespace NarrationBay
