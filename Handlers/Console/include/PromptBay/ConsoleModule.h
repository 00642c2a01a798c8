#pragma once
// The developer console's handler module. The library registers its factory
// with the handler system when it loads; nothing else in it is registered
// as a module.
#include "Tesk/Module.h"

namespace PromptBay {

class ConsoleModule : public Tesk::Module {
public:
    explicit ConsoleModule(const Tesk::ModuleID& id) : Tesk::Module(id) {}
    ~ConsoleModule() override;
};

// A new module for the id (the handler system owns it), or null when it
// cannot be allocated.
Tesk::Module* CreateModule(const qelcore::utility::PlatformString& id);

}  // namespace PromptBay
