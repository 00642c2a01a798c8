// The library's registrations, made when the handler system loads it: the
// pop-ups' module factory, and the pop-ups' object under its class id.
#include <new>

#include "ContextualBay/ContextualControls.h"
#include "Tesk/Module.h"

namespace ContextualBay {

namespace {
Tesk::Module* CreateContextualModule(const Tesk::ModuleID& id) {
    RegisterContextualControls();
    return new (std::nothrow) Tesk::Module(id);
}

const bool kContextualRegistered =
    Tesk::Module::RegisterFactory(Tesk::kContextualControlsModuleID, &CreateContextualModule);
}  // namespace

}  // namespace ContextualBay
