/*
 * Makes the console module and the console window class known to the host as a side effect of
 * loading: initialising kRegistered runs the registering lambda, so no explicit call is needed.
 */
#include "PromptBay/ConsoleModule.h"

#include <new>

#include "PromptBay/ConsoleClassIDs.h"
#include "PromptBay/ConsoleWindow.h"
#include "qelcore/classref/ClassFactory.h"

namespace PromptBay {

ConsoleModule::~ConsoleModule() = default;

Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id) {
    // Gives null instead of throwing when memory runs out.
    return new (std::nothrow) ConsoleModule(id);
}

namespace {
// The library's registrations, made when the handler system loads it.
const bool kRegistered = [] {
    Tesk::Module::RegisterFactory(Tesk::kConsoleModuleID, &CreateModule);
    qelcore::classref::ClassFactory::RegisterClassW(
        GetConsoleWindowClassID(), "kConsoleWindowClassID", "PromptBay::ConsoleWindow",
        [] { return qelcore::classref::InterfaceRef<>(qelcore::classref::MakeRef<ConsoleWindow>()); });
    return true;
}();
}  // namespace

}  // namespace PromptBay
